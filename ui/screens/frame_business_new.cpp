#include "ui/screens/frame_business_new.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/model/declaration.h"
#include "core/validation/business_check.h"
#include "core/validation/return_check.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/okved_picker.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

const QString TfrBusinessNew::kTitle = QString::fromUtf8(kBusinessTitle);

namespace {

// The kinds of activity, in the order of the dialog's buttons.
const char* const kKinds[] = {activity_kind::kEntrepreneur, activity_kind::kNotary,
                              activity_kind::kLawyer,       activity_kind::kArbitrationManager,
                              activity_kind::kFarmHead,     activity_kind::kOther};

// Entrepreneurs and farm heads may take the 20 % norm; the others document their expenses.
bool MayTakeNorm(const std::string& kind) {
  return kind == activity_kind::kEntrepreneur || kind == activity_kind::kFarmHead;
}

// The farm household's year is entered between these; the up-down steps within them.
constexpr int kFirstFarmYear = 1997;
constexpr int kLastFarmYear = 2014;
// The year stored when none is entered.
constexpr int kNoFarmYear = 2000;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The activity dialog.

TfmInputBusinessIncome::TfmInputBusinessIncome(QWidget* parent, const ActivityDirectory* okved,
                                               const std::string& kind, const std::string& code)
    : TRecordDialog(QStringLiteral("Вид деятельности"), parent, "bnOk", "bnCansel") {
  setObjectName(QStringLiteral("TfmInputBusinessIncome"));
  lbActivityType = Label("lbActivityType", QStringLiteral("Вид деятельности"), this);
  rbPredp = Named(new QRadioButton(QStringLiteral("Предпринимательская"), this), "rbPredp");
  rbNota = Named(new QRadioButton(QStringLiteral("Нотариальная"), this), "rbNota");
  rbAdvokat = Named(new QRadioButton(QStringLiteral("Адвокатская"), this), "rbAdvokat");
  rbArbitr = Named(new QRadioButton(QStringLiteral("Арбитражного управляющего"), this), "rbArbitr");
  rbKFH = Named(new QRadioButton(QStringLiteral("Главы КФХ"), this), "rbKFH");
  rbInaya = Named(new QRadioButton(QStringLiteral("Иная деятельность"), this), "rbInaya");
  Label1 = Label("Label1", QStringLiteral("Код вида деятельности"), this);
  // Shown only, never typed in: the code comes from the picker (the screen, not the dialog,
  // tells the main window about the change once the dialog is answered "Да"), and a stored code
  // is shown whole.
  me1 = Named(new QLineEdit(this), "me1");
  ShownOnly(me1);
  me1->setFixedWidth(DigitsWidth(me1, 10));
  bnIncomeCod = PickerButton("bnIncomeCod", this);

  auto* kinds = new QVBoxLayout;
  kinds->addWidget(lbActivityType);
  for (QRadioButton* button : {rbPredp, rbNota, rbAdvokat, rbArbitr, rbKFH, rbInaya}) {
    kinds->addWidget(button);
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      if (on) KindClicked();
    });
  }
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(Label1);
  codeRow->addWidget(me1);
  codeRow->addWidget(bnIncomeCod);
  codeRow->addStretch();
  Body()->addLayout(kinds);
  Body()->addSpacing(8);
  Body()->addLayout(codeRow);
  Body()->addStretch();

  if (okved) picker_ = new TFormOKVED(*okved, this);
  connect(bnIncomeCod, &QPushButton::clicked, this, &TfmInputBusinessIncome::ChooseCode);

  const int index = static_cast<int>(
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return kind == k; }) -
      std::begin(kKinds));
  QRadioButton* buttons[] = {rbPredp, rbNota, rbAdvokat, rbArbitr, rbKFH, rbInaya};
  buttons[index < 6 ? index : 0]->setChecked(true);
  me1->setText(QString::fromStdString(code));
  KindClicked();
  setTabOrder(rbPredp, bnIncomeCod);
  setTabOrder(bnIncomeCod, bnYes);
  setTabOrder(bnYes, bnCansel);
}

std::string TfmInputBusinessIncome::Kind() const {
  const QRadioButton* buttons[] = {rbPredp, rbNota, rbAdvokat, rbArbitr, rbKFH, rbInaya};
  for (size_t i = 0; i < std::size(buttons); ++i)
    if (buttons[i]->isChecked()) return kKinds[i];
  return activity_kind::kEntrepreneur;
}

