// The recovery copies of unsaved returns: their file, and which window may take which copy.
#include "core/storage/recovery_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/storage/file_loader.h"
#include "support/test_support.h"

namespace kvor {
namespace {

RecoveryCopy Copy(const std::string& fileName, const std::string& bytes) {
  return {fileName, 1418880000, bytes};  // 18.12.2014 05:20 UTC
}

TEST(RecoveryCopyTest, BytesGoBackAndForth) {
  for (const RecoveryCopy& copy :
       {Copy("", "DLSG return"), Copy("/home/u/Декларации/2014.kv4", std::string("DLSG\n\0x", 7)),
        Copy("/tmp/with\nline break.kv4", "D")}) {
    const std::string bytes = RecoveryCopyToBytes(copy);
    std::optional<RecoveryCopy> back = RecoveryCopyFromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->FileName, copy.FileName);
    EXPECT_EQ(back->WrittenAt, copy.WrittenAt);
    EXPECT_EQ(back->ReturnBytes, copy.ReturnBytes);
  }
  EXPECT_EQ(RecoveryCopyToBytes(Copy("a.kv4", "DLSG")),
            "KVOR2014-RECOVERY-1\n1418880000\n5\na.kv4\nDLSG");
}

TEST(RecoveryCopyTest, DamagedBytesAreRefused) {
  const std::string whole = RecoveryCopyToBytes(Copy("a.kv4", "DLSG"));
  for (const std::string& damaged :
       {std::string(), std::string("DLSG            Zedo2014"), whole.substr(0, 20),
        whole.substr(0, whole.size() - 4), std::string("KVOR2014-RECOVERY-1\nx\n5\na.kv4\nD"),
        std::string("KVOR2014-RECOVERY-1\n1\n9\na.kv4\nDLSG"),
        std::string("KVOR2014-RECOVERY-1\n1\n99999999999999999999\na\nD"),
        std::string("KVOR2014-RECOVERY-1\n1\n-1\na\nD")}) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(RecoveryCopyFromBytes(damaged));
  }
}

// Names of the left copies' files, in the order found.
std::string Names(const std::vector<LeftRecoveryCopy>& copies, const std::string& folder) {
  std::string names;
  for (const LeftRecoveryCopy& copy : copies)
    names += copy.CopyPath().substr(folder.size() + 1) + "\n";
  return names;
}

TEST(RecoveryCopyTest, AWindowsCopyIsLeftOnlyWhenTheWindowIsGone) {
  test::TempDir dir;
  const std::string folder = dir.File("state/Таливер/Квор 2014");
  auto first = std::make_unique<RecoveryStore>(folder);
  ASSERT_TRUE(first->Ready());
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // the user's alone
  RecoveryStore second(folder);
  EXPECT_NE(first->CopyPath(), second.CopyPath());
  EXPECT_EQ(first->Write(Copy("a.kv4", "first")), "");
  EXPECT_EQ(second.Write(Copy("", "second")), "");
  // Both windows run: neither copy is anyone else's.
  EXPECT_TRUE(TakeLeftCopies(folder).empty());

  const std::string firstPath = first->CopyPath();
  first.reset();  // gone without removing its copy
  {
    std::vector<LeftRecoveryCopy> left = TakeLeftCopies(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].CopyPath(), firstPath);
    EXPECT_EQ(RecoveryCopyFromBytes(left[0].ReadBytes())->ReturnBytes, "first");
    // Held by the one that found it: another start does not find it meanwhile.
    EXPECT_TRUE(TakeLeftCopies(folder).empty());
  }
  // Let go without a decision, it is there for the next start.
  std::vector<LeftRecoveryCopy> again = TakeLeftCopies(folder);
  ASSERT_EQ(again.size(), 1u);
  again[0].Discard();
  EXPECT_TRUE(TakeLeftCopies(folder).empty());
  EXPECT_FALSE(test::FileExists(firstPath));

  // A window that removed its copy leaves nothing behind.
  second.Remove();
  EXPECT_FALSE(test::FileExists(second.CopyPath()));
}

TEST(RecoveryCopyTest, AWindowTakesOverALeftCopy) {
  test::TempDir dir;
  const std::string folder = dir.File("state");
  std::string leftPath;
  {
    RecoveryStore gone(folder);
    ASSERT_EQ(gone.Write(Copy("a.kv4", "unsaved")), "");
    leftPath = gone.CopyPath();
  }
  RecoveryStore window(folder);
  std::vector<LeftRecoveryCopy> left = TakeLeftCopies(folder);
  ASSERT_EQ(left.size(), 1u);
  window.Adopt(left[0]);
  EXPECT_FALSE(test::FileExists(leftPath));
  EXPECT_EQ(RecoveryCopyFromBytes(test::ReadFile(window.CopyPath()))->ReturnBytes, "unsaved");
  // Now the running window's own: nobody else takes it.
  EXPECT_TRUE(TakeLeftCopies(folder).empty());
  window.Remove();
}

TEST(RecoveryCopyTest, NewestFirstAndStrayLocksClearedAway) {
  test::TempDir dir;
  const std::string folder = dir.File("state");
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    RecoveryStore store(folder);
    ASSERT_EQ(store.Write(Copy("", "copy " + std::to_string(i))), "");
    paths.push_back(store.CopyPath());
    // Older and older: the first is the newest.
    struct timespec times[2] = {{1418880000 - i * 60, 0}, {1418880000 - i * 60, 0}};
    ::utimensat(AT_FDCWD, store.CopyPath().c_str(), times, 0);
  }
  { RecoveryStore nothingKept(folder); }  // ended with nothing to keep: no files at all
  // A lock whose copy is gone, and a copy whose lock is gone.
  test::WriteFile(folder + "/stray.lock", "");
  const std::string lockless = paths[2].substr(0, paths[2].size() - 4) + ".lock";
  ASSERT_EQ(::unlink(lockless.c_str()), 0);
  std::vector<LeftRecoveryCopy> left = TakeLeftCopies(folder);
  std::string newestFirst;
  for (const std::string& path : paths) newestFirst += path.substr(folder.size() + 1) + "\n";
  EXPECT_EQ(Names(left, folder), newestFirst);
  EXPECT_FALSE(test::FileExists(folder + "/stray.lock"));
  for (LeftRecoveryCopy& copy : left) copy.Discard();
  EXPECT_EQ(test::ListFolder(folder), "");
}

// A window process killed outright leaves its copy, which the next start finds.
TEST(RecoveryCopyTest, AKilledWindowLeavesItsCopy) {
  test::TempDir dir;
  const std::string folder = dir.File("state");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(20);
    RecoveryStore store(folder);
    if (store.Write(Copy("a.kv4", "typed")) != "") ::_exit(1);
    [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char r = 0;
  ASSERT_EQ(::read(ready[0], &r, 1), 1);
  ::close(ready[0]);
  // Still running: its copy is its own.
  EXPECT_TRUE(TakeLeftCopies(folder).empty());
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<LeftRecoveryCopy> left = TakeLeftCopies(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(RecoveryCopyFromBytes(left[0].ReadBytes())->FileName, "a.kv4");
}

}  // namespace
}  // namespace kvor
