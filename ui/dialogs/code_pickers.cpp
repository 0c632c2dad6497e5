#include "ui/dialogs/code_pickers.h"

#include <QTreeWidget>

#include "core/directories/directory_files.h"
#include "core/directories/income_dictionary.h"

namespace kvor::ui {

namespace {

template <class Entry>
std::vector<CodeName> Rows(const std::vector<const Entry*>& entries) {
  std::vector<CodeName> rows;
  rows.reserve(entries.size());
  for (const Entry* entry : entries) rows.push_back({entry->Code, entry->Name});
  return rows;
}

// Opens on the row of `code`, else on the first row (when there is one).
void OpenOn(TListPicker& picker, const QString& code) {
  picker.SelectCode(code);
  if (!picker.lvList->currentItem() && picker.lvList->topLevelItemCount() > 0)
    picker.SelectCode(picker.lvList->topLevelItem(0)->text(0));
}

}  // namespace

TfmInputIncomeCode::TfmInputIncomeCode(QWidget* parent, bool nonResident13,
                                       const QString& currentCode, const QString& rateFilter,
                                       const IncomeDictionary& dictionary)
    : TListPicker(QStringLiteral("Справочник видов доходов"), QStringLiteral("Наименование дохода"),
                  Rows(dictionary.ListIncomes(rateFilter.toStdString(), nonResident13)), parent),
      dictionary_(dictionary),
      rateFilter_(rateFilter) {
  setObjectName(QStringLiteral("TfmInputIncomeCode"));
  OpenOn(*this, currentCode);
}

const IncomeEntry* TfmInputIncomeCode::Chosen() const {
  return dictionary_.FindIncome(ResultCode().toStdString());
}

int16_t TfmInputIncomeCode::Rate() const {
  const IncomeEntry* income = Chosen();
  return income ? PickedIncomeRate(*income, rateFilter_.toStdString()) : 0;
}

bool TfmInputIncomeCode::HasDeductions() const {
  const IncomeEntry* income = Chosen();
  return income && income->HasDeductions();
}

bool TfmInputIncomeCode::SaleDate() const {
  const IncomeEntry* income = Chosen();
  return income && income->SaleDate;
}

TfmInputDeductCode::TfmInputDeductCode(QWidget* parent, bool fullList, const QString& currentCode,
                                       const QString& incomeCode,
                                       const IncomeDictionary& dictionary)
    : TListPicker(QStringLiteral("Справочник видов вычетов"), QStringLiteral("Виды вычетов"),
                  Rows(dictionary.ListDeductions(incomeCode.toStdString(), fullList)), parent),
      dictionary_(dictionary),
      incomeCode_(incomeCode) {
  setObjectName(QStringLiteral("TfmInputDeductCode"));
  OpenOn(*this, currentCode);
}

namespace {
const DeductionEntry* Find(const IncomeDictionary& dictionary, const QString& income,
                           const QString& code) {
  return dictionary.FindDeduction(income.toStdString(), code.toStdString());
}
}  // namespace

bool TfmInputDeductCode::Enabled() const {
  const DeductionEntry* d = Find(dictionary_, incomeCode_, ResultCode());
  return d && d->Enabled;
}

bool TfmInputDeductCode::Equivalent() const {
  const DeductionEntry* d = Find(dictionary_, incomeCode_, ResultCode());
  return d && d->Equivalent;
}

bool TfmInputDeductCode::Visible() const {
  const DeductionEntry* d = Find(dictionary_, incomeCode_, ResultCode());
  return d && d->Visible;
}

Money TfmInputDeductCode::MaxSum() const {
  const DeductionEntry* d = Find(dictionary_, incomeCode_, ResultCode());
  return d ? d->MaxSum : Money();
}

int TfmInputDeductCode::Stav() const {
  const DeductionEntry* d = Find(dictionary_, incomeCode_, ResultCode());
  return d ? d->NormPercent() : 0;
}

}  // namespace kvor::ui