std::string TfmInputBusinessIncome::Code() const {
  return Text(me1);
}

void TfmInputBusinessIncome::KindClicked() {
  // Only an entrepreneur's activity has a code; another kind keeps the code it has.
  const bool entrepreneur = rbPredp->isChecked();
  Label1->setEnabled(entrepreneur);
  bnIncomeCod->setEnabled(entrepreneur && picker_);
}

void TfmInputBusinessIncome::ChooseCode() {
  if (!picker_) return;
  // The picker opens at the code the activity has, every level above it chosen.
  const QString code = me1->text().trimmed();
  if (!code.isEmpty() && code != picker_->Code()) picker_->SelectCode(code);
  if (picker_->exec() != QDialog::Accepted) return;
  // Confirmed without an activity chosen, the picker shows only its placeholder: no code.
  if (!picker_->CodeChosen()) return;
  me1->setText(picker_->Code());
}

// ---------------------------------------------------------------------------------------------
// The screen.

TfrBusinessNew::TfrBusinessNew(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main) {
  setObjectName(QStringLiteral("TfrBusinessNew"));
  CreateControls();
  Load();
}

TfrBusinessNew::~TfrBusinessNew() {
  // The list goes after this screen: what it reports while it goes is heard by no one.
  destroying_ = true;
  lvSourseIncomeInfo->disconnect(this);
}

std::vector<mTBusinessNew>& TfrBusinessNew::Activities() const {
  return Declaration().BusinessIncomes;
}

QString TfrBusinessNew::Caption(const mTBusinessNew& activity) {
  const std::string& kind = activity.ActivityKind;
  if (kind == activity_kind::kEntrepreneur) return Shown(activity.OKVED);
  if (kind == activity_kind::kNotary) return QStringLiteral("Нотариальная деятельность");
  if (kind == activity_kind::kLawyer) return QStringLiteral("Адвокатская деятельность");
  if (kind == activity_kind::kArbitrationManager)
    return QStringLiteral("Деятельность арбитражного управляющего");
  if (kind == activity_kind::kFarmHead) return QStringLiteral("Деятельность главы КФХ");
  if (kind == activity_kind::kOther) return QStringLiteral("Иная деятельность");
  return Shown(kind);
}

