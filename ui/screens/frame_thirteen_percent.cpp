#include "ui/screens/frame_thirteen_percent.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <tuple>

#include "core/directories/income_dictionary.h"
#include "core/model/declaration.h"
#include "core/validation/income_entry_rules.h"
#include "core/validation/return_check.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

namespace {

// The payer list's panel is never narrower than this.
constexpr int kSoursePanelWidth = 265;

// A row reads the same however it came to be listed: a month or a code of 0 as "Нет", a sum of
// 0 as "-".
QString NumberOrNo(int64_t value) {
  return value == 0 ? QStringLiteral("Нет") : QString::number(value);
}

QString SumOrDash(Money sum) {
  return sum.IsZero() ? QStringLiteral("-") : MoneyShown(sum);
}

// The payer's identity as its dialog edits it.
auto Identity(const mTThirteenPercent& payer) {
  return std::tie(payer.SourseIncomeName, payer.SourseINN, payer.SourseKPP, payer.SourseOKTMO,
                  payer.PrimaryWorkplace);
}

}  // namespace

TfrThirteenPercent::TfrThirteenPercent(QWidget* owner, TFormMain& main)
    : TfrThirteenPercent(owner, main, TKind::kGeneral) {}

TfrThirteenPercent::TfrThirteenPercent(QWidget* owner, TFormMain& main, TKind kind)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main), kind_(kind) {
  setObjectName(kind == TKind::kGeneral ? QStringLiteral("TfrThirteenPercent")
                                        : QStringLiteral("TTfrThirteenPercentNR"));
  CreateControls();
  Load();
}

TfrThirteenPercent::~TfrThirteenPercent() {
  // The lists going away change their selection: nothing is to be shown any more.
  destroying_ = true;
  lvSourseIncomeInfo->disconnect(this);
  lvIncome->disconnect(this);
}

std::vector<mTThirteenPercent>& TfrThirteenPercent::Payers() const {
  return kind_ == TKind::kGeneral ? Declaration().Incomes13 : Declaration().Incomes13NR;
}

bool TfrThirteenPercent::Resident() const {
  return Declaration().DeclarationType == kDeclaration3NDFL;
}

mTThirteenPercent* TfrThirteenPercent::Selected() const {
  std::vector<mTThirteenPercent>& payers = Payers();
  if (sourse_ < 0 || sourse_ >= static_cast<int>(payers.size())) return nullptr;
  return &payers[static_cast<size_t>(sourse_)];
}

