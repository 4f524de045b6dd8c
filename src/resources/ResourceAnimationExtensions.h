#pragma once

#include "platform/object/Transform.h"
#include "platform/tween/Sequence.h"
#include "resources/ResourceController.h"
#include "resources/ResourceStackController.h"

/// The flights of resource items. Each builds one sequence, starts it and returns it so callers can attach a
/// completion callback. The item's own transform sits where the item belongs; its visual `content` flies. A
/// sequence ends without its completion callback when the object it flies is destroyed; a point it flies to
/// or from that is destroyed mid-flight stays where it was last seen.
class ResourceAnimationExtensions {
  public:
    /// Pushes the item onto `stack` and hops its look from where it was onto its place (or back onto the item
    /// when the stack refused it), turning once about each local axis over `duration`.
    static engine::tween::Sequence AnimateMoveToStack(ResourceController& resource,
                                                      ResourceStackController& stack, float duration);
    /// Pushes a freshly mined item onto `stack`; its look pops up and out over the first 30 % of `duration`,
    /// then arcs into its place, which is re-read every update so the flight follows a moving stack, landing
    /// at 90 %.
    static engine::tween::Sequence AnimateMoveStoneToStack(ResourceController& resource,
                                                           ResourceStackController& stack, float duration);
    /// Detaches the item and pulls it into `target` while it shrinks to nothing, over 0.6 seconds whatever
    /// `duration` says.
    static engine::tween::Sequence AnimateCollect(ResourceController& resource, engine::Transform& target,
                                                  float duration);
    /// Grows `target` out of `from`, pops it up and arcs it into the point 5 units in front of the main
    /// camera under the UI element `to` (or into `to` itself when it is a scene object), shrinking away by
    /// `duration`.
    static engine::tween::Sequence AnimateCollectCurrency(engine::Transform& target, engine::Transform& from,
                                                          engine::Transform& to, float duration);

  private:
    /// A UI element's screen point 5 units in front of the main camera; any other transform's world position.
    static glm::vec3 GetWorldPoint(engine::Transform& transform);
};
