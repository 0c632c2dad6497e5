// The explanation of a computed return: its text for a small return worked out by hand, the
// amounts as it writes them, the links of its HTML, its JSON form, and what it says when there
// is nothing to explain.
#include <gtest/gtest.h>

#include "core/common/json_fields.h"
#include "core/export/explanation.h"
#include "core/validation/return_check.h"
#include "support/test_returns.h"

namespace kvor {
namespace {

Money M(const char* text) {
  return Money::Parse(text, '.').value();
}

// A salary of 600 000 from ООО Ромашка with 78 000 withheld, treatment of 150 000 and a child's
// education of 60 000: the end-to-end return of treatment and education.
mTDeclaration TreatmentReturn() {
  mTDeclaration d;
  d.PrepareNew();
  d.StandartDeduct.Claimed = 0;
  d.PersonInformation.SurName = "Смирнова";
  d.PersonInformation.Name = "Ольга";
  d.PersonInformation.Patronymic = "Ивановна";
  d.PersonInformation.OKTMO = "45375000";
  d.Incomes13.push_back(test::SalaryPayer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 50000, 78000));
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.MedicalSum = M("150000");
  d.SocialDeduct.ChildEduSums = {M("60000")};
  return d;
}

// By hand: income 600 000; social deductions: treatment 150 000 within the common limit of
// 120 000 and the child's education 60 000 held to 50 000, 170 000 in all; base 430 000, tax
// 13 % = 55 900; withheld 78 000, so 22 100 are refunded on the employer's municipality.
const char* const kTreatmentText = R"(Пояснение к расчету
Декларация 3-НДФЛ за 2014 год — Смирнова Ольга Ивановна

Раздел 1. Суммы налога, подлежащие уплате (возврату) в бюджет
  Строка 1: КБК 18210102010011000110, ОКТМО 45382000, к возврату: 22 100
    Возврат налога, удержанного налоговым агентом ООО Ромашка (ИНН 1234567894): 22 100
    Возврат налога — распределяется по налоговым агентам в порядке списка, каждому не больше удержанного им налога, по ОКТМО агента; остаток — по ОКТМО налогоплательщика

Раздел 2. Расчет налоговой базы и суммы налога по ставке 13 %
  Общая сумма дохода: 600 000
    Доходы от источников в Российской Федерации: 600 000
      ООО Ромашка (ИНН 1234567894): 600 000
  Доходы, подлежащие налогообложению: 600 000
    Общая сумма дохода: 600 000
  Налоговые вычеты: 170 000
    Социальные вычеты: 170 000
      Обучение детей: 50 000
        Обучение ребенка, сумма № 1: 60 000
        Обучение ребенка: заявлено 60 000, предоставлено 50 000 — ограничение 50 000 руб. на каждого ребенка (пп. 2 п. 1 ст. 219 НК РФ)
      Социальные вычеты в пределах общего ограничения (обучение, лечение, страхование, пенсионные взносы): 120 000
        Лечение: 150 000
        Социальные вычеты: заявлено 150 000, предоставлено 120 000 — ограничение 120 000 руб. (п. 2 ст. 219 НК РФ)
  Налоговая база: 430 000
    Доходы, подлежащие налогообложению: 600 000
    Налоговые вычеты: −170 000
  Сумма налога исчисленная: 55 900
    13 % от суммы «Налоговая база» 430 000, с округлением до полного рубля (п. 1 ст. 224, п. 6 ст. 52 НК РФ): 55 900
  Сумма налога, удержанная налоговыми агентами: 78 000
    ООО Ромашка (ИНН 1234567894): 78 000
  Сумма налога к уплате: 0
    Сумма налога исчисленная: 55 900
    Сумма налога, удержанная налоговыми агентами: −78 000
    Сумма налога к уплате: получилось −22 100, принимается 0 — отрицательная сумма принимается равной нулю
  Сумма налога к возврату: 22 100
    Сумма налога, удержанная налоговыми агентами: 78 000
    Сумма налога исчисленная: −55 900
)";

TEST(ExplanationTest, TextOfTheTreatmentReturn) {
  mTDeclaration d = TreatmentReturn();
  TracedComputation c = ComputeWithTrace(d);
  ASSERT_EQ(c.Error, "");
  EXPECT_EQ(ExplanationText(Explain(d, c)), kTreatmentText);
}

