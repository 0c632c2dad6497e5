// Reading broker statements into payments: the program's own table and the activity statement of
// Interactive Brokers, with corrections and reversals netted out.
#include <gtest/gtest.h>

#include "core/statement/statement.h"
#include "support/test_support.h"

namespace kvor {
namespace {

Date Day(int year, int month, int day) {
  return *Date::FromYMD(year, month, day);
}

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

StatementReading ReadFixture(const std::string& name, StatementFormat format) {
  return ReadStatement(test::ReadFile(test::FixturePath("statements/" + name)), format);
}

// --- Interactive Brokers ------------------------------------------------------------------------

TEST(InteractiveBrokersStatement, ReadsTheDividendAndItsWithholdingAsOnePayment) {
  StatementReading reading = ReadFixture("ib_us_dividend.csv", StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  EXPECT_EQ(reading.Format, StatementFormat::kInteractiveBrokers);
  EXPECT_TRUE(reading.BadLines.empty());
  ASSERT_EQ(reading.Payments.size(), 1u);
  const StatementPayment& payment = reading.Payments[0];
  // The name of "Financial Instrument Information" with the ISIN of the description.
  EXPECT_EQ(payment.Name, "ACME CORP (US0045671234)");
  EXPECT_EQ(payment.SecurityId, "US0045671234");
  EXPECT_EQ(payment.CountryText, "");  // the statement names no country: it comes from the ISIN
  EXPECT_EQ(payment.CurrencyText, "USD");
  EXPECT_EQ(payment.IncomeDate, Day(2014, 3, 15));
  EXPECT_EQ(payment.TaxDate, Day(2014, 3, 15));
  EXPECT_EQ(payment.IncomeCode, 1010);
  // The totals ("Total", "Total in USD", "Total Dividends in USD") are not payments.
  EXPECT_EQ(payment.Gross, M("100"));
  EXPECT_EQ(payment.Tax, M("10"));
  EXPECT_EQ(payment.Lines, (std::vector<size_t>{12, 17}));
  EXPECT_FALSE(payment.WithholdingOnly);
}

TEST(InteractiveBrokersStatement, NetsReversalsOfWithholdingAndCorrectionsOfDividends) {
  StatementReading reading = ReadFixture("ib_reversals.csv", StatementFormat::kInteractiveBrokers);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  ASSERT_EQ(reading.Payments.size(), 2u);
  // 30 withheld, reversed and 10 withheld again: 10.
  EXPECT_EQ(reading.Payments[0].Name, "INITECH NV (NL0000000018)");
  EXPECT_EQ(reading.Payments[0].Gross, M("200"));
  EXPECT_EQ(reading.Payments[0].Tax, M("10"));
  EXPECT_EQ(reading.Payments[0].Lines, (std::vector<size_t>{9, 17, 18, 19}));
  // A dividend of 40 cancelled and paid again as 42.
  EXPECT_EQ(reading.Payments[1].Name, "ACME CORP (US0045671234)");
  EXPECT_EQ(reading.Payments[1].Gross, M("42"));
  EXPECT_EQ(reading.Payments[1].Tax, M("4.2"));
}

TEST(InteractiveBrokersStatement, WithholdingWithoutItsDividendStaysAPaymentOfItsOwn) {
  StatementReading reading = ReadFixture("ib_one_bad_row.csv", StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  ASSERT_EQ(reading.Payments.size(), 3u);
  EXPECT_FALSE(reading.Payments[0].WithholdingOnly);
  EXPECT_FALSE(reading.Payments[1].WithholdingOnly);
  EXPECT_TRUE(reading.Payments[2].WithholdingOnly);
  EXPECT_EQ(reading.Payments[2].Name, "GLOBEX PLC (GB0000000036)");
  EXPECT_EQ(reading.Payments[2].Tax, M("3"));
  EXPECT_EQ(reading.Payments[2].Lines, (std::vector<size_t>{13}));
}

TEST(InteractiveBrokersStatement, SumsPaymentsOfOneSecurityOnOneDate) {
  // A dividend and a payment in lieu of it on the same date, in a statement of two accounts
  // (the column "Account"), with the amount quoted with a thousands separator.
  const std::string text =
      "Dividends,Header,Account,Currency,Date,Description,Amount\n"
      "Dividends,Data,U1,USD,2014-06-12,ACME(US0045671234) Cash Dividend USD 0.50 per Share "
      "(Ordinary Dividend),\"1,000.50\"\n"
      "Dividends,Data,U2,USD,2014-06-12,ACME(US0045671234) Payment in Lieu of Dividend "
      "(Ordinary Dividend),20\n"
      "Dividends,Data,U1,USD,2014-06-13,ACME(US0045671234) Cash Dividend USD 0.50 per Share "
      "(Ordinary Dividend),7\n"
      "Dividends,Total,,,,,1027.50\n"
      "Withholding Tax,Header,Account,Currency,Date,Description,Amount,Code\n"
      "Withholding Tax,Data,U1,USD,2014-06-12,ACME(US0045671234) Cash Dividend USD 0.50 per Share "
      "- US Tax,-100.05,\n"
      "Withholding Tax,Data,U2,USD,2014-06-12,ACME(US0045671234) Payment in Lieu of Dividend - US "
      "Tax,-2,\n"
      "Withholding Tax,Data,Total,,,,-102.05,\n";
  StatementReading reading = ReadStatement(text, StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  EXPECT_TRUE(reading.BadLines.empty());
  ASSERT_EQ(reading.Payments.size(), 2u);
  // Without "Financial Instrument Information" the symbol names the security.
  EXPECT_EQ(reading.Payments[0].Name, "ACME (US0045671234)");
  EXPECT_EQ(reading.Payments[0].Gross, M("1020.50"));
  EXPECT_EQ(reading.Payments[0].Tax, M("102.05"));
  EXPECT_EQ(reading.Payments[1].Gross, M("7"));
  EXPECT_EQ(reading.Payments[1].Tax, M("0"));
}

TEST(InteractiveBrokersStatement, KeepsTheLinesItDoesNotUnderstandWithTheirNumbers) {
  const std::string text =
      "\xEF\xBB\xBF"
      "Statement,Header,Field Name,Field Value\n"
      "Dividends,Data,USD,2014-06-12,ACME(US0045671234) Cash Dividend,5\n"
      "Dividends,Header,Currency,Date,Description,Amount\n"
      "Dividends,Data,USD,12.06.14,ACME(US0045671234) Cash Dividend,5\n"
      "Dividends,Data,USD,2014-06-12,ACME(US0045671234) Cash Dividend,5 USD\n"
      "Dividends,Data,USD,2014-06-12,,5\n"
      "Dividends,Data,,2014-06-12,ACME(US0045671234) Cash Dividend,5\n"
      "garbage\n"
      "Dividends,Data,USD,2014-06-12,ACME(US0045671234) Cash Dividend,5\n";
  StatementReading reading = ReadStatement(text, StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  ASSERT_EQ(reading.BadLines.size(), 6u);
  EXPECT_EQ(reading.BadLines[0].Line, 2u);
  EXPECT_EQ(reading.BadLines[0].Reason, "строка раздела «Dividends» до его заголовка");
  EXPECT_EQ(reading.BadLines[1].Line, 4u);
  EXPECT_EQ(reading.BadLines[1].Reason, "неверная дата «12.06.14»");
  EXPECT_EQ(reading.BadLines[2].Reason, "неверная сумма «5 USD»");
  EXPECT_EQ(reading.BadLines[3].Reason, "в описании не названа ценная бумага");
  EXPECT_EQ(reading.BadLines[4].Reason, "не указана валюта");
  EXPECT_EQ(reading.BadLines[5].Line, 8u);
  EXPECT_EQ(reading.BadLines[5].Reason, "строка не похожа на строку выписки Interactive Brokers");
  ASSERT_EQ(reading.Payments.size(), 1u);
  EXPECT_EQ(reading.Payments[0].Lines, (std::vector<size_t>{9}));
}

struct FailureCase {
  const char* Name;
  std::string Bytes;
  StatementFormat Format;
  const char* Error;
};

class StatementFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StatementFailure, SaysWhyTheFileIsNoStatement) {
  StatementReading reading = ReadStatement(GetParam().Bytes, GetParam().Format);
  EXPECT_EQ(reading.Error, GetParam().Error);
  EXPECT_TRUE(reading.Payments.empty());
  EXPECT_TRUE(reading.BadLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StatementFailure,
    testing::Values(
        FailureCase{
            "IbWithoutCashSections",
            "Statement,Header,Field Name,Field Value\nStatement,Data,Title,Activity\n",
            StatementFormat::kAuto,
            "В выписке нет разделов «Dividends» и «Withholding Tax»: в ней нет дивидендов и "
            "удержанного с них налога"},
        FailureCase{"IbHeaderWithoutAmount", "Dividends,Header,Currency,Date,Description\n",
                    StatementFormat::kAuto,
                    "Строка 1 выписки: в разделе «Dividends» нет столбца «Amount»"},
        FailureCase{"OpenQuote", "Dividends,Header,Currency,Date,Description,Amount\n\"x\n",
                    StatementFormat::kInteractiveBrokers, "Строка 2 выписки: не закрыта кавычка"},
        FailureCase{"Utf16", std::string("\xFF\xFE\x44\x00", 4), StatementFormat::kAuto,
                    "Файл выписки записан в кодировке UTF-16: сохраните его в UTF-8 или "
                    "Windows-1251"},
        FailureCase{"Binary", std::string("PK\x03\x04\x00\x00", 6), StatementFormat::kOwnCsv,
                    "Файл не похож на выписку: в нём есть двоичные данные"},
        FailureCase{"Empty", "\n\n", StatementFormat::kOwnCsv,
                    "Выписка пуста: в ней нет даже строки заголовка"},
        FailureCase{"UnknownColumn", "Дата дохода;Валюта;Страна;Источник;Доход;Удержано\n",
                    StatementFormat::kAuto,
                    "Строка 1 выписки: столбец «Удержано» не известен. Известные столбцы: «Дата "
                    "дохода», «Дата уплаты налога», «Валюта», «Страна», «Источник», «ISIN», «Код "
                    "дохода», «Доход», «Налог»"},
        FailureCase{"ColumnTwice", "Date,Currency,Country,Payer,Gross,gross\n",
                    StatementFormat::kAuto, "Строка 1 выписки: столбец «gross» указан дважды"},
        FailureCase{"MissingColumn", "Дата дохода;Валюта;Страна;Доход\n", StatementFormat::kAuto,
                    "В строке заголовка выписки нет столбца «Источник»"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.Name; });

// --- The program's own table --------------------------------------------------------------------

TEST(OwnStatement, ReadsEveryColumnWithItsDefaults) {
  StatementReading reading = ReadFixture("own_statement.csv", StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  EXPECT_EQ(reading.Format, StatementFormat::kOwnCsv);
  EXPECT_TRUE(reading.BadLines.empty());
  ASSERT_EQ(reading.Payments.size(), 3u);
  const StatementPayment& acme = reading.Payments[0];
  EXPECT_EQ(acme.Name, "ACME CORP");
  EXPECT_EQ(acme.CountryText, "US");
  EXPECT_EQ(acme.SecurityId, "US0045671234");
  EXPECT_EQ(acme.IncomeDate, Day(2014, 3, 15));
  EXPECT_EQ(acme.TaxDate, Day(2014, 3, 15));  // no tax date: the date of the income
  EXPECT_EQ(acme.Gross, M("100"));
  EXPECT_EQ(acme.Tax, M("10"));
  EXPECT_EQ(acme.Lines, (std::vector<size_t>{2}));
  const StatementPayment& initech = reading.Payments[1];
  EXPECT_EQ(initech.CountryText, "");   // to come from the ISIN
  EXPECT_EQ(initech.IncomeCode, 1010);  // no income code: dividends
  const StatementPayment& bank = reading.Payments[2];
  EXPECT_EQ(bank.CurrencyText, "392");
  EXPECT_EQ(bank.CountryText, "Япония");
  EXPECT_EQ(bank.IncomeCode, 1011);
  EXPECT_EQ(bank.Gross, M("10000"));  // "10 000"
  EXPECT_EQ(bank.Tax, M("0"));        // no tax
}

TEST(OwnStatement, ReadsWindows1251WithCommasAndEnglishNames) {
  const std::string file = test::Cp1251(
      "date,tax date,currency,country,payer,income code,gross,tax\r\n"
      "2014-12-10,2014-12-11,EUR,DE,\"Mueller, Bank\",1011,\"12,50\",1.25\r\n"
      "2014-12-10,2014-12-11,eur,de,\"MUELLER, BANK\",1011,-2.5,-0.25\r\n"
      "2014-12-10,,EUR,Германия,Банк,1011,3,\r\n");
  StatementReading reading = ReadStatement(file, StatementFormat::kOwnCsv);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  EXPECT_TRUE(reading.BadLines.empty());
  ASSERT_EQ(reading.Payments.size(), 2u);
  // The second row corrects the first: same payer, dates, currency and country.
  EXPECT_EQ(reading.Payments[0].Name, "Mueller, Bank");
  EXPECT_EQ(reading.Payments[0].Gross, M("10"));
  EXPECT_EQ(reading.Payments[0].Tax, M("1"));
  EXPECT_EQ(reading.Payments[0].TaxDate, Day(2014, 12, 11));
  EXPECT_EQ(reading.Payments[0].Lines, (std::vector<size_t>{2, 3}));
  EXPECT_EQ(reading.Payments[1].Name, "Банк");
  EXPECT_EQ(reading.Payments[1].CountryText, "Германия");
}

TEST(OwnStatement, KeepsTheRowsItDoesNotUnderstandWithTheirReasons) {
  const std::string text =
      "Дата дохода;Дата уплаты налога;Валюта;Страна;Источник;Код дохода;Доход;Налог\n"
      "31.02.2014;;USD;US;A;;1;\n"
      "01.02.2014;1.2.2014;USD;US;A;;1;\n"
      "01.02.2014;;;US;A;;1;\n"
      "01.02.2014;;USD;;A;;1;\n"
      "01.02.2014;;USD;US;;;1;\n"
      "01.02.2014;;USD;US;A;10a;1;\n"
      "01.02.2014;;USD;US;A;;1.5,2;\n"
      "01.02.2014;;USD;US;A;;1;0.12345\n"
      "01.02.2014;;USD;US;A;;1\n"
      "01.02.2014;;USD;US;A;;1;0.5\n";
  StatementReading reading = ReadStatement(text, StatementFormat::kAuto);
  ASSERT_TRUE(reading.Ok()) << reading.Error;
  std::vector<std::pair<size_t, std::string>> bad;
  for (const StatementBadLine& line : reading.BadLines) bad.emplace_back(line.Line, line.Reason);
  EXPECT_EQ(bad, (std::vector<std::pair<size_t, std::string>>{
                     {2, "неверная дата дохода «31.02.2014»"},
                     {3, "неверная дата уплаты налога «1.2.2014»"},
                     {4, "не указана валюта"},
                     {5, "не указана страна (или ISIN, по которому она определяется)"},
                     {6, "не указан источник дохода"},
                     {7, "неверный код дохода «10a»"},
                     {8, "неверная сумма дохода «1.5,2»"},
                     {9, "неверная сумма налога «0.12345»"},
                     {10, "в строке 7 полей, а в заголовке 8"},
                 }));
  ASSERT_EQ(reading.Payments.size(), 1u);
  EXPECT_EQ(reading.Payments[0].Lines, (std::vector<size_t>{11}));
}

TEST(StatementFormatName, NamesTheTwoFormatsOfTheCommandLine) {
  StatementFormat format = StatementFormat::kOwnCsv;
  EXPECT_TRUE(ParseStatementFormat("ib", format));
  EXPECT_EQ(format, StatementFormat::kInteractiveBrokers);
  EXPECT_TRUE(ParseStatementFormat("csv", format));
  EXPECT_EQ(format, StatementFormat::kOwnCsv);
  EXPECT_TRUE(ParseStatementFormat("", format));
  EXPECT_EQ(format, StatementFormat::kAuto);
  EXPECT_FALSE(ParseStatementFormat("IB", format));
}

}  // namespace
}  // namespace kvor
