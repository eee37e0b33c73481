// No app test writes into the data folder of whoever runs the tests: for the whole test program,
// XDG_DATA_HOME names a temporary folder of its own, removed at the end. Tests that change the
// variables put them back to these.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/support/TempPath.h"

namespace {

class TestDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        folder = EngineTest::UniqueTempPath("data-home");
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::filesystem::path folder;
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new TestDataHome);

}  // namespace
