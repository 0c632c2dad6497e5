// kvor import-statement: the preview of a broker's statement as a table or JSON, and the return
// written only when the statement allows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "core/common/json_fields.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using Result = test::CliResult;
using test::RunKvor;

std::string Statement(const std::string& name) {
  return test::FixturePath("statements/" + name);
}

// A user whose own currency directory holds the rates of tests/fixtures/statements/rates_2014.xml
// (USD 36.6391 on 15.03.2014, 36.4865 on 13.03.2014, 34.3227 on 12.06.2014) and a new resident's
// return with income in the country.
class ImportStatementCommand : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome_ = old;
    setenv("XDG_DATA_HOME", dir_.Path().c_str(), 1);
    const std::string folder = dir_.Path() + "/Таливер/Квор 2014";
    std::filesystem::create_directories(folder);
    test::WriteFile(folder + "/CurrencyRates.xml", test::ReadFile(Statement("rates_2014.xml")));
    file_ = dir_.File("return.kv4");
    ASSERT_EQ(RunKvor({"new", file_}).status, cli::kExitOk);
  }
  void TearDown() override {
    if (oldDataHome_)
      setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  mTDeclaration Load() {
    mTDeclaration declaration;
    declaration.LoadFromFile(file_);
    return declaration;
  }

  test::TempDir dir_;
  std::string file_;
  std::optional<std::string> oldDataHome_;
};

TEST_F(ImportStatementCommand, PrintsThePreviewAndWritesTheReturnThatComputeThenCounts) {
  Result run = RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv")});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Строки  Дата        Источник                  Страна  Валюта  Доход   Налог  Курс     "
            "Доход, руб.  Налог, руб.  Замечание\n"
            "12,17   15.03.2014  ACME CORP (US0045671234)  840     USD     100,00  10,00  36,6391  "
            "3663,91      366,39\n"
            "Можно импортировать: 1, с ошибками: 0, уже есть в декларации: 0\n"
            "Добавлено доходов в иностранной валюте: 1\n");
  mTDeclaration declaration = Load();
  EXPECT_TRUE(declaration.HasIncome(kIncomeForeign));
  ASSERT_EQ(declaration.CurrencyIncomes.size(), 1u);
  EXPECT_EQ(declaration.CurrencyIncomes[0].IncomeRublSum, Money::Kopecks(366391));

  // 3 663.91 at 9 % = 329.7519 → 330, all of it credited against the 366.39 withheld abroad.
  Result compute = RunKvor({"compute", file_});
  ASSERT_EQ(compute.status, cli::kExitOk) << compute.err;
  Json json = Json::parse(compute.out);
  EXPECT_EQ(json["kTSvodSumList4"]["TaxBase"], "3663.91");
  EXPECT_EQ(json["kTSvodSumList4"]["TaxComputed"], "330");
  EXPECT_EQ(json["kTSvodSumList4"]["ForeignTaxCredited"], "330");
  EXPECT_EQ(json["kTSvodSumList4"]["TaxPayable"], "0");
}

TEST_F(ImportStatementCommand, DryRunAndJsonChangeNothing) {
  const std::string before = test::ReadFile(file_);
  Result run =
      RunKvor({"import-statement", "--json", file_, "--dry-run", Statement("ib_us_dividend.csv")});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(test::ReadFile(file_), before);
  Json json = Json::parse(run.out);
  EXPECT_EQ(json["format"], "ib");
  ASSERT_EQ(json["rows"].size(), 1u);
  const Json& row = json["rows"][0];
  EXPECT_EQ(row["lines"], Json::parse("[12, 17]"));
  EXPECT_EQ(row["good"], true);
  EXPECT_EQ(row["source"], "ACME CORP (US0045671234)");
  EXPECT_EQ(row["incomeDate"], "15.03.2014");
  EXPECT_EQ(row["country"], "840");
  EXPECT_EQ(row["currencyCode"], "840");
  EXPECT_EQ(row["rate"], "36.6391");
  EXPECT_EQ(row["units"], 1);
  EXPECT_EQ(row["grossRoubles"], "3663.91");
  EXPECT_EQ(row["taxRoubles"], "366.39");
  EXPECT_EQ(json["added"], 1);
  EXPECT_EQ(json["written"], false);
  EXPECT_EQ(json["message"], "Пробный запуск: декларация не изменена, добавилось бы доходов: 1");
}

