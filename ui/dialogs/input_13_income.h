#pragma once

#include "ui/dialogs/record_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kvor {
struct mTSourseIncome;
}  // namespace kvor

namespace kvor::ui {

class TIncomeCodeFields;
class TMaskedEdit;

// "Сведения о доходе": one income of a payer at 13 % with its month and its optional deduction.
// The income and the deduction are chosen in the code pickers; the deduction's sum is typed or
// computed from the income as the deduction says. "Да" checks that the income is complete.
//
// On a resident's return the income picker lists the 13 % incomes and the month is typed; on a
// non-resident's return (the mode kNonResident) it lists every income, only exemption and
// securities incomes carry a deduction, from a restricted list, and the month is not asked.
class TfmInput13Income : public TRecordDialog {
  Q_OBJECT

 public:
  enum class TMode { kResident, kNonResident };

  // `income` fills the dialog; nullptr for a new income.
  TfmInput13Income(TMode mode, const mTSourseIncome* income, QWidget* parent);

  // The income as the dialog holds it: codes 0 when none is shown, month 1 when none is typed.
  mTSourseIncome Result() const;

  QGroupBox* gbIncome;
  QLabel* pnlIncomeCod;
  QPushButton* bnIncomeCod;
  TMaskedEdit* meIncomeSum;
  QLabel* lbSubtractCod;
  QLabel* pnlSubtractCod;
  QPushButton* bnSubtractCod;
  QLabel* lbSubtractSum;
  TMaskedEdit* meSubtractSum;
  QLabel* lbPropSale;
  TMaskedEdit* mePropSale;

 protected:
  enum class TVariant { kResident, kNonResidentMode, kNonResident13 };
  TfmInput13Income(TVariant variant, const mTSourseIncome* income, QWidget* parent);

  bool Confirm() override;

 private:
  void CreateControls();
  void Load(const mTSourseIncome& income);
  void EnableMonth(bool enabled);
  void MonthTyped();

  TVariant variant_;
  TIncomeCodeFields* fields_;
};

// The income dialog of the page of a non-resident's incomes at 13 % (salaries and the like): its
// income picker lists only the incomes a non-resident may have taxed at 13 %; the deduction's sum
// is typed (held within its cap), never filled from the income. The income's name and norm are
// not kept.
class TfmInput13NRIncome : public TfmInput13Income {
  Q_OBJECT

 public:
  TfmInput13NRIncome(const mTSourseIncome* income, QWidget* parent);
};

}  // namespace kvor::ui
