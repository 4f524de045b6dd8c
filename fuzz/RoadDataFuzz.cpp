// Any bytes as a road's data, laid out by the road builder: a load or a layout either succeeds or gives an error,
// never a crash or a hang.
#include "FuzzWorld.h"
#include "LevelTemplateWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzz;
    fuzz.Write("fuzz.road.asset.json", data, size);
    auto world = fuzz.MakeWorld();
    std::string error;
    auto* road = engine::AssetDatabase::Of(*world).Load<RunnerBuilder::RunnerRoadData>("fuzz.road.asset.json", error);
    engine::Json level;
    if (road != nullptr) roadbuilder::LevelTemplateWriter::Write(*road, "fuzz.road.asset.json", level, error);
    return 0;
}
