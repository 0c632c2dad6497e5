#include "core/directories/rate_import.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kvor {
namespace {

std::string RatesFixture(const char* name) {
  return test::FixturePath(std::string("rates/") + name);
}

// The window reads the directory it uses (the shipped one, say) and writes the user's own: the
// file read stays as it was.
TEST(RateImportTest, WritesTheTargetAndLeavesTheDirectoryRead) {
  test::TempDir dir;
  const std::string shipped = dir.File("shipped.xml");
  test::WriteFile(shipped, test::Cp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                        "<CurrencyRates><Currency Code=\"840\" Name=\"Доллар "
                                        "США\"/></CurrencyRates>\n"));
  const std::string before = test::ReadFile(shipped);
  const std::string own = dir.File("own.xml");
  RateImportResult result =
      ImportCentralBankRates(shipped, {RatesFixture("daily_10.01.2014.xml")}, own);
  ASSERT_TRUE(result.Ok()) << result.Error;
  // The four currencies of the day: the dollar was listed, the other three are added.
  EXPECT_EQ(result.Report.Added, 4u);
  EXPECT_EQ(result.Report.AlreadyPresent, 0u);
  EXPECT_TRUE(result.Warnings.empty());
  EXPECT_EQ(test::ReadFile(shipped), before);
  auto written = LoadCurrencyDirectory(own);
  ASSERT_TRUE(written.Ok()) << written.Error;
  const Currency* dollar = FindCurrency(*written.Value, "840");
  ASSERT_TRUE(dollar);
  EXPECT_EQ(dollar->Name, "Доллар США");
  ASSERT_EQ(dollar->Rates.size(), 1u);
  EXPECT_EQ(dollar->Rates[0].RateText, "32,6587");

  // A directory that is not there yet starts empty.
  RateImportResult fresh = ImportCentralBankRates(
      dir.File("none.xml"), {RatesFixture("daily_10.01.2014.xml")}, dir.File("fresh.xml"));
  ASSERT_TRUE(fresh.Ok()) << fresh.Error;
  EXPECT_EQ(fresh.Report.Added, 4u);
}

// A rate file that cannot be read writes nothing.
TEST(RateImportTest, ABadRateFileWritesNothing) {
  test::TempDir dir;
  test::WriteFile(dir.File("bad.xml"), "<html/>");
  RateImportResult result = ImportCentralBankRates(
      dir.File("none.xml"), {RatesFixture("daily_10.01.2014.xml"), dir.File("bad.xml")},
      dir.File("own.xml"));
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.Error, "Файл курсов «" + dir.File("bad.xml") +
                              "» не прочитан: это не файл курсов Банка России (нет элемента "
                              "ValCurs).");
  EXPECT_FALSE(test::FileExists(dir.File("own.xml")));
}

}  // namespace
}  // namespace kvor
