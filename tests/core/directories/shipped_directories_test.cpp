// The directories the build makes from the project's data/ with the program's own imports, as a
// fresh installation gets them: the Bank of Russia's rates against the published table they come
// from, and the tax inspections against the list of offices.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "core/directories/currency_rates.h"
#include "core/directories/directory_set.h"
#include "core/directories/inspections.h"
#include "support/test_support.h"

namespace kvor {
namespace {

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  std::string field;
  while (std::getline(stream, field, separator)) fields.push_back(field);
  return fields;
}

// The rows of the published rate table: date (yyyy-mm-dd), letter code, the Bank's identifier,
// numeric code, nominal, value (with "."), source.
struct PublishedRate {
  Date Day;
  std::string Letters;
  std::string Code;
  int64_t Nominal;
  Money Value;
};

std::vector<PublishedRate> PublishedRates() {
  std::istringstream lines(test::ReadFile(test::DataPath("rates/rates_2013-12-25_2015-01-15.csv")));
  std::string line;
  auto next = [&] {
    if (!std::getline(lines, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF line ends
    return true;
  };
  next();
  EXPECT_EQ(line, "date,char_code,id,num_code,nominal,value,source");
  std::vector<PublishedRate> rates;
  while (next()) {
    if (line.empty()) continue;
    std::vector<std::string> f = Split(line, ',');
    EXPECT_EQ(f.size(), 7u) << line;
    if (f.size() != 7) continue;
    std::vector<std::string> ymd = Split(f[0], '-');
    rates.push_back({*Date::FromYMD(std::stoi(ymd[0]), std::stoi(ymd[1]), std::stoi(ymd[2])), f[1],
                     f[3], std::stoll(f[4]), *Money::ParseEither(f[5])});
  }
  return rates;
}

CurrencyDirectory ShippedCurrencies() {
  auto directory = LoadCurrencyDirectory(test::ProgramFilePath("CurrencyRates.xml"));
  EXPECT_TRUE(directory.Ok()) << directory.Error;
  return directory.Ok() ? std::move(*directory.Value) : CurrencyDirectory{};
}

// Every published rate of a shipped currency is in the directory, on its day, with its value and
// nominal, and nothing else is: each series is whole, so the rate of a day without one (a
// weekend, a holiday) is the Bank's own, the last one set before it.
TEST(ShippedRatesTest, AreThePublishedRatesOfEveryCurrencyWithoutAGap) {
  const CurrencyDirectory directory = ShippedCurrencies();
  const std::vector<PublishedRate> published = PublishedRates();
  ASSERT_EQ(published.size(), 4342u);
  // The currencies whose series has a gap in the published data are left out whole.
  const std::set<std::string> leftOut = {"GBP", "DKK", "CNY"};
  std::map<std::string, std::vector<const PublishedRate*>> byCode;
  std::set<double> recordDays;
  for (const PublishedRate& rate : published) {
    recordDays.insert(rate.Day.Days);
    if (!leftOut.count(rate.Letters)) byCode[rate.Code].push_back(&rate);
  }
  ASSERT_EQ(byCode.size(), 14u);
  EXPECT_EQ(recordDays.size(), 256u);
  for (const auto& [code, rates] : byCode) {
    const Currency* currency = FindCurrency(directory, code);
    ASSERT_TRUE(currency) << code;
    ASSERT_EQ(currency->Rates.size(), rates.size()) << code;
    EXPECT_EQ(rates.size(), recordDays.size()) << code << ": a day is missing";
    for (size_t i = 0; i < rates.size(); ++i) {
      const CurrencyRate& shipped = currency->Rates[i];
      EXPECT_EQ(shipped.Day, rates[i]->Day) << code << " " << i;
      EXPECT_EQ(shipped.Rate, rates[i]->Value) << code << " " << shipped.DateText;
      EXPECT_EQ(shipped.Quantity, rates[i]->Nominal) << code << " " << shipped.DateText;
    }
  }
  for (const char* code : {"826", "208", "156"}) {
    const Currency* currency = FindCurrency(directory, code);
    ASSERT_TRUE(currency) << code;  // still offered: its rate is typed
    EXPECT_TRUE(currency->Rates.empty()) << code;
  }
  size_t withRates = 0;
  for (const Currency& currency : directory.Currencies) withRates += !currency.Rates.empty();
  EXPECT_EQ(withRates, 14u);
}

// The rate the foreign-income screen finds for a day: that day's, or on a day the Bank set
// none, the one it set last before. The values are those of the published table.
TEST(ShippedRatesTest, GiveTheRateOfTheDayOrOfTheLastDayBefore) {
  const CurrencyDirectory directory = ShippedCurrencies();
  struct Case {
    const char* code;
    int year, month, day;
    const char* rate;  // nullptr for none
    int64_t quantity;
  } cases[] = {
      {"840", 2014, 3, 15, "36,6391", 1},  // a Saturday: the Bank set that day's rate
      {"840", 2014, 3, 16, "36,6391", 1},  // Sunday: Saturday's
      {"840", 2014, 3, 17, "36,6391", 1},  // Monday: Saturday's again
      {"978", 2014, 1, 5, "45,0559", 1},   // the New Year holidays: the rate of 01.01.2014
      {"392", 2014, 12, 31, "47,0644", 100}, {"398", 2014, 6, 19, "18,9762", 100},
      {"840", 2013, 12, 24, nullptr, 0},  // before the first rate shipped
  };
  for (const Case& c : cases) {
    const Currency* currency = FindCurrency(directory, c.code);
    ASSERT_TRUE(currency) << c.code;
    const CurrencyRate* rate = FindRate(*currency, *Date::FromYMD(c.year, c.month, c.day));
    if (!c.rate) {
      EXPECT_EQ(rate, nullptr) << c.code;
      continue;
    }
    ASSERT_TRUE(rate) << c.code << " " << c.day;
    EXPECT_EQ(rate->RateText, c.rate) << c.code << " " << c.day;
    EXPECT_EQ(rate->Quantity, c.quantity) << c.code;
  }
  EXPECT_EQ(RateCoverageText(directory),
            "Курсы Банка России есть для 14 валют (Австралийский доллар, Канадский доллар, "
            "Чешская крона, Иена, Тенге, Норвежская крона, Сингапурский доллар, Шведская крона, "
            "Швейцарский франк, Доллар США, Турецкая лира, Евро, Гривна, Злотый) "
            "с 25.12.2013 по 15.01.2015");
}

// The shipped inspection directory: every office of the list the program is delivered with, in
// its order, except the regional directorates ("xx00", as the СОУН import leaves them out; 0400
// stays).
TEST(ShippedInspectionsTest, AreTheOfficesOfTheList) {
  auto directory = LoadInspectionDirectory(test::ProgramFilePath("InspectionNumbers.xml"));
  ASSERT_TRUE(directory.Ok()) << directory.Error;
  EXPECT_EQ(directory.Value->Version, "00");
  EXPECT_EQ(directory.Value->Date, "06.01.2024");
  std::istringstream lines(
      test::ReadFile(test::DataPath("inspections/inspections_codes_names_docs-code.csv")));
  std::string line;
  std::getline(lines, line);
  std::vector<CodeName> expected;
  size_t listed = 0;
  while (std::getline(lines, line)) {
    ++listed;
    size_t separator = line.find(';');
    std::string code = line.substr(0, separator);
    if (code.ends_with("00") && code != "0400") continue;
    expected.push_back({code, line.substr(separator + 1)});
  }
  EXPECT_EQ(listed, 1280u);
  EXPECT_EQ(expected.size(), 1196u);
  EXPECT_EQ(directory.Value->Inspections, expected);
  const std::vector<CodeName>& rows = directory.Value->Inspections;
  ASSERT_TRUE(FindCodeRow(rows, "7701"));
  EXPECT_EQ(rows[*FindCodeRow(rows, "7701")].Name,
            "Инспекция Федеральной налоговой службы №1 по г.Москве");
  EXPECT_TRUE(FindCodeRow(rows, "0400"));
  EXPECT_FALSE(FindCodeRow(rows, "7700"));
  // The offices of Crimea and Sevastopol are not in the list: their code is typed.
  EXPECT_FALSE(FindCodeRow(rows, "9102"));
}

}  // namespace
}  // namespace kvor
