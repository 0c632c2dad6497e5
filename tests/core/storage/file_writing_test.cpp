// Saving a return where the file is not a plain regular file of its own, and what a save leaves
// behind when it fails or is killed.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "core/model/declaration.h"
#include "core/storage/errors.h"
#include "core/storage/file_loader.h"
#include "support/test_support.h"

namespace kvor {
namespace {

mTDeclaration Return(const char* inspection) {
  mTDeclaration d;
  d.PrepareNew();
  d.InspectionNumber = inspection;
  return d;
}

std::string SaveMessage(const mTDeclaration& d, const std::string& path) {
  try {
    d.SaveToFile(path);
  } catch (const mEPrivBase& error) {
    return error.what();
  }
  return "saved";
}

std::string LoadMessage(const std::string& path) {
  try {
    mTDeclaration d;
    d.LoadFromFile(path);
  } catch (const std::exception& error) {
    return LoadErrorMessage(error);
  }
  return "loaded";
}

bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(FileWritingTest, SavingThroughALinkReplacesTheFileItLeadsTo) {
  struct Case {
    const char* name;
    // Makes `link` in the folder, leading to the file that must receive the return.
    std::function<std::string(const test::TempDir&, const std::string& link)> make;
    const char* folderAfter;  // the folder's entries after the save
  } cases[] = {
      {"relative link into a subfolder",
       [](const test::TempDir& dir, const std::string& link) {
         ::mkdir(dir.File("real").c_str(), 0755);
         Return("1111").SaveToFile(dir.File("real/a.kv4"));
         EXPECT_EQ(::symlink("real/a.kv4", link.c_str()), 0);
         return dir.File("real/a.kv4");
       },
       "link.kv4\nreal\n"},
      {"absolute link",
       [](const test::TempDir& dir, const std::string& link) {
         Return("1111").SaveToFile(dir.File("a.kv4"));
         EXPECT_EQ(::symlink(dir.File("a.kv4").c_str(), link.c_str()), 0);
         return dir.File("a.kv4");
       },
       "a.kv4\nlink.kv4\n"},
      {"chain of two links",
       [](const test::TempDir& dir, const std::string& link) {
         Return("1111").SaveToFile(dir.File("a.kv4"));
         EXPECT_EQ(::symlink("a.kv4", dir.File("middle").c_str()), 0);
         EXPECT_EQ(::symlink("middle", link.c_str()), 0);
         return dir.File("a.kv4");
       },
       "a.kv4\nlink.kv4\nmiddle\n"},
      {"link to a file not made yet",
       [](const test::TempDir& dir, const std::string& link) {
         EXPECT_EQ(::symlink("new.kv4", link.c_str()), 0);
         return dir.File("new.kv4");
       },
       "link.kv4\nnew.kv4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string link = dir.File("link.kv4");
    const std::string target = c.make(dir, link);
    const mTDeclaration saved = Return("7702");
    EXPECT_EQ(SaveMessage(saved, link), "saved");
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(test::ReadFile(target), saved.SaveToBytes());
    EXPECT_EQ(test::ListFolder(dir.Path()), c.folderAfter);
    EXPECT_FALSE(test::FileExists(TemporaryNameOf(target)));
  }
}

TEST(FileWritingTest, LinksThatLeadNowhereAreRefused) {
  test::TempDir dir;
  const std::string loop = dir.File("loop.kv4");
  ASSERT_EQ(::symlink("loop.kv4", loop.c_str()), 0);
  EXPECT_EQ(SaveMessage(Return("7701"), loop),
            "Ошибка записи файла: " + loop + " — символические ссылки образуют петлю.");
  EXPECT_TRUE(IsLink(loop));
  EXPECT_EQ(test::ListFolder(dir.Path()), "loop.kv4\n");
}

TEST(FileWritingTest, AHardLinkedReturnStaysLinked) {
  test::TempDir dir;
  const std::string a = dir.File("a.kv4");
  const std::string b = dir.File("b.kv4");
  Return("7701").SaveToFile(a);
  ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
  // Longer, then shorter than the file it replaces.
  mTDeclaration longer = Return("7702");
  longer.Nalogs.resize(50);
  for (const mTDeclaration& d : {longer, Return("7703")}) {
    EXPECT_EQ(SaveMessage(d, a), "saved");
    EXPECT_EQ(test::ReadFile(b), d.SaveToBytes());
    struct stat sa {
    }, sb{};
    ASSERT_EQ(::stat(a.c_str(), &sa), 0);
    ASSERT_EQ(::stat(b.c_str(), &sb), 0);
    EXPECT_EQ(sa.st_ino, sb.st_ino);
    EXPECT_EQ(sa.st_nlink, 2u);
  }
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\nb.kv4\n");
}

TEST(FileWritingTest, TheOldFilesModeAndOwnerAreKept) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  Return("7701").SaveToFile(path);
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  }
  Return("7702").SaveToFile(path);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }
}

