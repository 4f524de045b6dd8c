#include "platform/ui/Graphic.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Color Graphic::DisplayedColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

// By the first frame every component of the object exists, whatever order code added them in.
void Graphic::Start() {
    if (GetRectTransform() == nullptr) {
        Log::Warning("{} has a UI graphic but no RectTransform, so it is never drawn",
                     GetSceneObject().DisplayText());
    }
}

Color Graphic::DrawColor(float alpha) const {
    Color shown = DisplayedColor();
    shown.a *= alpha;
    return shown;
}

}  // namespace engine
