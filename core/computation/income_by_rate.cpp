#include "core/computation/income_by_rate.h"

#include <string_view>

#include "core/computation/tax_rules.h"

namespace kvor {

namespace {

// Income-type codes of a payer.
constexpr const char* kTypeLabour = "06";        // labour and contract income
constexpr const char* kTypeLabourTaxDue = "07";  // the same, with tax left to pay
constexpr const char* kTypeMixed = "08";         // income of different kinds
constexpr const char* kTypePartnership = "03";   // operations with securities, partnerships

// The code an income code leads to; empty for an income code of no particular kind.
std::string_view TargetType(int32_t incomeCode) {
  switch (incomeCode) {
    case 2000:
    case 2010:
      return kTypeLabour;
    case 1400:
    case 2400:
      return "04";  // property let, use of vehicles
    case 1510:
    case 1511:
      return "01";  // sale of dwellings
    case 1520:
      return "02";  // sale of other property
    case 1541:
    case 9537:
    case 9538:
      return kTypePartnership;
    case 2220:
    case 2720:
    case 2790:
      return "05";  // gifts, aid
    default:
      if (incomeCode >= 1530 && incomeCode <= 1539) return kTypePartnership;
      return {};
  }
}

Money SumOfIncomes(const mTThirteenPercent& source) {
  Money sum;
  for (const mTSourseIncome& income : source.Incomes) sum += income.IncomeSum;
  return sum;
}

Money SumOfIncomes(const mTInvestTov& source) {
  Money sum;
  for (const mTInvestTovIncome& income : source.InvestIncomes) sum += income.IncomeSum;
  return sum;
}

// The figures of a sheet the trace shows: its income and the tax withheld.
struct SheetFigures {
  kTFigureId Income;
  kTFigureId TaxWithheld;
};

template <class Sheet, class Source>
void AddSource(Sheet& sheet, const Source& source, Money income, const kTTracer& tr,
               SheetFigures figures, kTRecordRef record) {
  sheet.Income += income;
  sheet.TaxableIncome += source.OblSum;
  sheet.TaxComputed += source.TaxIsch;
  sheet.TaxWithheld += source.HoldSum;
  tr.Record(figures.Income, record, income);
  tr.Record(figures.TaxWithheld, record, source.HoldSum);
}

template <class Sheet>
void TotalSheet(const Sheet& sheet, const kTTracer& tr, SheetFigures figures) {
  tr.Total(figures.Income, sheet.Income);
  tr.Total(figures.TaxWithheld, sheet.TaxWithheld);
}

// 13 %-type payers with their income-type codes, then the partnerships (code "03").
template <class Sheet>
void AddPayersAndPartnerships(Sheet& sheet, std::span<mTThirteenPercent> payers,
                              std::span<mTInvestTov> partnerships, const kTTracer& tr,
                              SheetFigures figures) {
  for (uint32_t i = 0; i < payers.size(); ++i) {
    mTThirteenPercent& source = payers[i];
    source.IncomeTypeCode = IncomeTypeCodeOf(source);
    AddSource(sheet, source, SumOfIncomes(source), tr, figures, {kTRecordKind::kPayer13, i});
  }
  for (uint32_t i = 0; i < partnerships.size(); ++i) {
    mTInvestTov& source = partnerships[i];
    source.IncomeTypeCode = kTypePartnership;
    AddSource(sheet, source, SumOfIncomes(source), tr, figures, {kTRecordKind::kPartnership, i});
  }
  TotalSheet(sheet, tr, figures);
}

}  // namespace

std::string IncomeTypeCodeOf(const mTThirteenPercent& source) {
  // Every code is one of the constant texts, so the walk keeps views of them.
  std::string_view code;
  for (const mTSourseIncome& income : source.Incomes) {
    std::string_view target = TargetType(income.IncomeCode);
    if (target == kTypeLabour) {
      code = kTypeLabour;
    } else if (!target.empty() && (code.empty() || code == target)) {
      code = target;
    } else if (code != kTypeLabour) {
      code = kTypeMixed;
    }
  }
  if (code == kTypeLabour && source.TaxIsch > source.HoldSum) code = kTypeLabourTaxDue;
  return std::string(code);
}

kTSvodSumPrilA6 ComputePrilA6(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilA6 sheet;
  if (!IsResident(d)) return sheet;
  std::span<mTThirtyPercent> dividends = DividendsOf(d);
  for (uint32_t i = 0; i < dividends.size(); ++i) {
    mTThirtyPercent& source = dividends[i];
    source.IncomeTypeCode = kTypeMixed;
    AddSource(sheet, source, source.ItogIncomeSum, tr, {kFigA6Income, kFigA6TaxWithheld},
              {kTRecordKind::kDividend, i});
    tr.Record(kFigA6TaxableIncome, {kTRecordKind::kDividend, i}, source.OblSum);
  }
  TotalSheet(sheet, tr, {kFigA6Income, kFigA6TaxWithheld});
  tr.Total(kFigA6TaxableIncome, sheet.TaxableIncome);
  return sheet;
}

kTSvodSumPrilA13 ComputePrilA13(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilA13 sheet;
  const SheetFigures figures = {kFigA13Income, kFigA13TaxWithheld};
  if (IsResident(d)) {
    AddPayersAndPartnerships(sheet, Incomes13Of(d), InvestTovsOf(d), tr, figures);
  } else if (IsNonResident(d)) {
    std::span<mTThirteenPercent> payers = Incomes13NROf(d);
    for (uint32_t i = 0; i < payers.size(); ++i) {
      mTThirteenPercent& source = payers[i];
      source.IncomeTypeCode = source.TaxIsch > source.HoldSum ? kTypeLabourTaxDue : kTypeLabour;
      AddSource(sheet, source, SumOfIncomes(source), tr, figures, {kTRecordKind::kPayer13NR, i});
    }
    TotalSheet(sheet, tr, figures);
  } else {
    return sheet;
  }
  sheet.FixedAdvances = d.ForeignerFixedPayments;
  tr.Record(kFigA13FixedAdvances, {kTRecordKind::kForeignerFixedPayments}, sheet.FixedAdvances);
  tr.Total(kFigA13FixedAdvances, sheet.FixedAdvances);
  return sheet;
}

kTSvodSumPrilA15 ComputePrilA15(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilA15 sheet;
  if (!IsNonResident(d)) return sheet;
  std::span<mTThirtyPercent> dividends = DividendsOf(d);
  for (uint32_t i = 0; i < dividends.size(); ++i) {
    mTThirtyPercent& source = dividends[i];
    source.IncomeTypeCode = kTypeMixed;
    sheet.Income += source.ItogIncomeSum;
    sheet.TaxableIncome += source.OblSum;
    sheet.TaxWithheld += source.HoldSum;
    tr.Record(kFigA15Income, {kTRecordKind::kDividend, i}, source.ItogIncomeSum);
    tr.Record(kFigA15TaxWithheld, {kTRecordKind::kDividend, i}, source.HoldSum);
  }
  TotalSheet(sheet, tr, {kFigA15Income, kFigA15TaxWithheld});
  return sheet;
}

kTSvodSumPrilA30 ComputePrilA30(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilA30 sheet;
  if (IsNonResident(d))
    AddPayersAndPartnerships(sheet, Incomes13Of(d), InvestTovsOf(d), tr,
                             {kFigA30Income, kFigA30TaxWithheld});
  return sheet;
}

kTSvodSumPrilA35 ComputePrilA35(mTDeclaration& d, const kTTracer& tr) {
  kTSvodSumPrilA35 sheet;
  if (!IsResident(d)) return sheet;
  std::span<mTThirtyFivePercent> sources = Incomes35Of(d);
  for (uint32_t i = 0; i < sources.size(); ++i) {
    mTThirtyFivePercent& source = sources[i];
    const kTRecordRef record = {kTRecordKind::kIncome35, i};
    if (source.IncomeCode == kIncomeCodeHousingLoanBenefit) {
      sheet.TaxWithheldExempt += source.HoldSum;
      tr.Record(kFigA35TaxWithheldExempt, record, source.HoldSum);
      continue;
    }
    source.IncomeTypeCode = kTypeMixed;
    source.OblSum = source.ItogIncomeSum;
    source.TaxIsch = TaxAtRate(source.OblSum, kRate35);
    sheet.Income += source.ItogIncomeSum;
    sheet.TaxWithheld += source.HoldSum;
    tr.Record(kFigA35Income, record, source.ItogIncomeSum);
    tr.Record(kFigA35TaxWithheld, record, source.HoldSum);
  }
  TotalSheet(sheet, tr, {kFigA35Income, kFigA35TaxWithheld});
  tr.Total(kFigA35TaxWithheldExempt, sheet.TaxWithheldExempt);
  return sheet;
}

}  // namespace kvor
