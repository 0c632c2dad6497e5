#include "ui/dialogs/income_code_fields.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/directories/income_dictionary.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/code_pickers.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

namespace {

QString CodeText(int32_t code) {
  return QString::number(code);
}

int32_t CodeOf(const QLabel* panel) {
  return panel->text().trimmed().toInt();
}

}  // namespace

void SetTypable(TMaskedEdit* field, bool typable) {
  field->setEnabled(true);
  field->setReadOnly(!typable);
  // Only the enabled field's colours change: disabled later, it is drawn as every disabled field
  // is, never white.
  QPalette palette = field->palette();
  const QPalette standard = QApplication::palette(field);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Base,
                     standard.color(group, typable ? QPalette::Base : QPalette::Window));
  palette.setColor(QPalette::Disabled, QPalette::Base,
                   standard.color(QPalette::Disabled, QPalette::Base));
  field->setPalette(palette);
}

TIncomeCodeFields::TKind TIncomeCodeFields::Resident13() {
  return {IncomeEntryDialog::kThirteenPercent,
          QStringLiteral("13"),
          false,
          true,
          false,
          true,
          true,
          true};
}

TIncomeCodeFields::TKind TIncomeCodeFields::NonResidentMode13() {
  return {IncomeEntryDialog::kThirteenPercent, QString(), false, false, true, true, true, true};
}

TIncomeCodeFields::TKind TIncomeCodeFields::NonResident13() {
  return {IncomeEntryDialog::kNonResident13,
          QStringLiteral("13"),
          true,
          true,
          false,
          false,
          false,
          false};
}

TIncomeCodeFields::TKind TIncomeCodeFields::ThirtyFive() {
  return {
      IncomeEntryDialog::kThirtyFive, QStringLiteral("35"), false, true, false, false, false, true};
}

TIncomeCodeFields::TIncomeCodeFields(const TKind& kind, QWidget* parent,
                                     const QString& incomeCaption, const QString& deductionCaption,
                                     const QString& deductionSumCaption)
    : QObject(parent), kind_(kind) {
  lbIncomeCod = Label("lbIncomeCod", incomeCaption, parent);
  pnlIncomeCod = ValuePanel("pnlIncomeCod", parent);
  pnlIncomeCod->setFixedWidth(DigitsWidth(pnlIncomeCod, 6));
  bnIncomeCod = PickerButton("bnIncomeCod", parent);
  lbIncomeSum = Label("lbIncomeSum", QStringLiteral("Сумма дохода"), parent);
  meIncomeSum = MoneyEdit("meIncomeSum", 12, parent);
  lbSubtractCod = Label("lbSubtractCod", deductionCaption, parent);
  pnlSubtractCod = ValuePanel("pnlSubtractCod", parent);
  pnlSubtractCod->setFixedWidth(DigitsWidth(pnlSubtractCod, 6));
  bnSubtractCod = PickerButton("bnSubtractCod", parent);
  lbSubtractSum = Label("lbSubtractSum", deductionSumCaption, parent);
  meSubtractSum = MoneyEdit("meSubtractSum", 12, parent);
  lbIncomeSum->setBuddy(meIncomeSum);
  lbSubtractSum->setBuddy(meSubtractSum);
  // The sum fields keep their place in the grid when hidden.
  QSizePolicy keep = meSubtractSum->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  meSubtractSum->setSizePolicy(keep);

  connect(bnIncomeCod, &QPushButton::clicked, this, &TIncomeCodeFields::ChooseIncome);
  connect(bnSubtractCod, &QPushButton::clicked, this, &TIncomeCodeFields::ChooseDeduction);
  connect(meIncomeSum, &TMaskedEdit::OnChange, this, &TIncomeCodeFields::IncomeSumTyped);
  connect(meSubtractSum, &TMaskedEdit::OnChange, this, &TIncomeCodeFields::DeductionSumTyped);

  // A new income: only the income picker may be used.
  meIncomeSum->setEnabled(false);
  lbIncomeSum->setEnabled(false);
  OfferDeduction(false);
}

