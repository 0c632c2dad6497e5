// The trace a run records beside its figures: each rule that changed an amount at the amount it
// changed, each record under the figure it fed, the notes of rules without an amount, and a
// tracer without a trace recording nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/computation/returns.h"
#include "core/computation/svod_sum.h"
#include "core/computation/trace.h"

namespace kvor {
namespace {

using namespace returns;

struct Traced {
  kTSvodSum Sum;
  kTTrace Trace;
};

Traced RunTraced(mTDeclaration& d) {
  Traced t;
  t.Sum.Run(d, &t.Trace);
  return t;
}

// The parts of `figure` of kind `kind` (and of `rule` when given).
std::vector<kTPart> PartsOf(const kTTrace& trace, kTFigureId figure, kTPartKind kind,
                            kTRule rule = kTRule::kNone) {
  std::vector<kTPart> found;
  for (const kTPart& part : trace.Figure(figure).Parts)
    if (part.Kind == kind && (rule == kTRule::kNone || part.Rule == rule)) found.push_back(part);
  return found;
}

Money SumOfParts(const kTFigureTrace& figure) {
  Money sum;
  for (const kTPart& part : figure.Parts) sum += part.Amount;
  return sum;
}

// A salary of 50 000 a month from one employer, 600 000 in the year, 78 000 withheld.
mTDeclaration SalaryReturn() {
  mTDeclaration d = Resident();
  d.Incomes13.push_back(Payer(EveryMonth(2000, "50000"), "78000", "45382000"));
  return d;
}

TEST(TraceTest, SocialLimitAndChildEducationCap) {
  // Treatment 150 000 within the common limit of 120 000, a child's education of 60 000 held to
  // 50 000: social deductions 120 000 + 50 000 = 170 000.
  mTDeclaration d = SalaryReturn();
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.MedicalSum = M("150000");
  d.SocialDeduct.ChildEduSums = {M("60000")};
  Traced t = RunTraced(d);
  ASSERT_EQ(t.Sum.PrilE2.SocialTotal, M("170000"));

  std::vector<kTPart> limit =
      PartsOf(t.Trace, kFigE2WithinLimit, kTPartKind::kRule, kTRule::kSocialLimit);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].Before, M("150000"));
  EXPECT_EQ(limit[0].Amount, M("-30000"));
  EXPECT_EQ(limit[0].Limit, M("120000"));
  std::vector<kTPart> child =
      PartsOf(t.Trace, kFigE2ChildrenEducation, kTPartKind::kRule, kTRule::kChildEducationCap);
  ASSERT_EQ(child.size(), 1u);
  EXPECT_EQ(child[0].Before, M("60000"));
  EXPECT_EQ(child[0].Amount, M("-10000"));

  // The medical sum is a part of the limited figure, led to its field on the social page.
  std::vector<kTPart> records = PartsOf(t.Trace, kFigE2WithinLimit, kTPartKind::kRecord);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Record.Kind, kTRecordKind::kMedical);
  EXPECT_EQ(records[0].Amount, M("150000"));
  EXPECT_EQ(t.Trace.Figure(kFigE2SocialTotal).Amount, M("170000"));
  EXPECT_EQ(SumOfParts(t.Trace.Figure(kFigE2SocialTotal)), M("170000"));
}

TEST(TraceTest, ChildrensLimitNamesTheMonthItWasPassed) {
  // Two children, both parents, 40 000 a month: 320 000 by August passes 280 000, so January
  // to July count: 2 × 1400 × 7 = 19 600.
  mTDeclaration d = Resident();
  mTThirteenPercent payer = Payer(EveryMonth(2000, "40000"));
  payer.PrimaryWorkplace = 1;
  d.Incomes13.push_back(payer);
  d.StandartDeduct.Claimed = 1;
  d.StandartDeduct.ChildrenKind = 101;
  d.StandartDeduct.SetCount(ChildRow::kChildren, 2);
  Traced t = RunTraced(d);
  ASSERT_EQ(t.Sum.PrilE1.ChildBoth, M("19600"));
  const kTFigureTrace& standard = t.Trace.Figure(kFigE1StandardTotal);
  ASSERT_EQ(standard.Notes.size(), 1u);
  EXPECT_EQ(standard.Notes[0].Rule, kTRule::kStandardChildrenIncomeLimit);
  EXPECT_EQ(standard.Notes[0].First, M("320000"));
  EXPECT_EQ(standard.Notes[0].Second, M("280000"));
  EXPECT_EQ(standard.Notes[0].Number, 7);   // August
  EXPECT_EQ(standard.Notes[0].Number2, 7);  // months counted
  // One part a month: seven of 2800.
  std::vector<kTPart> months = PartsOf(t.Trace, kFigE1StandardTotal, kTPartKind::kRecord);
  ASSERT_EQ(months.size(), 7u);
  for (const kTPart& month : months) {
    EXPECT_EQ(month.Record.Kind, kTRecordKind::kStandardChildren);
    EXPECT_EQ(month.Amount, M("2800"));
  }
}

