// The preview of a statement and its import into the foreign-income section: the record each
// payment becomes, the reasons rows cannot be imported, all-or-nothing import and repeated
// statements; worked cases carried through the computation.
#include <gtest/gtest.h>

#include "core/computation/returns.h"
#include "core/computation/svod_sum.h"
#include "core/directories/countries.h"
#include "core/directories/currency_rates.h"
#include "core/statement/statement_import.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using returns::M;

Date Day(int year, int month, int day) {
  return *Date::FromYMD(year, month, day);
}

// The rates of tests/fixtures/statements/rates_2014.xml, the Bank of Russia's: USD 36.6391 on
// 15.03.2014, 34.3227 on 12.06.2014, 36.2222 on 14.08.2014; EUR 47.6173 on 15.05.2014; JPY
// 33.5527 for 100 on 12.06.2014; the pound without rates.
class StatementImport : public testing::Test {
 protected:
  void SetUp() override {
    auto rates = LoadCurrencyDirectory(test::FixturePath("statements/rates_2014.xml"));
    ASSERT_TRUE(rates.Ok()) << rates.Error;
    rates_ = *rates.Value;
    auto countries = LoadCountryDirectory(test::ProgramFilePath("Oksm.xml"));
    ASSERT_TRUE(countries.Ok()) << countries.Error;
    countries_ = *countries.Value;
    directories_ = {&rates_, &countries_};
  }

  ImportPreview Preview(const std::string& bytes, const mTDeclaration& declaration) {
    StatementReading reading = ReadStatement(bytes, StatementFormat::kAuto);
    EXPECT_TRUE(reading.Ok()) << reading.Error;
    return PreviewStatement(reading, directories_, declaration);
  }
  ImportPreview PreviewFixture(const std::string& name, const mTDeclaration& declaration) {
    return Preview(test::ReadFile(test::FixturePath("statements/" + name)), declaration);
  }

  CurrencyDirectory rates_;
  std::vector<CodeName> countries_;
  StatementDirectories directories_;
};

