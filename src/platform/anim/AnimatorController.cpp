/*
 * Builds the controller's checked graph on first request and keeps it for later calls.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimatorGraph.h"

namespace engine {

// Defined here because unique_ptr needs the complete AnimatorGraph to delete it.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

AnimatorGraph& AnimatorController::Graph() {
    if (!graph_) graph_ = std::make_unique<AnimatorGraph>(*this);
    return *graph_;
}

}  // namespace engine
