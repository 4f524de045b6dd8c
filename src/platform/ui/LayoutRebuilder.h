#pragma once

namespace engine {

class RectTransform;

/// Layout groups work only when asked. Marking queues a rebuild for the next layout step of the frame (the
/// event system also runs the queue before it tests hits); the elements mark themselves when they come, go or
/// change their text, and layout groups when their children change in number or the screen changes size. Code
/// that changes a field layout depends on (a spacing, a sizeDelta, a sibling order) marks the element itself.
class LayoutRebuilder {
  public:
    /// Queues the layout that `rect` belongs to: from the top-most of the unbroken chain of layout groups
    /// above it.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out `rect` and everything below it now: every group's horizontal pass, then every vertical pass.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Queues the parent's layout when the parent has an enabled layout group.
    static void MarkParentLayout(RectTransform& rect);
};

}  // namespace engine
