#include "ui/WidgetTypes.h"

#include "platform/data/Reflection.h"
#include "ui/ButtonAction.h"
#include "ui/ProgressBar.h"
#include "ui/TabButtonController.h"
#include "ui/TabsController.h"

void RegisterWidgetTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<ProgressBar>();
    registry.Add<TabButtonController>();
    registry.Add<TabsController>();
    registry.Add<ButtonAction>();
}