void TfrBusinessNew::CreateControls() {
  // The activities and their commands.
  model_ = new TRecordListModel(
      {{QStringLiteral("Виды деятельности")}},
      [this] { return static_cast<int>(Activities().size()); },
      [this](int row, int) { return Caption(Activities()[static_cast<size_t>(row)]); }, this);
  lvSourseIncomeInfo = Named(new TRecordListView(model_, this), "lvSourseIncomeInfo");
  lvSourseIncomeInfo->setToolTip(QStringLiteral("Список видов деятельности"));
  // As wide as a long caption; narrower in a small window, where the figures need the room.
  lvSourseIncomeInfo->setMinimumWidth(170);
  lvSourseIncomeInfo->setMaximumWidth(250);
  connect(lvSourseIncomeInfo, &TRecordListView::Chosen, this, [this] { EditActivity(); });
  connect(lvSourseIncomeInfo, &TRecordListView::CurrentRowChanged, this,
          [this](int row) { RowSelected(row); });
  fbAddSourseIncome = ListButton("fbAddSourseIncome", TListCommand::kAdd,
                                 QStringLiteral("Добавить источник выплат"), this);
  fbDeleteSourseIncome = ListButton("fbDeleteSourseIncome", TListCommand::kDelete,
                                    QStringLiteral("Удалить источник выплат"), this);
  fbEditSourseIncome = ListButton("fbEditSourseIncome", TListCommand::kEdit,
                                  QStringLiteral("Редактировать источник выплат"), this);
  lvSourseIncomeInfo->SetRowCommands({fbDeleteSourseIncome, fbEditSourseIncome});
  connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::AddActivity);
  connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::DeleteActivity);
  connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrBusinessNew::EditActivity);

  // The income and expenses of the activity selected.
  gbActivity = Group("gbActivity", QStringLiteral("  Доходы и расходы по виду деятельности"), this);
  lbIncome = Label("lbIncome", QStringLiteral("Сумма дохода"), gbActivity);
  MaskedEdit1 = MoneyEdit("MaskedEdit1", 12, gbActivity);
  connect(MaskedEdit1, &TMaskedEdit::OnChange, this, &TfrBusinessNew::IncomeChanged);
  chbIsConfirmedExpensies =
      Named(new QCheckBox(QStringLiteral("Имеются документально подтв. расходы"), gbActivity),
            "chbIsConfirmedExpensies");
  connect(chbIsConfirmedExpensies, &QCheckBox::clicked, this, &TfrBusinessNew::ExpenseKindClicked);

  Panel4 = Named(new QFrame(gbActivity), "Panel4");
  lbNorm = Label("lbNorm", QStringLiteral("Итого расходов"), Panel4);
  Panel5 = ValuePanel("Panel5", Panel4);
  Panel5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Panel5->setFixedWidth(MaskedEdit1->width());
  auto* norm = new QGridLayout(Panel4);
  norm->setContentsMargins(0, 0, 0, 0);
  norm->addWidget(lbNorm, 0, 0);
  norm->addWidget(Panel5, 0, 1, Qt::AlignLeft);
  norm->setColumnStretch(1, 1);

  Panel6 = Named(new QFrame(gbActivity), "Panel6");
  lbTotal = Label("lbTotal", QStringLiteral("Итого расходов "), Panel6);
  MaskedEdit2 = MoneyEdit("MaskedEdit2", 12, Panel6);
  lbInclusive = Label("lbInclusive", QStringLiteral("в том числе"), Panel6);
  lbMaterial = Label("lbMaterial", QStringLiteral("Мат. расходы"), Panel6);
  MaskedEdit3 = MoneyEdit("MaskedEdit3", 12, Panel6);
  lbAmortization = Label("lbAmortization", QStringLiteral("Амортизац. начисл."), Panel6);
  MaskedEdit4 = MoneyEdit("MaskedEdit4", 12, Panel6);
  lbLabour = Label("lbLabour", QStringLiteral("Оплата труда"), Panel6);
  MaskedEdit5 = MoneyEdit("MaskedEdit5", 12, Panel6);
  lbLabourContract = Label("lbLabourContract", QStringLiteral("в т.ч. по тр. договорам"), Panel6);
  MaskedEdit6 = MoneyEdit("MaskedEdit6", 12, Panel6);
  lbOther = Label("lbOther", QStringLiteral("Прочие расходы"), Panel6);
  MaskedEdit7 = MoneyEdit("MaskedEdit7", 12, Panel6);
  auto* documented = new QGridLayout(Panel6);
  documented->setContentsMargins(0, 0, 0, 0);
  documented->addWidget(lbTotal, 0, 0);
  documented->addWidget(MaskedEdit2, 0, 1, Qt::AlignLeft);
  documented->addWidget(lbInclusive, 1, 0);
  const std::pair<QLabel*, TMaskedEdit*> parts[] = {{lbMaterial, MaskedEdit3},
                                                    {lbAmortization, MaskedEdit4},
                                                    {lbLabour, MaskedEdit5},
                                                    {lbLabourContract, MaskedEdit6},
                                                    {lbOther, MaskedEdit7}};
  int line = 2;
  for (const auto& [label, field] : parts) {
    label->setIndent(16);
    documented->addWidget(label, line, 0);
    documented->addWidget(field, line++, 1, Qt::AlignLeft);
  }
  lbLabourContract->setIndent(32);
  documented->setColumnStretch(1, 1);

  auto* activity = new QGridLayout(gbActivity);
  activity->addWidget(lbIncome, 0, 0);
  activity->addWidget(MaskedEdit1, 0, 1, Qt::AlignLeft);
  activity->addWidget(chbIsConfirmedExpensies, 1, 0, 1, 2);
  activity->addWidget(Panel4, 2, 0, 1, 2);
  activity->addWidget(Panel6, 3, 0, 1, 2);
  activity->setRowStretch(4, 1);
  activity->setColumnStretch(1, 1);
  // The advance payments and the corrected figures of the whole return.
  gbPrepayment = Group("gbPrepayment", QStringLiteral("  Авансовые платежи"), this);
  lbNachPrepayment = Label("lbNachPrepayment", QStringLiteral("Начисленные платежи"), gbPrepayment);
  meNachPrepayment = RoublesEdit("meNachPrepayment", gbPrepayment);
  lbActualPrepayment =
      Label("lbActualPrepayment", QStringLiteral("Фактические платежи"), gbPrepayment);
  meActualPrepayment = RoublesEdit("meActualPrepayment", gbPrepayment);
  gbCorrection = Group("gbCorrection", QStringLiteral("  Корректировка"), this);
  lbCorIncome = Label("lbCorIncome", QStringLiteral("Скорректированная база"), gbCorrection);
  meCorIncome = MoneyEdit("meCorIncome", 12, gbCorrection);
  lbCorExpense = Label("lbCorExpense", QStringLiteral("Скорректированный налог"), gbCorrection);
  meCorExpense = RoublesEdit("meCorExpense", gbCorrection);
  for (TMaskedEdit* field : {meNachPrepayment, meActualPrepayment, meCorExpense})
    field->setFixedWidth(meCorIncome->width());
  auto* prepayment = new QGridLayout(gbPrepayment);
  prepayment->addWidget(lbNachPrepayment, 0, 0);
  prepayment->addWidget(meNachPrepayment, 0, 1);
  prepayment->addWidget(lbActualPrepayment, 1, 0);
  prepayment->addWidget(meActualPrepayment, 1, 1);
  auto* correction = new QGridLayout(gbCorrection);
  correction->addWidget(lbCorIncome, 0, 0);
  correction->addWidget(meCorIncome, 0, 1);
  correction->addWidget(lbCorExpense, 1, 0);
  correction->addWidget(meCorExpense, 1, 1);
  prepayment->setColumnStretch(2, 1);
  correction->setColumnStretch(2, 1);
  // The fields of the activity and of the whole return, one beneath the other, in one column.
  const int labelWidth =
      std::max({lbIncome->sizeHint().width(), lbTotal->sizeHint().width(),
                lbLabourContract->sizeHint().width() + 32, lbNachPrepayment->sizeHint().width(),
                lbActualPrepayment->sizeHint().width(), lbCorIncome->sizeHint().width(),
                lbCorExpense->sizeHint().width()});
  for (QLabel* label :
       {lbIncome, lbNorm, lbTotal, lbNachPrepayment, lbActualPrepayment, lbCorIncome, lbCorExpense})
    label->setMinimumWidth(labelWidth);

  // The farm household.
  gbFH = Group("gbFH", QString(), this);
  cbIsFH =
      Named(new QCheckBox(QStringLiteral("Крестьянское (фермерское) хозяйство"), gbFH), "cbIsFH");
  connect(cbIsFH, &QCheckBox::clicked, this, &TfrBusinessNew::FarmClicked);
  lbBeginninFH = Label("lbBeginninFH", QStringLiteral("Год образования"), gbFH);
  meBeginninFH = Edit("meBeginninFH", TMaskedEdit::edtDigital, 4, gbFH);
  meBeginninFH->setFixedWidth(DigitsWidth(meBeginninFH, 5));
  updBeginningUsePrivilegeDate =
      Named(new TUpDown(meBeginninFH, kFirstFarmYear, kLastFarmYear, gbFH),
            "updBeginningUsePrivilegeDate");
  updBeginningUsePrivilegeDate->SetPosition(2009);
  lbFHSum = Label("lbFHSum", QStringLiteral("Необлагаемый доход"), gbFH);
  meFHSum = MoneyEdit("meFHSum", 12, gbFH);
  // The box above its figures: in one line they would not fit the smallest window.
  auto* year = new QHBoxLayout;
  year->setSpacing(0);
  year->addWidget(meBeginninFH);
  year->addWidget(updBeginningUsePrivilegeDate);
  auto* farm = new QGridLayout(gbFH);
  farm->addWidget(cbIsFH, 0, 0, 1, 5);
  farm->addWidget(lbBeginninFH, 1, 0);
  farm->addLayout(year, 1, 1);
  farm->setColumnMinimumWidth(2, 16);
  farm->addWidget(lbFHSum, 1, 3);
  farm->addWidget(meFHSum, 1, 4);
  farm->setColumnStretch(5, 1);

  // Layout: the list with its commands at the left; at the right the activity's figures and
  // beneath them the advance payments and the corrections; the farm household across the foot.
  auto* commands = new QHBoxLayout;
  commands->setSpacing(2);
  commands->addWidget(fbAddSourseIncome);
  commands->addWidget(fbDeleteSourseIncome);
  commands->addWidget(fbEditSourseIncome);
  commands->addStretch();
  auto* list = new QVBoxLayout;
  list->addLayout(commands);
  list->addWidget(lvSourseIncomeInfo, 1);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(8);
  figures->addWidget(gbActivity, 1);
  figures->addWidget(gbPrepayment);
  figures->addWidget(gbCorrection);
  auto* top = new QHBoxLayout;
  top->addLayout(list);
  top->addLayout(figures, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addLayout(top, 1);
  layout->addWidget(gbFH);

  setTabOrder(lvSourseIncomeInfo, MaskedEdit1);
  setTabOrder(MaskedEdit1, chbIsConfirmedExpensies);
  setTabOrder(chbIsConfirmedExpensies, MaskedEdit2);
  setTabOrder(MaskedEdit2, MaskedEdit3);
  setTabOrder(MaskedEdit3, MaskedEdit4);
  setTabOrder(MaskedEdit4, MaskedEdit5);
  setTabOrder(MaskedEdit5, MaskedEdit6);
  setTabOrder(MaskedEdit6, MaskedEdit7);
  setTabOrder(MaskedEdit7, meNachPrepayment);
  setTabOrder(meNachPrepayment, meActualPrepayment);
  setTabOrder(meActualPrepayment, meCorIncome);
  setTabOrder(meCorIncome, meCorExpense);
  setTabOrder(meCorExpense, cbIsFH);
  setTabOrder(cbIsFH, meBeginninFH);
  setTabOrder(meBeginninFH, meFHSum);
}

