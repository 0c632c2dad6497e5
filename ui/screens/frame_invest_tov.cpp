#include "ui/screens/frame_invest_tov.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/declaration.h"
#include "core/validation/sourse_check.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

namespace {

const QString kSourseTitle = QStringLiteral("Доходы от участия в инвестиционном товариществе");
const QString kIncomeTitle = QStringLiteral("Проверка данных участия в инвест. тов.");
constexpr int kWithdrawal = 6;
// The partnerships' panel keeps at least this height when the splitter moves.
constexpr int kSoursePanelHeight = 265;

// A sum of an income's line: the sum, or the mark of a sum that is 0.
QString SumOrMark(Money sum, const QString& mark) {
  return sum.IsZero() ? mark : MoneyShown(sum);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The partnership's identity.

TfmInputSourseInvestTov::TfmInputSourseInvestTov(const mTSourseIncomeInfo& sourse, QWidget* parent)
    : TRecordDialog(QStringLiteral("Источник выплаты"), parent) {
  setObjectName(QStringLiteral("TfmInputSourseInvestTov"));
  meSourseName = Edit("meSourseName", TMaskedEdit::edtNone, 1000, this);
  meSourseName->setMinimumWidth(420);
  meINN = Edit("meINN", TMaskedEdit::edtDigital, 12, this);
  meINN->setFixedWidth(DigitsWidth(meINN, 12));
  meKPP = Edit("meKPP", TMaskedEdit::edtDigital, 9, this);
  meKPP->setFixedWidth(DigitsWidth(meKPP, 9));
  meOKATO = Edit("meOKATO", TMaskedEdit::edtDigital, 11, this);
  meOKATO->setFixedWidth(DigitsWidth(meOKATO, 11));

  auto* grid = new QGridLayout;
  grid->addWidget(
      Label("lbSourseName", QStringLiteral("Наименование инвестиционного товарищества"), this), 0,
      0, 1, 4);
  grid->addWidget(meSourseName, 1, 0, 1, 4);
  grid->addWidget(Label("lbINN", QStringLiteral("ИНН"), this), 2, 0);
  grid->addWidget(meINN, 2, 1);
  grid->addWidget(Label("lbKPP", QStringLiteral("КПП"), this), 2, 2, Qt::AlignRight);
  grid->addWidget(meKPP, 2, 3, Qt::AlignLeft);
  grid->addWidget(Label("lbOKATO", QStringLiteral("ОКТМО"), this), 3, 0);
  grid->addWidget(meOKATO, 3, 1);
  grid->setColumnStretch(3, 1);
  Body()->addLayout(grid);

  meSourseName->setText(Shown(sourse.SourseIncomeName));
  meINN->setText(Shown(sourse.SourseINN));
  meKPP->setText(Shown(sourse.SourseKPP));
  meOKATO->setText(Shown(sourse.SourseOKTMO));
  setTabOrder(meSourseName, meINN);
  setTabOrder(meINN, meKPP);
  setTabOrder(meKPP, meOKATO);
  setTabOrder(meOKATO, bnYes);
  setTabOrder(bnYes, bnCansel);
}

void TfmInputSourseInvestTov::WriteTo(mTSourseIncomeInfo& sourse) const {
  sourse.SourseIncomeName = Text(meSourseName);
  sourse.SourseINN = Text(meINN);
  sourse.SourseKPP = Text(meKPP);
  sourse.SourseOKTMO = Text(meOKATO);
}

bool TfmInputSourseInvestTov::Confirm() {
  TfmCheckError dialog(this);
  const int field = CheckSourse(dialog, kSourseTitle.toStdString(), Text(meSourseName), false,
                                Text(meOKATO), Text(meKPP), Text(meINN), /*propertySale=*/false);
  switch (field) {
    case kSourseName:
      meSourseName->setFocus();
      return false;
    case kSourseINN:
      meINN->setFocus();
      return false;
    case kSourseKPP:
      meKPP->setFocus();
      return false;
    case kSourseOKTMO:
      meOKATO->setFocus();
      return false;
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------
// One income of a partnership.

const std::vector<QString>& TfmIncomeInvestTov::OperationKinds() {
  static const std::vector<QString> kinds = {
      QStringLiteral("Операции с обращающимися ЦБ (п.1 Листа И)"),
      QStringLiteral("Операции с не обращающимися ЦБ (п.2 Листа И)"),
      QStringLiteral("Операции с ФИСС (п.3 Листа И)"),
      QStringLiteral("Операции с долями участия в уставном капитале (п.4 Листа И)"),
      QStringLiteral("Прочие операции (п.5 Листа И)"),
      QStringLiteral("Доход при выходе из инвест.тов. или выделе доли (п.6 Листа И)"),
  };
  return kinds;
}

TfmIncomeInvestTov::TfmIncomeInvestTov(const mTInvestTovIncome& income, QWidget* parent)
    : TRecordDialog(QStringLiteral("Участие в инвестиционных товариществах"), parent) {
  setObjectName(QStringLiteral("TfmIncomeInvestTov"));
  // Enter and Escape do nothing here: the buttons decide.
  bnYes->setDefault(false);
  bnYes->setAutoDefault(false);

  cbIncomeCod = Named(new QComboBox(this), "cbIncomeCod");
  for (const QString& kind : OperationKinds()) cbIncomeCod->addItem(kind);
  cbIncomeCod->setCurrentIndex(-1);
  meIncomeSum = MoneyEdit("meIncomeSum", 12, this);
  lbExpenseSum = Label("lbExpenseSum", QStringLiteral("Доля расходов"), this);
  lbDepositSum = Label("lbDepositSum", QStringLiteral("Сумма вкладов"), this);
  meExpenseSum = MoneyEdit("meExpenseSum", 12, this);
  lbRewardSum = Label("lbRewardSum", QStringLiteral("Расходы на управляющих товарищей"), this);
  meRewardSum = MoneyEdit("meRewardSum", 12, this);
  lbPrevYearsSum = Label("lbPrevYearsSum", QStringLiteral("Убыток прошлых лет"), this);
  mePrevYearsSum = MoneyEdit("mePrevYearsSum", 12, this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label("lbIncomeCod", QStringLiteral("Вид операций"), this), 0, 0);
  grid->addWidget(cbIncomeCod, 0, 1, 1, 2);
  grid->addWidget(Label("lbIncomeSum", QStringLiteral("Сумма доходов"), this), 1, 0);
  grid->addWidget(meIncomeSum, 1, 1, Qt::AlignLeft);
  grid->addWidget(lbExpenseSum, 2, 0);
  grid->addWidget(lbDepositSum, 2, 0);
  grid->addWidget(meExpenseSum, 2, 1, Qt::AlignLeft);
  grid->addWidget(lbRewardSum, 3, 0);
  grid->addWidget(meRewardSum, 3, 1, Qt::AlignLeft);
  grid->addWidget(lbPrevYearsSum, 4, 0);
  grid->addWidget(mePrevYearsSum, 4, 1, Qt::AlignLeft);
  grid->setColumnStretch(2, 1);
  Body()->addLayout(grid);
  Body()->addStretch();
  connect(cbIncomeCod, &QComboBox::currentIndexChanged, this, &TfmIncomeInvestTov::KindChosen);

  const int kind = income.OperationKind;
  if (kind >= 1 && kind <= static_cast<int>(OperationKinds().size()))
    cbIncomeCod->setCurrentIndex(kind - 1);
  KindChosen(cbIncomeCod->currentIndex());
  meIncomeSum->setText(MoneyShownOrEmpty(income.IncomeSum));
  meExpenseSum->setText(MoneyShownOrEmpty(income.ExpenseSum));
  if (kind != kWithdrawal) {
    meRewardSum->setText(MoneyShownOrEmpty(income.RewardSum));
    mePrevYearsSum->setText(MoneyShownOrEmpty(income.PrevYearsSum));
  }
  setTabOrder(cbIncomeCod, meIncomeSum);
  setTabOrder(meIncomeSum, meExpenseSum);
  setTabOrder(meExpenseSum, meRewardSum);
  setTabOrder(meRewardSum, mePrevYearsSum);
  setTabOrder(mePrevYearsSum, bnYes);
  setTabOrder(bnYes, bnCansel);
}

void TfmIncomeInvestTov::KindChosen(int index) {
  const bool withdrawal = index + 1 == kWithdrawal;
  lbDepositSum->setVisible(withdrawal);
  for (QWidget* widget : std::initializer_list<QWidget*>{lbExpenseSum, lbRewardSum, meRewardSum,
                                                         lbPrevYearsSum, mePrevYearsSum})
    widget->setVisible(!withdrawal);
  if (withdrawal) {
    meRewardSum->setText(QStringLiteral("0"));
    mePrevYearsSum->setText(QStringLiteral("0"));
  }
}

mTInvestTovIncome TfmIncomeInvestTov::Income() const {
  mTInvestTovIncome income;
  income.OperationKind = cbIncomeCod->currentIndex() + 1;
  income.IncomeSum = FieldMoney(meIncomeSum);
  income.ExpenseSum = FieldMoney(meExpenseSum);
  income.RewardSum = FieldMoney(meRewardSum);
  income.PrevYearsSum = FieldMoney(mePrevYearsSum);
  return income;
}

bool TfmIncomeInvestTov::Confirm() {
  if (cbIncomeCod->currentIndex() >= 0) return true;
  TfmCheckError dialog(this);
  const CheckAnswer answer =
      dialog.Ask({kIncomeTitle.toStdString(), "Не выбран вид операций", /*SkipEnabled=*/false,
                  /*SkipAllEnabled=*/false});
  if (answer != CheckAnswer::kFix) return true;
  cbIncomeCod->setFocus();
  return false;
}

void TfmIncomeInvestTov::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->ignore();
      return;
    default:
      TRecordDialog::keyPressEvent(event);
  }
}

// ---------------------------------------------------------------------------------------------
// The section.

TfrInvestTov::TfrInvestTov(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main) {
  setObjectName(QStringLiteral("TfrInvestTov"));
  CreateControls();
  EnableIncomes(false);
}

std::vector<mTInvestTov>& TfrInvestTov::Sourses() const {
  return Declaration().InvestTovs;
}

void TfrInvestTov::CreateControls() {
  // The partnerships, with the result sums of the one selected.
  auto* sourses = Named(new QWidget(this), "pnlSourse");
  sourses->setMinimumHeight(kSoursePanelHeight);
  sourseModel_ = new TRecordListModel(
      {{QStringLiteral("Источники выплат - инвестиционные товарищества")}},
      [this] { return static_cast<int>(Sourses().size()); },
      [this](int row, int) { return Shown(Sourses()[static_cast<size_t>(row)].SourseIncomeName); },
      this);
  lvSourseIncomeInfo = Named(new TRecordListView(sourseModel_, sourses), "lvSourseIncomeInfo");
  lvSourseIncomeInfo->setToolTip(QStringLiteral("Список инвестиционных товариществ"));
  fbAddSourseIncome = ListButton("fbAddSourseIncome", TListCommand::kAdd,
                                 QStringLiteral("Добавить источник выплат"), sourses);
  fbDeleteSourseIncome = ListButton("fbDeleteSourseIncome", TListCommand::kDelete,
                                    QStringLiteral("Удалить источник выплат"), sourses);
  fbEditSourseIncome = ListButton("fbEditSourseIncome", TListCommand::kEdit,
                                  QStringLiteral("Редактировать источник выплат"), sourses);

  gbItog = Group("gbItog", QStringLiteral("  Итоговые суммы по источнику выплат"), sourses);
  pnlItogIncomeSum = ValuePanel("pnlItogIncomeSum", gbItog);
  meHoldSum = RoublesEdit("meHoldSum", gbItog);
  meObl = MoneyEdit("meObl", 12, gbItog);
  meTaxIsch = RoublesEdit("meTaxIsch", gbItog);
  for (TMaskedEdit* field : {meHoldSum, meObl, meTaxIsch}) field->setAlignment(Qt::AlignRight);
  for (QWidget* field : std::initializer_list<QWidget*>{pnlItogIncomeSum, meHoldSum, meTaxIsch})
    field->setFixedWidth(meObl->minimumWidth());
  pnlItogIncomeSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* itog = new QGridLayout(gbItog);
  itog->addWidget(Label("lbItogIncomeSum", QStringLiteral("Общая сумма дохода"), gbItog), 0, 0);
  itog->addWidget(pnlItogIncomeSum, 0, 1);
  itog->addWidget(Label("lbHoldSum", QStringLiteral("Сумма налога удержанная "), gbItog), 1, 0);
  itog->addWidget(meHoldSum, 1, 1);
  itog->addWidget(Label("lbObl", QStringLiteral("Облагаемая сумма дохода"), gbItog), 2, 0);
  itog->addWidget(meObl, 2, 1);
  itog->addWidget(Label("lbTaxIsch", QStringLiteral("Сумма налога исчисленная"), gbItog), 3, 0);
  itog->addWidget(meTaxIsch, 3, 1);
  itog->setRowStretch(4, 1);

  auto* sourseButtons = new QHBoxLayout;
  sourseButtons->setSpacing(2);
  sourseButtons->addWidget(fbAddSourseIncome);
  sourseButtons->addWidget(fbDeleteSourseIncome);
  sourseButtons->addWidget(fbEditSourseIncome);
  sourseButtons->addStretch();
  auto* sourseList = new QVBoxLayout;
  sourseList->addLayout(sourseButtons);
  sourseList->addWidget(lvSourseIncomeInfo, 1);
  auto* upper = new QHBoxLayout(sourses);
  upper->setContentsMargins(0, 0, 0, 0);
  upper->addLayout(sourseList, 1);
  upper->addWidget(gbItog);

  // The incomes of the partnership selected.
  auto* incomes = Named(new QWidget(this), "pnlIncome");
  incomeModel_ = new TRecordListModel(
      {{QStringLiteral("Вид дохода")},
       {QStringLiteral("Сумма дохода"), Qt::AlignRight},
       {QStringLiteral("Сумма расхода"), Qt::AlignRight},
       {QStringLiteral("Возн."), Qt::AlignRight},
       {QStringLiteral("Прошл. года"), Qt::AlignRight}},
      [this] { return current_ < 0 ? 0 : Sourses()[static_cast<size_t>(current_)].IncomeCount(); },
      [this](int row, int column) { return IncomeCell(row, column); }, this);
  lvIncome = Named(new TRecordListView(incomeModel_, incomes), "lvIncome");
  lvIncome->setToolTip(QStringLiteral("Список доходов по выбранному инвестиционному товариществу"));
  // The kind keeps the width of its caption; the four sums share the rest of the list alike, so
  // they fill a wide window and all stay in view in the smallest one.
  lvIncome->header()->setStretchLastSection(false);
  lvIncome->header()->setSectionResizeMode(0, QHeaderView::Fixed);
  lvIncome->setColumnWidth(
      0, lvIncome->fontMetrics().horizontalAdvance(QStringLiteral("Вид дохода")) + 24);
  for (int column = 1; column < 5; ++column)
    lvIncome->header()->setSectionResizeMode(column, QHeaderView::Stretch);
  fbAddIncome =
      ListButton("fbAddIncome", TListCommand::kAdd, QStringLiteral("Добавить доход"), incomes);
  fbRemoveIncome =
      ListButton("fbRemoveIncome", TListCommand::kDelete, QStringLiteral("Удалить доход"), incomes);
  fbEditIncome = ListButton("fbEditIncome", TListCommand::kEdit,
                            QStringLiteral("Редактировать доход"), incomes);
  auto* incomeButtons = new QHBoxLayout;
  incomeButtons->setSpacing(2);
  incomeButtons->addWidget(fbAddIncome);
  incomeButtons->addWidget(fbRemoveIncome);
  incomeButtons->addWidget(fbEditIncome);
  incomeButtons->addStretch();
  auto* lower = new QVBoxLayout(incomes);
  lower->setContentsMargins(0, 0, 0, 0);
  lower->addLayout(incomeButtons);
  lower->addWidget(lvIncome, 1);

  splitter = Named(new QSplitter(Qt::Vertical, this), "splitter");
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(sourses);
  splitter->addWidget(incomes);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(splitter);

  lvSourseIncomeInfo->SetRowCommands({fbDeleteSourseIncome, fbEditSourseIncome});
  lvIncome->SetRowCommands({fbRemoveIncome, fbEditIncome});
  connect(lvSourseIncomeInfo, &TRecordListView::CurrentRowChanged, this,
          [this](int row) { SourseChanged(row); });
  connect(lvSourseIncomeInfo, &TRecordListView::Chosen, this, &TfrInvestTov::EditSourse);
  connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrInvestTov::AddSourse);
  connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrInvestTov::DeleteSourse);
  connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrInvestTov::EditSourse);
  connect(lvIncome, &TRecordListView::Chosen, this, &TfrInvestTov::EditIncome);
  connect(fbAddIncome, &TFlashButton::clicked, this, &TfrInvestTov::AddIncome);
  connect(fbRemoveIncome, &TFlashButton::clicked, this, &TfrInvestTov::RemoveIncome);
  connect(fbEditIncome, &TFlashButton::clicked, this, &TfrInvestTov::EditIncome);

  setTabOrder(lvSourseIncomeInfo, meHoldSum);
  setTabOrder(meHoldSum, meObl);
  setTabOrder(meObl, meTaxIsch);
  setTabOrder(meTaxIsch, lvIncome);
}