void TfrThirteenPercent::CreateControls() {
  // The payers.
  auto* soursePanel = Named(new QWidget(this), "pnlSourse");
  soursePanel->setMinimumWidth(kSoursePanelWidth);
  fbAddSourseIncome = ListButton("fbAddSourseIncome", TListCommand::kAdd,
                                 QStringLiteral("Добавить источник выплат"), soursePanel);
  fbDeleteSourseIncome = ListButton("fbDeleteSourseIncome", TListCommand::kDelete,
                                    QStringLiteral("Удалить источник выплат"), soursePanel);
  fbEditSourseIncome = ListButton("fbEditSourseIncome", TListCommand::kEdit,
                                  QStringLiteral("Редактировать источник выплат"), soursePanel);
  sourseModel_ = new TRecordListModel(
      {{QStringLiteral("Источники выплат")}}, [this] { return static_cast<int>(Payers().size()); },
      [this](int row, int) { return Shown(Payers()[static_cast<size_t>(row)].SourseIncomeName); },
      this);
  lvSourseIncomeInfo = Named(new TRecordListView(sourseModel_, soursePanel), "lvSourseIncomeInfo");
  lvSourseIncomeInfo->setToolTip(QStringLiteral("Список источников выплат"));
  auto* sourseButtons = new QHBoxLayout;
  sourseButtons->setSpacing(2);
  for (TFlashButton* button : {fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome})
    sourseButtons->addWidget(button);
  sourseButtons->addStretch();
  auto* sourseColumn = new QVBoxLayout(soursePanel);
  sourseColumn->setContentsMargins(0, 0, 0, 0);
  sourseColumn->setSpacing(2);
  sourseColumn->addLayout(sourseButtons);
  sourseColumn->addWidget(lvSourseIncomeInfo, 1);

  // The incomes of the payer selected.
  auto* incomePanel = Named(new QWidget(this), "pnlIncome");
  fbAddIncome =
      ListButton("fbAddIncome", TListCommand::kAdd, QStringLiteral("Добавить доход"), incomePanel);
  fbRemoveIncome = ListButton("fbRemoveIncome", TListCommand::kDelete,
                              QStringLiteral("Удалить доход"), incomePanel);
  fbEditIncome = ListButton("fbEditIncome", TListCommand::kEdit,
                            QStringLiteral("Редактировать доход"), incomePanel);
  fbCopy =
      ListButton("fbCopy", TListCommand::kCopy, QStringLiteral("Повторить доход"), incomePanel);
  incomeModel_ = new TRecordListModel(
      {{QStringLiteral("Месяц дохода"), Qt::AlignRight},
       {QStringLiteral("Код дохода"), Qt::AlignRight},
       {QStringLiteral("Сумма дохода"), Qt::AlignRight},
       {QStringLiteral("Код вычета"), Qt::AlignRight},
       {QStringLiteral("Сумма вычета"), Qt::AlignRight}},
      [this] {
        const mTThirteenPercent* payer = Selected();
        return payer ? payer->IncomeCount() : 0;
      },
      [this](int row, int column) { return IncomeCell(row, column); }, this);
  lvIncome = Named(new TRecordListView(incomeModel_, incomePanel), "lvIncome");
  lvIncome->setToolTip(
      QStringLiteral("Список доходов по выбранному источнику выплат (п. 3.1 справки о доходах)"));
  // In a narrow window the captions break at their spaces instead of being cut.
  lvIncome->SetCaptionLines(2);
  lvIncome->header()->setStretchLastSection(false);
  // The month and the codes as narrow as their captions; the sums share the rest.
  for (int column = 0; column < 5; ++column)
    lvIncome->header()->setSectionResizeMode(
        column, column == 2 || column == 4 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  auto* incomeButtons = new QHBoxLayout;
  incomeButtons->setSpacing(2);
  for (TFlashButton* button : {fbAddIncome, fbRemoveIncome, fbEditIncome, fbCopy})
    incomeButtons->addWidget(button);
  incomeButtons->addStretch();
  auto* incomeColumn = new QVBoxLayout(incomePanel);
  incomeColumn->setContentsMargins(0, 0, 0, 0);
  incomeColumn->setSpacing(2);
  incomeColumn->addLayout(incomeButtons);
  incomeColumn->addWidget(lvIncome, 1);

  splitter1 = Named(new QSplitter(Qt::Horizontal, this), "splitter1");
  splitter1->addWidget(soursePanel);
  splitter1->addWidget(incomePanel);
  splitter1->setChildrenCollapsible(false);
  splitter1->setStretchFactor(0, 0);
  splitter1->setStretchFactor(1, 1);
  splitter1->setSizes({kSoursePanelWidth, 500});

  // The payer's totals.
  gbResult = Group("gbResult", QStringLiteral("Итоговые суммы по источнику выплаты"), this);
  pnlItogIncomeSum = ValuePanel("pnlItogIncomeSum", gbResult);
  meHoldSum = RoublesEdit("meHoldSum", gbResult);
  meObl = MoneyEdit("meObl", 12, gbResult);
  meTaxIsch = RoublesEdit("meTaxIsch", gbResult);
  for (QWidget* field : {static_cast<QWidget*>(pnlItogIncomeSum), static_cast<QWidget*>(meHoldSum),
                         static_cast<QWidget*>(meTaxIsch)})
    field->setFixedWidth(meObl->width());
  auto* totals = new QGridLayout(gbResult);
  totals->setHorizontalSpacing(10);
  auto total = [&](int row, int column, const char* name, const QString& caption, QWidget* field) {
    auto* label = WrappingLabel(name, caption, gbResult);
    label->setBuddy(field);
    totals->addWidget(label, row, column);
    totals->addWidget(field, row, column + 1);
  };
  total(0, 0, "lbItogIncomeSum", QStringLiteral("Общая сумма дохода"), pnlItogIncomeSum);
  total(0, 3, "lbHoldSum", QStringLiteral("Сумма налога удержанная "), meHoldSum);
  total(1, 0, "lbObl", QStringLiteral("Облагаемая сумма дохода"), meObl);
  total(1, 3, "lbTaxIsch", QStringLiteral("Сумма налога исчисленная"), meTaxIsch);
  totals->setColumnMinimumWidth(2, 24);
  totals->setColumnStretch(5, 1);

  // The return's own values.
  const bool general = kind_ == TKind::kGeneral;
  gbA25 =
      Group(general ? "gbA25" : "GroupBox1", QStringLiteral("Авансовые платежи иностранца"), this);
  gbA25->setToolTip(
      QStringLiteral("Указывается иностранцами, работающими у физ.лиц на основании патента"));
  meA25 = RoublesEdit("meA25", gbA25);
  meA25->setFixedWidth(meObl->width());
  auto* a25 = new QHBoxLayout(gbA25);
  auto* a25Label = WrappingLabel("lbA25", QStringLiteral("Сумма фиксированных платежей"), gbA25);
  a25Label->setBuddy(meA25);
  a25->addWidget(a25Label);
  a25->addWidget(meA25);
  a25->addStretch();

  gbFerm = nullptr;
  meFerm = nullptr;
  // One under the other: side by side they would not fit the smallest window.
  auto* extras = new QVBoxLayout;
  extras->setSpacing(8);
  extras->addWidget(gbA25);
  if (general) {
    gbFerm =
        Group("gbFerm", QStringLiteral("Работа у сельскохозяйственных товаропроизводителей"), this);
    meFerm = Edit("meFerm", TMaskedEdit::edtDigital, 2, gbFerm);
    meFerm->setFixedWidth(DigitsWidth(meFerm, 3));
    auto* ferm = new QHBoxLayout(gbFerm);
    auto* fermLabel = WrappingLabel(
        "lbFerm", QStringLiteral("Количество фактически отработанных полных месяцев"), gbFerm);
    fermLabel->setBuddy(meFerm);
    ferm->addWidget(fermLabel);
    ferm->addWidget(meFerm);
    ferm->addStretch();
    gbFerm->hide();
    extras->addWidget(gbFerm);
    connect(meFerm, &TMaskedEdit::OnChange, this, &TfrThirteenPercent::FermTyped);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(splitter1, 1);
  layout->addWidget(gbResult);
  layout->addLayout(extras);

  lvSourseIncomeInfo->SetRowCommands({fbDeleteSourseIncome, fbEditSourseIncome});
  lvIncome->SetRowCommands({fbRemoveIncome, fbEditIncome, fbCopy});
  connect(lvSourseIncomeInfo, &TRecordListView::CurrentRowChanged, this,
          [this](int row) { SourseSelected(row); });
  connect(lvSourseIncomeInfo, &TRecordListView::Chosen, this, [this] { EditSourse(); });
  connect(lvIncome, &TRecordListView::Chosen, this, [this] { EditIncome(); });
  connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::AddSourse);
  connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::DeleteSourse);
  connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::EditSourse);
  connect(fbAddIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::AddIncome);
  connect(fbRemoveIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::RemoveIncome);
  connect(fbEditIncome, &TFlashButton::clicked, this, &TfrThirteenPercent::EditIncome);
  connect(fbCopy, &TFlashButton::clicked, this, &TfrThirteenPercent::CopyIncome);

  setTabOrder(lvSourseIncomeInfo, lvIncome);
  setTabOrder(lvIncome, meHoldSum);
  setTabOrder(meHoldSum, meObl);
  setTabOrder(meObl, meTaxIsch);
  setTabOrder(meTaxIsch, meA25);
  if (meFerm) setTabOrder(meA25, meFerm);
}