// A US dividend of 100 USD with 10 USD withheld on 15.03.2014, from the activity statement, with
// the currency directory shipped with the program.
//   Rate: 36.6391 roubles for 1 USD on 15.03.2014 (the Bank of Russia's rate set for that day).
//   Income: 100 × 36.6391 = 3 663.91 roubles; tax abroad: 10 × 36.6391 = 366.391 → 366.39.
//   Code 1010 is taxed at 9 %: the line's tax in the country 3 663.91 × 0.09 = 329.7519 → 330;
//   credited: min(330, 366.39) = 330.
//   Section 2 at 9 %: base 3 663.91, tax 330, credited 330, to pay 330 − 330 = 0, to refund 0.
//   Section 1: nothing to pay or refund, so its one line says "3" with 0 under the code of
//   other individuals.
TEST_F(StatementImport, WorkedCaseUsDividendOf100UsdWith10Withheld) {
  auto shipped = LoadCurrencyDirectory(test::ProgramFilePath("CurrencyRates.xml"));
  ASSERT_TRUE(shipped.Ok()) << shipped.Error;
  directories_.Currencies = &*shipped.Value;
  mTDeclaration declaration = returns::Resident(kIncomeInCountry);
  ImportPreview preview = PreviewFixture("ib_us_dividend.csv", declaration);
  ASSERT_EQ(preview.Rows.size(), 1u);
  const ImportRow& row = preview.Rows[0];
  ASSERT_TRUE(row.Good()) << row.Reason;
  const mTCurrencyIncome& r = row.Record;
  EXPECT_EQ(r.SourseIncomeName, "ACME CORP (US0045671234)");
  EXPECT_EQ(r.CountryCode, "840");  // from the ISIN
  EXPECT_EQ(r.CurrencyCode, "840");
  EXPECT_EQ(r.CurrencyName, "Доллар США");
  EXPECT_EQ(r.IncomeDate, Day(2014, 3, 15));
  EXPECT_EQ(r.TaxDate, Day(2014, 3, 15));
  EXPECT_EQ(r.AutoExchange, 1);
  EXPECT_EQ(r.CurrencyExchange, M("36.6391"));
  EXPECT_EQ(r.CurrencyUnits, 1);
  EXPECT_EQ(r.CurrencyExchange2, M("36.6391"));
  EXPECT_EQ(r.CurrencyUnits2, 1);
  EXPECT_EQ(r.IncomeCode, 1010);
  EXPECT_EQ(r.IncomeRate, 9);
  EXPECT_EQ(r.IncomeName, "Дивиденды и проценты (пп.1 п.1 ст.208 ст.214 НК)");
  EXPECT_EQ(r.IncomeCurrencySum, M("100"));
  EXPECT_EQ(r.IncomeRublSum, M("3663.91"));
  EXPECT_EQ(r.TaxCurrencySum, M("10"));
  EXPECT_EQ(r.TaxRoubleSum, M("366.39"));
  EXPECT_EQ(r.SubtractCode, 0);

  ImportOutcome outcome = ApplyStatementImport(declaration, preview, {});
  ASSERT_TRUE(outcome.Ok()) << outcome.Error;
  EXPECT_EQ(outcome.First, 0u);
  EXPECT_EQ(outcome.Added, 1u);
  EXPECT_TRUE(declaration.HasIncome(kIncomeForeign));  // the section was off: now it is on
  ASSERT_EQ(declaration.CurrencyIncomes.size(), 1u);

  kTSvodSum sum;
  sum.Run(declaration);
  const kTSvodSumPrilB& sheet = sum.PrilB[kForeign9];
  ASSERT_EQ(sheet.Lines.size(), 1u);
  EXPECT_EQ(sheet.Lines[0].IncomeRateText, "36.6391");
  EXPECT_EQ(sheet.Lines[0].TaxComputedRF, M("330"));
  EXPECT_EQ(sheet.Lines[0].TaxCredited, M("330"));
  EXPECT_EQ(sheet.IncomeRub, M("3663.91"));
  EXPECT_EQ(sheet.ForeignTaxRub, M("366.39"));
  EXPECT_EQ(sum.List4.TaxBase, M("3663.91"));
  EXPECT_EQ(sum.List4.TaxComputed, M("330"));
  EXPECT_EQ(sum.List4.ForeignTaxCredited, M("330"));
  EXPECT_EQ(sum.List4.TaxPayable, M("0"));
  EXPECT_EQ(sum.List4.TaxRefundable, M("0"));
  ASSERT_EQ(sum.List6.Lines.size(), 1u);
  EXPECT_EQ(sum.List6.Lines[0].Kbk, kKbkOther);
  EXPECT_EQ(sum.List6.Lines[0].PayOrRefund, kNothingDue);
  EXPECT_EQ(sum.List6.Lines[0].Amount, M("0"));
}

