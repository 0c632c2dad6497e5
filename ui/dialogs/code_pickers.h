#pragma once

#include <QString>
#include <cstdint>

#include "core/common/money.h"
#include "ui/dialogs/list_picker.h"

namespace kvor {
class IncomeDictionary;
struct IncomeEntry;
}  // namespace kvor

namespace kvor::ui {

// "Справочник видов доходов": the income codes of the built-in dictionary, in its order.
//
//   TfmInputIncomeCode picker(this, false, pnlIncomeCod->text(), QStringLiteral("13"),
//                             BuiltInIncomeDictionary());
//   if (picker.exec() == QDialog::Accepted) … picker.ResultCode(), picker.Rate() …
//
// With a rate filter ("13", "35") it lists the incomes of that rate (and, with the non-resident
// filter on, only those a non-resident taxed at 13 % may declare); with none, every income. It
// opens on the row of the current code, else on the first row.
class TfmInputIncomeCode : public TListPicker {
  Q_OBJECT

 public:
  TfmInputIncomeCode(QWidget* parent, bool nonResident13, const QString& currentCode,
                     const QString& rateFilter, const IncomeDictionary& dictionary);

  // The chosen income (ResultCode and ResultName are its code and name).
  const IncomeEntry* Chosen() const;
  // Its rate: the filter's when there was one, else the income's own; 0 when blank.
  int16_t Rate() const;
  // Whether deductions may be claimed against it.
  bool HasDeductions() const;
  // Its sale-date mark.
  bool SaleDate() const;

 private:
  const IncomeDictionary& dictionary_;
  QString rateFilter_;
};

// "Справочник видов вычетов": the deductions of one income. The full list offers every one; the
// restricted list (a non-resident's 13 % income) only "0", the 20x and the 5xx codes. It opens on
// the row of the current code, else on the first row.
class TfmInputDeductCode : public TListPicker {
  Q_OBJECT

 public:
  TfmInputDeductCode(QWidget* parent, bool fullList, const QString& currentCode,
                     const QString& incomeCode, const IncomeDictionary& dictionary);

  // The chosen deduction's attributes (ResultCode and ResultName are its code and name).
  bool Enabled() const;
  bool Equivalent() const;
  bool Visible() const;
  Money MaxSum() const;
  // The norm percentage, 0 when the deduction has none.
  int Stav() const;

 private:
  const IncomeDictionary& dictionary_;
  QString incomeCode_;
};

}  // namespace kvor::ui