// A channel, a device or a folder under the name of a return: a save refuses to replace it and a
// load refuses at once to read it (a channel would wait for a writer, a device may never end).
TEST(FileWritingTest, OnlyRegularFilesAreSavedOverOrRead) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> make;  // false: cannot be made here
    const char* what;
  } cases[] = {
      {"channel", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       "это канал, а не файл"},
      // As /dev/null is; only root may make it.
      {"device",
       [](const std::string& p) {
         return ::geteuid() == 0 && ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
       },
       "это устройство, а не файл"},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; },
       "это папка, а не файл"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File("a.kv4");
    if (!c.make(path)) continue;
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    EXPECT_EQ(SaveMessage(Return("7701"), path),
              "Ошибка записи файла: " + path + " — " + c.what + ".");
    // Through a link too.
    ASSERT_EQ(::symlink("a.kv4", dir.File("link.kv4").c_str()), 0);
    EXPECT_EQ(SaveMessage(Return("7701"), dir.File("link.kv4")),
              "Ошибка записи файла: " + dir.File("link.kv4") + " — " + c.what + ".");
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\nlink.kv4\n");

    EXPECT_EQ(LoadMessage(path), "Ошибка чтения файла: " + path);
    std::string bytes, reason;
    EXPECT_FALSE(ReadWholeFile(path, bytes, &reason));
    EXPECT_EQ(reason, c.what);
  }
}

TEST(FileWritingTest, TheTemporaryFileLeftByACrashIsReplacedNotFollowed) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  const std::string temp = TemporaryNameOf(path);
  EXPECT_EQ(temp, path + ".tmp");
  Return("7701").SaveToFile(path);

  // Half a return from a save that died.
  test::WriteFile(temp, "DLSG  half");
  Return("7702").SaveToFile(path);
  EXPECT_EQ(test::ReadFile(path), Return("7702").SaveToBytes());
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n");

  // A link under the temporary name is not written through.
  test::WriteFile(dir.File("other"), "keep");
  ASSERT_EQ(::symlink("other", temp.c_str()), 0);
  Return("7703").SaveToFile(path);
  EXPECT_EQ(test::ReadFile(dir.File("other")), "keep");
  EXPECT_EQ(test::ReadFile(path), Return("7703").SaveToBytes());
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\nother\n");

  // A save that fails on the disk takes the temporary file with it. The file size limit makes
  // the write fail even for root.
  test::WriteFile(temp, "DLSG  half");
  mTDeclaration longer = Return("7704");
  longer.Nalogs.resize(200);
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::string message = SaveMessage(longer, path);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Ошибка записи файла: " + path + " — файл превышает допустимый размер.");
  EXPECT_EQ(test::ReadFile(path), Return("7703").SaveToBytes());
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\nother\n");
}

// A return of about half a megabyte: payments with long texts.
mTDeclaration LargeReturn(const char* inspection, int payments) {
  mTDeclaration d = Return(inspection);
  d.Nalogs.resize(static_cast<size_t>(payments));
  for (mTNalog& payment : d.Nalogs) {
    payment.NalogText1 = std::string(5000, 'x');
    payment.NalogText2 = std::string(5000, 'y');
  }
  return d;
}

