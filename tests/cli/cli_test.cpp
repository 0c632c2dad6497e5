#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "cli_test_support.h"
#include "core/model/declaration.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using Result = test::CliResult;
using test::RunKvor;

TEST(CliTest, NewThenDump) {
  test::TempDir dir;
  std::string file = dir.File("x.kv4");
  ASSERT_EQ(RunKvor({"new", file}).status, 0);
  std::string bytes = test::ReadFile(file);
  EXPECT_EQ(bytes.substr(0, 60), "DLSG            Zedo20140102" + std::string(32, 'F'));
  EXPECT_EQ(bytes.substr(60, 13), "0009@DeclInfo");
  EXPECT_EQ(bytes.substr(bytes.size() - 15), "0006@Nalog00010");
  Result dump = RunKvor({"dump", file});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"IncomeFlags\": 1,"), std::string::npos);
  EXPECT_NE(dump.out.find("\"AutoCalculateApp\": 1,"), std::string::npos);
}

TEST(CliTest, LoadGivesBackTheSameJson) {
  test::TempDir dir;
  ASSERT_EQ(RunKvor({"new", dir.File("a.kv4")}).status, 0);
  std::string json = RunKvor({"dump", dir.File("a.kv4")}).out;
  test::WriteFile(dir.File("a.json"), json);
  ASSERT_EQ(RunKvor({"load", dir.File("a.json"), dir.File("b.kv4")}).status, 0);
  EXPECT_EQ(RunKvor({"dump", dir.File("b.kv4")}).out, json);
  EXPECT_EQ(test::ReadFile(dir.File("b.kv4")), test::ReadFile(dir.File("a.kv4")));
}

