#include "core/computation/property_deductions.h"

#include "core/computation/housing_objects.h"
#include "core/computation/svod_sum.h"
#include "core/computation/tax_rules.h"

namespace kvor {

namespace {

// Sale of property.
constexpr Money kDwellingSaleCap = Money::Roubles(1000000);  // dwellings and land held briefly
constexpr Money kOtherSaleCap = Money::Roubles(250000);      // other property held briefly

// One income matched against the sale-of-property table; the trace shows each deduction under
// the income it was claimed against.
void AddSale(kTSvodSumPrilH1& s, int32_t incomeCode, int32_t deductionCode, Money income,
             Money deduction, bool inCountry, const kTTracer& tr, kTRecordRef record) {
  constexpr kTFigureId total = kFigH1PropertySaleTotal;
  switch (int64_t{incomeCode} * 1000 + deductionCode) {
    case 1510903:  // dwelling, documented expenses
      s.DocIncome += income;
      s.DocExpenses += deduction;
      tr.Record(total, record, deduction);
      break;
    case 1510901:  // dwelling, fixed deduction equal to the income
      s.WholeIncome += income;
      s.WholeDeduction = s.WholeIncome;
      tr.Record(total, record, income);
      break;
    case 1511903:  // share of a dwelling, documented expenses
      s.DocIncome += income;
      tr.Record(total, record, deduction);
      s.DocExpenses +=
          inCountry ? tr.Min(total, kTRule::kSaleExpensesToIncome, deduction, income) : deduction;
      break;
    case 1511904:  // share of a dwelling, fixed deduction
      s.ShareIncome += income;
      tr.Record(total, record, deduction);
      s.ShareDeduction +=
          inCountry ? deduction : tr.Min(total, kTRule::kSaleExpensesToIncome, deduction, income);
      break;
    case 1520906:  // other property, fixed deduction
      s.OtherIncome += income;
      s.OtherDeduction += deduction;
      tr.Record(total, record, deduction);
      break;
    case 1520903:  // other property, documented expenses
      s.OtherDocIncome += income;
      s.OtherDocExpenses += deduction;
      tr.Record(total, record, deduction);
      break;
    case 4900908:  // redemption for public needs
      s.RedemptionIncome += income;
      s.RedemptionDeduction += deduction;
      tr.Record(total, record, deduction);
      break;
    default:
      break;
  }
}

}  // namespace

kTSvodSumPrilH1 ComputePrilH1(const mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilH1 s;
  std::span<const mTThirteenPercent> payers = Incomes13Of(d);
  std::span<const mTCurrencyIncome> foreign = CurrencyIncomesOf(d);
  if (!IsResident(d) || (payers.empty() && !d.HasIncome(kIncomeForeign))) return s;
  for (uint32_t i = 0; i < payers.size(); ++i)
    for (uint32_t n = 0; n < payers[i].Incomes.size(); ++n) {
      const mTSourseIncome& income = payers[i].Incomes[n];
      AddSale(s, income.IncomeCode, income.SubtractCode, income.IncomeSum, income.SubtractSum, true,
              tr, {kTRecordKind::kPayer13Income, i, n});
    }
  for (uint32_t i = 0; i < foreign.size(); ++i)
    AddSale(s, foreign[i].IncomeCode, foreign[i].SubtractCode, foreign[i].IncomeRublSum,
            foreign[i].SubtractSum, false, tr, {kTRecordKind::kCurrencyIncome, i});

  // Documented expenses and the redemption deduction reduce only the income of their sale.
  constexpr kTFigureId total = kFigH1PropertySaleTotal;
  s.DocExpenses = tr.Min(total, kTRule::kSaleExpensesToIncome, s.DocExpenses, s.DocIncome);
  s.OtherDocExpenses =
      tr.Min(total, kTRule::kSaleExpensesToIncome, s.OtherDocExpenses, s.OtherDocIncome);
  s.RedemptionDeduction =
      tr.Min(total, kTRule::kRedemptionToIncome, s.RedemptionDeduction, s.RedemptionIncome);

  s.WholeDeduction = tr.Min(total, kTRule::kSaleDwellingCap, s.WholeDeduction, kDwellingSaleCap);
  s.ShareDeduction = tr.Min(total, kTRule::kSaleDwellingCap, s.ShareDeduction, kDwellingSaleCap);
  s.WholeShareIncome = s.WholeIncome + s.ShareIncome;
  s.WholeShareDeduction = tr.Min(total, kTRule::kSaleDwellingCap,
                                 s.WholeDeduction + s.ShareDeduction, kDwellingSaleCap);
  s.DwellingIncomeTotal = s.DocIncome + s.WholeShareIncome;
  s.DwellingDeductionTotal = s.DocExpenses + s.WholeShareDeduction;
  s.OtherDeduction = tr.Min(total, kTRule::kSaleOtherCap, s.OtherDeduction, kOtherSaleCap);
  s.OtherIncomeTotal = s.OtherIncome + s.OtherDocIncome;
  s.OtherDeductionTotal = s.OtherDeduction + s.OtherDocExpenses;
  s.PropertySaleTotal = s.DwellingDeductionTotal + s.OtherDeductionTotal + s.RedemptionDeduction;
  tr.Total(total, s.PropertySaleTotal);
  return s;
}

kTSvodSumPrilZ ComputePrilZ(mTDeclaration& d, const kTSvodSum& sum, const kTTracer& tr) {
  kTSvodSumPrilZ z;
  mTConstructionDeduct& record = d.ConstructionDeduct;
  if (!IsResident(d) || !record.Claimed || record.Objects.empty()) return z;
  std::vector<mTConstructionDeductObj>& objects = record.Objects;

  // 1. Totals.
  for (uint32_t i = 0; i < objects.size(); ++i) {
    mTConstructionDeductObj& object = objects[i];
    z.CostTotal += object.ObjectCost;
    z.InterestTotal += object.CreditInterest;
    object.ShareMark = 0;
    tr.Record(kFigZCostTotal, {kTRecordKind::kHousingObject, i}, object.ObjectCost);
  }

  // 2, 3. The limit and the share, and the cost counted within them.
  const CostLimit costLimit = CostLimitOf(objects);
  if (costLimit.Fixing >= 0) {
    mTConstructionDeductObj& fixing = objects[static_cast<size_t>(costLimit.Fixing)];
    if (KeyYear(fixing) < kNewHousingRulesYear) fixing.ShareMark = 1;
  }
  z.ShareFraction = static_cast<double>(costLimit.Fraction.Numerator) /
                    static_cast<double>(costLimit.Fraction.Denominator);
  const Money counted = CostWithinLimit(objects);
  if (tr.On()) {
    const Money cap = CostCap(costLimit);
    if (costLimit.Fraction.Numerator != costLimit.Fraction.Denominator)
      tr.Note(kFigZCostTotal, kTRule::kHousingShare, costLimit.Limit, cap,
              costLimit.Fraction.Numerator, costLimit.Fraction.Denominator);
    tr.Rule(kFigZCostTotal,
            counted == cap && z.CostTotal > cap
                ? (costLimit.Limit == kHousingLimitBefore2008 ? kTRule::kHousingLimitBefore2008
                                                              : kTRule::kHousingLimit)
                : kTRule::kRoundingToKopecks,
            z.CostTotal, counted, cap);
  }
  z.CostTotal = counted;
  tr.Total(kFigZCostTotal, z.CostTotal);

  // 4. Each object's part of the counted cost.
  Money left = z.CostTotal;
  for (mTConstructionDeductObj& object : objects) {
    object.CountedCost = Min(object.ObjectCost, left);
    left = NotNegative(left - object.ObjectCost);
  }

  // 5. Amounts of earlier years and of the agents.
  z.ВычНовЗачПред = record.PostYears;
  z.ВычПроцЗачПред = record.PostYearsIp;
  z.ОстВычПршПред = record.TransferringChargeSum;
  z.ПроцПршПред = record.TransferringCreditSum;
  z.ВычНАУвед = record.VychNA;
  z.ПроцНАУвед = record.VychIpNA;
  tr.Record(kFigZAgentsAcquisition, {kTRecordKind::kHousingVychNA}, z.ВычНАУвед);
  tr.Total(kFigZAgentsAcquisition, z.ВычНАУвед);
  tr.Record(kFigZAgentsInterest, {kTRecordKind::kHousingVychIpNA}, z.ПроцНАУвед);
  tr.Total(kFigZAgentsInterest, z.ПроцНАУвед);

  // 6. The 13 % base left after every other deduction.
  Money income = sum.PrilA13.Income + sum.PrilB[kForeign13].IncomeRub + sum.PrilV1.BusinessIncome;
  Money deductions = sum.PrilV1.BusinessProfDeduction + sum.PrilH1.PropertySaleTotal +
                     sum.PrilM.ExemptTotal + sum.PrilG.ProfTotal + sum.PrilG_In.ProfTotal +
                     sum.PrilE2.SocialTotal + sum.PrilE3.ContributionsByAgents +
                     sum.PrilE1.StandardTotal + sum.PrilJ.ИтогСовОпер.ОбщРасхПрмВыч +
                     sum.PrilI.ИтогСовОпер.ОбщРасхПрмВыч + z.ВычНАУвед + z.ПроцНАУвед;
  tr.Terms(kFigZBaseLeft,
           {{kFigA13Income, sum.PrilA13.Income},
            {ForeignFigure(kForeign13, kForeignIncome), sum.PrilB[kForeign13].IncomeRub},
            {kFigV1BusinessIncome, sum.PrilV1.BusinessIncome},
            {kFigV1ProfDeduction, -sum.PrilV1.BusinessProfDeduction},
            {kFigH1PropertySaleTotal, -sum.PrilH1.PropertySaleTotal},
            {kFigMExemptTotal, -sum.PrilM.ExemptTotal},
            {kFigGProfTotal, -sum.PrilG.ProfTotal},
            {kFigGInProfTotal, -sum.PrilG_In.ProfTotal},
            {kFigE2SocialTotal, -sum.PrilE2.SocialTotal},
            {kFigE3ByAgents, -sum.PrilE3.ContributionsByAgents},
            {kFigE1StandardTotal, -sum.PrilE1.StandardTotal},
            {kFigJReductions, -sum.PrilJ.ИтогСовОпер.ОбщРасхПрмВыч},
            {kFigIReductions, -sum.PrilI.ИтогСовОпер.ОбщРасхПрмВыч},
            {kFigZAgentsAcquisition, -z.ВычНАУвед},
            {kFigZAgentsInterest, -z.ПроцНАУвед}});
  z.НалБаз13БезВыч =
      tr.NotNegative(kFigZBaseLeft, kTRule::kTaxBaseNotNegative, income - deductions);
  tr.Total(kFigZBaseLeft, z.НалБаз13БезВыч);

  // 7, 8. The deductions of this return, within that base, acquisition first; what the base
  // cannot take is carried to later years.
  tr.Terms(kFigZAcquisition,
           {{kFigZCostTotal, z.CostTotal}, {kFigZAgentsAcquisition, -z.ВычНАУвед}});
  tr.Record(kFigZAcquisition, {kTRecordKind::kHousingPostYears}, -z.ВычНовЗачПред);
  for (uint32_t i = 0; i < objects.size(); ++i)
    tr.Record(kFigZInterest, {kTRecordKind::kHousingInterest, i}, objects[i].CreditInterest);
  tr.Record(kFigZInterest, {kTRecordKind::kHousingPostYearsIp}, -z.ВычПроцЗачПред);
  tr.Figure(kFigZInterest, kFigZAgentsInterest, -z.ПроцНАУвед);
  z.РасхНовВычНД = tr.NotNegative(kFigZAcquisition, kTRule::kNotNegative,
                                  z.CostTotal - z.ВычНовЗачПред - z.ВычНАУвед);
  z.ПроцВычНД = tr.NotNegative(kFigZInterest, kTRule::kNotNegative,
                               z.InterestTotal - z.ВычПроцЗачПред - z.ПроцНАУвед);
  if (z.НалБаз13БезВыч < z.РасхНовВычНД) {
    tr.Rule(kFigZAcquisition, kTRule::kHousingCarriedForward, z.РасхНовВычНД, z.НалБаз13БезВыч,
            z.НалБаз13БезВыч);
    z.РасхНовВычНД = z.НалБаз13БезВыч;
  }
  if (z.НалБаз13БезВыч < z.РасхНовВычНД + z.ПроцВычНД) {
    Money baseLeft = z.НалБаз13БезВыч - z.РасхНовВычНД;
    tr.Rule(kFigZInterest, kTRule::kHousingInterestCarriedForward, z.ПроцВычНД, baseLeft, baseLeft);
    z.ПроцВычНД = baseLeft;
  }
  tr.Total(kFigZAcquisition, z.РасхНовВычНД);
  tr.Total(kFigZInterest, z.ПроцВычНД);

  // 9. What is left for later years.
  z.ОстИВБезПроц = z.CostTotal - z.ВычНовЗачПред - z.ВычНАУвед - z.РасхНовВычНД;
  z.ОстИВУплПроц = NotNegative(z.InterestTotal - z.ВычПроцЗачПред - z.ПроцНАУвед - z.ПроцВычНД);
  if (tr.On()) {
    tr.Sum(kFigZCarriedAcquisition, z.ОстИВБезПроц,
           {{kFigZCostTotal, z.CostTotal},
            {kFigZAgentsAcquisition, -z.ВычНАУвед},
            {kFigZAcquisition, -z.РасхНовВычНД}});
    tr.Record(kFigZCarriedAcquisition, {kTRecordKind::kHousingPostYears}, -z.ВычНовЗачПред);
    for (uint32_t i = 0; i < objects.size(); ++i)
      tr.Record(kFigZCarriedInterest, {kTRecordKind::kHousingInterest, i},
                objects[i].CreditInterest);
    tr.Record(kFigZCarriedInterest, {kTRecordKind::kHousingPostYearsIp}, -z.ВычПроцЗачПред);
    tr.Sum(kFigZCarriedInterest, z.ОстИВУплПроц,
           {{kFigZAgentsInterest, -z.ПроцНАУвед}, {kFigZInterest, -z.ПроцВычНД}});
    tr.Rule(kFigZCarriedInterest, kTRule::kNotNegative,
            z.InterestTotal - z.ВычПроцЗачПред - z.ПроцНАУвед - z.ПроцВычНД, z.ОстИВУплПроц);
  }
  return z;
}

}  // namespace kvor