void TIncomeCodeFields::AddTo(QGridLayout* grid, int row) const {
  auto codeRow = [](QLabel* panel, QPushButton* button) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(2);
    layout->addWidget(panel);
    layout->addWidget(button);
    layout->addStretch();
    return layout;
  };
  grid->addWidget(lbIncomeCod, row, 0);
  grid->addLayout(codeRow(pnlIncomeCod, bnIncomeCod), row, 1);
  grid->addWidget(lbIncomeSum, row + 1, 0);
  grid->addWidget(meIncomeSum, row + 1, 1, Qt::AlignLeft);
  grid->addWidget(lbSubtractCod, row + 2, 0);
  grid->addLayout(codeRow(pnlSubtractCod, bnSubtractCod), row + 2, 1);
  grid->addWidget(lbSubtractSum, row + 3, 0);
  grid->addWidget(meSubtractSum, row + 3, 1, Qt::AlignLeft);
}

void TIncomeCodeFields::ShowIncomeCode(const QString& code, const QString& name) {
  pnlIncomeCod->setText(code);
  pnlIncomeCod->setToolTip(name);
}

void TIncomeCodeFields::OfferDeduction(bool offered) {
  lbSubtractCod->setEnabled(offered);
  bnSubtractCod->setEnabled(offered);
  lbSubtractSum->setEnabled(offered);
  meSubtractSum->setVisible(true);
  SetTypable(meSubtractSum, true);
  meSubtractSum->setEnabled(false);
}

void TIncomeCodeFields::ApplyRule() {
  meSubtractSum->setVisible(rule_.Visible);
  lbSubtractSum->setEnabled(rule_.Visible);
  SetTypable(meSubtractSum, rule_.Enabled);
}

void TIncomeCodeFields::ShowDeductionSum(std::optional<Money> sum) {
  meSubtractSum->setText(sum ? MoneyShown(*sum) : QString());
}

void TIncomeCodeFields::ChooseIncome() {
  TfmInputIncomeCode picker(bnIncomeCod->window(), kind_.NonResident13, pnlIncomeCod->text(),
                            kind_.RateFilter, BuiltInIncomeDictionary());
  if (picker.exec() != QDialog::Accepted) return;
  if (picker.ResultCode() == pnlIncomeCod->text()) return;
  // Another income: its deduction is chosen afresh.
  rule_ = {};
  deductionAllowed_ = false;
  ShowIncomeCode(picker.ResultCode(), picker.ResultName());
  incomeName_ = kind_.KeepsName ? picker.ResultName() : QString();
  meIncomeSum->clear();
  SetTypable(meIncomeSum, true);
  lbIncomeSum->setEnabled(true);
  pnlSubtractCod->clear();
  pnlSubtractCod->setToolTip(QString());
  meSubtractSum->clear();
  const bool offered =
      picker.HasDeductions() &&
      (!kind_.ExemptionsOnly || IsExemptionOrSecuritiesIncome(picker.ResultNumber()));
  OfferDeduction(offered);
  deductionAllowed_ = offered;
  emit IncomeChosen();
}

void TIncomeCodeFields::ChooseDeduction() {
  TfmInputDeductCode picker(bnSubtractCod->window(), kind_.FullDeductions, pnlSubtractCod->text(),
                            pnlIncomeCod->text(), BuiltInIncomeDictionary());
  if (picker.exec() != QDialog::Accepted) return;
  if (picker.ResultCode() == pnlSubtractCod->text()) return;
  pnlSubtractCod->setText(picker.ResultCode());
  pnlSubtractCod->setToolTip(picker.ResultName());
  meSubtractSum->clear();
  rule_ = {picker.Enabled(), picker.Equivalent(), picker.Visible(), picker.MaxSum(),
           kind_.ReadsNorm ? picker.Stav() : 0};
  ApplyRule();
  if (kind_.FillsOnChoice)
    ShowDeductionSum(DeductionSumOnChoice(rule_, FieldMoneyIfAny(meIncomeSum)));
}

void TIncomeCodeFields::IncomeSumTyped() {
  if (!deductionAllowed_) return;
  ShowDeductionSum(DeductionSumOnIncomeTyped(kind_.Dialog, rule_, FieldMoneyIfAny(meSubtractSum),
                                             FieldMoneyIfAny(meIncomeSum)));
}