void TfrThirteenPercent::Load() {
  TFormMain::TLoading loading(main_);
  loading_ = true;
  const mTDeclaration& d = Declaration();
  if (kind_ == TKind::kGeneral) {
    gbA25->setVisible(d.DeclarationType == kDeclaration3NDFL);
    meFerm->setText(d.FarmMonths == 0 ? QString() : QString::number(d.FarmMonths));
  }
  meA25->setText(RoublesShownOrEmpty(d.ForeignerFixedPayments));
  sourseModel_->Reset();
  EmptyTotals();
  EnableIncomeControls(!Payers().empty());
  UpdateFerm();
  loading_ = false;
  // The first payer is shown at once.
  if (!Payers().empty()) SelectSourse(0);
}

QString TfrThirteenPercent::IncomeCell(int row, int column) const {
  const mTThirteenPercent* payer = Selected();
  if (!payer || row >= payer->IncomeCount()) return {};
  const mTSourseIncome& income = payer->Income(row);
  switch (column) {
    case 0:
      return NumberOrNo(income.Month);
    case 1:
      return NumberOrNo(income.IncomeCode);
    case 2:
      return SumOrDash(income.IncomeSum);
    case 3:
      return NumberOrNo(income.SubtractCode);
    case 4:
      return SumOrDash(income.SubtractSum);
    default:
      return {};
  }
}

