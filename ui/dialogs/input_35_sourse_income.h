#pragma once

#include "ui/dialogs/payer_fields.h"
#include "ui/dialogs/record_dialog.h"

class QLabel;
class QPushButton;

namespace kvor {
struct mTThirtyFivePercent;
}  // namespace kvor

namespace kvor::ui {

class TIncomeCodeFields;

// "Доход" of the 35 % page: the payer, one income at 35 % chosen in the income picker with its
// sum, an optional deduction with its sum, and the tax withheld. "Да" runs the payer check and
// then the checks of the income.
class TfmInput35SourseIncome : public TRecordDialog {
  Q_OBJECT

 public:
  TfmInput35SourseIncome(const mTThirtyFivePercent& record, QWidget* parent);

  // Writes the dialog's values into `record`.
  void StoreInto(mTThirtyFivePercent& record) const;
  bool HasName() const { return payer_.HasName(); }
  int32_t IncomeCode() const;

  TMaskedEdit* meSourseName;
  TMaskedEdit* meINN;
  TMaskedEdit* meKPP;
  TMaskedEdit* meOKATO;
  QLabel* pnlIncomeCod;
  QPushButton* bnIncomeCod;
  TMaskedEdit* meItogIncomeSum;
  QLabel* lbSubtractCod;
  QLabel* pnlSubtractCod;
  QPushButton* bnSubtractCod;
  QLabel* lbSubtractSum;
  TMaskedEdit* meSubtractSum;
  TMaskedEdit* meHoldSum;

 protected:
  bool Confirm() override;

 private:
  TPayerFields payer_;
  TIncomeCodeFields* fields_;
};

}  // namespace kvor::ui
