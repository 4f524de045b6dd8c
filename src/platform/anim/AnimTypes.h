#pragma once

namespace engine {

/// Registers the authored types of animation: clips, controllers, override sets and the animator.
void RegisterAnimTypes();

}  // namespace engine