// Withholding charged, reversed and charged again, and a dividend corrected.
//   INITECH NV, 15.05.2014: 200 EUR; tax 30 − 30 + 10 = 10 EUR. EUR 47.6173:
//     income 200 × 47.6173 = 9 523.46; tax 10 × 47.6173 = 476.173 → 476.17;
//     in the country 9 523.46 × 0.09 = 857.1114 → 857; credited min(857, 476.17) → 476.
//   ACME CORP, 14.08.2014: 40 − 40 + 42 = 42 USD; tax 4.20 USD. USD 36.2222:
//     income 42 × 36.2222 = 1 521.3324 → 1 521.33; tax 4.2 × 36.2222 = 152.13324 → 152.13;
//     in the country 1 521.33 × 0.09 = 136.9197 → 137; credited min(137, 152.13) → 137.
//   Section 2 at 9 %: base 9 523.46 + 1 521.33 = 11 044.79; tax 11 044.79 × 0.09 = 994.0311 →
//   994; credited 476 + 137 = 613; to pay 994 − 613 = 381.
//   Section 1: 381 to pay under the code of other individuals.
//   Had the reversal not been netted (tax 40 EUR = 1 904.69), INITECH's credit would be 857 and
//   nothing would be left to pay.
TEST_F(StatementImport, WorkedCaseReversalAndRechargeNetToTheRightTax) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  ImportPreview preview = PreviewFixture("ib_reversals.csv", declaration);
  ASSERT_EQ(preview.Rows.size(), 2u);
  ASSERT_EQ(preview.BadCount(), 0u);
  EXPECT_EQ(preview.Rows[0].Record.CountryCode, "528");
  EXPECT_EQ(preview.Rows[0].Record.CurrencyCode, "978");
  EXPECT_EQ(preview.Rows[0].Record.IncomeRublSum, M("9523.46"));
  EXPECT_EQ(preview.Rows[0].Record.TaxCurrencySum, M("10"));
  EXPECT_EQ(preview.Rows[0].Record.TaxRoubleSum, M("476.17"));
  EXPECT_EQ(preview.Rows[1].Record.IncomeCurrencySum, M("42"));
  EXPECT_EQ(preview.Rows[1].Record.IncomeRublSum, M("1521.33"));
  EXPECT_EQ(preview.Rows[1].Record.TaxRoubleSum, M("152.13"));
  ASSERT_TRUE(ApplyStatementImport(declaration, preview, {}).Ok());

  kTSvodSum sum;
  sum.Run(declaration);
  const kTSvodSumPrilB& sheet = sum.PrilB[kForeign9];
  ASSERT_EQ(sheet.Lines.size(), 2u);
  EXPECT_EQ(sheet.Lines[0].TaxComputedRF, M("857"));
  EXPECT_EQ(sheet.Lines[0].TaxCredited, M("476"));
  EXPECT_EQ(sheet.Lines[1].TaxComputedRF, M("137"));
  EXPECT_EQ(sheet.Lines[1].TaxCredited, M("137"));
  EXPECT_EQ(sum.List4.TaxBase, M("11044.79"));
  EXPECT_EQ(sum.List4.TaxComputed, M("994"));
  EXPECT_EQ(sum.List4.ForeignTaxCredited, M("613"));
  EXPECT_EQ(sum.List4.TaxPayable, M("381"));
  ASSERT_EQ(sum.List6.Lines.size(), 1u);
  EXPECT_EQ(sum.List6.Lines[0].Kbk, kKbkOther);
  EXPECT_EQ(sum.List6.Lines[0].Oktmo, returns::kTaxpayerOktmo);
  EXPECT_EQ(sum.List6.Lines[0].PayOrRefund, kToPay);
  EXPECT_EQ(sum.List6.Lines[0].Amount, M("381"));
}

// A statement with one bad row: two dividends of ACME and a withholding of GLOBEX with no
// dividend. The preview names the bad row; without the user's consent nothing is imported, with
// it the two good rows are, and never half of them.
TEST_F(StatementImport, WorkedCaseOneBadRowIsNamedAndTheRestImportedOnlyOnRequest) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  declaration.CurrencyIncomes.push_back(returns::Foreign(13, 1011, "1000"));
  ImportPreview preview = PreviewFixture("ib_one_bad_row.csv", declaration);
  ASSERT_EQ(preview.Rows.size(), 3u);
  EXPECT_EQ(preview.GoodCount(), 2u);
  EXPECT_EQ(preview.BadCount(), 1u);
  const ImportRow& bad = preview.Rows[2];
  EXPECT_EQ(bad.Problem, ImportProblem::kUnmatchedWithholding);
  EXPECT_EQ(bad.Reason, "удержан налог, но дивиденда этой бумаги на эту дату в выписке нет");
  EXPECT_EQ(bad.Lines, (std::vector<size_t>{13}));

  const mTDeclaration before = declaration;
  ImportOutcome refused = ApplyStatementImport(declaration, preview, {});
  EXPECT_EQ(refused.Error,
            "В выписке есть строки, которые нельзя импортировать (1): ничего не добавлено");
  EXPECT_EQ(declaration, before);

  ImportOutcome outcome = ApplyStatementImport(declaration, preview, {/*SkipBad=*/true});
  ASSERT_TRUE(outcome.Ok()) << outcome.Error;
  EXPECT_EQ(outcome.First, 1u);
  EXPECT_EQ(outcome.Added, 2u);
  ASSERT_EQ(declaration.CurrencyIncomes.size(), 3u);
  EXPECT_EQ(declaration.CurrencyIncomes[0], before.CurrencyIncomes[0]);  // kept as it was
  // 50 USD on 13.03.2014 at 36.4865 = 1 824.325 → 1 824.33; 5 USD = 182.4325 → 182.43.
  EXPECT_EQ(declaration.CurrencyIncomes[1].IncomeDate, Day(2014, 3, 13));
  EXPECT_EQ(declaration.CurrencyIncomes[1].IncomeRublSum, M("1824.33"));
  EXPECT_EQ(declaration.CurrencyIncomes[1].TaxRoubleSum, M("182.43"));
  // 50 USD on 12.06.2014 at 34.3227 = 1 716.135 → 1 716.14.
  EXPECT_EQ(declaration.CurrencyIncomes[2].IncomeRublSum, M("1716.14"));
}