TEST(CliTest, FullReturnDumpsAndLoadsWhole) {
  test::TempDir dir;
  const std::string json = test::ReadFile(test::FixturePath("model/full_return.json"));
  Result dump = RunKvor({"dump", test::FixturePath("model/full_return.kv4")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out, json);
  Result load = RunKvor({"load", test::FixturePath("model/full_return.json"), dir.File("f.kv4")});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(test::ReadFile(dir.File("f.kv4")),
            test::ReadFile(test::FixturePath("model/full_return.kv4")));

  // A value of the wrong kind deep in the text names its place.
  std::string bad = json;
  const std::string month = "\"Month\": 12\n";
  ASSERT_NE(bad.find(month), std::string::npos);
  bad.replace(bad.find(month), month.size(), "\"Month\": \"12\"\n");
  test::WriteFile(dir.File("bad.json"), bad);
  Result refused = RunKvor({"load", dir.File("bad.json"), dir.File("g.kv4")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "Поле «Incomes13[0].Incomes[11].Month»: ожидается целое число\n");
  EXPECT_FALSE(test::FileExists(dir.File("g.kv4")));
}

TEST(CliTest, DamagedFilesGiveTheMessageAndStatusTwo) {
  const std::string damaged = "Неправильный формат файла декларации, возможно он поврежден.\n";
  struct Case {
    const char* fixture;
    std::string message;
  } cases[] = {
      {"damaged/bad_magic.kv4", damaged},
      {"damaged/empty.kv4", "Создаваемый фаил отображения не может быть нулевой длины.\n"},
      {"damaged/truncated.kv4", damaged},
      {"damaged/bad_number.kv4", damaged},
      {"damaged/short_header.kv4", damaged},
      {"damaged/huge_count.kv4", damaged},
      {"damaged/no_declinfo.kv4", "Попытка открытия несуществующего потока\n"},
      {"damaged/lowered_count.kv4", damaged},
  };
  for (const Case& c : cases) {
    Result r = RunKvor({"dump", test::FixturePath(c.fixture)});
    EXPECT_EQ(r.status, 2) << c.fixture;
    EXPECT_EQ(r.err, c.message) << c.fixture;
    EXPECT_EQ(r.out, "") << c.fixture;
  }
}

// Values a JSON text may not hold, each refused with its key; the return file named as the output
// is neither written nor changed.
TEST(CliTest, RefusedJsonValuesWriteNothing) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"Nalogs": [{"NalogSum": "100.12345"}]})",
       "Поле «Nalogs[0].NalogSum»: ожидается сумма не более чем с четырьмя знаками после точки"},
      {R"({"Incomes13": [{"Incomes": [{"IncomeSum": "1.00005", "Month": 1}]}]})",
       "Поле «Incomes13[0].Incomes[0].IncomeSum»: ожидается сумма не более чем с четырьмя знаками "
       "после точки"},
      {R"({"Incomes13": [{"Incomes": [{"Month": 12}, {"Month": 13}]}]})",
       "Поле «Incomes13[0].Incomes[1].Month»: ожидается месяц от 1 до 12"},
      {R"({"Incomes13NR": [{"Incomes": [{"Month": 0}]}]})",
       "Поле «Incomes13NR[0].Incomes[0].Month»: ожидается месяц от 1 до 12"},
      {R"({"DeclarationType": 3})", "Поле «DeclarationType»: ожидается 0, 1 или 2"},
      {R"({"ConfirmKind": 3})", "Поле «ConfirmKind»: ожидается 0, 1 или 2"},
      {R"({"TaxpayerKind": 4})", "Поле «TaxpayerKind»: ожидается 0, 1, 2, 3, 5 или 6"},
      {R"({"IncomeFlags": 33})",
       "Поле «IncomeFlags»: ожидается сумма признаков 1, 2, 4, 8 и 16 (не более 31)"},
      {R"({"Incomes13": [{"MonthMarks": 4096}]})",
       "Поле «Incomes13[0].MonthMarks»: ожидается сумма признаков месяцев 1, 2, 4 … 2048 (не "
       "более 4095)"},
      {R"({"ReservedByte": 256})", "Поле «ReservedByte»: ожидается число в допустимых пределах"},
      {R"({"PersonInformation": {"RegionCode": 65536}})",
       "Поле «PersonInformation.RegionCode»: ожидается число в допустимых пределах"},
      {R"({"CorrectionNumber": 2147483648})",
       "Поле «CorrectionNumber»: ожидается число в допустимых пределах"},
      {R"({"Incomes13": [{"Incomes": [{"IncomeSum": "900000000000000"},
                                      {"IncomeSum": "900000000000000"}]}]})",
       "Поле «Incomes13[0].Incomes»: сумма доходов выходит за допустимые пределы"},
      {R"({"IncomeFlags": 1, "IncomeFlags": 3})", "Поле «IncomeFlags» задано дважды"},
      {R"({"Incomes13": [{"Incomes": [{"Month": 1}, {"Month": 2, "IncomeSum": "1", "Month": 3}]}]})",
       "Поле «Incomes13[0].Incomes[1].Month» задано дважды"},
      {R"({"PersonInformation": {"INN": "1", "Name": "А", "INN": "2"}})",
       "Поле «PersonInformation.INN» задано дважды"},
      {R"({"CorrectionNumber": 5e525})", "Текст содержит число, выходящее за допустимые пределы"},
      {R"({"CorrectionNumber": -1})",
       "Поле «CorrectionNumber»: ожидается неотрицательное целое число"},
      {R"({"CorrectionNumber": 1000})",
       "Поле «CorrectionNumber»: ожидается номер корректировки от 0 до 999"},
      {R"({"AppendixCount": -5})", "Поле «AppendixCount»: ожидается неотрицательное целое число"},
      {R"({"PersonInformation": {"SurName": "ИВ\u0000АНОВ"}})",
       "Поле «PersonInformation.SurName»: ожидается текст без управляющих символов (в нем символ "
       "с кодом 0)"},
      {R"({"Incomes13": [{"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]},
                         {"Incomes": [{"IncomeSum": "9000000000000"}]}]})",
       "Поле «Incomes13»: с ним все суммы декларации вместе превышают 100000000000000 руб., "
       "больше расчет не вмещает"},
      {"{\n  \"IncomeFlags\": 1\n  \"TaxAuthorityName\": \"\xC8\xD4\xCD\xD1\"\n}",
       "Текст не является правильным JSON: строка 3, столбец 3 — неожиданный знак"},
      {"{\"TaxAuthorityName\": \"\xC8\xD4\xCD\xD1\"}",
       "Текст не является правильным JSON: строка 1, столбец 23 — байты, не составляющие символа "
       "в кодировке UTF-8"},
  };
  test::TempDir dir;
  const std::string existing = dir.File("existing.kv4");
  ASSERT_EQ(RunKvor({"new", existing}).status, 0);
  const std::string before = test::ReadFile(existing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::WriteFile(dir.File("bad.json"), c.json);
    Result r = RunKvor({"load", dir.File("bad.json"), existing});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
    EXPECT_EQ(test::ReadFile(existing), before);
    EXPECT_EQ(RunKvor({"load", dir.File("bad.json"), dir.File("new.kv4")}).err, r.err);
    EXPECT_EQ(test::ListFolder(dir.Path()), "bad.json\nexisting.kv4\n");
  }
}

