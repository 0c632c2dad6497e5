#pragma once

#include "ui/dialogs/payer_fields.h"
#include "ui/dialogs/record_dialog.h"

class QLabel;

namespace kvor {
struct mTThirtyPercent;
}  // namespace kvor

namespace kvor::ui {

// "Доход" of the dividends page: the paying organisation, the dividends, the taxable dividends,
// the tax withheld, and the tax at 9 % computed from the taxable dividends (kept, not shown).
// "Да" runs the strict payer check and then the checks of the sums.
class TfmInput30SourseIncome : public TRecordDialog {
  Q_OBJECT

 public:
  TfmInput30SourseIncome(const mTThirtyPercent& record, QWidget* parent);

  // Writes the dialog's values into `record`.
  void StoreInto(mTThirtyPercent& record) const;
  bool HasName() const { return payer_.HasName(); }

  TMaskedEdit* meSourseName;
  TMaskedEdit* meINN;
  TMaskedEdit* meKPP;
  TMaskedEdit* meOKATO;
  TMaskedEdit* meItogIncomeSum;
  TMaskedEdit* meOblSum;
  TMaskedEdit* meHoldSum;
  QLabel* lbTaxDiscount;
  TMaskedEdit* meTaxDiscount;

 protected:
  bool Confirm() override;

 private:
  void TaxableTyped();

  TPayerFields payer_;
};

}  // namespace kvor::ui