TEST_F(ImportStatementCommand, BadRowsKeepTheReturnUnlessSkipBadIsGiven) {
  const std::string before = test::ReadFile(file_);
  Result refused = RunKvor({"import-statement", file_, Statement("ib_one_bad_row.csv")});
  EXPECT_EQ(refused.status, cli::kExitFindings);
  // The bad row with its line and reason; the country, rate and rouble amounts it has none of.
  EXPECT_NE(refused.out.find("\n13      14.08.2014  GLOBEX PLC (GB0000000036)          USD     "
                             "0,00   3,00                                      удержан налог, но "
                             "дивиденда этой бумаги на эту дату в выписке нет\n"),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.err,
            "Декларация не изменена: в выписке есть строки, которые нельзя импортировать (1); "
            "--skip-bad добавит остальные\n");
  EXPECT_EQ(test::ReadFile(file_), before);

  Result skipped =
      RunKvor({"import-statement", file_, Statement("ib_one_bad_row.csv"), "--skip-bad"});
  EXPECT_EQ(skipped.status, cli::kExitFindings);  // the bad row is still reported
  EXPECT_NE(skipped.out.find("Добавлено доходов в иностранной валюте: 2\n"), std::string::npos);
  EXPECT_EQ(Load().CurrencyIncomes.size(), 2u);
}

TEST_F(ImportStatementCommand, TheSameStatementTwiceAddsItsPaymentsAgainOnlyWhenAsked) {
  ASSERT_EQ(RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv")}).status,
            cli::kExitOk);
  const std::string once = test::ReadFile(file_);
  Result again = RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv")});
  EXPECT_EQ(again.status, cli::kExitOk);
  EXPECT_NE(again.out.find("уже есть в декларации\n"), std::string::npos) << again.out;
  EXPECT_EQ(again.err,
            "Выплаты, которые уже есть в декларации (1), не добавлены: --duplicates добавит их "
            "ещё раз\n");
  EXPECT_NE(
      again.out.find("Декларация не изменена: в выписке нет выплат, которые можно добавить\n"),
      std::string::npos);
  EXPECT_EQ(test::ReadFile(file_), once);
  Result asked =
      RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv"), "--duplicates"});
  EXPECT_EQ(asked.status, cli::kExitOk) << asked.err;
  EXPECT_EQ(Load().CurrencyIncomes.size(), 2u);
}

TEST_F(ImportStatementCommand, TheFormatMayBeNamed) {
  // Read as the program's own table, the activity statement has no header the table knows.
  Result run =
      RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv"), "--format", "csv"});
  EXPECT_EQ(run.status, cli::kExitError);
  EXPECT_EQ(run.err.substr(0, run.err.find('.')),
            "Строка 1 выписки: столбец «Statement» не известен");
  Result own = RunKvor(
      {"import-statement", file_, Statement("own_statement.csv"), "--format=csv", "--dry-run"});
  EXPECT_EQ(own.status, cli::kExitOk) << own.err;
}

struct ErrorCase {
  const char* Name;
  std::vector<std::string> Args;  // "RETURN" stands for the return file
  const char* Err;
};

class ImportStatementError : public ImportStatementCommand,
                             public testing::WithParamInterface<ErrorCase> {};

TEST_P(ImportStatementError, SaysWhatIsWrongAndWritesNothing) {
  std::vector<std::string> args = {"import-statement"};
  for (const std::string& arg : GetParam().Args) args.push_back(arg == "RETURN" ? file_ : arg);
  const std::string before = test::ReadFile(file_);
  Result run = RunKvor(args);
  EXPECT_EQ(run.status, cli::kExitError);
  EXPECT_EQ(run.err, GetParam().Err);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::ReadFile(file_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ImportStatementError,
    testing::Values(
        ErrorCase{"NoStatement", {"RETURN"}, "Укажите файл декларации и файл выписки\n"},
        ErrorCase{"UnknownOption",
                  {"RETURN", Statement("ib_us_dividend.csv"), "--force"},
                  "Неизвестный параметр --force\n"},
        ErrorCase{"UnknownFormat",
                  {"RETURN", Statement("ib_us_dividend.csv"), "--format", "ofx"},
                  "Неизвестный формат выписки «ofx»: укажите csv или ib\n"},
        ErrorCase{"FormatWithoutName",
                  {"RETURN", Statement("ib_us_dividend.csv"), "--format"},
                  "После --format нужно указать формат выписки: csv или ib\n"},
        ErrorCase{"NoSuchStatement",
                  {"RETURN", "/nonexistent/statement.csv"},
                  "Не удалось прочитать файл /nonexistent/statement.csv: нет такого файла или "
                  "папки\n"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.Name; });

TEST_F(ImportStatementCommand, ANonResidentsReturnTakesNoForeignIncome) {
  mTDeclaration declaration = Load();
  declaration.DeclarationType = kDeclaration3NDFLNonResident;
  declaration.SaveToFile(file_);
  const std::string before = test::ReadFile(file_);
  Result run = RunKvor({"import-statement", file_, Statement("ib_us_dividend.csv")});
  EXPECT_EQ(run.status, cli::kExitError);
  EXPECT_EQ(run.err,
            "Доходы, полученные за пределами РФ, указываются только в декларации 3-НДФЛ "
            "налогового резидента. Выберите форму 3-НДФЛ в разделе «Задание условий».\n");
  EXPECT_EQ(test::ReadFile(file_), before);
}

}  // namespace
}  // namespace kvor