void TfrThirteenPercent::EnableIncomeControls(bool enabled) {
  // The commands on the income selected follow the list (SetRowCommands).
  for (QWidget* widget : {static_cast<QWidget*>(fbAddIncome), static_cast<QWidget*>(lvIncome),
                          static_cast<QWidget*>(meHoldSum), static_cast<QWidget*>(meObl),
                          static_cast<QWidget*>(meTaxIsch)})
    widget->setEnabled(enabled);
}

void TfrThirteenPercent::EmptyTotals() {
  pnlItogIncomeSum->clear();
  meHoldSum->clear();
  meObl->clear();
  meTaxIsch->clear();
}

void TfrThirteenPercent::ShowTotal() {
  const mTThirteenPercent* payer = Selected();
  pnlItogIncomeSum->setText(payer ? MoneyShown(payer->ItogIncomeSum) : QString());
}

void TfrThirteenPercent::StoreTotals() {
  mTThirteenPercent* payer = Selected();
  if (!payer) return;
  payer->HoldSum = FieldMoney(meHoldSum);
  payer->OblSum = FieldMoney(meObl);
  payer->TaxIsch = FieldMoney(meTaxIsch);
}

void TfrThirteenPercent::SourseSelected(int row) {
  if (loading_ || destroying_) return;
  // Showing another payer's figures is no change of the return.
  TFormMain::TLoading loading(main_);
  StoreTotals();
  sourse_ = row < static_cast<int>(Payers().size()) ? row : -1;
  const mTThirteenPercent* payer = Selected();
  incomeModel_->Reset();
  if (!payer) {
    EmptyTotals();
    return;
  }
  EnableIncomeControls(true);
  if (payer->IncomeCount() > 0) lvIncome->SelectRow(0);
  pnlItogIncomeSum->setText(MoneyShown(payer->ItogIncomeSum));
  meHoldSum->setText(RoublesShown(payer->HoldSum));
  meObl->setText(MoneyShown(payer->OblSum));
  meTaxIsch->setText(RoublesShown(payer->TaxIsch));
}

void TfrThirteenPercent::SelectSourse(int row) {
  lvSourseIncomeInfo->SelectRow(row);
  // The view tells nothing when the row was current already.
  if (sourse_ != lvSourseIncomeInfo->CurrentRow()) SourseSelected(lvSourseIncomeInfo->CurrentRow());
}

