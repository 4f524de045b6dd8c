// Any bytes as a scene file: the load either succeeds or gives an error, never a crash.
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzz;
    fuzz.Write("fuzz.scene.json", data, size);
    auto world = fuzz.MakeWorld();
    world->SetSceneList({{"fuzz", "fuzz.scene.json"}});
    world->SetSceneLoader(std::make_unique<engine::FileSceneLoader>());
    std::string error;
    world->LoadSceneNow(0, &error);
    return 0;
}
