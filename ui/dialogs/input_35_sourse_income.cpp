#include "ui/dialogs/input_35_sourse_income.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/model/thirty_five_percent.h"
#include "core/validation/income_entry_rules.h"
#include "core/validation/sourse_check.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/income_code_fields.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

TfmInput35SourseIncome::TfmInput35SourseIncome(const mTThirtyFivePercent& record, QWidget* parent)
    : TRecordDialog(QStringLiteral("Доход"), parent, "bnOk", "bnCansel"), payer_(this, 12) {
  setObjectName(QStringLiteral("TfmInput35SourseIncome"));
  meSourseName = payer_.meSourseName;
  meINN = payer_.meINN;
  meKPP = payer_.meKPP;
  meOKATO = payer_.meOKATO;
  fields_ =
      new TIncomeCodeFields(TIncomeCodeFields::ThirtyFive(), this, QStringLiteral("Код дохода"),
                            QStringLiteral("Код вычета"), QStringLiteral("Сумма вычета"));
  pnlIncomeCod = fields_->pnlIncomeCod;
  bnIncomeCod = fields_->bnIncomeCod;
  meItogIncomeSum = fields_->meIncomeSum;
  meItogIncomeSum->setObjectName(QStringLiteral("meItogIncomeSum"));
  lbSubtractCod = fields_->lbSubtractCod;
  pnlSubtractCod = fields_->pnlSubtractCod;
  bnSubtractCod = fields_->bnSubtractCod;
  lbSubtractSum = fields_->lbSubtractSum;
  meSubtractSum = fields_->meSubtractSum;
  meHoldSum = RoublesEdit("meHoldSum", this);
  meHoldSum->setFixedWidth(meItogIncomeSum->width());

  auto* grid = new QGridLayout;
  payer_.AddTo(grid, 0);
  grid->setRowMinimumHeight(2, 6);
  fields_->AddTo(grid, 3);
  auto* hold = Label("lbHoldSum", QStringLiteral("Сумма удержанного налога"), this);
  hold->setBuddy(meHoldSum);
  grid->addWidget(hold, 7, 0);
  grid->addWidget(meHoldSum, 7, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  Body()->addLayout(grid);
  Body()->addStretch();

  payer_.Load(record);
  fields_->LoadFromDictionary(record.IncomeCode, record.ItogIncomeSum, record.SubtractCode,
                              record.SubtractSum);
  meHoldSum->setText(RoublesShownOrEmpty(record.HoldSum));
  setTabOrder(meOKATO, bnIncomeCod);
  setTabOrder(bnIncomeCod, meItogIncomeSum);
  setTabOrder(meItogIncomeSum, bnSubtractCod);
  setTabOrder(bnSubtractCod, meSubtractSum);
  setTabOrder(meSubtractSum, meHoldSum);
  setTabOrder(meHoldSum, bnYes);
  setTabOrder(bnYes, bnCansel);
  meSourseName->setFocus();
}

int32_t TfmInput35SourseIncome::IncomeCode() const {
  return fields_->IncomeCode();
}

void TfmInput35SourseIncome::StoreInto(mTThirtyFivePercent& record) const {
  payer_.Store(record);
  record.IncomeCode = fields_->IncomeCode();
  record.ItogIncomeSum = FieldMoney(meItogIncomeSum);
  record.SubtractCode = fields_->DeductionCode();
  record.SubtractSum = FieldMoney(meSubtractSum);
  record.HoldSum = FieldMoney(meHoldSum);
}

bool TfmInput35SourseIncome::Confirm() {
  if (!payer_.Check(this, QString::fromUtf8(kTitleIncome35), TPayerFields::kLenientWithSkip))
    return false;
  TfmCheckError answerer(this);
  IncomeEntryState state = fields_->State();
  state.Withheld = FieldMoneyIfAny(meHoldSum);
  switch (const int field = CheckIncome35(answerer, state)) {
    case 0:
      return true;
    case kPayerIncomeSum:
      meItogIncomeSum->setFocus();
      break;
    case kPayer35DeductionCode:
      fields_->ChooseDeductionAgain();
      break;
    case kPayer35DeductionSum:
      meSubtractSum->setFocus();
      break;
    case kPayer35Hold:
      meHoldSum->setFocus();
      break;
    case kPayer35IncomeCode:
      fields_->ChooseIncomeAgain();
      break;
    default:
      payer_.Focus(field);
      break;
  }
  return false;
}

}  // namespace kvor::ui