void TfrThirteenPercent::UpdateFerm() {
  if (!gbFerm) return;
  const bool farm = std::any_of(Payers().begin(), Payers().end(), [](const mTThirteenPercent& p) {
    return std::any_of(p.Incomes.begin(), p.Incomes.end(), [](const mTSourseIncome& income) {
      return IsAgriculturalIncome(income.IncomeCode) && income.SubtractCode != 0;
    });
  });
  gbFerm->setVisible(farm);
}

void TfrThirteenPercent::FermTyped() {
  if (meFerm->text().isEmpty()) return;
  const int64_t months = FieldNumber(meFerm);
  const int64_t kept = ClampTypedMonth(months);
  if (kept != months) meFerm->setText(QString::number(kept));
}

void TfrThirteenPercent::Store() {
  StoreTotals();
  mTDeclaration& d = Declaration();
  d.ForeignerFixedPayments = FieldMoney(meA25);
  if (meFerm) d.SetFarmMonths(static_cast<int32_t>(FieldNumber(meFerm)));
}

uint16_t TfrThirteenPercent::Check() {
  if (kind_ != TKind::kGeneral) return 0;
  TfmCheckError answerer(this);
  // The payer the message names is the one shown while the user reads it.
  return static_cast<uint16_t>(CheckPayersWithheld(
      answerer, Payers(), [this](size_t payer) { SelectSourse(static_cast<int>(payer)); }));
}

void TfrThirteenPercent::FocusField(uint16_t field) {
  if (field == kFieldForeignerFixedPayments) {
    meA25->setFocus();
    return;
  }
  if (Payers().empty()) return;
  lvSourseIncomeInfo->setFocus();
  if (field >= 1 && field <= Payers().size()) SelectSourse(field - 1);
}

void TfrThirteenPercent::Entered() {
  if (Payers().empty()) return;
  lvSourseIncomeInfo->setFocus();
  if (sourse_ < 0) SelectSourse(0);
}

// ---------------------------------------------------------------------------------------------
// The payers.

QStringList TfrThirteenPercent::MarkedElsewhere(int row) const {
  QStringList names;
  const std::vector<mTThirteenPercent>& payers = Payers();
  for (size_t i = 0; i < payers.size(); ++i)
    if (static_cast<int>(i) != row && payers[i].PrimaryWorkplace != 0)
      names << Shown(payers[i].SourseIncomeName);
  return names;
}

void TfrThirteenPercent::KeepOneWorkplace(int row) {
  std::vector<mTThirteenPercent>& payers = Payers();
  if (payers[static_cast<size_t>(row)].PrimaryWorkplace == 0) return;
  for (size_t i = 0; i < payers.size(); ++i) {
    if (static_cast<int>(i) == row || payers[i].PrimaryWorkplace == 0) continue;
    payers[i].PrimaryWorkplace = 0;
    NotifyChanged();
  }
}

void TfrThirteenPercent::AddSourse() {
  const mTThirteenPercent blank;
  TfmInput13SourseIncome dialog(blank, Resident(), this, MarkedElsewhere(-1));
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName()) return;
  NotifyChanged();
  const int row = static_cast<int>(Payers().size());
  sourseModel_->InsertRow(row, [&] { dialog.StoreInto(Payers().emplace_back()); });
  KeepOneWorkplace(row);
  SelectSourse(row);
  EnableIncomeControls(true);
}

void TfrThirteenPercent::EditSourse() {
  mTThirteenPercent* payer = Selected();
  if (!payer) return;
  TfmInput13SourseIncome dialog(*payer, Resident(), this, MarkedElsewhere(sourse_));
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName()) return;
  payer = Selected();
  if (!payer) return;
  const auto before = std::make_tuple(payer->SourseIncomeName, payer->SourseINN, payer->SourseKPP,
                                      payer->SourseOKTMO, payer->PrimaryWorkplace);
  dialog.StoreInto(*payer);
  if (Identity(*payer) != before) NotifyChanged();
  KeepOneWorkplace(sourse_);
  sourseModel_->RowChanged(sourse_);
}

