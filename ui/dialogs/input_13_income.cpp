#include "ui/dialogs/input_13_income.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/directories/income_dictionary.h"
#include "core/model/thirteen_percent.h"
#include "core/validation/income_entry_rules.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/income_code_fields.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

namespace {

TIncomeCodeFields::TKind KindOf(int variant) {
  switch (variant) {
    case 0:
      return TIncomeCodeFields::Resident13();
    case 1:
      return TIncomeCodeFields::NonResidentMode13();
    default:
      return TIncomeCodeFields::NonResident13();
  }
}

}  // namespace

TfmInput13Income::TfmInput13Income(TMode mode, const mTSourseIncome* income, QWidget* parent)
    : TfmInput13Income(mode == TMode::kResident ? TVariant::kResident : TVariant::kNonResidentMode,
                       income, parent) {}

TfmInput13Income::TfmInput13Income(TVariant variant, const mTSourseIncome* income, QWidget* parent)
    : TRecordDialog(QStringLiteral("Сведения о доходе"), parent), variant_(variant) {
  setObjectName(variant == TVariant::kNonResident13 ? QStringLiteral("TfmInput13NRIncome")
                                                    : QStringLiteral("TfmInput13Income"));
  CreateControls();
  if (income) Load(*income);
}

void TfmInput13Income::CreateControls() {
  gbIncome = Group("gbIncome", QStringLiteral("Сведения о полученном доходе"), this);
  fields_ = new TIncomeCodeFields(
      KindOf(static_cast<int>(variant_)), gbIncome, QStringLiteral("Код дохода"),
      QStringLiteral("Код вычета (расхода)"), QStringLiteral("Сумма вычета (расхода)"));
  pnlIncomeCod = fields_->pnlIncomeCod;
  bnIncomeCod = fields_->bnIncomeCod;
  meIncomeSum = fields_->meIncomeSum;
  lbSubtractCod = fields_->lbSubtractCod;
  pnlSubtractCod = fields_->pnlSubtractCod;
  bnSubtractCod = fields_->bnSubtractCod;
  lbSubtractSum = fields_->lbSubtractSum;
  meSubtractSum = fields_->meSubtractSum;
  lbPropSale = Label("lbPropSale", QStringLiteral("Месяц получения дохода "), gbIncome);
  mePropSale = Edit("mePropSale", TMaskedEdit::edtDigital, 2, gbIncome);
  mePropSale->setFixedWidth(DigitsWidth(mePropSale, 3));
  lbPropSale->setBuddy(mePropSale);

  auto* grid = new QGridLayout(gbIncome);
  grid->setColumnMinimumWidth(1, DigitsWidth(meIncomeSum, 18));
  fields_->AddTo(grid, 0);
  grid->addWidget(lbPropSale, 4, 0);
  grid->addWidget(mePropSale, 4, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  Body()->addWidget(gbIncome);

  EnableMonth(false);
  connect(mePropSale, &TMaskedEdit::OnChange, this, &TfmInput13Income::MonthTyped);
  // A non-resident's general incomes are not asked for a month.
  if (variant_ != TVariant::kNonResidentMode)
    connect(fields_, &TIncomeCodeFields::IncomeChosen, this, [this] { EnableMonth(true); });
  setTabOrder(bnIncomeCod, meIncomeSum);
  setTabOrder(meIncomeSum, bnSubtractCod);
  setTabOrder(bnSubtractCod, meSubtractSum);
  setTabOrder(meSubtractSum, mePropSale);
  setTabOrder(mePropSale, bnYes);
  setTabOrder(bnYes, bnCansel);
  bnIncomeCod->setFocus();
}

void TfmInput13Income::EnableMonth(bool enabled) {
  lbPropSale->setEnabled(enabled);
  mePropSale->setEnabled(enabled);
  if (!enabled) mePropSale->clear();
}

void TfmInput13Income::Load(const mTSourseIncome& income) {
  if (variant_ == TVariant::kNonResidentMode) {
    fields_->LoadWithoutDictionary(income.IncomeCode, income.IncomeSum, income.SubtractCode,
                                   income.SubtractSum);
    return;
  }
  if (!fields_->LoadFromDictionary(income.IncomeCode, income.IncomeSum, income.SubtractCode,
                                   income.SubtractSum))
    return;  // an income the dictionary does not know: no month
  EnableMonth(true);
  mePropSale->setText(QString::number(income.Month));
}

void TfmInput13Income::MonthTyped() {
  if (mePropSale->text().isEmpty()) return;
  const int64_t month = FieldNumber(mePropSale);
  const int64_t kept = ClampTypedMonth(month);
  if (kept != month) mePropSale->setText(QString::number(kept));
}

mTSourseIncome TfmInput13Income::Result() const {
  mTSourseIncome income;
  income.IncomeCode = fields_->IncomeCode();
  income.IncomeName = fields_->IncomeName().toStdString();
  income.IncomeSum = FieldMoney(meIncomeSum);
  income.SubtractCode = fields_->DeductionCode();
  income.SubtractSum = FieldMoney(meSubtractSum);
  income.NormPercent = fields_->NormPercent();
  income.Month =
      mePropSale->text().isEmpty() ? uint16_t{1} : static_cast<uint16_t>(FieldNumber(mePropSale));
  return income;
}

bool TfmInput13Income::Confirm() {
  TfmCheckError answerer(this);
  const int field = CheckIncomeEntry(answerer, fields_->State(),
                                     variant_ == TVariant::kNonResident13
                                         ? IncomeDialog::NonResidentThirteenPercent
                                         : IncomeDialog::ThirteenPercent);
  switch (field) {
    case kIncomeEntryOk:
      return true;
    case kIncomeEntryCode:
      fields_->ChooseIncomeAgain();
      break;
    case kIncomeEntrySum:
      meIncomeSum->setFocus();
      break;
    case kIncomeEntryDeductionCode:
      fields_->ChooseDeductionAgain();
      break;
    case kIncomeEntryDeductionSum:
      meSubtractSum->setFocus();
      break;
    default:
      break;
  }
  return false;
}

TfmInput13NRIncome::TfmInput13NRIncome(const mTSourseIncome* income, QWidget* parent)
    : TfmInput13Income(TVariant::kNonResident13, income, parent) {}

}  // namespace kvor::ui
