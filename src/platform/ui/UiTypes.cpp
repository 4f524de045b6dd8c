/*
 * Adds the UI component types that scene files can name to the global type registry. It has to run
 * before any of them is looked up there.
 */
#include "platform/ui/UiTypes.h"

#include "platform/data/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace engine {

// A new authored component needs a line here. Shared bases such as Graphic and Selectable are not
// added themselves; types such as Text and Slider name theirs in Reflect.
void RegisterUiTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<CanvasGroup>();
    registry.Add<UiImage>();
    registry.Add<Text>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<Slider>();
    registry.Add<LayoutElement>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    registry.Add<EventSystem>();
}

}  // namespace engine