TEST(TraceTest, NormsOfRoyaltiesAndOfBusiness) {
  // A royalty for a drawing (2202) of 100 000 with the norm of 30 % (405): 30 000. A business of
  // 500 000 without documents: its expenses are the norm of 20 %, 100 000.
  mTDeclaration d = Resident(kIncomeInCountry | kIncomeBusiness);
  mTSourseIncome royalty = Income(2202, "100000", 3, 405, "30000");
  royalty.NormPercent = 30;
  d.Incomes13.push_back(Payer({royalty}));
  mTBusinessNew activity;
  activity.IsConfirmedExpensies = 0;
  activity.IncomeSum = M("500000");
  activity.NormExpense = M("100000");
  d.BusinessIncomes.push_back(activity);
  Traced t = RunTraced(d);

  std::vector<kTPart> royaltyNorm =
      PartsOf(t.Trace, kFigGProfTotal, kTPartKind::kRecord, kTRule::kProfessionalNorm);
  ASSERT_EQ(royaltyNorm.size(), 1u);
  EXPECT_EQ(royaltyNorm[0].Percent, 30);
  EXPECT_EQ(royaltyNorm[0].Amount, M("30000"));
  EXPECT_EQ(royaltyNorm[0].Record.Kind, kTRecordKind::kPayer13Income);

  std::vector<kTPart> businessNorm =
      PartsOf(t.Trace, kFigV1ProfDeduction, kTPartKind::kRecord, kTRule::kBusinessNorm);
  ASSERT_EQ(businessNorm.size(), 1u);
  EXPECT_EQ(businessNorm[0].Percent, 20);
  EXPECT_EQ(businessNorm[0].Amount, M("100000"));
}

TEST(TraceTest, CutsToZeroAndTheTaxAtTheRate) {
  // Own education of 50 000 against an income of 10 000: the base is cut from −40 000 to 0, and
  // the tax is 13 % of it.
  mTDeclaration d = Resident();
  d.Incomes13.push_back(Payer({Income(2000, "10000")}, "1300"));
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.SelfEducationSum = M("50000");
  Traced t = RunTraced(d);
  const kTFigureId base = BlockFigure(kBlock13, kBlockTaxBase);
  std::vector<kTPart> cut = PartsOf(t.Trace, base, kTPartKind::kRule, kTRule::kTaxBaseNotNegative);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].Before, M("-40000"));
  EXPECT_EQ(cut[0].Amount, M("40000"));
  std::vector<kTPart> tax =
      PartsOf(t.Trace, BlockFigure(kBlock13, kBlockTaxComputed), kTPartKind::kTax);
  ASSERT_EQ(tax.size(), 1u);
  EXPECT_EQ(tax[0].Figure, base);
  EXPECT_EQ(tax[0].Percent, 13);
  EXPECT_EQ(tax[0].Amount, M("0"));
}

