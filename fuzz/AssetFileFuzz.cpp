// Any bytes as a data asset or an object template: a load either succeeds or gives an error, never a crash.
#include "FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzz;
    fuzz.Write("fuzz.asset.json", data, size);
    fuzz.Write("fuzz.template.json", data, size);
    auto world = fuzz.MakeWorld();
    std::string error;
    engine::AssetDatabase::Of(*world).Load("fuzz.asset.json", error);
    engine::AssetDatabase::Of(*world).Load("fuzz.template.json", error);
    return 0;
}