void TfrBusinessNew::Load() {
  loading_ = true;
  const mTDeclaration& d = Declaration();
  model_->Reset();
  lvSourseIncomeInfo->FitColumns();
  meNachPrepayment->setText(RoublesShownOrEmpty(d.NachPrepayment));
  meActualPrepayment->setText(RoublesShownOrEmpty(d.ActualPrepayment));
  meCorIncome->setText(MoneyShownOrEmpty(d.CorIncome));
  meCorExpense->setText(RoublesShownOrEmpty(d.CorExpense));
  meFHSum->setText(MoneyShownOrEmpty(d.FHSum));
  cbIsFH->setChecked(d.IsFH != 0);
  EnableFarm();
  ShowExpenseKind();
  // The year as it is stored, also outside the years the up-down steps through.
  int year = 0;
  int month = 0;
  int day = 0;
  meBeginninFH->setText(d.BeginningFH.ToYMD(year, month, day) ? QString::number(year) : QString());
  EnableDetails(!Activities().empty());
  loading_ = false;
}

void TfrBusinessNew::EnableDetails(bool enabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{lbIncome,
                                                         MaskedEdit1,
                                                         lbNorm,
                                                         Panel5,
                                                         lbTotal,
                                                         MaskedEdit2,
                                                         lbInclusive,
                                                         lbMaterial,
                                                         MaskedEdit3,
                                                         lbAmortization,
                                                         MaskedEdit4,
                                                         lbLabour,
                                                         MaskedEdit5,
                                                         lbLabourContract,
                                                         MaskedEdit6,
                                                         lbOther,
                                                         MaskedEdit7,
                                                         lbCorIncome,
                                                         meCorIncome,
                                                         lbCorExpense,
                                                         meCorExpense,
                                                         lbNachPrepayment,
                                                         meNachPrepayment,
                                                         lbActualPrepayment,
                                                         meActualPrepayment,
                                                         chbIsConfirmedExpensies,
                                                         cbIsFH})
    widget->setEnabled(enabled);
  if (enabled) {
    EnableFarm();
    return;
  }
  cbIsFH->setChecked(false);
  EnableFarm();
  for (TMaskedEdit* field :
       {meFHSum, meNachPrepayment, meActualPrepayment, meCorIncome, meCorExpense})
    field->setText(QStringLiteral("0"));
  // No activity is left to show.
  for (TMaskedEdit* field :
       {MaskedEdit1, MaskedEdit2, MaskedEdit3, MaskedEdit4, MaskedEdit5, MaskedEdit6, MaskedEdit7})
    field->clear();
  Panel5->clear();
  norm_ = Money();
}