TEST(TraceTest, HousingLimitAndTheRemainderCarriedForward) {
  // A flat bought in 2014 for 3 000 000: 2 000 000 count; a base of 600 000 takes 600 000 and
  // 1 400 000 are carried to later years.
  mTDeclaration d = SalaryReturn();
  d.ConstructionDeduct.Claimed = 1;
  mTConstructionDeductObj flat;
  flat.ObjectCost = M("3000000");
  flat.RegRightDate = *Date::FromYMD(2014, 5, 20);
  flat.BuyDate = *Date::FromYMD(2014, 5, 1);
  d.ConstructionDeduct.Objects.push_back(flat);
  Traced t = RunTraced(d);
  ASSERT_EQ(t.Sum.PrilZ.РасхНовВычНД, M("600000"));

  std::vector<kTPart> limit =
      PartsOf(t.Trace, kFigZCostTotal, kTPartKind::kRule, kTRule::kHousingLimit);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].Before, M("3000000"));
  EXPECT_EQ(limit[0].Limit, M("2000000"));
  std::vector<kTPart> carried =
      PartsOf(t.Trace, kFigZAcquisition, kTPartKind::kRule, kTRule::kHousingCarriedForward);
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].Before, M("2000000"));
  EXPECT_EQ(carried[0].Amount, M("-1400000"));
  EXPECT_EQ(carried[0].Limit, M("600000"));
  EXPECT_EQ(t.Trace.Figure(kFigZCarriedAcquisition).Amount, M("1400000"));
}

TEST(TraceTest, HousingLimitOfAnObjectBefore2008ByItsShare) {
  // A half share registered in 2005: the limit is 1 000 000 × 1/2 = 500 000.
  mTDeclaration d = SalaryReturn();
  d.ConstructionDeduct.Claimed = 1;
  mTConstructionDeductObj flat;
  flat.ObjectCost = M("900000");
  flat.RegRightDate = *Date::FromYMD(2005, 5, 20);
  flat.DolNumerator = 1;
  flat.DolDenominator = 2;
  d.ConstructionDeduct.Objects.push_back(flat);
  Traced t = RunTraced(d);
  std::vector<kTPart> limit =
      PartsOf(t.Trace, kFigZCostTotal, kTPartKind::kRule, kTRule::kHousingLimitBefore2008);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].Limit, M("500000"));
  EXPECT_EQ(limit[0].Amount, M("-400000"));
  const std::vector<kTNote>& notes = t.Trace.Figure(kFigZCostTotal).Notes;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Rule, kTRule::kHousingShare);
  EXPECT_EQ(notes[0].First, M("1000000"));
  EXPECT_EQ(notes[0].Second, M("500000"));
  EXPECT_EQ(notes[0].Number, 1);
  EXPECT_EQ(notes[0].Number2, 2);
}

TEST(TraceTest, ForeignCreditHeldToTheTaxInTheCountry) {
  // A dividend of 32 658,70 roubles at 9 % with 3 265,87 paid abroad: the tax here is 2 939
  // (2 939,28 rounded), and that much is credited.
  mTDeclaration d = Resident(kIncomeForeign);
  d.CurrencyIncomes.push_back(Foreign(9, 1010, "32658.70", "3265.87"));
  Traced t = RunTraced(d);
  const kTFigureId credit = ForeignFigure(kForeign9, kForeignTaxCredited);
  std::vector<kTPart> limit =
      PartsOf(t.Trace, credit, kTPartKind::kRule, kTRule::kForeignCreditLimit);
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(limit[0].Before, M("3265.87"));
  EXPECT_EQ(limit[0].Limit, M("2939"));
  EXPECT_EQ(limit[0].Amount, M("-326.87"));
  EXPECT_EQ(t.Trace.Figure(credit).Amount, M("2939"));
  EXPECT_EQ(t.Trace.Figure(BlockFigure(kBlock9, kBlockForeignTaxCredited)).Amount, M("2939"));
}