void TIncomeCodeFields::DeductionSumTyped() {
  const std::optional<Money> typed = FieldMoneyIfAny(meSubtractSum);
  const std::optional<Money> kept = CapTypedDeductionSum(rule_, typed);
  if (kept != typed) ShowDeductionSum(kept);
}

const IncomeEntry* TIncomeCodeFields::LoadFromDictionary(int32_t incomeCode, Money incomeSum,
                                                         int32_t deductionCode,
                                                         Money deductionSum) {
  if (incomeCode == 0) return nullptr;
  const IncomeEntry* income = BuiltInIncomeDictionary().FindIncome(incomeCode);
  ShowIncomeCode(CodeText(incomeCode), income ? QString::fromStdString(income->Name) : QString());
  SetTypable(meIncomeSum, true);
  lbIncomeSum->setEnabled(true);
  meIncomeSum->setText(MoneyShownOrEmpty(incomeSum));
  if (!income) {
    OfferDeduction(false);
    return nullptr;
  }
  if (kind_.KeepsName) incomeName_ = QString::fromStdString(income->Name);
  if (!income->HasDeductions()) {
    OfferDeduction(false);
    return income;
  }
  deductionAllowed_ = true;
  lbSubtractCod->setEnabled(true);
  bnSubtractCod->setEnabled(true);
  pnlSubtractCod->setText(CodeText(deductionCode));
  meSubtractSum->setText(MoneyShownOrEmpty(deductionSum));
  const DeductionEntry* deduction =
      BuiltInIncomeDictionary().FindDeduction(income->Code, pnlSubtractCod->text().toStdString());
  if (!deduction) {
    pnlSubtractCod->clear();
    meSubtractSum->clear();
    meSubtractSum->setEnabled(false);
    return income;
  }
  pnlSubtractCod->setToolTip(QString::fromStdString(deduction->Name));
  rule_ = DeductionRule::Of(*deduction);
  if (!kind_.ReadsNorm) rule_.NormPercent = 0;
  ApplyRule();
  if (rule_.NormPercent > 0 || rule_.Equivalent)
    ShowDeductionSum(DeductionSumOnChoice(rule_, FieldMoneyIfAny(meIncomeSum)));
  return income;
}

void TIncomeCodeFields::LoadWithoutDictionary(int32_t incomeCode, Money incomeSum,
                                              int32_t deductionCode, Money deductionSum) {
  if (incomeCode == 0) return;
  ShowIncomeCode(CodeText(incomeCode), QString());
  SetTypable(meIncomeSum, true);
  lbIncomeSum->setEnabled(true);
  meIncomeSum->setText(MoneyShownOrEmpty(incomeSum));
  if (!IsExemptionOrSecuritiesIncome(incomeCode)) {
    OfferDeduction(false);
    return;
  }
  lbSubtractCod->setEnabled(true);
  bnSubtractCod->setEnabled(true);
  lbSubtractSum->setEnabled(true);
  pnlSubtractCod->setText(CodeText(deductionCode));
  SetTypable(meSubtractSum, false);
  meSubtractSum->setText(MoneyShown(deductionSum));
}

int32_t TIncomeCodeFields::IncomeCode() const {
  return CodeOf(pnlIncomeCod);
}

int32_t TIncomeCodeFields::DeductionCode() const {
  return CodeOf(pnlSubtractCod);
}

IncomeEntryState TIncomeCodeFields::State() const {
  IncomeEntryState state;
  state.IncomeCode = IncomeCode();
  state.IncomeSum = FieldMoneyIfAny(meIncomeSum);
  state.DeductionAllowed = deductionAllowed_;
  if (!pnlSubtractCod->text().trimmed().isEmpty()) state.DeductionCode = DeductionCode();
  state.DeductionEnabled = rule_.Enabled;
  state.DeductionSum = FieldMoneyIfAny(meSubtractSum);
  return state;
}

void TIncomeCodeFields::ChooseIncomeAgain() {
  bnIncomeCod->setFocus();
  bnIncomeCod->click();
}

void TIncomeCodeFields::ChooseDeductionAgain() {
  bnSubtractCod->setFocus();
  bnSubtractCod->click();
}

}  // namespace kvor::ui