void TfrBusinessNew::EnableFarm() {
  const bool farm = cbIsFH->isChecked() && cbIsFH->isEnabled();
  for (QWidget* widget : std::initializer_list<QWidget*>{
           lbBeginninFH, meBeginninFH, updBeginningUsePrivilegeDate, lbFHSum, meFHSum})
    widget->setEnabled(farm);
}

void TfrBusinessNew::FarmClicked() {
  NotifyChanged();
  EnableFarm();
}

void TfrBusinessNew::ShowNorm(Money norm) {
  norm_ = norm;
  Panel5->setText(MoneyShown(norm));
}

void TfrBusinessNew::IncomeChanged() {
  ShowNorm(NormExpenseOf(FieldMoney(MaskedEdit1)));
}

void TfrBusinessNew::ShowExpenseKind() {
  const bool documented = chbIsConfirmedExpensies->isChecked();
  Panel6->setVisible(documented);
  Panel4->setVisible(!documented);
}

void TfrBusinessNew::ExpenseKindClicked() {
  NotifyChanged();
  ShowExpenseKind();
  if (!chbIsConfirmedExpensies->isChecked()) IncomeChanged();
}

void TfrBusinessNew::ShowExpenseChoice(const mTBusinessNew& activity) {
  const bool mayTakeNorm = MayTakeNorm(activity.ActivityKind);
  chbIsConfirmedExpensies->setChecked(!mayTakeNorm || activity.IsConfirmedExpensies != 0);
  chbIsConfirmedExpensies->setVisible(mayTakeNorm);
  ShowExpenseKind();
}

