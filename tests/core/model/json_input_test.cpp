// Reading the JSON form of a return: what is refused at the door, and how the refusal reads.
#include <gtest/gtest.h>

#include <string>

#include "core/common/json_fields.h"
#include "core/model/declaration.h"
#include "core/model/json_io.h"

namespace kvor {
namespace {

std::string Refusal(std::string_view json) {
  try {
    DeclarationFromJsonText(json);
  } catch (const JsonFieldError& error) {
    return error.what();
  }
  return "read";
}

// `count` payers at 13 %, each with one income of `amount` roubles in January.
std::string Payers(int count, const std::string& amount) {
  std::string json = R"({"Incomes13": [)";
  for (int i = 0; i < count; ++i) {
    if (i) json += ", ";
    json += R"({"Incomes": [{"IncomeCode": 2000, "IncomeSum": ")" + amount + R"(", "Month": 1}]})";
  }
  return json + "]}";
}

struct RefusedCase {
  const char* name;
  std::string json;
  std::string message;  // "read" when the text is taken
};

class JsonInputTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(JsonInputTest, RefusesWhatAFieldCannotHold) {
  EXPECT_EQ(Refusal(GetParam().json), GetParam().message);
}

const std::string kTen = std::string(10, '1');

INSTANTIATE_TEST_SUITE_P(
    Values, JsonInputTest,
    testing::Values(
        // The correction number is 0 to 999 on the screen; the file stores it without a sign.
        RefusedCase{"CorrectionNumberNegative", R"({"CorrectionNumber": -1})",
                    "Поле «CorrectionNumber»: ожидается неотрицательное целое число"},
        RefusedCase{"CorrectionNumber1000", R"({"CorrectionNumber": 1000})",
                    "Поле «CorrectionNumber»: ожидается номер корректировки от 0 до 999"},
        RefusedCase{"CorrectionNumber65536", R"({"CorrectionNumber": 65536})",
                    "Поле «CorrectionNumber»: ожидается номер корректировки от 0 до 999"},
        RefusedCase{"CorrectionNumber999", R"({"CorrectionNumber": 999})", "read"},
        RefusedCase{"AppendixCountNegative", R"({"AppendixCount": -5})",
                    "Поле «AppendixCount»: ожидается неотрицательное целое число"},
        RefusedCase{"AppendixCount10000", R"({"AppendixCount": 10000})",
                    "Поле «AppendixCount»: ожидается число листов от 0 до 9999"},
        RefusedCase{"ForeignDocCount10000", R"({"ForeignDocCount": 10000})",
                    "Поле «ForeignDocCount»: ожидается число документов от 0 до 9999"},
        RefusedCase{"FarmMonths13", R"({"FarmMonths": 13})",
                    "Поле «FarmMonths»: ожидается число месяцев от 0 до 12"},
        RefusedCase{"NegativeCodeDeepDown",
                    R"({"Incomes13": [{"Incomes": [{"IncomeCode": -2000, "Month": 1}]}]})",
                    "Поле «Incomes13[0].Incomes[0].IncomeCode»: ожидается неотрицательное целое "
                    "число"},
        // A NUL would be written into the file, and the exchange file would show a blank.
        RefusedCase{"NulInAName", R"({"PersonInformation": {"SurName": "ИВ\u0000АНОВ"}})",
                    "Поле «PersonInformation.SurName»: ожидается текст без управляющих символов "
                    "(в нем символ с кодом 0)"},
        RefusedCase{"ControlCharacter", R"({"Nalogs": [{"NalogText1": "a\u001bb"}]})",
                    "Поле «Nalogs[0].NalogText1»: ожидается текст без управляющих символов (в "
                    "нем символ с кодом 27)"},
        RefusedCase{"TabsAndLineBreaksStay", R"({"Nalogs": [{"NalogText1": "a\tb\r\nc"}]})",
                    "read"},
        RefusedCase{"NotWindows1251", R"({"PersonInformation": {"Name": "Ivan ☃"}})",
                    "Поле «PersonInformation.Name»: текст нельзя записать в кодировке "
                    "Windows-1251: символ «☃» (U+2603)"},
        RefusedCase{"LongestText", R"({"TaxAuthorityName": ")" + std::string(9999, 'x') + R"("})",
                    "read"},
        RefusedCase{"LongestCyrillicText",
                    R"({"TaxAuthorityName": ")" +
                        [] {
                          std::string text;
                          for (int i = 0; i < 9999; ++i) text += "ж";
                          return text;
                        }() +
                        R"("})",
                    "read"},
        RefusedCase{"TextTooLong", R"({"TaxAuthorityName": ")" + std::string(10000, 'x') + R"("})",
                    "Поле «TaxAuthorityName»: ожидается текст не длиннее 9999 знаков"},
        RefusedCase{"EscapesCountAsOneCharacter",
                    R"({"Nalogs": [{}, {"NalogText2": ")" +
                        [] {
                          std::string text;
                          for (int i = 0; i < 5000; ++i) text += "\\u0436\\n";
                          return text;
                        }() +
                        R"("}]})",
                    "Поле «Nalogs[1].NalogText2»: ожидается текст не длиннее 9999 знаков"},
        RefusedCase{"KeyTooLong",
                    R"({"PersonInformation": {")" + std::string(10000, 'k') + R"(": 1}})",
                    "Поле «PersonInformation» содержит имя поля длиннее 9999 знаков"},
        // Each amount fits, but twenty of them are more than the computation can add up:
        // 20 × 9 000 000 000 000 = 180 000 000 000 000 > 100 000 000 000 000.
        RefusedCase{"AmountsBeyondTheComputation", Payers(20, "9000000000000"),
                    "Поле «Incomes13»: с ним все суммы декларации вместе превышают "
                    "100000000000000 руб., больше расчет не вмещает"},
        // Eleven of them are within it: 11 × 9 000 000 000 000 = 99 000 000 000 000.
        RefusedCase{"AmountsWithinTheComputation", Payers(11, "9000000000000"), "read"},
        RefusedCase{"OneAmountBeyondTheComputation", Payers(20, "900000000000000"),
                    "Поле «Incomes13[0].Incomes[0].IncomeSum»: ожидается сумма от "
                    "-100000000000000 до 100000000000000 руб."},
        // Amounts below zero count as much as those above: 60 and 40 trillion and a rouble.
        RefusedCase{
            "TotalAcrossLists",
            R"({"SupposeIncome": "60000000000000", "Nalogs": [{"NalogSum": "-40000000000001"}]})",
            "Поле «Nalogs»: с ним все суммы декларации вместе превышают 100000000000000 "
            "руб., больше расчет не вмещает"},
        // Kept as they were.
        RefusedCase{"TwiceGivenKey", R"({"Nalogs": [{}, {"NalogSum": "1", "NalogSum": "2"}]})",
                    "Поле «Nalogs[1].NalogSum» задано дважды"},
        RefusedCase{"NumberTooLarge", R"({"CorrectionNumber": 5e525})",
                    "Текст содержит число, выходящее за допустимые пределы"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Text that is not JSON: where, in Russian, and never the bytes themselves.
TEST(JsonSyntaxTest, SaysWhereInRussian) {
  struct Case {
    std::string json;
    std::string message;
  } cases[] = {
      {"{", "Текст не является правильным JSON: строка 1, столбец 2 — текст обрывается"},
      {"", "Текст не является правильным JSON: строка 1, столбец 1 — текст обрывается"},
      {"{\n  \"InspectionNumber\": \"7701\",\n  \"SignDate\" \"01.01.2015\"\n}",
       "Текст не является правильным JSON: строка 3, столбец 14 — неожиданный знак"},
      // Columns count characters, not bytes.
      {"{\"TaxAuthorityName\": \"Инспекция\", 12}",
       "Текст не является правильным JSON: строка 1, столбец 35 — неожиданный знак"},
      {"{\"Nalogs\": [tru]}",
       "Текст не является правильным JSON: строка 1, столбец 16 — неизвестное слово (допустимы "
       "true, false и null)"},
      {"{\"CorrectionNumber\": 1.}",
       "Текст не является правильным JSON: строка 1, столбец 24 — неправильное число"},
      {"{\"TaxAuthorityName\": \"a\nb\"}",
       "Текст не является правильным JSON: строка 1, столбец 24 — управляющий символ внутри "
       "строки"},
      {"{} {}",
       "Текст не является правильным JSON: строка 1, столбец 4 — лишний текст после "
       "конца данных"},
      {"{\"Nalogs\": [] null}",
       "Текст не является правильным JSON: строка 1, столбец 15 — неожиданный знак"},
      {"{\"Nalogs\":: []}",
       "Текст не является правильным JSON: строка 1, столбец 11 — неожиданный знак"},
      // Windows-1251 bytes where UTF-8 belongs: named, not echoed.
      {"{\"TaxAuthorityName\": \"жж\x80\"}",
       "Текст не является правильным JSON: строка 1, столбец 25 — байты, не составляющие "
       "символа в кодировке UTF-8"},
      {"{\"TaxAuthorityName\": \"\xC8\xD4\xCD\xD1\"}",
       "Текст не является правильным JSON: строка 1, столбец 23 — байты, не составляющие "
       "символа в кодировке UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(Refusal(c.json), c.message);
  }
}

TEST(JsonSyntaxTest, DeepNestingIsRefusedBeforeItIsBuilt) {
  const std::string deep = "{\"Nalogs\": " + std::string(100000, '[');
  EXPECT_EQ(Refusal(deep),
            "Текст не является правильным JSON: строка 1, столбец 111 — вложенность глубже 100 "
            "уровней");
  EXPECT_EQ(Refusal("{\"Nalogs\": " + std::string(98, '[') + std::string(98, ']') + "}"),
            "Поле «Nalogs[0]»: ожидается объект");
}

// A text too long for any field is refused as soon as it is seen: the rest of the text is never
// read, so a text cut off after it still gets the field's message.
TEST(JsonSyntaxTest, TooLongTextIsRefusedAtOnce) {
  const std::string start = R"({"PersonInformation": {"SurName": ")";
  EXPECT_EQ(Refusal(start + std::string(50'000'000, 'x')),
            "Поле «PersonInformation.SurName»: ожидается текст не длиннее 9999 знаков");
  EXPECT_EQ(Refusal(R"({"Nalogs": [{"NalogText1": "a"}, ")" + std::string(20000, 'x')),
            "Поле «Nalogs[1]»: ожидается текст не длиннее 9999 знаков");
  EXPECT_EQ(Refusal("\"" + std::string(20000, 'x')), "Текст содержит строку длиннее 9999 знаков");
}

// The largest total the text may give is one the computation holds: every amount of the full
// return set so that together they come to the limit.
TEST(JsonAmountsTest, TheLimitIsAtTheTotalOfAllAmounts) {
  mTDeclaration d;
  d.PrepareNew();
  d.Nalogs.resize(3);
  d.SupposeIncome = Money::Roubles(1);
  d.Nalogs[0].NalogSum = kJsonMaxAmountTotal - Money::Roubles(3);
  d.Nalogs[1].NalogSum = Money::Roubles(-1);
  d.Nalogs[2].NalogSum = Money::Roubles(1);
  EXPECT_NO_THROW(DeclarationFromJsonText(DeclarationToJsonText(d)));
  d.Nalogs[2].NalogSum = Money::FromRaw(Money::Roubles(1).Raw() + 1);
  EXPECT_EQ(Refusal(DeclarationToJsonText(d)),
            "Поле «Nalogs»: с ним все суммы декларации вместе превышают 100000000000000 руб., "
            "больше расчет не вмещает");
}

}  // namespace
}  // namespace kvor