QString TfrInvestTov::IncomeCell(int row, int column) const {
  const mTInvestTovIncome& income = Sourses()[static_cast<size_t>(current_)].Income(row);
  const QString no = QStringLiteral("Нет");
  const QString dash = QStringLiteral("-");
  switch (column) {
    case 0:
      return income.OperationKind == 0 ? no : QString::number(income.OperationKind);
    case 1:
      return SumOrMark(income.IncomeSum, no);
    case 2:
      return SumOrMark(income.ExpenseSum, dash);
    case 3:
      return SumOrMark(income.RewardSum, no);
    case 4:
      return SumOrMark(income.PrevYearsSum, dash);
    default:
      return {};
  }
}

void TfrInvestTov::EnableIncomes(bool enabled) {
  // The commands on the income selected follow the list (SetRowCommands).
  for (QWidget* widget :
       std::initializer_list<QWidget*>{lvIncome, fbAddIncome, meHoldSum, meObl, meTaxIsch})
    widget->setEnabled(enabled);
}

void TfrInvestTov::SourseChanged(int row) {
  WriteResults();
  current_ = row < static_cast<int>(Sourses().size()) ? row : -1;
  ShowSourse();
}

void TfrInvestTov::WriteResults() {
  if (current_ < 0 || current_ >= static_cast<int>(Sourses().size())) return;
  mTInvestTov& sourse = Sourses()[static_cast<size_t>(current_)];
  sourse.HoldSum = FieldMoney(meHoldSum);
  sourse.OblSum = FieldMoney(meObl);
  sourse.TaxIsch = FieldMoney(meTaxIsch);
}