void TfrBusinessNew::ShowActivity(int row) {
  const mTBusinessNew& activity = Activities()[static_cast<size_t>(row)];
  MaskedEdit1->setText(MoneyShownOrEmpty(activity.IncomeSum));
  MaskedEdit2->setText(MoneyShownOrEmpty(activity.TotalExpense));
  MaskedEdit3->setText(MoneyShownOrEmpty(activity.MaterialExpense));
  MaskedEdit4->setText(MoneyShownOrEmpty(activity.Amortization));
  MaskedEdit5->setText(MoneyShownOrEmpty(activity.LabourExpense));
  MaskedEdit6->setText(MoneyShownOrEmpty(activity.LabourContractExpense));
  MaskedEdit7->setText(MoneyShownOrEmpty(activity.OtherExpense));
  ShowNorm(activity.NormExpense);
  ShowExpenseChoice(activity);
}

void TfrBusinessNew::StoreActivity(int row) {
  mTBusinessNew& activity = Activities()[static_cast<size_t>(row)];
  activity.IncomeSum = FieldMoney(MaskedEdit1);
  if (chbIsConfirmedExpensies->isChecked()) {
    activity.IsConfirmedExpensies = 1;
    activity.TotalExpense = FieldMoney(MaskedEdit2);
    activity.MaterialExpense = FieldMoney(MaskedEdit3);
    activity.Amortization = FieldMoney(MaskedEdit4);
    activity.LabourExpense = FieldMoney(MaskedEdit5);
    activity.LabourContractExpense = FieldMoney(MaskedEdit6);
    activity.OtherExpense = FieldMoney(MaskedEdit7);
  } else {
    activity.IsConfirmedExpensies = 0;
    activity.NormExpense = norm_;
  }
}

void TfrBusinessNew::RowSelected(int row) {
  if (loading_ || selecting_ || destroying_) return;
  SelectActivity(row);
}

void TfrBusinessNew::SelectActivity(int row) {
  const int count = static_cast<int>(Activities().size());
  if (row >= count) row = -1;
  if (lvSourseIncomeInfo->CurrentRow() != row) {
    selecting_ = true;
    lvSourseIncomeInfo->SelectRow(row);
    selecting_ = false;
  }
  if (row == selected_) return;
  // Showing another activity's figures is no change of the return.
  TFormMain::TLoading showing(main_);
  if (selected_ >= 0 && selected_ < count) StoreActivity(selected_);
  selected_ = row;
  if (row >= 0) ShowActivity(row);
}