// The same statement imported twice: the second preview finds every payment in the return
// already; they are added again only when asked.
TEST_F(StatementImport, WorkedCaseTheSameStatementTwice) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  ImportPreview first = PreviewFixture("ib_reversals.csv", declaration);
  EXPECT_EQ(first.DuplicateCount(), 0u);
  ASSERT_TRUE(ApplyStatementImport(declaration, first, {}).Ok());

  ImportPreview second = PreviewFixture("ib_reversals.csv", declaration);
  EXPECT_EQ(second.GoodCount(), 2u);
  EXPECT_EQ(second.DuplicateCount(), 2u);
  ImportOutcome skipped = ApplyStatementImport(declaration, second, {});
  EXPECT_EQ(skipped.Error, "В выписке нет выплат, которые можно добавить");
  EXPECT_EQ(declaration.CurrencyIncomes.size(), 2u);
  ImportOutcome again = ApplyStatementImport(declaration, second, {false, /*WithDuplicates=*/true});
  ASSERT_TRUE(again.Ok()) << again.Error;
  EXPECT_EQ(again.Added, 2u);
  EXPECT_EQ(declaration.CurrencyIncomes.size(), 4u);
}

TEST_F(StatementImport, OwnTableGivesCountriesByCodeIsinAndRussianNameAndTheCurrencyByDigits) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  ImportPreview preview = PreviewFixture("own_statement.csv", declaration);
  ASSERT_EQ(preview.Rows.size(), 3u);
  ASSERT_EQ(preview.BadCount(), 0u) << preview.Rows[2].Reason;
  EXPECT_EQ(preview.Rows[0].Record.CountryCode, "840");
  EXPECT_EQ(preview.Rows[1].Record.CountryCode, "528");
  const mTCurrencyIncome& bank = preview.Rows[2].Record;
  EXPECT_EQ(bank.CountryCode, "392");
  EXPECT_EQ(bank.CurrencyCode, "392");
  // 10 000 JPY at 33.5527 for 100 = 3 355.27; interest (1011) is taxed at 13 %.
  EXPECT_EQ(bank.CurrencyUnits, 100);
  EXPECT_EQ(bank.IncomeRublSum, M("3355.27"));
  EXPECT_EQ(bank.IncomeRate, 13);
  EXPECT_EQ(bank.TaxRoubleSum, M("0"));
}

struct ProblemCase {
  const char* Name;
  const char* Row;  // a row of the own table under kHeader
  ImportProblem Problem;
  const char* Reason;
};

constexpr const char* kHeader =
    "Дата дохода;Дата уплаты налога;Валюта;Страна;Источник;ISIN;Код дохода;Доход;Налог\n";

class StatementImportProblem : public StatementImport,
                               public testing::WithParamInterface<ProblemCase> {};