void TfrInvestTov::ShowSourse() {
  TFormMain::TLoading loading(main_);
  incomeModel_->Reset();
  if (current_ < 0) {
    EnableIncomes(false);
    for (QLineEdit* field : {meHoldSum, meObl, meTaxIsch}) field->clear();
    pnlItogIncomeSum->clear();
    return;
  }
  EnableIncomes(true);
  const mTInvestTov& sourse = Sourses()[static_cast<size_t>(current_)];
  lvIncome->SelectRow(sourse.IncomeCount() > 0 ? 0 : -1);
  pnlItogIncomeSum->setText(MoneyShown(sourse.ItogIncomeSum));
  meHoldSum->setText(RoublesShownOrEmpty(sourse.HoldSum));
  meObl->setText(MoneyShownOrEmpty(sourse.OblSum));
  meTaxIsch->setText(RoublesShownOrEmpty(sourse.TaxIsch));
}

void TfrInvestTov::Store() {
  WriteResults();
}

void TfrInvestTov::FocusField(uint16_t field) {
  const int row = static_cast<int>(field) - 1;
  if (row < 0 || row >= static_cast<int>(Sourses().size())) return;
  lvSourseIncomeInfo->setFocus();
  lvSourseIncomeInfo->SelectRow(row);
  if (current_ != row) SourseChanged(row);
}

