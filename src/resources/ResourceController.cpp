/*
 * Scales the y extent: size.y 2 at local scale 0.5 gives 1.
 */
#include "resources/ResourceController.h"

float ResourceController::Height() const {
    return size.y * GetTransform().LocalScale().y;
}
