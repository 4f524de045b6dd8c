#pragma once

namespace engine {

class World;

/// A small scene that shows what the renderer does: a curving road, dented stones sharing one model, bricks, a
/// vehicle with its roller, a fading gate, a looping spark fountain, labels and the debug overlay toggle. For
/// trying a window backend and for screenshots; the game does not use it.
void BuildRenderDemo(World& world);

}  // namespace engine