void TfrInvestTov::Entered() {
  if (!Sourses().empty()) FocusField(1);
}

void TfrInvestTov::AddSourse() {
  TfmInputSourseInvestTov dialog(mTSourseIncomeInfo{}, this);
  if (dialog.exec() != QDialog::Accepted || Blank(dialog.meSourseName->text())) return;
  mTInvestTov sourse;
  dialog.WriteTo(sourse);
  const int row = static_cast<int>(Sourses().size());
  sourseModel_->InsertRow(row, [&] { Sourses().push_back(std::move(sourse)); });
  NotifyChanged();
  FocusField(static_cast<uint16_t>(row + 1));
}

void TfrInvestTov::EditSourse() {
  if (current_ < 0) return;
  TfmInputSourseInvestTov dialog(Sourses()[static_cast<size_t>(current_)], this);
  if (dialog.exec() != QDialog::Accepted || Blank(dialog.meSourseName->text())) return;
  dialog.WriteTo(Sourses()[static_cast<size_t>(current_)]);
  sourseModel_->RowChanged(current_);
  NotifyChanged();
}

void TfrInvestTov::DeleteSourse() {
  if (current_ < 0) return;
  const int row = current_;
  // The partnership goes with its incomes: nothing of it is written back.
  current_ = -1;
  NotifyChanged();
  lvSourseIncomeInfo->RemoveRow(row, [&] { Sourses().erase(Sourses().begin() + row); });
  lvSourseIncomeInfo->setFocus();
}

