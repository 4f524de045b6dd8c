/*
 * Marks one rectangle at a time as driven, and takes the marks off when the driver moves to
 * another rectangle or clears.
 */
#include "platform/ui/DrivenRectTransformTracker.h"

#include "platform/ui/RectTransform.h"

namespace engine {

void DrivenRectTransformTracker::Add(const Object& driver, RectTransform& rect,
                                     DrivenTransformProperties properties) {
    if (RectTransform* previous = rect_.Get(); previous != nullptr && previous != &rect)
        previous->SetDriven({}, DrivenTransformProperties::None);
    rect_ = rect;
    // Properties add up over calls from the same driver; marks left by a different driver are
    // replaced.
    const DrivenTransformProperties held =
        rect.DrivenBy() == &driver ? rect.Driven() | properties : properties;
    rect.SetDriven(Ref<const Object>(driver), held);
}

void DrivenRectTransformTracker::Clear() {
    if (RectTransform* rect = rect_.Get()) rect->SetDriven({}, DrivenTransformProperties::None);
    rect_.Reset();
}

}  // namespace engine
