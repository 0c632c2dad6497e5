// Where the program finds the files shipped with it and where the user's imports go.
#include "core/common/program_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/test_support.h"

namespace kvor {
namespace {

// An executable in the build tree keeps its files beside it; an installed one, under
// "share/kvor2014" of its prefix.
TEST(ProgramFilesTest, ShippedFilesBesideOrUnderThePrefix) {
  test::TempDir dir;
  const std::string build = dir.File("build/bin");
  const std::string prefix = dir.File("prefix");
  std::filesystem::create_directories(build);
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/share/kvor2014");
  EXPECT_EQ(ShippedFilesFolder(build), build + "/");
  EXPECT_EQ(ShippedFilesFolder(build + "/"), build + "/");
  EXPECT_EQ(ShippedFilesFolder(prefix + "/bin"), prefix + "/share/kvor2014/");
  EXPECT_EQ(ShippedFilesFolder(prefix + "/bin/"), prefix + "/share/kvor2014/");
}

TEST(ProgramFilesTest, RunningExecutableFolderHoldsTheTests) {
  const std::string folder = RunningExecutableFolder();
  ASSERT_TRUE(folder.ends_with("/"));
  EXPECT_TRUE(std::filesystem::exists(folder + "kvor_core_tests")) << folder;
}

using test::ScopedVariable;

TEST(ProgramFilesTest, UserDataFolderFollowsXdg) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/data/home", "/home/ivan", "/data/home/Таливер/Квор 2014/"},
      {"/data/home/", "/home/ivan", "/data/home/Таливер/Квор 2014/"},
      {nullptr, "/home/ivan", "/home/ivan/.local/share/Таливер/Квор 2014/"},
      {"", "/home/ivan", "/home/ivan/.local/share/Таливер/Квор 2014/"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"data", "/home/ivan", "/home/ivan/.local/share/Таливер/Квор 2014/"},
  };
  for (const Case& c : cases) {
    ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.folder) << (c.dataHome ? c.dataHome : "(unset)");
  }
}

}  // namespace
}  // namespace kvor