void TfrInvestTov::AddIncome() {
  if (current_ < 0) return;
  TfmIncomeInvestTov dialog(mTInvestTovIncome{}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const mTInvestTovIncome income = dialog.Income();
  if (income.OperationKind == 0) return;
  mTInvestTov& sourse = Sourses()[static_cast<size_t>(current_)];
  const int row = sourse.IncomeCount();
  incomeModel_->InsertRow(row, [&] { sourse.AddIncome(income); });
  lvIncome->SelectRow(row);
  pnlItogIncomeSum->setText(MoneyShown(sourse.ItogIncomeSum));
  NotifyChanged();
}

void TfrInvestTov::EditIncome() {
  const int row = lvIncome->CurrentRow();
  if (current_ < 0 || row < 0) return;
  mTInvestTov& sourse = Sourses()[static_cast<size_t>(current_)];
  TfmIncomeInvestTov dialog(sourse.Income(row), this);
  if (dialog.exec() != QDialog::Accepted) return;
  sourse.ReplaceIncome(row, dialog.Income());
  incomeModel_->RowChanged(row);
  pnlItogIncomeSum->setText(MoneyShown(sourse.ItogIncomeSum));
  NotifyChanged();
}

void TfrInvestTov::RemoveIncome() {
  const int row = lvIncome->CurrentRow();
  if (current_ < 0 || row < 0) return;
  mTInvestTov& sourse = Sourses()[static_cast<size_t>(current_)];
  lvIncome->RemoveRow(row, [&] { sourse.DeleteIncome(row); });
  pnlItogIncomeSum->setText(MoneyShown(sourse.ItogIncomeSum));
  NotifyChanged();
}

}  // namespace kvor::ui
