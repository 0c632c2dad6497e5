#include "core/computation/foreign_business.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/common/money_text.h"

namespace kvor {

namespace {

// Partly exempt income: income code, deduction code, the pair it feeds, and the yearly cap of
// the exempt part (none: the claimed amount is exempt).
struct ExemptKind {
  int32_t incomeCode;
  int32_t deductionCode;
  kTExemptPair kTSvodSumPrilM::*pair;
  std::optional<Money> cap;
  kTRule rule;  // the rule of the cap
};

const ExemptKind kExemptKinds[] = {
    // Aid at a child's birth; aid from an employer; pension contributions paid by an employer;
    // aid to the disabled; gifts; prizes in contests; medicines paid for; aid to veterans; farm
    // produce given as pay.
    {2762, 508, &kTSvodSumPrilM::МатПомРожд, std::nullopt, kTRule::kNone},
    {2760, 503, &kTSvodSumPrilM::МатПомРаб, Money::Roubles(4000), kTRule::kExemptCap28},
    {1211, 607, &kTSvodSumPrilM::ДопСВПенс, Money::Roubles(12000), kTRule::kExemptCap39},
    {2761, 506, &kTSvodSumPrilM::МатПомИнв, Money::Roubles(4000), kTRule::kExemptCap28},
    {2720, 501, &kTSvodSumPrilM::ПодарНП, Money::Roubles(4000), kTRule::kExemptCap28},
    {2730, 502, &kTSvodSumPrilM::ПризНП, Money::Roubles(4000), kTRule::kExemptCap28},
    {2770, 504, &kTSvodSumPrilM::ВозмМед, Money::Roubles(4000), kTRule::kExemptCap28},
    {2790, 507, &kTSvodSumPrilM::ПомПодар, Money::Roubles(10000), kTRule::kExemptCap33},
    {2791, 509, &kTSvodSumPrilM::НатОплСХ, std::nullopt, kTRule::kNone},
};

// Adds one income entry to its pair. The trace shows each exempt part under the entry, a cap in
// the entry and the pair's cap over the year as rules.
void AddExempt(kTSvodSumPrilM& sheet, int32_t incomeCode, int32_t deductionCode, Money income,
               Money deduction, const kTTracer& tr, kTRecordRef record) {
  for (const ExemptKind& kind : kExemptKinds) {
    if (incomeCode != kind.incomeCode) continue;
    kTExemptPair& pair = sheet.*kind.pair;
    pair.ДоходВсИст += income;
    if (deductionCode != kind.deductionCode) return;
    if (kind.cap) {
      tr.Record(kFigMExemptTotal, record, income);
      pair.ДоходНеНал += tr.Min(kFigMExemptTotal, kind.rule, income, *kind.cap);
    } else {
      tr.Record(kFigMExemptTotal, record, deduction);
      pair.ДоходНеНал += deduction;
    }
    return;
  }
}

// Prizes in advertising: taxed at 35 % for a resident, exempt up to this a year.
constexpr int32_t kIncomeCodeAdvertisingPrize = 2740;
constexpr Money kAdvertisingExemptCap = Money::Roubles(4000);

// The rate for one unit of currency, rounded half up to four decimals, as a short text; empty
// when the rate has no units.
std::string RateForOneUnit(Money exchange, int32_t units) {
  if (units == 0) return {};
  __int128 rate = exchange.Raw();
  __int128 divisor = units;
  if (divisor < 0) rate = -rate, divisor = -divisor;
  // Half up as the program rounds: a negative quotient is cut toward zero.
  __int128 quotient = rate >= 0 ? (rate * 2 + divisor) / (divisor * 2) : rate / divisor;
  if (quotient > std::numeric_limits<int64_t>::max())
    throw std::overflow_error("Переполнение денежной суммы");
  return Money::FromRaw(static_cast<int64_t>(quotient)).ToShortText('.');
}

}  // namespace

kTSvodSumPrilV1 ComputePrilV1(const mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilV1 sheet;
  if (!d.HasIncome(kIncomeBusiness)) return sheet;
  std::span<const mTBusinessNew> activities = BusinessIncomesOf(d);
  for (uint32_t i = 0; i < activities.size(); ++i) {
    const mTBusinessNew& activity = activities[i];
    const kTRecordRef record = {kTRecordKind::kActivity, i};
    sheet.BusinessIncome += activity.IncomeSum;
    tr.Record(kFigV1BusinessIncome, record, activity.IncomeSum);
    if (activity.IsConfirmedExpensies) {
      sheet.BusinessProfDeduction += activity.TotalExpense;
      tr.Record(kFigV1ProfDeduction, record, activity.TotalExpense);
    } else {
      sheet.BusinessProfDeduction += activity.NormExpense;
      tr.Record(kFigV1ProfDeduction, record, activity.NormExpense, kTRule::kBusinessNorm,
                static_cast<int32_t>(kNormExpensePercent));
    }
  }
  sheet.AdvancesPaid = d.ActualPrepayment;
  sheet.AdvancesAccrued = d.NachPrepayment;
  tr.Record(kFigV1AdvancesPaid, {kTRecordKind::kActualPrepayment}, sheet.AdvancesPaid);
  sheet.BusinessProfDeduction = tr.Min(kFigV1ProfDeduction, kTRule::kBusinessExpensesToIncome,
                                       sheet.BusinessProfDeduction, sheet.BusinessIncome);
  tr.Total(kFigV1BusinessIncome, sheet.BusinessIncome);
  tr.Total(kFigV1ProfDeduction, sheet.BusinessProfDeduction);
  tr.Total(kFigV1AdvancesPaid, sheet.AdvancesPaid);
  return sheet;
}

kTSvodSumPrilM ComputePrilM(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilM sheet;
  ForEachCodedIncome(std::as_const(d), [&](int32_t code, int32_t deductionCode, Money income,
                                           Money deduction, kTRecordRef record) {
    AddExempt(sheet, code, deductionCode, income, deduction, tr, record);
  });
  for (const ExemptKind& kind : kExemptKinds) {
    kTExemptPair& pair = sheet.*kind.pair;
    if (kind.cap) pair.ДоходНеНал = tr.Min(kFigMExemptTotal, kind.rule, pair.ДоходНеНал, *kind.cap);
    sheet.ExemptTotal += pair.ДоходНеНал;
  }
  tr.Total(kFigMExemptTotal, sheet.ExemptTotal);

  if (IsResident(d)) {
    Money capLeft = kAdvertisingExemptCap;
    std::span<mTThirtyFivePercent> sources = Incomes35Of(d);
    for (uint32_t i = 0; i < sources.size(); ++i) {
      mTThirtyFivePercent& source = sources[i];
      if (source.IncomeCode != kIncomeCodeAdvertisingPrize || source.SubtractCode == 0) continue;
      Money income = source.ItogIncomeSum;
      tr.Record(kFigMAdvertisingExempt, {kTRecordKind::kIncome35, i}, source.SubtractSum);
      Money exempt = tr.Min(kFigMAdvertisingExempt, kTRule::kAdvertisingExemptCap,
                            tr.Min(kFigMAdvertisingExempt, kTRule::kAdvertisingExemptToIncome,
                                   source.SubtractSum, income),
                            capLeft);
      sheet.AdvertisingIncome += income;
      source.OblSum = income - exempt;
      source.TaxIsch = TaxAtRate(source.OblSum, kRate35);
      sheet.AdvertisingExempt += exempt;
      capLeft -= exempt;
    }
  } else if (IsNonResident(d)) {
    std::span<const mTThirteenPercent> payers = Incomes13Of(std::as_const(d));
    for (uint32_t i = 0; i < payers.size(); ++i)
      for (uint32_t n = 0; n < payers[i].Incomes.size(); ++n) {
        const mTSourseIncome& income = payers[i].Incomes[n];
        if (income.IncomeCode == kIncomeCodeAdvertisingPrize && income.SubtractCode != 0) {
          sheet.AdvertisingIncome += income.IncomeSum;
          sheet.AdvertisingExempt += income.SubtractSum;
          tr.Record(kFigMAdvertisingExempt, {kTRecordKind::kPayer13Income, i, n},
                    income.SubtractSum);
        }
      }
  }
  sheet.AdvertisingExempt = tr.Min(kFigMAdvertisingExempt, kTRule::kAdvertisingExemptCap,
                                   sheet.AdvertisingExempt, kAdvertisingExemptCap);
  tr.Total(kFigMAdvertisingExempt, sheet.AdvertisingExempt);
  return sheet;
}

kTSvodSumPrilB ComputePrilB(const mTDeclaration& d, int64_t percent, const kTTracer& tr) {
  kTSvodSumPrilB sheet;
  const int rateIndex = percent == kRate13  ? kForeign13
                        : percent == kRate9 ? kForeign9
                                            : kForeign35;
  const kTFigureId incomeFigure = ForeignFigure(rateIndex, kForeignIncome);
  const kTFigureId creditFigure = ForeignFigure(rateIndex, kForeignTaxCredited);
  std::span<const mTCurrencyIncome> incomes = CurrencyIncomesOf(d);
  for (uint32_t i = 0; i < incomes.size(); ++i) {
    const mTCurrencyIncome& income = incomes[i];
    if (income.IncomeRate != percent || income.IncomeCode == kIncomeCodeHousingLoanBenefit)
      continue;
    DohodCur line;
    line.CountryCode = income.CountryCode;
    line.SourseIncomeName = income.SourseIncomeName;
    line.CurrencyCode = income.CurrencyCode;
    line.IncomeDate = income.IncomeDate;
    line.IncomeRublSum = income.IncomeRublSum;
    line.IncomeCode = income.IncomeCode;
    line.SubtractSum = income.SubtractSum;
    line.TaxDate = income.TaxDate;
    line.TaxRoubleSum = income.TaxRoubleSum;
    line.IncomeRateText = RateForOneUnit(income.CurrencyExchange, income.CurrencyUnits);
    line.TaxRateText = RateForOneUnit(income.CurrencyExchange2, income.CurrencyUnits2);
    line.IncomeCurrencyText = WithKopecksText(income.IncomeCurrencySum);
    line.TaxCurrencyText = WithKopecksText(income.TaxCurrencySum);
    line.TaxComputedRF = TaxAtRate(NotNegative(income.IncomeRublSum - income.SubtractSum), percent);
    // The foreign tax is credited up to the tax in the country, then rounded to roubles.
    const kTRecordRef record = {kTRecordKind::kCurrencyIncome, i};
    tr.Record(incomeFigure, record, line.IncomeRublSum);
    tr.Record(creditFigure, record, income.TaxRoubleSum);
    Money credit =
        tr.Min(creditFigure, kTRule::kForeignCreditLimit, income.TaxRoubleSum, line.TaxComputedRF);
    line.TaxCredited = credit.RoundHalfUpToRoubles();
    tr.Rule(creditFigure, kTRule::kForeignCreditRounding, credit, line.TaxCredited);
    sheet.IncomeRub += line.IncomeRublSum;
    sheet.ForeignTaxRub += line.TaxRoubleSum;
    sheet.TaxComputedRF += line.TaxComputedRF;
    sheet.TaxCredited += line.TaxCredited;
    sheet.Lines.push_back(std::move(line));
  }
  tr.Total(incomeFigure, sheet.IncomeRub);
  tr.Total(creditFigure, sheet.TaxCredited);
  return sheet;
}

}  // namespace kvor
