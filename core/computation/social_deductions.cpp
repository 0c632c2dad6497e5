#include "core/computation/social_deductions.h"

#include "core/computation/svod_sum.h"
#include "core/computation/tax_rules.h"

namespace kvor {

namespace {

// Professional deductions: the pairs of income code range and deduction code, and the fields
// of the sheet they feed.
struct ProfessionalPair {
  int32_t firstIncomeCode;
  int32_t lastIncomeCode;
  int32_t deductionCode;
  Money kTSvodSumPrilG::*income;
  Money kTSvodSumPrilG::*deduction;
};

constexpr ProfessionalPair kContractPair = {2010, 2010, 403, &kTSvodSumPrilG::ContractIncome,
                                            &kTSvodSumPrilG::ContractDeduction};
constexpr ProfessionalPair kProfessionalPairs[] = {
    kContractPair,
    {2201, 2209, 404, &kTSvodSumPrilG::RoyaltyActualIncome,
     &kTSvodSumPrilG::RoyaltyActualDeduction},
    {2201, 2209, 405, &kTSvodSumPrilG::RoyaltyNormIncome, &kTSvodSumPrilG::RoyaltyNormDeduction},
    {1540, 1540, 315, &kTSvodSumPrilG::CapitalShareIncome, &kTSvodSumPrilG::CapitalShareDeduction},
    {1550, 1550, 314, &kTSvodSumPrilG::ConstructionRightIncome,
     &kTSvodSumPrilG::ConstructionRightDeduction},
};

// The deduction of royalties at the norm: the trace names the norm the entry carries.
constexpr int32_t kRoyaltyNormDeduction = 405;

// One income entry of `record` with its deduction, traced as a part of `figure`.
struct ProfessionalEntry {
  int32_t incomeCode;
  int32_t deductionCode;
  Money income;
  Money deduction;
  int32_t normPercent;
  kTRecordRef record;
};

void AddProfessional(kTSvodSumPrilG& sheet, std::span<const ProfessionalPair> pairs,
                     const ProfessionalEntry& entry, const kTTracer& tr, kTFigureId figure) {
  for (const ProfessionalPair& pair : pairs) {
    if (entry.incomeCode < pair.firstIncomeCode || entry.incomeCode > pair.lastIncomeCode ||
        entry.deductionCode != pair.deductionCode)
      continue;
    sheet.*pair.income += entry.income;
    sheet.*pair.deduction += entry.deduction;
    if (entry.deductionCode == kRoyaltyNormDeduction)
      tr.Record(figure, entry.record, entry.deduction, kTRule::kProfessionalNorm,
                entry.normPercent);
    else
      tr.Record(figure, entry.record, entry.deduction);
    return;
  }
}

void CapAndTotalProfessional(kTSvodSumPrilG& sheet, const kTTracer& tr, kTFigureId figure) {
  sheet.ProfTotal = Money();
  for (const ProfessionalPair& pair : kProfessionalPairs) {
    sheet.*pair.deduction =
        tr.Min(figure, kTRule::kProfessionalToIncome, sheet.*pair.deduction, sheet.*pair.income);
    sheet.ProfTotal += sheet.*pair.deduction;
  }
  tr.Total(figure, sheet.ProfTotal);
}

// Pension contributions deductible in a year, both kinds together.
constexpr Money kPensionLimit = Money::Roubles(120000);

// Social deductions.
constexpr int64_t kCharityPercentOfIncome = 25;
constexpr Money kSocialLimit = Money::Roubles(120000);  // the common limit

}  // namespace

Money ChildEducationCounted(Money sum) {
  return Min(sum, kChildEducationCap);
}

void LowerChildEducationSums(mTDeclaration& d) {
  if (!IsResident(d) || !d.SocialDeduct.Claimed) return;
  for (Money& child : d.SocialDeduct.ChildEduSums) child = ChildEducationCounted(child);
}

kTSvodSumPrilG ComputePrilG(const mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilG sheet;
  std::span<const ProfessionalPair> pairs = kProfessionalPairs;
  std::span<const mTThirteenPercent> payers = Incomes13Of(d);
  kTRecordKind entryKind = kTRecordKind::kPayer13Income;
  if (IsNonResident(d)) {
    pairs = std::span<const ProfessionalPair>(&kContractPair, 1);
    payers = Incomes13NROf(d);
    entryKind = kTRecordKind::kPayer13NRIncome;
  }
  for (uint32_t i = 0; i < payers.size(); ++i)
    for (uint32_t n = 0; n < payers[i].Incomes.size(); ++n) {
      const mTSourseIncome& income = payers[i].Incomes[n];
      AddProfessional(sheet, pairs,
                      {income.IncomeCode,
                       income.SubtractCode,
                       income.IncomeSum,
                       income.SubtractSum,
                       income.NormPercent,
                       {entryKind, i, n}},
                      tr, kFigGProfTotal);
    }
  CapAndTotalProfessional(sheet, tr, kFigGProfTotal);
  return sheet;
}

kTSvodSumPrilG_In ComputePrilG_In(const mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilG_In sheet;
  std::span<const mTCurrencyIncome> incomes = CurrencyIncomesOf(d);
  for (uint32_t i = 0; i < incomes.size(); ++i) {
    const mTCurrencyIncome& income = incomes[i];
    AddProfessional(sheet, kProfessionalPairs,
                    {income.IncomeCode,
                     income.SubtractCode,
                     income.IncomeRublSum,
                     income.SubtractSum,
                     income.NormPercent,
                     {kTRecordKind::kCurrencyIncome, i}},
                    tr, kFigGInProfTotal);
  }
  CapAndTotalProfessional(sheet, tr, kFigGInProfTotal);
  return sheet;
}

kTSvodSumPrilE3 ComputePrilE3(const mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilE3 sheet;
  Money left = kPensionLimit;
  const std::vector<mTPens>& contracts = d.SocialDeduct.PensContracts;
  for (uint32_t i = 0; i < contracts.size(); ++i) {
    const mTPens& contract = contracts[i];
    if (contract.PensKind != kPensKindNpf && contract.PensKind != kPensKindFunded) continue;
    bool npf = contract.PensKind == kPensKindNpf;
    mbTPens line;
    line.PensKind = contract.PensKind;
    line.SourseIncomeName = contract.SourseIncomeName;
    line.SourseINN = contract.SourseINN;
    line.SourseKPP = contract.SourseKPP;
    line.ContractNumber = contract.ContractNumber;
    line.ContractDate = contract.ContractDate;
    line.VZSum = contract.VZSum;
    const kTRecordRef record = {kTRecordKind::kPensionContract, i};
    tr.Record(kFigE3ByAgents, record, contract.NASum);
    line.NASum =
        tr.Min(kFigE3ByAgents, kTRule::kPensionByAgentsToPaid, contract.NASum, contract.VZSum);
    tr.Record(kFigE3Deductible, record, contract.VZSum);
    line.DeductibleSum = tr.Min(kFigE3Deductible, kTRule::kPensionLimit, contract.VZSum, left);
    left = NotNegative(left - line.DeductibleSum);
    (npf ? sheet.PaidNpf : sheet.PaidFunded) += line.VZSum;
    (npf ? sheet.DeductibleNpf : sheet.DeductibleFunded) += line.DeductibleSum;
    (npf ? sheet.ByAgentsNpf : sheet.ByAgentsFunded) += line.NASum;
    (npf ? sheet.NpfContracts : sheet.FundedContracts).push_back(std::move(line));
  }
  sheet.DeductibleNpf =
      tr.Min(kFigE3Deductible, kTRule::kPensionLimit, sheet.DeductibleNpf, kPensionLimit);
  sheet.DeductibleFunded = tr.Min(kFigE3Deductible, kTRule::kPensionLimit, sheet.DeductibleFunded,
                                  kPensionLimit - sheet.DeductibleNpf);
  sheet.ContributionsDeductible = sheet.DeductibleNpf + sheet.DeductibleFunded;
  sheet.ContributionsByAgents = sheet.ByAgentsNpf + sheet.ByAgentsFunded;
  sheet.PensionDeduction = sheet.ContributionsDeductible - sheet.ContributionsByAgents;
  tr.Total(kFigE3Deductible, sheet.ContributionsDeductible);
  tr.Total(kFigE3ByAgents, sheet.ContributionsByAgents);
  tr.Sum(kFigE3PensionDeduction, sheet.PensionDeduction,
         {{kFigE3Deductible, sheet.ContributionsDeductible},
          {kFigE3ByAgents, -sheet.ContributionsByAgents}});
  return sheet;
}

kTSvodSumPrilE2 ComputePrilE2(const mTDeclaration& d, const kTSvodSum& sum, const kTTracer& tr) {
  kTSvodSumPrilE2 sheet;
  const mTSocialDeduct& record = d.SocialDeduct;
  if (!IsResident(d) || !record.Claimed) return sheet;
  Money income = sum.PrilA13.Income + sum.PrilB[kForeign13].IncomeRub + sum.PrilV1.BusinessIncome -
                 sum.PrilM.ExemptTotal;
  tr.Record(kFigE2Charity, {kTRecordKind::kCharity}, record.CharitySum);
  sheet.Charity = tr.Min(kFigE2Charity, kTRule::kCharityShare, record.CharitySum,
                         PercentCutToKopecks(income, kCharityPercentOfIncome));
  sheet.OwnEducation = record.SelfEducationSum;
  sheet.Treatment = record.MedicalSum;
  sheet.ExpensiveTreatment = record.ExpensiveMedicalSum;
  sheet.LifeInsurance = record.Strahovka;
  for (uint32_t i = 0; i < record.ChildEduSums.size(); ++i) {
    Money child = record.ChildEduSums[i];
    tr.Record(kFigE2ChildrenEducation, {kTRecordKind::kChildEducation, i}, child);
    sheet.ChildrenEducation +=
        tr.Min(kFigE2ChildrenEducation, kTRule::kChildEducationCap, child, kChildEducationCap);
  }
  sheet.PensionInsurance = sum.PrilE3.PensionDeduction;
  sheet.OutsideLimitTotal = sheet.Charity + sheet.ChildrenEducation + sheet.ExpensiveTreatment;
  Money withinLimit =
      sheet.LifeInsurance + sheet.PensionInsurance + sheet.OwnEducation + sheet.Treatment;
  tr.Record(kFigE2WithinLimit, {kTRecordKind::kSelfEducation}, sheet.OwnEducation);
  tr.Record(kFigE2WithinLimit, {kTRecordKind::kMedical}, sheet.Treatment);
  tr.Record(kFigE2WithinLimit, {kTRecordKind::kLifeInsurance}, sheet.LifeInsurance);
  tr.Figure(kFigE2WithinLimit, kFigE3PensionDeduction, sheet.PensionInsurance);
  sheet.WithinLimitTotal =
      tr.Min(kFigE2WithinLimit, kTRule::kSocialLimit, withinLimit, kSocialLimit);
  sheet.SocialTotal = sheet.OutsideLimitTotal + sheet.WithinLimitTotal;
  tr.Total(kFigE2Charity, sheet.Charity);
  tr.Total(kFigE2ChildrenEducation, sheet.ChildrenEducation);
  tr.Total(kFigE2WithinLimit, sheet.WithinLimitTotal);
  tr.Figure(kFigE2SocialTotal, kFigE2Charity, sheet.Charity);
  tr.Figure(kFigE2SocialTotal, kFigE2ChildrenEducation, sheet.ChildrenEducation);
  tr.Record(kFigE2SocialTotal, {kTRecordKind::kExpensiveMedical}, sheet.ExpensiveTreatment);
  tr.Figure(kFigE2SocialTotal, kFigE2WithinLimit, sheet.WithinLimitTotal);
  tr.Total(kFigE2SocialTotal, sheet.SocialTotal);
  return sheet;
}

}  // namespace kvor