void TfrBusinessNew::AddActivity() {
  TfmInputBusinessIncome dialog(this, main_.Okved());
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string kind = dialog.Kind();
  const std::string code = dialog.Code();
  // An entrepreneur's activity needs its code.
  if (kind == activity_kind::kEntrepreneur && Trim(code).empty()) return;
  NotifyChanged();
  if (Activities().empty()) EnableDetails(true);
  mTBusinessNew activity;
  activity.ActivityKind = kind;
  activity.OKVED = code;
  activity.IsConfirmedExpensies = MayTakeNorm(kind) ? 0 : 1;
  const int row = static_cast<int>(Activities().size());
  model_->InsertRow(row, [&] { Activities().push_back(activity); });
  SelectActivity(row);
  lvSourseIncomeInfo->setFocus();
}

void TfrBusinessNew::EditActivity() {
  const int row = selected_;
  if (row < 0) return;
  mTBusinessNew& activity = Activities()[static_cast<size_t>(row)];
  TfmInputBusinessIncome dialog(this, main_.Okved(), activity.ActivityKind, activity.OKVED);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.Kind() != activity.ActivityKind || dialog.Code() != activity.OKVED) NotifyChanged();
  activity.ActivityKind = dialog.Kind();
  activity.OKVED = dialog.Code();
  // The other kinds document their expenses; an entrepreneur or a farm head keeps the choice the
  // screen shows.
  activity.IsConfirmedExpensies =
      !MayTakeNorm(activity.ActivityKind) || chbIsConfirmedExpensies->isChecked() ? 1 : 0;
  {
    TFormMain::TLoading showing(main_);
    ShowExpenseChoice(activity);
  }
  model_->RowChanged(row);
  SelectActivity(row);
  lvSourseIncomeInfo->setFocus();
}

void TfrBusinessNew::DeleteActivity() {
  const int row = selected_;
  if (row < 0) return;
  NotifyChanged();
  // The fields still show the figures of the activity deleted: they belong to no one now.
  selected_ = -1;
  lvSourseIncomeInfo->RemoveRow(row, [&] { Activities().erase(Activities().begin() + row); });
  if (Activities().empty()) EnableDetails(false);
}

void TfrBusinessNew::Store() {
  const int count = static_cast<int>(Activities().size());
  if (selected_ >= 0 && selected_ < count) StoreActivity(selected_);
  mTDeclaration& d = Declaration();
  d.ActualPrepayment = FieldMoney(meActualPrepayment);
  d.NachPrepayment = FieldMoney(meNachPrepayment);
  d.CorIncome = FieldMoney(meCorIncome);
  d.CorExpense = FieldMoney(meCorExpense);
  d.FHSum = FieldMoney(meFHSum);
  d.IsFH = cbIsFH->isChecked() ? 1 : 0;
  // 1 January of the year entered; of 2000 when none is (nor a year a date can have).
  const int64_t year = FieldNumber(meBeginninFH);
  std::optional<Date> start =
      year > 0 ? Date::FromYMD(static_cast<int>(year), 1, 1) : std::optional<Date>();
  d.BeginningFH = start ? *start : *Date::FromYMD(kNoFarmYear, 1, 1);
}

uint16_t TfrBusinessNew::Check() {
  TfmCheckError dialog(this);
  return CheckBusinessActivities(dialog, Activities());
}

void TfrBusinessNew::FocusField(uint16_t field) {
  // A figure of the whole return: its field, while the activities keep it open.
  TMaskedEdit* figure = field == kFieldNachPrepayment     ? meNachPrepayment
                        : field == kFieldActualPrepayment ? meActualPrepayment
                        : field == kFieldCorExpense       ? meCorExpense
                                                          : nullptr;
  if (figure && figure->isEnabled()) {
    // The activity's fields show the figures of one activity, as on entering the screen.
    if (selected_ < 0) SelectActivity(0);
    figure->setFocus();
    figure->selectAll();
    return;
  }
  lvSourseIncomeInfo->setFocus();
  if (Activities().empty()) return;
  if (field >= 1 && field <= Activities().size()) SelectActivity(field - 1);
}

void TfrBusinessNew::Entered() {
  if (Activities().empty()) return;
  lvSourseIncomeInfo->setFocus();
  SelectActivity(0);
}

}  // namespace kvor::ui
