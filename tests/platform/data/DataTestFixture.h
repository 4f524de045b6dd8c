#pragma once

#include "support/AssetFixture.h"

namespace datatest {

/// An asset fixture with the test types registered.
class DataTestFixture : public engine::testing::AssetFixture {
protected:
    DataTestFixture();
};

}  // namespace datatest