TEST(TraceTest, RefundSpreadOverTheAgentsInListOrder) {
  // Withheld 5000 and 3000 of two employers in two municipalities against a tax of 1300 on
  // 10 000: 6700 to refund, 5000 on the first's line, 1700 on the second's.
  mTDeclaration d = Resident();
  d.Incomes13.push_back(Payer({Income(2000, "5000")}, "5000", "46000000"));
  d.Incomes13.push_back(Payer({Income(2000, "5000")}, "3000", "47000000"));
  Traced t = RunTraced(d);
  ASSERT_EQ(t.Sum.List6.Lines.size(), 2u);
  ASSERT_EQ(t.Trace.Section1LineCount(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const kTFigureTrace& line = t.Trace.Figure(Section1Line(i));
    ASSERT_EQ(line.Parts.size(), 1u);
    EXPECT_EQ(line.Parts[0].Record.Kind, kTRecordKind::kPayer13);
    EXPECT_EQ(line.Parts[0].Record.Index, i);
    EXPECT_EQ(line.Parts[0].Amount, i == 0 ? M("5000") : M("1700"));
    ASSERT_EQ(line.Notes.size(), 1u);
    EXPECT_EQ(line.Notes[0].Rule, kTRule::kRefundToAgents);
  }
}

TEST(TraceTest, ARefundWithNoSourceToGoToIsNoted) {
  // A non-resident's partnership income of 10 000 at 30 % with 5000 withheld: a tax of 3000 and
  // 2000 to refund. A refund at 30 % goes to the payers of the 30 % list alone, and there are
  // none: the refund goes to no line, and the note says so.
  mTDeclaration d = NonResident(kIncomeInvestTov);
  mTInvestTov partnership;
  mTInvestTovIncome income;
  income.OperationKind = 1;
  income.IncomeSum = M("10000");
  partnership.AddIncome(income);
  partnership.HoldSum = M("5000");
  d.InvestTovs.push_back(partnership);
  Traced t = RunTraced(d);
  EXPECT_EQ(t.Sum.List2.TaxRefundable, M("2000"));
  const std::vector<kTNote>& notes =
      t.Trace.Figure(BlockFigure(kBlock30, kBlockTaxRefundable)).Notes;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Rule, kTRule::kRefundBeyondWithheld);
  EXPECT_EQ(notes[0].First, M("2000"));
  // Section 1 holds the one line with nothing due, and says why.
  ASSERT_EQ(t.Sum.List6.Lines.size(), 1u);
  EXPECT_EQ(t.Trace.Figure(Section1Line(0)).Notes.at(0).Rule, kTRule::kNothingDue);
}

TEST(TraceTest, ForeignCreditIsNotRefundedAndTheNoteSaysSo) {
  mTDeclaration d = Resident(kIncomeInCountry | kIncomeForeign);
  d.Incomes13.push_back(Payer({Income(2000, "10000")}, "1300"));
  d.CurrencyIncomes.push_back(Foreign(13, 1010, "10000", "5000"));
  Traced t = RunTraced(d);
  // Tax 2600 on 20 000; 1300 withheld and 1300 credited: nothing to pay or refund.
  EXPECT_EQ(t.Sum.List1.TaxComputed, M("2600"));
  EXPECT_EQ(t.Sum.List1.TaxPayable, M("0"));
  const std::vector<kTNote>& notes =
      t.Trace.Figure(BlockFigure(kBlock13, kBlockTaxRefundable)).Notes;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Rule, kTRule::kForeignCreditNotRefunded);
  EXPECT_EQ(notes[0].First, M("1300"));
}

TEST(TraceTest, EntrepreneursShareOfThePaymentHeldToTheAmountDue) {
  // Business 1 500 000 less 400 000: 143 000 of tax less 100 000 advances: 43 000; the return
  // owes 36 000 in all (see the end-to-end entrepreneur), so the business line takes 36 000.
  mTDeclaration d = Resident(kIncomeInCountry | kIncomeBusiness);
  d.Incomes13.push_back(Payer({Income(2000, "100000")}, "20000"));
  mTBusinessNew activity;
  activity.IncomeSum = M("1500000");
  activity.TotalExpense = M("400000");
  d.BusinessIncomes.push_back(activity);
  d.ActualPrepayment = M("100000");
  Traced t = RunTraced(d);
  ASSERT_EQ(t.Sum.List6.Lines.size(), 1u);
  EXPECT_EQ(t.Sum.List6.Lines[0].Amount, M("36000"));
  EXPECT_EQ(t.Trace.Figure(kFigBusinessTax).Amount, M("43000"));
  std::vector<kTPart> cap =
      PartsOf(t.Trace, Section1Line(0), kTPartKind::kRule, kTRule::kBusinessShareOfPayment);
  ASSERT_EQ(cap.size(), 1u);
  EXPECT_EQ(cap[0].Before, M("43000"));
  EXPECT_EQ(cap[0].Limit, M("36000"));
  EXPECT_EQ(cap[0].Amount, M("-7000"));
}

