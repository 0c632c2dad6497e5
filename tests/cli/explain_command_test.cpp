// kvor explain: the explanation of a return file as text, HTML or JSON, and its errors.
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "core/common/json_fields.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using Result = test::CliResult;

// A salary of 600 000 with 78 000 withheld and own education of 150 000: 120 000 count, the
// tax of 480 000 is 62 400, and 15 600 are refunded.
std::string SavedReturn(const test::TempDir& dir) {
  mTDeclaration d;
  d.PrepareNew();
  d.StandartDeduct.Claimed = 0;
  d.PersonInformation.OKTMO = "45375000";
  d.Incomes13.push_back(test::SalaryPayer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 50000, 78000));
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.SelfEducationSum = Money::Roubles(150000);
  const std::string file = dir.File("education.kv4");
  d.SaveToFile(file);
  return file;
}

TEST(ExplainCommandTest, TextHtmlAndJson) {
  test::TempDir dir;
  const std::string file = SavedReturn(dir);

  Result text = test::RunKvor({"explain", file});
  ASSERT_EQ(text.status, cli::kExitOk) << text.err;
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out.rfind("Пояснение к расчету\nДекларация 3-НДФЛ за 2014 год\n", 0), 0u);
  EXPECT_NE(text.out.find("  Строка 1: КБК 18210102010011000110, ОКТМО 45382000, к возврату: "
                          "15 600\n"),
            std::string::npos);
  EXPECT_NE(text.out.find("Социальные вычеты: заявлено 150 000, предоставлено 120 000 — "
                          "ограничение 120 000 руб. (п. 2 ст. 219 НК РФ)\n"),
            std::string::npos);

  Result html = test::RunKvor({"explain", "--html", file});
  ASSERT_EQ(html.status, cli::kExitOk) << html.err;
  EXPECT_EQ(html.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.out.find("<h1>Пояснение к расчету</h1>"), std::string::npos);
  EXPECT_EQ(html.out.find("kvor:jump"), std::string::npos);  // no links outside the window

  Result json = test::RunKvor({"explain", file, "--json"});
  ASSERT_EQ(json.status, cli::kExitOk) << json.err;
  Json parsed = Json::parse(json.out);
  EXPECT_EQ(parsed["format"], "kvor-explanation");
  EXPECT_EQ(parsed["figures"]["kTSvodSumList6[0]"]["amount"], "15600");
  EXPECT_EQ(parsed["figures"]["kTSvodSumList1.TaxComputed"]["amount"], "62400");
}

TEST(ExplainCommandTest, Errors) {
  test::TempDir dir;
  const std::string file = SavedReturn(dir);
  Result both = test::RunKvor({"explain", file, "--json", "--html"});
  EXPECT_EQ(both.status, cli::kExitError);
  EXPECT_EQ(both.err, "Укажите только один вид пояснения: --html или --json\n");
  EXPECT_EQ(both.out, "");

  Result usage = test::RunKvor({"explain"});
  EXPECT_EQ(usage.status, cli::kExitError);
  EXPECT_EQ(usage.err.rfind("Использование: kvor explain ФАЙЛ [--html|--json]", 0), 0u);

  Result absent = test::RunKvor({"explain", dir.File("absent.kv4")});
  EXPECT_EQ(absent.status, cli::kExitError);
  EXPECT_EQ(absent.err, "Ошибка чтения файла: " + dir.File("absent.kv4") + "\n");
  EXPECT_EQ(absent.out, "");

  mTDeclaration d;
  d.PrepareNew();
  test::AddIncomesBeyondAdding(d);
  d.SaveToFile(dir.File("huge.kv4"));
  Result huge = test::RunKvor({"explain", dir.File("huge.kv4")});
  EXPECT_EQ(huge.status, cli::kExitError);
  EXPECT_EQ(huge.err,
            "Ошибка в рассчетах. Пожалуйста, свяжитесь с разработчиками через службу поддержки "
            "(Переполнение денежной суммы)\n");
  EXPECT_EQ(huge.out, "");
}

TEST(ExplainCommandTest, FourNdflHasNothingToExplain) {
  test::TempDir dir;
  mTDeclaration d;
  d.PrepareNew();
  d.DeclarationType = kDeclaration4NDFL;
  d.SaveToFile(dir.File("4ndfl.kv4"));
  Result r = test::RunKvor({"explain", dir.File("4ndfl.kv4")});
  EXPECT_EQ(r.status, cli::kExitOk) << r.err;
  EXPECT_EQ(r.out,
            "Пояснение к расчету\nДекларация 4-НДФЛ за 2014 год\n\nДля декларации по форме "
            "4-НДФЛ налог не исчисляется: пояснять нечего.\n");
}

}  // namespace
}  // namespace kvor
