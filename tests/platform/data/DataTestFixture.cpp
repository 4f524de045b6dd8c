#include "DataTestFixture.h"

#include "DataTypes.h"

namespace datatest {

void RegisterTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<Palette>();
    registry.Add<Door>();
    registry.Add<Everything>();
    registry.Add<Derived>();
    registry.Add<Probe>();
}

DataTestFixture::DataTestFixture() {
    RegisterTypes();
    Assets().SetRoot(assets_.Path());
}

void DataTestFixture::WriteAsset(const std::string& path, std::string_view text) {
    const auto file = assets_.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    engine::testing::Spill(file, text);
}

}  // namespace datatest