TEST(ExplanationTest, LinesLeadToTheirRecords) {
  mTDeclaration d = TreatmentReturn();
  d.Incomes13.insert(d.Incomes13.begin(), test::SalaryPayer({1}, 1000, 130));
  d.SocialDeduct.CharitySum = M("5000");
  TracedComputation c = ComputeWithTrace(d);
  Explanation e = Explain(d, c);
  auto jumpOf = [&](const std::string& text) {
    for (const ExplanationSection& section : e.Sections)
      for (const ExplanationLine& line : section.Lines)
        if (line.Text == text) return line.Jump;
    ADD_FAILURE() << "no line " << text;
    return ExplanationJump{};
  };
  // The second payer, the medical sum and the child's education sum, as the check would lead
  // to them.
  EXPECT_EQ(jumpOf("ООО Ромашка (ИНН 1234567894): 78 000").Section, kSectionIncome13);
  EXPECT_EQ(jumpOf("Лечение: 150 000"),
            (ExplanationJump{kSectionSocialDeductions, kFieldMedicalSum}));
  EXPECT_EQ(jumpOf("Обучение ребенка, сумма № 1: 60 000"),
            (ExplanationJump{kSectionSocialDeductions, kFieldChildEduSums + 1}));
  bool second = false;
  for (const ExplanationLine& line : e.Sections[1].Lines)
    if (line.Jump == ExplanationJump{kSectionIncome13, 2}) second = true;
  EXPECT_TRUE(second);
  // A figure that is one field of the return is shown once, and leads to the field.
  EXPECT_EQ(jumpOf("Благотворительность: 5 000"),
            (ExplanationJump{kSectionSocialDeductions, kFieldCharitySum}));
  size_t charity = 0;
  for (const ExplanationLine& line : e.Sections[1].Lines)
    if (line.Text.rfind("Благотворительность", 0) == 0) ++charity;
  EXPECT_EQ(charity, 1u);
  // Other figures lead nowhere: 601 000 less 175 000 of social deductions.
  EXPECT_EQ(jumpOf("Налоговая база: 426 000"), ExplanationJump{});
}

TEST(ExplanationTest, Amounts) {
  struct Case {
    const char* amount;
    const char* text;
  } cases[] = {{"0", "0"},
               {"7", "7"},
               {"150000", "150 000"},
               {"3265.87", "3 265,87"},
               {"3265.8", "3 265,80"},
               {"-30000", "−30 000"},
               {"0.0001", "0,0001"},
               {"1234567.5", "1 234 567,50"},
               {"-999.99", "−999,99"}};
  for (const Case& c : cases) EXPECT_EQ(ExplanationAmount(M(c.amount)), c.text) << c.amount;
}

TEST(ExplanationTest, LinksAndTheirAddresses) {
  const ExplanationJump jump{kSectionSocialDeductions, kFieldPensionContracts + 2};
  EXPECT_EQ(ExplanationLink(jump), "kvor:jump?section=11&field=32770");
  EXPECT_EQ(ParseExplanationLink(ExplanationLink(jump)), jump);
  for (const char* wrong :
       {"", "kvor:jump?section=&field=1", "kvor:jump?section=4", "kvor:jump?section=0&field=1",
        "kvor:jump?section=4&field=65536", "http://example.com", "kvor:jump?section=4&field=1x",
        "kvor:jump?section=-4&field=1"})
    EXPECT_FALSE(ParseExplanationLink(wrong)) << wrong;
}

TEST(ExplanationTest, HtmlEscapesNamesAndLinksOnlyWhenAsked) {
  mTDeclaration d = TreatmentReturn();
  d.Incomes13[0].SourseIncomeName = "ООО \"<Ромашка> & Ко\"";
  TracedComputation c = ComputeWithTrace(d);
  Explanation e = Explain(d, c);
  const std::string plain = ExplanationHtml(e, false);
  const std::string linked = ExplanationHtml(e, true);
  EXPECT_NE(plain.find("ООО &quot;&lt;Ромашка&gt; &amp; Ко&quot;"), std::string::npos);
  EXPECT_EQ(plain.find("<Ромашка>"), std::string::npos);
  EXPECT_EQ(plain.find("kvor:jump"), std::string::npos);
  EXPECT_NE(linked.find("<a href=\"kvor:jump?section=4&amp;field=1\">"), std::string::npos);
  // Amounts never break between their digit groups.
  EXPECT_NE(plain.find("22&nbsp;100"), std::string::npos);
  EXPECT_NE(plain.find("<h2>Раздел 1. Суммы налога, подлежащие уплате (возврату) в бюджет</h2>"),
            std::string::npos);
}