TEST_P(StatementImportProblem, TheRowSaysWhyItCannotBeImported) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  ImportPreview preview = Preview(std::string(kHeader) + GetParam().Row + "\n", declaration);
  ASSERT_EQ(preview.Rows.size(), 1u);
  EXPECT_EQ(preview.Rows[0].Problem, GetParam().Problem);
  EXPECT_EQ(preview.Rows[0].Reason, GetParam().Reason);
  EXPECT_EQ(preview.Rows[0].Good(), GetParam().Problem == ImportProblem::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StatementImportProblem,
    testing::Values(
        ProblemCase{"Good", "15.03.2014;;USD;US;A;;;100;10", ImportProblem::kNone, ""},
        ProblemCase{"RussianNameWithoutYo", "15.03.2014;;USD;Соединенные Штаты;A;;;100;10",
                    ImportProblem::kNone, ""},
        ProblemCase{"EnglishName", "15.03.2014;;USD;united states;A;;;100;10", ImportProblem::kNone,
                    ""},
        ProblemCase{"Unreadable", "15.03.2014;;USD;US;A;;;сто;10", ImportProblem::kUnreadableLine,
                    "строка 2 не распознана: неверная сумма дохода «сто»"},
        ProblemCase{"Year2013", "31.12.2013;;USD;US;A;;;100;10", ImportProblem::kDateOutsideYear,
                    "доход получен 31.12.2013, не в 2014 году"},
        ProblemCase{"TaxDate2017", "15.03.2014;02.01.2017;USD;US;A;;;100;10",
                    ImportProblem::kTaxDateOutside,
                    "дата уплаты налога 02.01.2017 вне 2013–2016 годов"},
        ProblemCase{"UnknownCurrency", "15.03.2014;;XYZ;US;A;;;100;10",
                    ImportProblem::kUnknownCurrency, "неизвестная валюта «XYZ»"},
        ProblemCase{"UnknownCountry", "15.03.2014;;USD;Атлантида;A;;;100;10",
                    ImportProblem::kUnknownCountry, "неизвестная страна «Атлантида»"},
        ProblemCase{"IsinOfNoCountry", "15.03.2014;;USD;;A;XS0000000009;;100;10",
                    ImportProblem::kUnknownCountry,
                    "страна не определяется по ISIN «XS0000000009»"},
        ProblemCase{"UnknownIncomeCode", "15.03.2014;;USD;US;A;;1234;100;10",
                    ImportProblem::kUnknownIncomeCode, "код дохода 1234 не найден в справочнике"},
        ProblemCase{"NameNotCp1251", "15.03.2014;;USD;US;Nestlé;;;100;10", ImportProblem::kBadName,
                    "в наименовании источника есть знак «é», которого нет в кодировке "
                    "Windows-1251"},
        ProblemCase{"NegativeIncome", "15.03.2014;;USD;US;A;;;-100;",
                    ImportProblem::kNegativeAmount,
                    "после сторнирования сумма дохода отрицательна: -100,00"},
        ProblemCase{"NegativeTax", "15.03.2014;;USD;US;A;;;100;-1", ImportProblem::kNegativeAmount,
                    "после сторнирования сумма налога отрицательна: -1,00"},
        ProblemCase{"TaxAboveIncome", "15.03.2014;;USD;US;A;;;10;12",
                    ImportProblem::kNegativeAmount, "налог 12,00 больше дохода 10,00"},
        ProblemCase{"ZeroIncome", "15.03.2014;;USD;US;A;;;0;0", ImportProblem::kZeroIncome,
                    "сумма дохода равна нулю"},
        ProblemCase{"FractionOfCent", "15.03.2014;;USD;US;A;;;100.125;", ImportProblem::kBadAmount,
                    "сумма 100,125 с долями сотой части валюты"},
        ProblemCase{"TooLarge", "15.03.2014;;USD;US;A;;;1000000000000;", ImportProblem::kBadAmount,
                    "сумма 1 000 000 000 000,00 слишком велика"},
        ProblemCase{"NoRateOfTheDay", "10.01.2014;;EUR;DE;A;;;100;10", ImportProblem::kNoRate,
                    "нет курса валюты на 10.01.2014: курс можно ввести в строке"},
        ProblemCase{"NoRateOfTheTaxDay", "15.05.2014;10.05.2014;EUR;DE;A;;;100;10",
                    ImportProblem::kNoRate,
                    "нет курса валюты на 10.05.2014: курс можно ввести в строке"},
        ProblemCase{"NoRateAtAll", "15.05.2014;16.05.2014;GBP;GB;A;;;100;10",
                    ImportProblem::kNoRate,
                    "нет курса валюты на 15.05.2014 и 16.05.2014: курс можно ввести в строке"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.Name; });

TEST_F(StatementImport, ATypedRateServesTheDatesTheDirectoryHasNoRateFor) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  // The euro's rate of 15.05.2014 is in the directory, that of 10.05.2014 is not.
  ImportPreview preview =
      Preview(std::string(kHeader) + "15.05.2014;10.05.2014;EUR;DE;A;;;100;10\n", declaration);
  ImportRow& row = preview.Rows[0];
  ASSERT_EQ(row.Problem, ImportProblem::kNoRate);
  ASSERT_TRUE(row.TakesTypedRate());
  SetTypedRate(row, ParseTypedRate("47,5"), directories_, declaration);
  ASSERT_TRUE(row.Good()) << row.Reason;
  // The income date keeps the directory's rate, the tax date takes the typed one; the rates are
  // not both automatic, so the box stays clear.
  EXPECT_EQ(row.Record.CurrencyExchange, M("47.6173"));
  EXPECT_EQ(row.Record.CurrencyExchange2, M("47.5"));
  EXPECT_EQ(row.Record.CurrencyUnits2, 1);
  EXPECT_EQ(row.Record.AutoExchange, 0);
  EXPECT_EQ(row.Record.IncomeRublSum, M("4761.73"));
  EXPECT_EQ(row.Record.TaxRoubleSum, M("475"));
  EXPECT_EQ(row.Record.CurrencyName, "Евро");
  SetTypedRate(row, std::nullopt, directories_, declaration);
  EXPECT_EQ(row.Problem, ImportProblem::kNoRate);
}

