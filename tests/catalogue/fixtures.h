#pragma once
// Small helpers shared by the catalogue tests: fixture files and a private
// data root per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gb::testing {

inline std::string readInput(const std::string& name) {
  std::ifstream in(std::string(GB_TEST_INPUTS) + "/catalogue/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Points $GAMEBOX_HOME at a fresh folder for the test's lifetime.
class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-catalogue-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    root_ = made;
    setenv("GAMEBOX_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path root_;
};

}  // namespace gb::testing
