/*
 * Steps the world by a fixed delta, testing quit and both limits before each frame, so a limit of
 * 0 runs no frame and the first limit reached ends the run.
 */
#include "platform/app/HeadlessLoop.h"

#include "platform/object/World.h"

namespace engine {

uint64_t RunHeadless(World& world, const HeadlessRunLimits& limits) {
    uint64_t frames = 0;
    double simulated = 0;
    while (!world.GetApplication().quitRequested) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && simulated >= *limits.seconds) break;
        world.Frame(limits.frameDelta);
        ++frames;
        simulated += limits.frameDelta;
    }
    return frames;
}

}  // namespace engine