// A disk that runs full while the new file is written: a small file system of its own, mounted in
// a child process's own view of the mounts (where the system lets it). The save says that writing
// failed and why; the old file, plain or hard-linked, is unchanged, and nothing is left beside it.
TEST(FileWritingTest, AFullDiskIsAWriteErrorAndChangesNothing) {
  test::TempDir dir;
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", dir.Path().c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    std::string report;
    auto note = [&](const std::string& line) { report += line + "\n"; };
    const std::string a = dir.File("a.kv4");
    const mTDeclaration small = Return("7701");
    const mTDeclaration large = LargeReturn("7702", 50);
    note(SaveMessage(small, a));
    note(SaveMessage(large, a));
    note(test::ReadFile(a) == small.SaveToBytes() ? "old kept" : "old changed");
    note(test::ListFolder(dir.Path()));
    // Hard-linked, the file is rewritten in place: the space is reserved before a byte changes.
    ::link(a.c_str(), dir.File("b.kv4").c_str());
    note(SaveMessage(large, a));
    note(test::ReadFile(a) == small.SaveToBytes() ? "old kept" : "old changed");
    note(test::ReadFile(dir.File("b.kv4")) == small.SaveToBytes() ? "old kept" : "old changed");
    note(test::ListFolder(dir.Path()));
    [[maybe_unused]] ssize_t written = ::write(channel[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file system of its own can be mounted here";
  const std::string full = "Ошибка записи файла: " + dir.File("a.kv4") + " — нет места на диске.";
  EXPECT_EQ(report, "saved\n" + full + "\nold kept\na.kv4\n\n" + full +
                        "\nold kept\nold kept\na.kv4\nb.kv4\n\n");
  // Outside the child's view the folder never had a file.
  EXPECT_EQ(test::ListFolder(dir.Path()), "");
}

// A process saving two returns in turn over the same file is killed at random points; every
// time the file holds one of them whole and nothing is left beside it.
TEST(FileWritingTest, ASaveKilledAnywhereLeavesTheOldOrTheNewReturn) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  const mTDeclaration first = LargeReturn("7701", 50);
  const mTDeclaration second = LargeReturn("7702", 60);
  const std::string firstBytes = first.SaveToBytes();
  const std::string secondBytes = second.SaveToBytes();
  const auto start = std::chrono::steady_clock::now();
  first.SaveToFile(path);
  second.SaveToFile(path);
  // The kills fall anywhere within about two saves of the pair, at most 40 ms after the start.
  const auto pair = std::chrono::steady_clock::now() - start;
  const auto window = std::min(std::chrono::duration_cast<std::chrono::microseconds>(pair) * 2,
                               std::chrono::microseconds(40000));

  std::mt19937 random(20141218);
  int kills = 0;
  int caughtWhileNaming = 0;
  for (int i = 0; i < 60; ++i) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);  // never outlives the test
      for (;;) {
        first.SaveToFile(path);
        second.SaveToFile(path);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (window.count() + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    const std::string bytes = test::ReadFile(path);
    EXPECT_TRUE(bytes == firstBytes || bytes == secondBytes) << "kill " << i;
    const std::string temp = TemporaryNameOf(path);
    if (test::FileExists(temp)) {
      // The only instant a temporary file can be left: complete and named, not yet renamed. The
      // next save replaces it.
      const std::string left = test::ReadFile(temp);
      EXPECT_TRUE(left == firstBytes || left == secondBytes) << "kill " << i;
      ++caughtWhileNaming;
      EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\na.kv4.tmp\n");
    } else {
      EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n") << "kill " << i;
    }
  }
  EXPECT_EQ(kills, 60);
  // Naming is a short step at the end of a save; how often a kill falls into it depends on the
  // machine's load (and on a sanitizer build), so only a clear majority would show a fault.
  EXPECT_LT(caughtWhileNaming, kills / 2);
  first.SaveToFile(path);
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n");
  EXPECT_EQ(test::ReadFile(path), firstBytes);
}

TEST(FileWritingTest, ListsLongerThanTheFileCanCountAreNotSaved) {
  constexpr size_t kTooMany = 65536;
  struct Case {
    const char* list;
    std::function<void(mTDeclaration&)> fill;
  } cases[] = {
      {"Доходы, облагаемые по ставке 13%", [](mTDeclaration& d) { d.Incomes13.resize(kTooMany); }},
      {"Доходы нерезидентов, облагаемые по ставке 13%",
       [](mTDeclaration& d) { d.Incomes13NR.resize(kTooMany); }},
      {"Доходы, облагаемые по ставке 35%", [](mTDeclaration& d) { d.Incomes35.resize(kTooMany); }},
      {"Дивиденды", [](mTDeclaration& d) { d.Dividends.resize(kTooMany); }},
      {"Доходы в иностранной валюте",
       [](mTDeclaration& d) {
         d.SetIncomeFlags(kIncomeInCountry | kIncomeForeign);
         d.CurrencyIncomes.resize(kTooMany);
       }},
      {"Доходы от инвестиционных товариществ",
       [](mTDeclaration& d) {
         d.SetIncomeFlags(kIncomeInCountry | kIncomeInvestTov);
         d.InvestTovs.resize(kTooMany);
       }},
      {"Доходы от предпринимательской деятельности",
       [](mTDeclaration& d) {
         d.SetIncomeFlags(kIncomeInCountry | kIncomeBusiness);
         d.BusinessIncomes.resize(kTooMany);
       }},
      {"Налог, уплаченный по уведомлениям", [](mTDeclaration& d) { d.Nalogs.resize(kTooMany); }},
      {"Договоры пенсионного обеспечения",
       [](mTDeclaration& d) {
         d.SocialDeduct.Claimed = 1;
         d.SocialDeduct.PensContracts.resize(kTooMany);
       }},
      {"Объекты имущественного вычета",
       [](mTDeclaration& d) {
         d.ConstructionDeduct.Claimed = 1;
         d.ConstructionDeduct.Objects.resize(kTooMany);
       }},
  };
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  Return("7701").SaveToFile(path);
  const std::string before = test::ReadFile(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    mTDeclaration d = Return("7702");
    c.fill(d);
    EXPECT_EQ(SaveMessage(d, path), std::string("В списке «") + c.list +
                                        "» слишком много записей (65536): в файле декларации их "
                                        "может быть не более 65535.");
    EXPECT_EQ(SaveMessage(d, dir.File("new.kv4")), SaveMessage(d, path));
  }
  EXPECT_EQ(test::ReadFile(path), before);
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n");

  // Lists that are not stored do not count: pension contracts without the claim.
  mTDeclaration unclaimed = Return("7703");
  unclaimed.SocialDeduct.PensContracts.resize(kTooMany);
  EXPECT_EQ(SaveMessage(unclaimed, path), "saved");

  // The largest count the file holds is saved and read back whole.
  mTDeclaration largest = Return("7704");
  largest.Nalogs.resize(65535);
  largest.Nalogs.back().NalogText1 = "последний";
  EXPECT_EQ(SaveMessage(largest, path), "saved");
  mTDeclaration loaded;
  loaded.LoadFromFile(path);
  ASSERT_EQ(loaded.Nalogs.size(), 65535u);
  EXPECT_EQ(loaded.Nalogs.back().NalogText1, "последний");
}

// A file the saving user may not write is refused with the message of a file that cannot be
// opened for writing, though the folder would let a new file take its name; the file, its owner
// and the folder stay as they were. Run as an ordinary user: root may write any file.
TEST(FileWritingTest, AFileTheUserMayNotWriteIsNotReplaced) {
  struct Case {
    const char* name;
    bool needsRoot;  // the file must belong to someone else: made by root for another user
    std::function<void(const test::TempDir&, const std::string& path)> make;
    const char* saveAs;  // the name the save is given, in the folder
  } cases[] = {
      {"read-only file of one's own", false,
       [](const test::TempDir&, const std::string& path) {
         Return("7701").SaveToFile(path);
         ::chmod(path.c_str(), 0444);
       },
       "a.kv4"},
      {"through a link", false,
       [](const test::TempDir& dir, const std::string& path) {
         Return("7701").SaveToFile(path);
         ::chmod(path.c_str(), 0444);
         ::symlink("a.kv4", dir.File("link.kv4").c_str());
       },
       "link.kv4"},
      {"hard-linked", false,
       [](const test::TempDir& dir, const std::string& path) {
         Return("7701").SaveToFile(path);
         ::chmod(path.c_str(), 0444);
         ::link(path.c_str(), dir.File("b.kv4").c_str());
       },
       "a.kv4"},
      {"another user's file", true,
       [](const test::TempDir&, const std::string& path) {
         Return("7701").SaveToFile(path);
         ::chmod(path.c_str(), 0644);  // root's own, readable by all
       },
       "a.kv4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;  // no other owner can be given here
    test::TempDir dir;
    test::OpenToEveryone(dir.Path());
    const std::string path = dir.File("a.kv4");
    c.make(dir, path);
    const std::string before = test::ReadFile(path);
    const std::string listing = test::ListFolder(dir.Path());
    struct stat old {};
    ASSERT_EQ(::stat(path.c_str(), &old), 0);
    const std::string target = dir.File(c.saveAs);
    std::optional<std::string> message =
        test::AsOrdinaryUser([&] { return SaveMessage(Return("7702"), target); });
    if (!message) GTEST_SKIP() << "no ordinary user can be taken here";
    EXPECT_EQ(*message, "Ошибка чтения файла: " + target +
                            "\rВозможно он занят, или с признаком 'read only'");
    EXPECT_EQ(test::ReadFile(path), before);
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_uid, old.st_uid);
    EXPECT_EQ(now.st_mode, old.st_mode);
    EXPECT_EQ(test::ListFolder(dir.Path()), listing);
  }
  // A file the user may write is saved as before.
  test::TempDir dir;
  test::OpenToEveryone(dir.Path());
  std::optional<std::string> message = test::AsOrdinaryUser([&] {
    const std::string path = dir.File("own.kv4");
    Return("7701").SaveToFile(path);
    return SaveMessage(Return("7702"), path);
  });
  ASSERT_TRUE(message);
  EXPECT_EQ(*message, "saved");
}

// Chains of symbolic links are followed as far as the system follows them: it follows 40 links
// on its way to a file, and calls a longer chain a loop.
TEST(FileWritingTest, ChainsOfLinksAreFollowedAsFarAsTheSystemFollows) {
  for (int links : {40, 41}) {
    SCOPED_TRACE(links);
    test::TempDir dir;
    Return("7701").SaveToFile(dir.File("a.kv4"));
    std::string next = "a.kv4";
    for (int i = 1; i <= links; ++i) {
      const std::string name = "link" + std::to_string(i);
      ASSERT_EQ(::symlink(next.c_str(), dir.File(name).c_str()), 0);
      next = name;
    }
    const std::string start = dir.File(next);
    struct stat st {};
    const bool systemFollows = ::stat(start.c_str(), &st) == 0;
    if (links == 40) {
      ASSERT_TRUE(systemFollows);
      EXPECT_EQ(SaveMessage(Return("7702"), start), "saved");
      EXPECT_EQ(test::ReadFile(dir.File("a.kv4")), Return("7702").SaveToBytes());
      EXPECT_TRUE(IsLink(start));
    } else {
      ASSERT_FALSE(systemFollows);
      EXPECT_EQ(SaveMessage(Return("7702"), start),
                "Ошибка записи файла: " + start + " — символические ссылки образуют петлю.");
      EXPECT_EQ(test::ReadFile(dir.File("a.kv4")), Return("7701").SaveToBytes());
    }
    EXPECT_FALSE(test::FileExists(dir.File("a.kv4.tmp")));
  }
}

// A name as long as the file system allows leaves no room for ".tmp": the temporary name keeps
// the name's beginning and a mark of the whole name. It always fits, two long names never share
// it, and it is the only one a save may leave.
TEST(FileWritingTest, TheTemporaryNameOfALongNameFits) {
  test::TempDir dir;
  const std::string longest = std::string(241, 'x') + "декл.kv4";  // 253 bytes
  ASSERT_EQ(longest.size(), 253u);
  const std::string path = dir.File(longest);
  const std::string temp = TemporaryNameOf(path);
  const std::string tempName = temp.substr(dir.Path().size() + 1);
  EXPECT_LE(tempName.size(), 255u);
  EXPECT_TRUE(tempName.ends_with(".tmp"));
  EXPECT_EQ(tempName.substr(0, 200), longest.substr(0, 200));
  const std::string other = dir.File(std::string(241, 'x') + "декл.kv3");
  EXPECT_NE(TemporaryNameOf(other), temp);
  EXPECT_EQ(TemporaryNameOf(path), temp);  // the next save finds what a crash left
  // Short names keep ".tmp" after the whole name; a name cut in a character is cut before it.
  EXPECT_EQ(TemporaryNameOf(dir.File("a.kv4")), dir.File("a.kv4.tmp"));
  const std::string cyrillic = dir.File(std::string(1, 'x') + [] {
    std::string name;
    for (int i = 0; i < 126; ++i) name += "ж";
    return name;
  }());
  const std::string cyrillicTemp = TemporaryNameOf(cyrillic).substr(dir.Path().size() + 1);
  EXPECT_LE(cyrillicTemp.size(), 255u);
  EXPECT_TRUE(cyrillicTemp.starts_with("xж"));
  EXPECT_NE(cyrillicTemp.find("ж~"), std::string::npos);

  EXPECT_EQ(SaveMessage(Return("7701"), path), "saved");
  EXPECT_EQ(test::ReadFile(path), Return("7701").SaveToBytes());
  EXPECT_EQ(test::ListFolder(dir.Path()), longest + "\n");
  // What a crash left under the temporary name is replaced.
  test::WriteFile(temp, "DLSG  half");
  EXPECT_EQ(SaveMessage(Return("7702"), path), "saved");
  EXPECT_EQ(test::ListFolder(dir.Path()), longest + "\n");
  // Hard-linked, the long name is rewritten in place the same way.
  ASSERT_EQ(::link(path.c_str(), dir.File("b.kv4").c_str()), 0);
  EXPECT_EQ(SaveMessage(Return("7703"), path), "saved");
  EXPECT_EQ(test::ReadFile(dir.File("b.kv4")), Return("7703").SaveToBytes());
  EXPECT_EQ(test::ListFolder(dir.Path()), "b.kv4\n" + longest + "\n");
}

// A folder under the temporary name is not the program's to remove: the save says so.
TEST(FileWritingTest, AFolderUnderTheTemporaryNameIsNamed) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  Return("7701").SaveToFile(path);
  ASSERT_EQ(::mkdir(TemporaryNameOf(path).c_str(), 0755), 0);
  test::WriteFile(TemporaryNameOf(path) + "/keep", "keep");
  for (const std::string& name : {path, dir.File("new.kv4")}) {
    if (name != path) {
      ASSERT_EQ(::mkdir(TemporaryNameOf(name).c_str(), 0755), 0);
    }
    EXPECT_EQ(SaveMessage(Return("7702"), name),
              "Ошибка записи файла: " + name + " — временное имя " + TemporaryNameOf(name) +
                  " занято папкой, удалите или переименуйте ее.");
  }
  EXPECT_EQ(test::ReadFile(path), Return("7701").SaveToBytes());
  EXPECT_EQ(test::ReadFile(TemporaryNameOf(path) + "/keep"), "keep");
  EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\na.kv4.tmp\nnew.kv4.tmp\n");
}

