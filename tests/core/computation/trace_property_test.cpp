// The trace over generated returns of every kind: the parts of every figure it records add up to
// the figure exactly, every line of section 1 is explained, the figures of the trace are those
// of the summary, and recording the trace changes no computed figure (nor the values the run
// writes back into the return).
//
// KVOR_TRACE_RETURNS and KVOR_TRACE_SEED change how many returns and which ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/computation/svod_sum.h"
#include "core/computation/trace.h"
#include "core/export/explanation.h"
#include "core/model/declaration.h"
#include "core/model/json_io.h"

namespace kvor {
namespace {

size_t FromEnvironment(const char* name, size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Draws returns with every record the computation reads, amounts in kopecks, codes from the
// tables of the sheets (and now and then one of none of them).
class ReturnGenerator {
 public:
  explicit ReturnGenerator(uint64_t seed) : random_(seed) {}

  mTDeclaration Next() {
    mTDeclaration d;
    d.PrepareNew();
    d.PersonInformation.OKTMO = Chance(90) ? "45382000" : "";
    d.DeclarationType = Chance(20) ? kDeclaration3NDFLNonResident : kDeclaration3NDFL;
    d.TaxpayerKind = static_cast<uint8_t>(Pick(0, 7));
    uint8_t flags = 0;
    if (Chance(85)) flags |= kIncomeInCountry;
    if (Chance(35)) flags |= kIncomeForeign;
    if (Chance(25)) flags |= kIncomeBusiness;
    if (Chance(20)) flags |= kIncomeInvestTov;
    d.SetIncomeFlags(flags);

    if (flags & kIncomeInCountry) {
      for (int i = Pick(0, 4); i > 0; --i) d.Incomes13.push_back(Payer13());
      if (d.DeclarationType == kDeclaration3NDFLNonResident)
        for (int i = Pick(0, 2); i > 0; --i) d.Incomes13NR.push_back(Payer13());
      for (int i = Pick(0, 2); i > 0; --i) d.Dividends.push_back(Dividend());
      for (int i = Pick(0, 2); i > 0; --i) d.Incomes35.push_back(Payer35());
      if (Chance(15)) d.ForeignerFixedPayments = Amount(1000, 20000);
    }
    if (flags & kIncomeForeign)
      for (int i = Pick(1, 3); i > 0; --i) d.CurrencyIncomes.push_back(ForeignIncome());
    if (flags & kIncomeBusiness) Business(d);
    if (flags & kIncomeInvestTov)
      for (int i = Pick(1, 2); i > 0; --i) d.InvestTovs.push_back(Partnership());
    Standard(d.StandartDeduct);
    Social(d.SocialDeduct);
    Housing(d.ConstructionDeduct);
    if (Chance(20)) {
      d.CBDeduct.CBLoss[static_cast<size_t>(Pick(0, 9))] = Amount(1000, 200000);
      d.CBDeduct.FissLoss[static_cast<size_t>(Pick(0, 9))] = Amount(1000, 50000);
    }
    return d;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  // Whole roubles mostly, kopecks now and then.
  Money Amount(int low, int high) {
    Money roubles = Money::Roubles(Pick(low, high));
    return Chance(20) ? roubles + Money::Kopecks(Pick(1, 99)) : roubles;
  }

  void Identity(mTSourseIncomeInfo& payer) {
    static const char* const kOktmo[] = {"45382000", "45383000", "46701000", ""};
    payer.SourseIncomeName = "Источник " + std::to_string(Pick(100, 999));
    payer.SourseINN = "7704123450";
    payer.SourseOKTMO = kOktmo[Pick(0, 3)];
  }

  // An income entry with its code and, for the codes with deductions, its deduction.
  mTSourseIncome Entry() {
    struct Code {
      int32_t income;
      int32_t deduction;
      int norm;
    };
    static const Code kCodes[] = {{2000, 0, 0},   {2000, 0, 0},   {2010, 403, 0}, {2202, 405, 30},
                                  {2201, 404, 0}, {2720, 501, 0}, {2760, 503, 0}, {2762, 508, 0},
                                  {2790, 507, 0}, {1211, 607, 0}, {1530, 201, 0}, {1530, 218, 0},
                                  {1531, 202, 0}, {1532, 206, 0}, {1535, 207, 0}, {1533, 620, 0},
                                  {1536, 203, 0}, {1537, 211, 0}, {1538, 215, 0}, {9537, 211, 0},
                                  {1510, 901, 0}, {1510, 903, 0}, {1511, 904, 0}, {1511, 903, 0},
                                  {1520, 906, 0}, {1520, 903, 0}, {4900, 908, 0}, {1540, 315, 0},
                                  {1550, 314, 0}, {2740, 505, 0}, {1400, 0, 0},   {4800, 0, 0}};
    const Code& code = kCodes[Pick(0, static_cast<int>(std::size(kCodes)) - 1)];
    mTSourseIncome income;
    income.IncomeCode = code.income;
    income.IncomeSum = Amount(1000, 1500000);
    income.Month = static_cast<uint16_t>(Pick(1, 12));
    if (code.deduction != 0 && Chance(85)) {
      income.SubtractCode = code.deduction;
      income.NormPercent = code.norm;
      income.SubtractSum = code.norm ? income.IncomeSum.MulRatioRoundToKopecks(code.norm, 100)
                                     : Amount(500, 1800000);
    }
    return income;
  }

  mTThirteenPercent Payer13() {
    mTThirteenPercent payer;
    Identity(payer);
    for (int i = Pick(0, 6); i > 0; --i) payer.AddIncome(Entry());
    payer.PrimaryWorkplace = Chance(60) ? 1 : 0;
    payer.OblSum = payer.ItogIncomeSum;
    payer.TaxIsch = payer.ItogIncomeSum.MulRatioRoundToRoubles(13, 100);
    payer.HoldSum = payer.TaxIsch.MulRatioRoundToRoubles(Pick(0, 15), 10);
    return payer;
  }

  mTThirtyPercent Dividend() {
    mTThirtyPercent payer;
    Identity(payer);
    payer.IncomeCode = 1010;
    payer.ItogIncomeSum = Amount(1000, 500000);
    payer.OblSum = Chance(80) ? payer.ItogIncomeSum : Amount(0, 500000);
    payer.HoldSum = payer.ItogIncomeSum.MulRatioRoundToRoubles(Pick(0, 15), 100);
    return payer;
  }

  mTThirtyFivePercent Payer35() {
    static const int32_t kCodes[] = {2610, 2620, 2740, 3020};
    mTThirtyFivePercent payer;
    Identity(payer);
    payer.IncomeCode = kCodes[Pick(0, 3)];
    payer.ItogIncomeSum = Amount(1000, 300000);
    if (payer.IncomeCode == 2740 && Chance(80)) {
      payer.SubtractCode = 505;
      payer.SubtractSum = Amount(500, 6000);
    }
    payer.HoldSum = payer.ItogIncomeSum.MulRatioRoundToRoubles(Pick(0, 40), 100);
    return payer;
  }

  mTCurrencyIncome ForeignIncome() {
    static const int32_t kRates[] = {13, 9, 35};
    static const int32_t kCodes13[] = {1010, 2000, 1530, 2202, 1510, 2720, 2620};
    mTCurrencyIncome income;
    income.IncomeRate = kRates[Pick(0, 2)];
    income.IncomeCode = income.IncomeRate == 13 ? kCodes13[Pick(0, 6)] : 1010;
    income.SourseIncomeName = "Foreign " + std::to_string(Pick(1, 99));
    income.CountryCode = "840";
    income.CurrencyCode = "840";
    income.CurrencyExchange = Money::FromRaw(Pick(100000, 900000));
    income.CurrencyUnits = Pick(0, 10) == 0 ? 0 : 1;
    income.CurrencyExchange2 = income.CurrencyExchange;
    income.CurrencyUnits2 = income.CurrencyUnits;
    income.SetIncome(Amount(100, 100000));
    income.SetTax(Amount(0, 20000));
    if (Chance(30)) {
      income.SubtractCode = income.IncomeCode == 1530   ? 201
                            : income.IncomeCode == 2202 ? 405
                            : income.IncomeCode == 1510 ? 903
                            : income.IncomeCode == 2720 ? 501
                                                        : 0;
      income.SubtractSum = Amount(0, 50000);
    }
    return income;
  }

  void Business(mTDeclaration& d) {
    for (int i = Pick(0, 3); i > 0; --i) {
      mTBusinessNew activity;
      activity.IncomeSum = Amount(0, 2000000);
      activity.IsConfirmedExpensies = Chance(60) ? 1 : 0;
      activity.TotalExpense = Amount(0, 2500000);
      activity.NormExpense = NormExpenseOf(activity.IncomeSum);
      d.BusinessIncomes.push_back(activity);
    }
    d.ActualPrepayment = Chance(60) ? Money::Roubles(Pick(0, 200000)) : Money();
    d.NachPrepayment = d.ActualPrepayment;
  }

  mTInvestTov Partnership() {
    mTInvestTov payer;
    Identity(payer);
    for (int i = Pick(1, 3); i > 0; --i) {
      mTInvestTovIncome income;
      income.OperationKind = Pick(0, 6);
      income.IncomeSum = Amount(0, 200000);
      income.ExpenseSum = Amount(0, 200000);
      income.RewardSum = Amount(0, 20000);
      income.PrevYearsSum = Amount(0, 20000);
      payer.AddIncome(income);
    }
    payer.HoldSum = Money::Roubles(Pick(0, 20000));
    return payer;
  }

  void Standard(mTStandartDeduct& s) {
    s.Claimed = Chance(50) ? 1 : 0;
    static const int32_t kSelf[] = {103, 104, 105, 110};
    s.SelfCode = kSelf[Pick(0, 3)];
    for (int m = 0; m < 12; ++m) {
      s.MonthCodes[static_cast<size_t>(m)] = Pick(0, 2);
      s.MonthStatus[static_cast<size_t>(m)] = Pick(0, 1);
    }
    static const int32_t kKinds[] = {101, 102, 103};
    s.ChildrenKind = kKinds[Pick(0, 2)];
    for (ChildRow row : {ChildRow::kChildren, ChildRow::kInvalid, ChildRow::kThird}) {
      if (Chance(50)) {
        s.SetCount(row, Pick(0, 3));
      } else {
        for (int m = 1; m <= 12; ++m) s.SetMonthCount(row, m, Pick(0, 2));
      }
    }
    s.BusinessMonths = Chance(25) ? 1 : 0;
    for (int m = 1; m <= 12; ++m) {
      s.SetMonthIncome(m, Amount(0, 100000));
      s.SetMonthExpense(m, Amount(0, 80000));
      s.SetMonthMark(m, Chance(80));
    }
  }

  void Social(mTSocialDeduct& s) {
    s.Claimed = Chance(50) ? 1 : 0;
    auto maybe = [&](int high) { return Chance(50) ? Amount(0, high) : Money(); };
    s.CharitySum = maybe(300000);
    s.SelfEducationSum = maybe(150000);
    s.MedicalSum = maybe(150000);
    s.ExpensiveMedicalSum = maybe(500000);
    s.Strahovka = maybe(50000);
    for (int i = Pick(0, 3); i > 0; --i) s.ChildEduSums.push_back(Amount(1000, 90000));
    for (int i = Pick(0, 3); i > 0; --i) {
      mTPens contract;
      contract.PensKind = Pick(0, 3);
      contract.SourseIncomeName = "НПФ " + std::to_string(i);
      contract.ContractNumber = std::to_string(Pick(1, 999));
      contract.VZSum = Amount(0, 150000);
      contract.NASum = Chance(50) ? Amount(0, 160000) : Money();
      s.PensContracts.push_back(contract);
    }
  }

  void Housing(mTConstructionDeduct& h) {
    h.Claimed = Chance(40) ? 1 : 0;
    for (int i = Pick(0, 3); i > 0; --i) {
      mTConstructionDeductObj object;
      object.ObjectKind = Pick(0, 8);
      object.City = "Москва";
      object.Street = "Тверская";
      object.ObjectCost = Chance(85) ? Amount(0, 4000000) : Money();
      object.CreditInterest = Chance(40) ? Amount(0, 900000) : Money();
      object.IsInvest = Chance(30) ? 1 : 0;
      const int year = Pick(2001, 2014);
      object.RegRightDate = *Date::FromYMD(year, Pick(1, 12), 1);
      object.BuyDate = *Date::FromYMD(year, 1, 15);
      if (Chance(30)) {
        object.DolDenominator = Pick(1, 4);
        object.DolNumerator = Pick(1, object.DolDenominator);
      }
      h.Objects.push_back(object);
    }
    auto maybe = [&](int high) { return Chance(25) ? Amount(0, high) : Money(); };
    h.PostYears = maybe(500000);
    h.PostYearsIp = maybe(100000);
    h.VychNA = maybe(300000);
    h.VychIpNA = maybe(50000);
    h.TransferringChargeSum = maybe(500000);
    h.TransferringCreditSum = maybe(100000);
  }

  std::mt19937_64 random_;
};

// The figure a part of another figure names: its amount, up to the sign the part takes it with.
void ExpectFigurePartsMatch(const kTTrace& trace, kTFigureId id, const std::string& where) {
  for (const kTPart& part : trace.Figure(id).Parts) {
    if (part.Kind != kTPartKind::kFigure && part.Kind != kTPartKind::kTax) continue;
    const kTFigureTrace& named = trace.Figure(part.Figure);
    EXPECT_TRUE(named.Recorded) << where << FigureKey(id) << " names " << FigureKey(part.Figure);
    if (part.Kind == kTPartKind::kFigure)
      EXPECT_TRUE(part.Amount == named.Amount || part.Amount == -named.Amount)
          << where << FigureKey(id) << " takes " << part.Amount.ToShortText() << " of "
          << FigureKey(part.Figure) << " = " << named.Amount.ToShortText();
    else
      EXPECT_EQ(part.Before, named.Amount) << where << FigureKey(id);
  }
}

TEST(TracePropertyTest, PartsAddUpLinesAreExplainedAndTheTraceChangesNothing) {
  const size_t count = FromEnvironment("KVOR_TRACE_RETURNS", 400);
  const uint64_t seed = FromEnvironment("KVOR_TRACE_SEED", 20140101);
  ReturnGenerator generator(seed);
  size_t lines = 0;
  size_t rules = 0;
  for (size_t n = 0; n < count; ++n) {
    const std::string where =
        "return " + std::to_string(n) + " (seed " + std::to_string(seed) + "): ";
    const mTDeclaration drawn = generator.Next();

    mTDeclaration plain = drawn;
    mTDeclaration traced = drawn;
    kTSvodSum plainSum;
    kTSvodSum tracedSum;
    kTTrace trace;
    bool plainFlag = false;
    bool tracedFlag = false;
    std::string plainError;
    std::string tracedError;
    try {
      plainFlag = plainSum.Run(plain);
    } catch (const ComputationError& error) {
      plainError = error.what();
    }
    try {
      tracedFlag = tracedSum.Run(traced, &trace);
    } catch (const ComputationError& error) {
      tracedError = error.what();
    }
    // The trace changes no figure, no flag, no failure, and nothing the run writes back.
    ASSERT_EQ(SvodSumToJsonText(tracedSum, tracedFlag), SvodSumToJsonText(plainSum, plainFlag))
        << where;
    ASSERT_EQ(tracedError, plainError) << where;
    ASSERT_EQ(DeclarationToJsonText(traced), DeclarationToJsonText(plain)) << where;
    if (!plainError.empty()) continue;
    ASSERT_FALSE(trace.Incomplete()) << where;

    // Every figure recorded: its parts add up to it exactly; parts and notes only on figures the
    // computation gave an amount.
    for (kTFigureId id = 0; id < trace.FigureCount(); ++id) {
      const kTFigureTrace& figure = trace.Figure(id);
      if (!figure.Recorded) {
        EXPECT_TRUE(figure.Parts.empty() && figure.Notes.empty()) << where << FigureKey(id);
        continue;
      }
      __int128 sum = 0;
      for (const kTPart& part : figure.Parts) {
        sum += part.Amount.Raw();
        if (part.Kind == kTPartKind::kRule) ++rules;
      }
      EXPECT_TRUE(sum == figure.Amount.Raw())
          << where << FigureKey(id) << " = " << figure.Amount.ToShortText() << " but its parts "
          << static_cast<double>(sum) / Money::kScale;
      ExpectFigurePartsMatch(trace, id, where);
    }

    // The figures of section 2 are those of the summary.
    const kTSvodSumTaxBase* blocks[kBlockCount] = {
        &tracedSum.List1, &tracedSum.List2, &tracedSum.List3, &tracedSum.List4, &tracedSum.List5};
    for (int block = 0; block < kBlockCount; ++block) {
      int field = 0;
      kTSvodSumTaxBase::VisitFields(*blocks[block], [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Money>) {
          const kTFigureTrace& figure =
              trace.Figure(BlockFigure(block, static_cast<kTBlockField>(field)));
          if (figure.Recorded)
            EXPECT_EQ(figure.Amount, value)
                << where << FigureKey(BlockFigure(block, static_cast<kTBlockField>(field))) << " "
                << name;
          else
            EXPECT_TRUE(value.IsZero()) << where << "block " << block << " " << name;
          ++field;
        }
      });
    }

    // Every line of section 1 is explained: it has its amount, and parts or a note.
    const std::vector<bmTList1>& section1 = tracedSum.List6.Lines;
    EXPECT_FALSE(section1.empty()) << where;
    ASSERT_EQ(trace.Section1LineCount(), section1.size()) << where;
    for (size_t i = 0; i < section1.size(); ++i) {
      const kTFigureTrace& line = trace.Figure(Section1Line(i));
      EXPECT_TRUE(line.Recorded) << where << "line " << i;
      EXPECT_EQ(line.Amount, section1[i].Amount) << where << "line " << i;
      if (section1[i].Amount.IsZero()) {
        EXPECT_FALSE(line.Parts.empty() && line.Notes.empty()) << where << "line " << i;
      } else {
        EXPECT_FALSE(line.Parts.empty()) << where << "line " << i;
      }
    }
    ++lines;

    // The explanation lists every line of section 1.
    TracedComputation computation{tracedSum, std::move(trace), tracedFlag, true, ""};
    const Explanation explanation = Explain(traced, computation);
    ASSERT_TRUE(explanation.Message.empty()) << where << explanation.Message;
    ASSERT_FALSE(explanation.Sections.empty());
    size_t headings = 0;
    for (const ExplanationLine& line : explanation.Sections.front().Lines)
      if (line.Depth == 0) ++headings;
    EXPECT_EQ(headings, section1.size()) << where;
    if (HasFailure()) break;
  }
  EXPECT_GT(lines, count / 2);
  EXPECT_GT(rules, count / 4);  // the generated returns do meet the rules
}

}  // namespace
}  // namespace kvor