TEST(TraceTest, ATracerWithoutATraceRecordsNothingAndStillComputes) {
  kTTracer off;
  EXPECT_FALSE(off.On());
  EXPECT_EQ(off.Min(kFigE2WithinLimit, kTRule::kSocialLimit, M("150000"), M("120000")),
            M("120000"));
  EXPECT_EQ(off.NotNegative(kFigE2WithinLimit, kTRule::kNotNegative, M("-5")), M("0"));

  kTTrace trace;
  kTTracer on(&trace);
  EXPECT_EQ(on.Min(kFigE2WithinLimit, kTRule::kSocialLimit, M("100000"), M("120000")), M("100000"));
  EXPECT_TRUE(trace.Figure(kFigE2WithinLimit).Parts.empty());  // a rule that changed nothing
  on.Record(kFigE2WithinLimit, {kTRecordKind::kMedical}, M("0"));
  EXPECT_TRUE(trace.Figure(kFigE2WithinLimit).Parts.empty());  // a part of zero
  // A change beyond the range of money marks the trace incomplete instead of failing.
  on.Rule(kFigE2WithinLimit, kTRule::kSocialLimit, Money::FromRaw(INT64_MIN + 1),
          Money::FromRaw(INT64_MAX));
  EXPECT_TRUE(trace.Incomplete());
  trace.Reset();
  EXPECT_FALSE(trace.Incomplete());
}

TEST(TraceTest, ALongLogKeepsEveryPartInOrderAndStartsAfreshOnReset) {
  // More parts than one chunk of the log holds, rules with their amounts among them; then the
  // same trace used again.
  kTTrace trace;
  kTTracer tr(&trace);
  for (int round = 0; round < 2; ++round) {
    trace.Reset();
    const int count = round == 0 ? 5000 : 3;
    for (int i = 0; i < count; ++i) {
      tr.Record(kFigA13Income, {kTRecordKind::kPayer13, static_cast<uint32_t>(i)}, M("10"));
      tr.Rule(kFigA13Income, kTRule::kNotNegative, M("-1"), M("0"));
    }
    tr.Total(kFigA13Income, Money::Roubles(11 * count));
    const kTFigureTrace& figure = trace.Figure(kFigA13Income);
    ASSERT_EQ(figure.Parts.size(), static_cast<size_t>(2 * count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(figure.Parts[2 * i].Record.Index, static_cast<uint32_t>(i));
      EXPECT_EQ(figure.Parts[2 * i + 1].Before, M("-1"));
    }
    EXPECT_EQ(SumOfParts(figure), figure.Amount);
    EXPECT_TRUE(trace.Figure(kFigA13TaxWithheld).Parts.empty());
  }
}

TEST(TraceTest, EveryRuleHasItsKeyAndEveryFigureItsName) {
  std::vector<std::string> keys;
  for (int rule = 1; rule < static_cast<int>(kTRule::kRuleCount); ++rule) {
    const kTRuleInfo& info = RuleInfo(static_cast<kTRule>(rule));
    EXPECT_NE(std::string(info.Key), "none");
    EXPECT_NE(std::string(info.Phrase), "") << info.Key;
    keys.push_back(info.Key);
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(std::string(RuleInfo(kTRule::kSocialLimit).Key), "social_limit");
  EXPECT_EQ(std::string(RuleInfo(kTRule::kNothingDue).Key), "nothing_due");
  EXPECT_EQ(FigureKey(BlockFigure(kBlock13, kBlockTaxBase)), "kTSvodSumList1.TaxBase");
  EXPECT_EQ(FigureKey(BlockFigure(kBlock15, kBlockTaxRefundable)), "kTSvodSumList5.TaxRefundable");
  EXPECT_EQ(FigureKey(ForeignFigure(kForeign9, kForeignTaxCredited)),
            "kTSvodSumPrilB[1].TaxCredited");
  EXPECT_EQ(FigureKey(Section1Line(2)), "kTSvodSumList6[2]");
  EXPECT_EQ(FigureKey(kFigE2SocialTotal), "kTSvodSumPrilE2.SocialTotal");
  EXPECT_EQ(FigureCaption(BlockFigure(kBlock9, kBlockTaxPayable)),
            "Сумма налога к уплате по ставке 9 %");
}

}  // namespace
}  // namespace kvor
