#include "ui/dialogs/input_30_sourse_income.h"

#include <QGridLayout>
#include <QLabel>

#include "core/model/thirty_percent.h"
#include "core/validation/income_entry_rules.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

TfmInput30SourseIncome::TfmInput30SourseIncome(const mTThirtyPercent& record, QWidget* parent)
    : TRecordDialog(QStringLiteral("Доход"), parent, "bnOk", "bnCansel"), payer_(this, 10) {
  setObjectName(QStringLiteral("TfmInput30SourseIncome"));
  meSourseName = payer_.meSourseName;
  meINN = payer_.meINN;
  meKPP = payer_.meKPP;
  meOKATO = payer_.meOKATO;
  meItogIncomeSum = MoneyEdit("meItogIncomeSum", 12, this);
  meOblSum = MoneyEdit("meOblSum", 12, this);
  meHoldSum = RoublesEdit("meHoldSum", this);
  meHoldSum->setFixedWidth(meItogIncomeSum->width());
  lbTaxDiscount = Label("lbTaxDiscount", QStringLiteral("Налог, исчисленный:"), this);
  meTaxDiscount = Edit("meTaxDiscount", TMaskedEdit::edtDigital, 12, this);
  lbTaxDiscount->hide();
  meTaxDiscount->hide();

  auto* grid = new QGridLayout;
  payer_.AddTo(grid, 0);
  auto sumRow = [&](int row, const char* name, const QString& caption, TMaskedEdit* field) {
    auto* label = Label(name, caption, this);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
  };
  grid->setRowMinimumHeight(2, 6);
  sumRow(3, "lbItogIncomeSum", QStringLiteral("Сумма дивидендов"), meItogIncomeSum);
  sumRow(4, "lbOblSum", QStringLiteral("Облагаемая сумма дивидендов"), meOblSum);
  sumRow(5, "lbHoldSum", QStringLiteral("Удержанный налог"), meHoldSum);
  grid->setColumnStretch(1, 1);
  Body()->addLayout(grid);
  Body()->addStretch();
  connect(meOblSum, &TMaskedEdit::OnChange, this, &TfmInput30SourseIncome::TaxableTyped);

  payer_.Load(record);
  meItogIncomeSum->setText(MoneyShownOrEmpty(record.ItogIncomeSum));
  meOblSum->setText(MoneyShownOrEmpty(record.OblSum));
  meHoldSum->setText(RoublesShownOrEmpty(record.HoldSum));
  meTaxDiscount->setText(RoublesShownOrEmpty(record.TaxIsch));
  meSourseName->setFocus();
}

void TfmInput30SourseIncome::TaxableTyped() {
  const std::optional<Money> taxable = FieldMoneyIfAny(meOblSum);
  meTaxDiscount->setText(taxable ? RoublesShown(DividendTax(*taxable)) : QString());
}

void TfmInput30SourseIncome::StoreInto(mTThirtyPercent& record) const {
  payer_.Store(record);
  record.ItogIncomeSum = FieldMoney(meItogIncomeSum);
  record.OblSum = FieldMoney(meOblSum);
  record.HoldSum = FieldMoney(meHoldSum);
  record.TaxIsch = FieldMoney(meTaxDiscount);
}

bool TfmInput30SourseIncome::Confirm() {
  if (!payer_.Check(this, QString::fromUtf8(kTitleDividends), TPayerFields::kStrict)) return false;
  TfmCheckError answerer(this);
  switch (CheckDividendSums(answerer, FieldMoney(meItogIncomeSum), FieldMoney(meOblSum),
                            FieldMoney(meHoldSum))) {
    case kPayerIncomeSum:
      meItogIncomeSum->setFocus();
      return false;
    case kPayerDividendHold:
      meHoldSum->setFocus();
      return false;
    default:
      return true;
  }
}

}  // namespace kvor::ui
