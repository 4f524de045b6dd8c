/*
 * Registers the test types from the fixture's constructor, so they are known before a test body
 * reads files.
 */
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

DataTestFixture::DataTestFixture() { RegisterTypes(); }

}  // namespace datatest
