// kvor export: the exchange file written into a folder or to standard output, and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using Result = test::CliResult;
Result Export(const std::string& file, const std::string& target) {
  return test::RunKvor({"export", file, target});
}

// The full return of the fixtures, mended so that it passes the whole-return check, saved in
// `dir`.
std::string FullReturn(const test::TempDir& dir) {
  mTDeclaration d;
  d.LoadFromFile(test::FixturePath("model/full_return.kv4"));
  test::MendFullReturn(d);
  const std::string path = dir.File("full_return.kv4");
  d.SaveToFile(path);
  return path;
}

TEST(ExportCommandTest, WritesTheFileAndPrintsItsName) {
  test::TempDir dir;
  test::TempDir in;
  const std::string fixture = FullReturn(in);
  for (const std::string& folder : {dir.Path(), dir.Path() + "/"}) {
    Result r = Export(fixture, folder);
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    std::smatch name;
    ASSERT_TRUE(std::regex_match(
        r.out, name,
        std::regex("(NO_NDFL3_7705_7705_500100732259_[0-9]{8}_[-0-9A-F]{36}\\.xml)\n")))
        << r.out;
    EXPECT_TRUE(test::FileExists(dir.File(name[1])));
  }
}

TEST(ExportCommandTest, DashWritesTheDocumentToStandardOutput) {
  test::TempDir dir;
  Result r = Export(FullReturn(dir), "-");
  ASSERT_EQ(r.status, cli::kExitOk) << r.err;
  // The bytes a file would hold: Windows-1251 under its declaration.
  EXPECT_EQ(r.out.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" +
                            test::Cp1251("<Файл ИдФайл=\"NO_NDFL3_7705_7705_500100732259_"),
                        0),
            0u)
      << r.out.substr(0, 200);
  EXPECT_NE(r.out.find(test::Cp1251("</Файл>\n")), std::string::npos);
}

// A return the whole-return check refuses is not exported: the findings go to standard error as
// `kvor check` prints them, nothing is written, and the status is 1; --no-check exports it anyway.
TEST(ExportCommandTest, TheCheckComesFirst) {
  test::TempDir dir;
  test::TempDir out;
  ASSERT_EQ(test::RunKvor({"new", dir.File("new.kv4")}).status, cli::kExitOk);
  const Result check = test::RunKvor({"check", dir.File("new.kv4")});
  ASSERT_EQ(check.status, cli::kExitFindings);
  ASSERT_NE(check.out, "");
  for (const std::string& target : {out.Path(), std::string("-")}) {
    SCOPED_TRACE(target);
    Result r = Export(dir.File("new.kv4"), target);
    EXPECT_EQ(r.status, cli::kExitFindings);
    EXPECT_EQ(r.err, check.out);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::ListFolder(out.Path()), "");
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", dir.File("new.kv4"), out.Path(), "--no-check"},
        std::vector<std::string>{"export", "--no-check", dir.File("new.kv4"), out.Path()}}) {
    Result r = test::RunKvor(args);
    EXPECT_EQ(r.status, cli::kExitOk) << r.err;
    EXPECT_NE(r.out.find(".xml\n"), std::string::npos) << r.out;
  }
  const std::string written = test::ListFolder(out.Path());
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  // The option is counted apart from the arguments.
  Result r = test::RunKvor({"export", dir.File("new.kv4"), "--no-check"});
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err.rfind("Использование: kvor export ", 0), 0u) << r.err;
}

TEST(ExportCommandTest, ErrorsGoToStandardErrorWithStatusTwo) {
  test::TempDir dir;
  Result r = Export(dir.File("absent.kv4"), dir.Path());
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err, "Ошибка чтения файла: " + dir.File("absent.kv4") + "\n");
  EXPECT_EQ(r.out, "");

  r = Export(FullReturn(dir), dir.File("absent"));
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err.rfind("Не удалось сохранить файл в указанный каталог. Выберите другой каталог "
                        "или запускайте программу с правами администратора. (",
                        0),
            0u)
      << r.err;
  EXPECT_EQ(r.out, "");

  // A return the computation cannot finish: no file.
  mTDeclaration d;
  d.PrepareNew();
  test::AddIncomesBeyondAdding(d);
  test::TempDir out;
  d.SaveToFile(dir.File("huge.kv4"));
  r = Export(dir.File("huge.kv4"), out.Path());
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err,
            "Ошибка в рассчетах. Пожалуйста, свяжитесь с разработчиками через службу поддержки "
            "(Переполнение денежной суммы)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(test::ListFolder(out.Path()), "");
}

}  // namespace
}  // namespace kvor
