// Tests of the data root's choice from the environment: the installed program
// starts in any folder, so its files must never land in the current one.
#include "base/host_settings.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace gb {
namespace {

// Sets or unsets one variable for the life of the object, then puts back
// what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string passwordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(DataRoot, FollowsGameboxHomeThenXdgDataHomeThenTheHomeFolder) {
  const std::string accountHome = passwordHome();
  ASSERT_FALSE(accountHome.empty());
  struct Case {
    const char* gameboxHome;  // nullptr: unset
    const char* xdgDataHome;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/data/gb", "/xdg", "/home/u", "/data/gb"},
      {"", "/xdg", "/home/u", "/xdg/plenvo-gamebox"},  // an empty value counts as unset
      {nullptr, "/xdg", "/home/u", "/xdg/plenvo-gamebox"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/plenvo-gamebox"},
      {nullptr, "", "/home/u", "/home/u/.local/share/plenvo-gamebox"},
      {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/plenvo-gamebox"},  // only absolute counts
      {nullptr, nullptr, nullptr, accountHome + "/.local/share/plenvo-gamebox"},
      {nullptr, nullptr, "", accountHome + "/.local/share/plenvo-gamebox"},
  };
  for (const Case& c : cases) {
    ScopedVariable gamebox("GAMEBOX_HOME", c.gameboxHome);
    ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable home("HOME", c.home);
    const std::filesystem::path root = dataRoot();
    EXPECT_EQ(root, std::filesystem::path(c.expected))
        << "GAMEBOX_HOME=" << (c.gameboxHome ? c.gameboxHome : "(unset)")
        << " XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
        << " HOME=" << (c.home ? c.home : "(unset)");
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_EQ(dataPath("Data/Favorite.Q-MDB"), root / "Data/Favorite.Q-MDB");
  }
}

}  // namespace
}  // namespace gb