// A month of 0 may come from a file of an earlier program: the file is read, its text is not.
TEST(CliTest, AMonthOfZeroIsReadFromAFileOnly) {
  test::TempDir dir;
  std::string bytes = test::ReadFile(test::FixturePath("model/full_return.kv4"));
  // December's income ends with its month, the word 12; the stream of the next income follows.
  const std::string next = "0019@SourseIncome000012";
  const size_t at = bytes.find(std::string("000212") + next);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 6, "00010");
  test::WriteFile(dir.File("old.kv4"), bytes);
  Result dump = RunKvor({"dump", dir.File("old.kv4")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  test::WriteFile(dir.File("old.json"), dump.out);
  Result load = RunKvor({"load", dir.File("old.json"), dir.File("new.kv4")});
  EXPECT_EQ(load.status, 2);
  EXPECT_EQ(load.err, "Поле «Incomes13[0].Incomes[11].Month»: ожидается месяц от 1 до 12\n");
  EXPECT_FALSE(test::FileExists(dir.File("new.kv4")));
}

// An ordinary user's read-only return is not replaced by "kvor load", though the folder is
// the user's: the message of a file that cannot be opened for writing, on two lines, status 2.
TEST(CliTest, LoadDoesNotReplaceAReadOnlyReturn) {
  test::TempDir dir;
  test::OpenToEveryone(dir.Path());
  const std::string target = dir.File("r.kv4");
  test::WriteFile(dir.File("x.json"), R"({"InspectionNumber": "7702"})");
  std::string before;
  std::optional<std::string> outcome = test::AsOrdinaryUser([&] {
    if (RunKvor({"new", target}).status != 0) return std::string("not made");
    ::chmod(target.c_str(), 0444);
    Result r = RunKvor({"load", dir.File("x.json"), target});
    return std::to_string(r.status) + " " + r.err;
  });
  if (!outcome) GTEST_SKIP() << "no ordinary user can be taken here";
  EXPECT_EQ(*outcome, "2 Ошибка чтения файла: " + target +
                          "\nВозможно он занят, или с признаком 'read only'\n");
  mTDeclaration kept;
  kept.LoadFromFile(target);
  EXPECT_EQ(kept.InspectionNumber, "");
  EXPECT_EQ(test::ListFolder(dir.Path()), "r.kv4\nx.json\n");
}

TEST(CliTest, ErrorsWriteNothing) {
  test::TempDir dir;
  test::WriteFile(dir.File("bad.json"), R"({"IncomeFlags": "x"})");
  Result r = RunKvor({"load", dir.File("bad.json"), dir.File("out.kv4")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Поле «IncomeFlags»: ожидается целое число\n");
  EXPECT_FALSE(test::FileExists(dir.File("out.kv4")));

  r = RunKvor({"dump", dir.File("absent.kv4")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Ошибка чтения файла: " + dir.File("absent.kv4") + "\n");
  EXPECT_FALSE(test::FileExists(dir.File("absent.kv4")));

  EXPECT_EQ(RunKvor({}).status, 2);
  EXPECT_EQ(RunKvor({"frobnicate"}).status, 2);
  EXPECT_EQ(RunKvor({"dump"}).status, 2);
}

}  // namespace
}  // namespace kvor