TEST(TypedRate, TakesWhatTheRateFieldTakes) {
  EXPECT_EQ(ParseTypedRate("36,6391"), Money::FromRaw(366391));
  EXPECT_EQ(ParseTypedRate(" 9999.9999 "), Money::FromRaw(99999999));
  EXPECT_EQ(ParseTypedRate("36"), Money::Roubles(36));
  for (const char* bad : {"", "0", "0,0", "-1", "10000", "1,23456", "1,", ",5", "1.2.3", "a"})
    EXPECT_FALSE(ParseTypedRate(bad).has_value()) << bad;
}

TEST_F(StatementImport, OnlyAResidentsReturnTakesForeignIncome) {
  for (uint8_t type : {kDeclaration3NDFLNonResident, kDeclaration4NDFL}) {
    mTDeclaration declaration = returns::Resident(kIncomeInCountry);
    declaration.DeclarationType = type;
    ImportPreview preview = PreviewFixture("ib_us_dividend.csv", declaration);
    const mTDeclaration before = declaration;
    ImportOutcome outcome = ApplyStatementImport(declaration, preview, {});
    EXPECT_EQ(outcome.Error,
              "Доходы, полученные за пределами РФ, указываются только в декларации 3-НДФЛ "
              "налогового резидента. Выберите форму 3-НДФЛ в разделе «Задание условий».");
    EXPECT_EQ(declaration, before);
  }
}

TEST_F(StatementImport, AListThatWouldOutgrowTheFileIsRefusedWhole) {
  mTDeclaration declaration = returns::Resident(kIncomeForeign);
  declaration.CurrencyIncomes.resize(65535);
  ImportPreview preview = PreviewFixture("ib_us_dividend.csv", declaration);
  ImportOutcome outcome = ApplyStatementImport(declaration, preview, {});
  EXPECT_EQ(outcome.Error,
            "В декларации может быть не более 65535 доходов в иностранной валюте, а с выпиской "
            "их было бы 65536: ничего не добавлено");
  EXPECT_EQ(declaration.CurrencyIncomes.size(), 65535u);
}

TEST(AutomaticRate, TakesOnlyWhatTheRateFieldsHold) {
  // The section's rate fields hold four digits before the separator and four after it, and
  // seven digits of units; zeros ending the decimals do not count.
  Currency currency{"999", "Проба", {}};
  auto add = [&](const char* date, const char* rate, const char* quantity) {
    CurrencyRate entry;
    entry.Day = *Date::Parse(date);
    entry.DateText = date;
    entry.RateText = rate;
    entry.QuantityText = quantity;
    entry.Rate = *Money::ParseEither(rate);
    entry.Quantity = std::stoll(quantity);
    currency.Rates.push_back(entry);
  };
  add("01.01.2014", "44,96987", "1");
  add("02.01.2014", "21,20000", "100");
  add("03.01.2014", "0", "1");
  add("04.01.2014", "12345", "1");
  add("05.01.2014", "1.5", "10000000");
  add("06.01.2014", "9999.9999", "1000000");
  EXPECT_EQ(AutomaticRate(currency, Day(2014, 1, 1)), nullptr);
  ASSERT_NE(AutomaticRate(currency, Day(2014, 1, 2)), nullptr);
  EXPECT_EQ(AutomaticRate(currency, Day(2014, 1, 3)), nullptr);
  EXPECT_EQ(AutomaticRate(currency, Day(2014, 1, 4)), nullptr);
  EXPECT_EQ(AutomaticRate(currency, Day(2014, 1, 5)), nullptr);
  ASSERT_NE(AutomaticRate(currency, Day(2014, 1, 7)), nullptr);
  EXPECT_EQ(AutomaticRate(currency, Day(2014, 1, 7))->RateText, "9999.9999");
}

}  // namespace
}  // namespace kvor