// Two programs save the same file at the same moment, fifty times: both saves succeed (one
// after the other), the file holds one of the two returns whole, and nothing is left beside it.
TEST(FileWritingTest, TwoSaversAtOnceBothSucceed) {
  test::TempDir dir;
  const std::string path = dir.File("a.kv4");
  const mTDeclaration returns[2] = {LargeReturn("7701", 2), LargeReturn("7702", 3)};
  const std::string bytes[2] = {returns[0].SaveToBytes(), returns[1].SaveToBytes()};
  int failures = 0;
  std::string firstFailure;
  for (int race = 0; race < 50; ++race) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t savers[2];
    int reports[2];
    for (int i = 0; i < 2; ++i) {
      int report[2];
      ASSERT_EQ(::pipe(report), 0);
      savers[i] = ::fork();
      ASSERT_GE(savers[i], 0);
      if (savers[i] == 0) {
        ::alarm(20);
        ::close(start[1]);
        ::close(report[0]);
        char go;
        [[maybe_unused]] ssize_t got = ::read(start[0], &go, 1);  // both start together
        const std::string message = SaveMessage(returns[i], path);
        [[maybe_unused]] ssize_t n = ::write(report[1], message.data(), message.size());
        ::_exit(0);
      }
      ::close(report[1]);
      reports[i] = report[0];
    }
    ::close(start[0]);
    ::close(start[1]);  // the end of the channel lets both go
    for (int i = 0; i < 2; ++i) {
      std::string message;
      char buffer[1024];
      for (ssize_t n; (n = ::read(reports[i], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<size_t>(n));
      ::close(reports[i]);
      int status = 0;
      ASSERT_EQ(::waitpid(savers[i], &status, 0), savers[i]);
      if (message != "saved" && failures++ == 0) firstFailure = message;
    }
    const std::string now = test::ReadFile(path);
    EXPECT_TRUE(now == bytes[0] || now == bytes[1]) << "race " << race;
    EXPECT_EQ(test::ListFolder(dir.Path()), "a.kv4\n") << "race " << race;
  }
  EXPECT_EQ(failures, 0) << firstFailure;
}

}  // namespace
}  // namespace kvor