void TfrThirteenPercent::DeleteSourse() {
  if (!Selected()) return;
  const int row = sourse_;
  NotifyChanged();
  // The payer goes with its incomes: nothing of it is stored back.
  sourse_ = -1;
  incomeModel_->Reset();
  lvSourseIncomeInfo->RemoveRow(row, [&] { Payers().erase(Payers().begin() + row); });
  UpdateFerm();
  if (Payers().empty()) {
    TFormMain::TLoading loading(main_);
    EnableIncomeControls(false);
    EmptyTotals();
  }
}

// ---------------------------------------------------------------------------------------------
// The incomes of the payer selected.

TRecordDialog* TfrThirteenPercent::IncomeDialog(const mTSourseIncome* income) {
  if (kind_ == TKind::kNonResident13) return new TfmInput13NRIncome(income, this);
  return new TfmInput13Income(
      Resident() ? TfmInput13Income::TMode::kResident : TfmInput13Income::TMode::kNonResident,
      income, this);
}

mTSourseIncome TfrThirteenPercent::IncomeResult(const TRecordDialog& dialog) const {
  return static_cast<const TfmInput13Income&>(dialog).Result();
}

void TfrThirteenPercent::AddIncome() {
  if (!Selected()) return;
  std::unique_ptr<TRecordDialog> dialog(IncomeDialog(nullptr));
  if (dialog->exec() != QDialog::Accepted) return;
  const mTSourseIncome income = IncomeResult(*dialog);
  mTThirteenPercent* payer = Selected();
  if (!payer || income.IncomeCode == 0) return;
  NotifyChanged();
  const int row = payer->IncomeCount();
  incomeModel_->InsertRow(row, [&] { payer->AddIncome(income); });
  ShowTotal();
  lvIncome->SelectRow(row);
  UpdateFerm();
}

void TfrThirteenPercent::EditIncome() {
  mTThirteenPercent* payer = Selected();
  const int row = lvIncome->CurrentRow();
  if (!payer || row < 0 || row >= payer->IncomeCount()) return;
  std::unique_ptr<TRecordDialog> dialog(IncomeDialog(&payer->Income(row)));
  if (dialog->exec() != QDialog::Accepted) return;
  const mTSourseIncome income = IncomeResult(*dialog);
  payer = Selected();
  if (!payer || row >= payer->IncomeCount()) return;
  if (!(payer->Income(row) == income)) {
    NotifyChanged();
    payer->ReplaceIncome(row, income);
  }
  incomeModel_->RowChanged(row);
  ShowTotal();
  UpdateFerm();
}

void TfrThirteenPercent::RemoveIncome() {
  mTThirteenPercent* payer = Selected();
  const int row = lvIncome->CurrentRow();
  if (!payer || row < 0 || row >= payer->IncomeCount()) return;
  NotifyChanged();
  lvIncome->RemoveRow(row, [&] { payer->DeleteIncome(row); });
  UpdateFerm();
  ShowTotal();
}

void TfrThirteenPercent::CopyIncome() {
  mTThirteenPercent* payer = Selected();
  const int row = lvIncome->CurrentRow();
  if (!payer || row < 0 || row >= payer->IncomeCount()) return;
  mTSourseIncome copy = payer->Income(row);
  copy.Month = CopiedIncomeMonth(copy.Month);
  NotifyChanged();
  const int added = payer->IncomeCount();
  incomeModel_->InsertRow(added, [&] { payer->AddIncome(copy); });
  ShowTotal();
  lvIncome->SelectRow(added);
  UpdateFerm();
}

// ---------------------------------------------------------------------------------------------

TTfrThirteenPercentNR::TTfrThirteenPercentNR(QWidget* owner, TFormMain& main)
    : TfrThirteenPercent(owner, main, TKind::kNonResident13) {}

}  // namespace kvor::ui
