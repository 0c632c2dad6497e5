#pragma once

#include <QStringList>

#include "ui/dialogs/payer_fields.h"
#include "ui/dialogs/record_dialog.h"

class QCheckBox;
class QLabel;

namespace kvor {
struct mTThirteenPercent;
}

namespace kvor::ui {

// "Источник выплаты": a payer of income at 13 %, a resident's or a non-resident's. The name, ИНН,
// КПП and ОКТМО, and for a resident whether the standard deductions are computed through this
// payer. "Да" runs the payer check (which may be skipped).
//
// The standard deductions are computed through one payer only: ticking the box while other
// payers carry the mark shows a line (in a place kept for it) that the mark moves here; the page
// takes it off the others.
class TfmInput13SourseIncome : public TRecordDialog {
  Q_OBJECT

 public:
  // `payer` fills the fields (an empty record for a new payer); the workplace box is shown only
  // when `resident`. `markedElsewhere` names the other payers that carry the workplace mark.
  TfmInput13SourseIncome(const mTThirteenPercent& payer, bool resident, QWidget* parent,
                         const QStringList& markedElsewhere = {});

  // Writes the dialog's five values into `payer` (its incomes and totals stay).
  void StoreInto(mTThirteenPercent& payer) const;
  // The name holds something besides blanks (a payer without one is not kept).
  bool HasName() const { return payer_.HasName(); }

  TMaskedEdit* meSourseName;
  TMaskedEdit* meINN;
  TMaskedEdit* meKPP;
  TMaskedEdit* meOKATO;
  QCheckBox* chbPrimaryWorkplase;
  QLabel* lbMovesMark;  // the mark moves here from the payers named

 protected:
  bool Confirm() override;

 private:
  TPayerFields payer_;
};

}  // namespace kvor::ui