TEST(ExplanationTest, JsonForm) {
  mTDeclaration d = TreatmentReturn();
  TracedComputation c = ComputeWithTrace(d);
  Json json = Json::parse(ExplanationJsonText(d, c));
  EXPECT_EQ(json["format"], "kvor-explanation");
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["form"], "3-НДФЛ");
  EXPECT_EQ(json["message"], "");
  EXPECT_EQ(json["refundOnly"], true);
  EXPECT_EQ(json["section1"], Json::array({"kTSvodSumList6[0]"}));
  ASSERT_EQ(json["section2"].size(), 1u);
  EXPECT_EQ(json["section2"][0]["rate"], "13");

  const Json& line = json["figures"]["kTSvodSumList6[0]"];
  EXPECT_EQ(line["kbk"], "18210102010011000110");
  EXPECT_EQ(line["oktmo"], "45382000");
  EXPECT_EQ(line["payOrRefund"], "2");
  EXPECT_EQ(line["amount"], "22100");
  ASSERT_EQ(line["parts"].size(), 1u);
  EXPECT_EQ(line["parts"][0]["kind"], "record");
  EXPECT_EQ(line["parts"][0]["record"], (Json{{"list", "Incomes13"}, {"index", 0}}));
  EXPECT_EQ(line["parts"][0]["jump"], (Json{{"section", 4}, {"field", 1}}));
  EXPECT_EQ(line["notes"][0]["rule"]["key"], "refund_to_agents");

  const Json& limited = json["figures"]["kTSvodSumPrilE2.WithinLimitTotal"];
  EXPECT_EQ(limited["amount"], "120000");
  const Json& rule = limited["parts"][1];
  EXPECT_EQ(rule["kind"], "rule");
  EXPECT_EQ(rule["rule"],
            (Json{{"key", "social_limit"}, {"kind", "cap"}, {"reference", "п. 2 ст. 219 НК РФ"}}));
  EXPECT_EQ(rule["before"], "150000");
  EXPECT_EQ(rule["after"], "120000");
  EXPECT_EQ(rule["limit"], "120000");
  EXPECT_EQ(rule["amount"], "-30000");
  EXPECT_EQ(rule["text"],
            "Социальные вычеты: заявлено 150 000, предоставлено 120 000 — ограничение 120 000 "
            "руб. (п. 2 ст. 219 НК РФ)");

  const Json& tax = json["figures"]["kTSvodSumList1.TaxComputed"]["parts"][0];
  EXPECT_EQ(tax["kind"], "tax");
  EXPECT_EQ(tax["figure"], "kTSvodSumList1.TaxBase");
  EXPECT_EQ(tax["base"], "430000");
  EXPECT_EQ(tax["percent"], 13);
  EXPECT_EQ(tax["amount"], "55900");

  // Every figure's parts add up to it.
  for (auto it = json["figures"].begin(); it != json["figures"].end(); ++it) {
    Money sum;
    for (const Json& part : (*it)["parts"])
      sum += Money::Parse(part["amount"].get<std::string>(), '.').value();
    EXPECT_EQ(sum, Money::Parse((*it)["amount"].get<std::string>(), '.').value()) << it.key();
  }
}

TEST(ExplanationTest, NothingToExplain) {
  // A 4-NDFL return computes nothing.
  mTDeclaration d;
  d.PrepareNew();
  d.DeclarationType = kDeclaration4NDFL;
  TracedComputation c = ComputeWithTrace(d);
  Explanation e = Explain(d, c);
  EXPECT_EQ(e.Subject, "Декларация 4-НДФЛ за 2014 год");
  EXPECT_EQ(e.Message, "Для декларации по форме 4-НДФЛ налог не исчисляется: пояснять нечего.");
  EXPECT_TRUE(e.Sections.empty());
  Json json = Json::parse(ExplanationJsonText(d, c));
  EXPECT_EQ(json["message"], e.Message);
  EXPECT_TRUE(json["figures"].empty());

  // A computation that fails says why, and explains nothing.
  mTDeclaration huge;
  huge.PrepareNew();
  test::AddIncomesBeyondAdding(huge);
  c = ComputeWithTrace(huge);
  EXPECT_EQ(c.Error.rfind(kComputationErrorMessage, 0), 0u) << c.Error;
  e = Explain(huge, c);
  EXPECT_EQ(e.Message, c.Error);
  EXPECT_TRUE(e.Sections.empty());
  EXPECT_EQ(ExplanationText(e),
            "Пояснение к расчету\nДекларация 3-НДФЛ за 2014 год\n\n" + c.Error + "\n");
}

}  // namespace
}  // namespace kvor
