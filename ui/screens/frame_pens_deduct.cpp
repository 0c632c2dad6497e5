#include "ui/screens/frame_pens_deduct.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/computation/social_deductions.h"
#include "core/model/declaration.h"
#include "core/validation/deduction_checks.h"
#include "core/validation/return_check.h"
#include "core/validation/sourse_check.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/screens/date_field.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

const QString TfrFramePensDeduct::kTitle = QStringLiteral("Социальные вычеты");

namespace {

// How a contract is listed: its fund, or what additional contributions are.
QString ContractLine(const mTPens& contract) {
  return contract.PensKind == 2 ? QStringLiteral("Дополнительные страх. взносы")
                                : Shown(contract.SourseIncomeName);
}

// A column of list buttons beside a list.
QVBoxLayout* ButtonColumn(std::initializer_list<TFlashButton*> buttons) {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  for (TFlashButton* button : buttons) column->addWidget(button);
  column->addStretch();
  return column;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A child's education sum.

TfmChildEduSum::TfmChildEduSum(Money sum, QWidget* parent)
    : TRecordDialog(QStringLiteral("Сумма за обучение"), parent) {
  setObjectName(QStringLiteral("TfmChildEduSum"));
  meChildEduSum = MoneyEdit("meChildEduSum", 12, this);
  meChildEduSum->setText(MoneyShownOrEmpty(sum));
  auto* row = new QHBoxLayout;
  QLabel* label =
      Label("lbChildEduSum", QStringLiteral("Сумма, уплаченная за обучение ребенка"), this);
  label->setBuddy(meChildEduSum);
  row->addWidget(label);
  row->addWidget(meChildEduSum);
  Body()->addLayout(row);
  const QString cap = MoneyShown(kChildEducationCap);
  lbChildEduCap = Label("lbChildEduCap",
                        QStringLiteral("За обучение одного ребенка учитывается не более ") + cap +
                            QStringLiteral(" руб.: в список будет внесено ") + cap,
                        this);
  lbChildEduCap->setWordWrap(true);
  // The line keeps its place while hidden: nothing moves as the sum is typed.
  QSizePolicy keepPlace = lbChildEduCap->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  lbChildEduCap->setSizePolicy(keepPlace);
  Body()->addWidget(lbChildEduCap);
  connect(meChildEduSum, &TMaskedEdit::OnChange, this, &TfmChildEduSum::SumTyped);
  SumTyped();
  meChildEduSum->setFocus();
}

Money TfmChildEduSum::Sum() const {
  return ChildEducationCounted(FieldMoney(meChildEduSum));
}

void TfmChildEduSum::SumTyped() {
  lbChildEduCap->setVisible(FieldMoney(meChildEduSum) > kChildEducationCap);
}

bool TfmChildEduSum::Confirm() {
  TfmCheckError check(this);
  if (CheckChildEduSum(check, FieldMoney(meChildEduSum))) return true;
  meChildEduSum->setFocus();
  return false;
}

// ---------------------------------------------------------------------------------------------
// A pension contract.

TfmInputSoursePens::TfmInputSoursePens(const mTPens& contract, QWidget* parent)
    : TRecordDialog(QStringLiteral("Вид и данные договора"), parent), contract_(contract) {
  setObjectName(QStringLiteral("TfmInputSoursePens"));

  gbKind = Group("gbKind", QStringLiteral("Вид договора"), this);
  rbSelf3 = Named(new QRadioButton(QStringLiteral("Негосударств. пенс. обеспечение и "
                                                  "добровольное пенс. страхование"),
                                   gbKind),
                  "rbSelf3");
  rbSelf4 = Named(new QRadioButton(QStringLiteral("Дополнительные страх. взносы на накопительную "
                                                  "часть труд. пенсии"),
                                   gbKind),
                  "rbSelf4");
  auto* kinds = new QVBoxLayout(gbKind);
  kinds->addWidget(rbSelf3);
  kinds->addWidget(rbSelf4);
  auto* kindGroup = new QButtonGroup(this);
  kindGroup->addButton(rbSelf3);
  kindGroup->addButton(rbSelf4);
  connect(rbSelf3, &QRadioButton::toggled, this, &TfmInputSoursePens::ShowKind);

  meSourseName = Edit("meSourseName", TMaskedEdit::edtNone, 1000, this);
  meSourseName->setMinimumWidth(DigitsWidth(meSourseName, 40));
  meINN = Edit("meINN", TMaskedEdit::edtDigital, 10, this);
  meINN->setFixedWidth(DigitsWidth(meINN, 10));
  meKPP = Edit("meKPP", TMaskedEdit::edtDigital, 9, this);
  meKPP->setFixedWidth(DigitsWidth(meKPP, 9));
  meNomDog = Edit("meNomDog", TMaskedEdit::edtNone, 20, this);
  meNomDog->setFixedWidth(DigitsWidth(meNomDog, 20));
  dtpDatDog = Named(new TDateField(this), "dtpDatDog");
  dtpDatDog->setDateRange(QDate(1990, 1, 1), QDate(2014, 12, 31));
  dtpDatDog->setMinimumWidth(DigitsWidth(dtpDatDog, 10) + 24);
  meVZSum = MoneyEdit("meVZSum", 12, this);
  meVichSum = MoneyEdit("meVichSum", 12, this);
  meVichSum->hide();
  meNA = MoneyEdit("meNA", 12, this);
  meNA->setToolTip(QStringLiteral("Вычет у работодателя (код 319 в справке 2-НДФЛ)"));
  lbNA319 = Label("lbNA319", QStringLiteral("Сумма вычета у налогового агента (код 319)"), this);
  lbNA320 = Label("lbNA320", QStringLiteral("Сумма вычета у налогового агента (код 320)"), this);

  auto* lbName = Label("lbSourseName", QStringLiteral("Наименование организации или фонда"), this);
  auto* lbINN = Label("lbINN", QStringLiteral("ИНН"), this);
  auto* lbKPP = Label("lbKPP", QStringLiteral("КПП"), this);
  auto* lbNomDog = Label("lbNomDog", QStringLiteral("Номер договора"), this);
  auto* lbDatDog = Label("lbDatDog", QStringLiteral("Дата договора"), this);
  fundControls_ = {meSourseName, meINN, meKPP, meNomDog, dtpDatDog,
                   lbName,       lbINN, lbKPP, lbNomDog, lbDatDog};

  auto* grid = new QGridLayout;
  grid->addWidget(lbName, 0, 0, 1, 4);
  grid->addWidget(meSourseName, 1, 0, 1, 4);
  grid->addWidget(lbINN, 2, 0);
  grid->addWidget(meINN, 2, 1);
  grid->addWidget(lbKPP, 2, 2, Qt::AlignRight);
  grid->addWidget(meKPP, 2, 3, Qt::AlignLeft);
  grid->addWidget(lbNomDog, 3, 0);
  grid->addWidget(meNomDog, 3, 1);
  grid->addWidget(lbDatDog, 3, 2, Qt::AlignRight);
  grid->addWidget(dtpDatDog, 3, 3, Qt::AlignLeft);
  grid->addWidget(Label("lbVZSum", QStringLiteral("Сумма взноса"), this), 4, 0, 1, 3);
  grid->addWidget(meVZSum, 4, 3, Qt::AlignLeft);
  grid->addWidget(lbNA319, 5, 0, 1, 3);
  grid->addWidget(lbNA320, 5, 0, 1, 3);
  grid->addWidget(meNA, 5, 3, Qt::AlignLeft);
  grid->setColumnStretch(3, 1);
  Body()->addWidget(gbKind);
  Body()->addLayout(grid);

  setTabOrder(rbSelf3, rbSelf4);
  setTabOrder(rbSelf4, meSourseName);
  setTabOrder(meSourseName, meINN);
  setTabOrder(meINN, meKPP);
  setTabOrder(meKPP, meNomDog);
  setTabOrder(meNomDog, dtpDatDog);
  setTabOrder(dtpDatDog, meVZSum);
  setTabOrder(meVZSum, meNA);

  (contract.PensKind == 2 ? rbSelf4 : rbSelf3)->setChecked(true);
  meSourseName->setText(Shown(contract.SourseIncomeName));
  meINN->setText(Shown(contract.SourseINN));
  meKPP->setText(Shown(contract.SourseKPP));
  meNomDog->setText(Shown(contract.ContractNumber));
  if (contract.ContractDate == Date())
    dtpDatDog->SetDay(QDate(2012, 1, 1));
  else
    dtpDatDog->SetValue(contract.ContractDate);
  meVZSum->setText(MoneyShownOrEmpty(contract.VZSum));
  meVichSum->setText(MoneyShownOrEmpty(contract.VichSum));
  meNA->setText(MoneyShownOrEmpty(contract.NASum));
  ShowKind();
}

void TfmInputSoursePens::ShowKind() {
  const bool fund = rbSelf3->isChecked();
  for (QWidget* control : fundControls_) control->setEnabled(fund);
  lbNA319->setVisible(fund);
  lbNA320->setVisible(!fund);
}

mTPens TfmInputSoursePens::Contract() const {
  mTPens contract = contract_;
  contract.PensKind = rbSelf4->isChecked() ? 2 : 1;
  contract.SourseIncomeName = Text(meSourseName);
  contract.SourseINN = Text(meINN);
  contract.SourseKPP = Text(meKPP);
  contract.ContractNumber = Text(meNomDog);
  contract.ContractDate = dtpDatDog->Value();
  contract.VZSum = FieldMoney(meVZSum);
  contract.VichSum = FieldMoney(meVichSum);
  contract.NASum = FieldMoney(meNA);
  return contract;
}

bool TfmInputSoursePens::Confirm() {
  TfmCheckError dialog(this);
  switch (CheckPensContract(dialog, Contract())) {
    case kSourseName:
      meSourseName->setFocus();
      return false;
    case kSourseINN:
      meINN->setFocus();
      return false;
    case kSourseKPP:
      meKPP->setFocus();
      return false;
    case kPensNumber:
      meNomDog->setFocus();
      return false;
    case kPensContributions:
      meVZSum->setFocus();
      return false;
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------
// The screen.

TfrFramePensDeduct::TfrFramePensDeduct(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()) {
  setObjectName(QStringLiteral("TfrFramePensDeduct"));
  CreateControls();
  Load();
}

mTSocialDeduct& TfrFramePensDeduct::Record() const {
  return Declaration().SocialDeduct;
}

void TfrFramePensDeduct::CreateControls() {
  chbGrantingSocDeduct =
      Named(new QCheckBox(QStringLiteral("Предоставить социальные налоговые вычеты"), this),
            "chbGrantingSocDeduct");
  connect(chbGrantingSocDeduct, &QCheckBox::clicked, this, &TfrFramePensDeduct::ClaimClicked);

  // The sums.
  gbSums = Group("gbSums", QStringLiteral("  Суммы, затраченные на"), this);
  meCharitySum = MoneyEdit("meCharitySum", 12, gbSums);
  meSelfEducationSum = MoneyEdit("meSelfEducationSum", 12, gbSums);
  meMedicalSum = MoneyEdit("meMedicalSum", 12, gbSums);
  meExpensiveMedicalSum = MoneyEdit("meExpensiveMedicalSum", 12, gbSums);
  meStrahovka = MoneyEdit("meStrahovka", 12, gbSums);
  meStrahovka2 = MoneyEdit("meStrahovka2", 12, gbSums);
  auto* sums = new QGridLayout(gbSums);
  const std::pair<const char*, QString> captions[] = {
      {"lbCharitySum", QStringLiteral("благотворительность")},
      {"lbSelfEducationSum", QStringLiteral("свое обучение")},
      {"lbMedicalSum", QStringLiteral("лечение")},
      {"lbExpensiveMedicalSum", QStringLiteral("дорогостоящее лечение")},
      {"lbStrahovka", QStringLiteral("добровольное страхование")},
  };
  TMaskedEdit* const fields[] = {meCharitySum, meSelfEducationSum, meMedicalSum,
                                 meExpensiveMedicalSum, meStrahovka};
  for (int i = 0; i < 5; ++i) {
    sums->addWidget(Label(captions[i].first, captions[i].second, gbSums), i, 0);
    sums->addWidget(fields[i], i, 1);
  }
  // The additional insurance contributions are kept in the return, never entered here.
  for (QWidget* hidden : std::initializer_list<QWidget*>{
           meStrahovka2, Label("lbStrahovka2", QStringLiteral("дополнительные страховые"), gbSums),
           Label("lbStrahovka2b", QStringLiteral("пенсионные взносы"), gbSums)})
    hidden->hide();
  sums->setRowStretch(5, 1);

  // The children's education.
  gbChildEdu = Group("gbChildEdu", QStringLiteral("Суммы, уплаченные за обучение детей"), this);
  sumModel_ = new TRecordListModel(
      {{QStringLiteral("Суммы"), Qt::AlignRight}}, [this] { return Record().ChildEduCount(); },
      [this](int row, int) { return MoneyShown(Record().ChildEduSum(row)); }, this);
  lvSumList = Named(new TRecordListView(sumModel_, gbChildEdu), "lvSumList");
  lvSumList->setToolTip(QStringLiteral("Список сумм, уплаченных за всех детей"));
  connect(lvSumList, &TRecordListView::Chosen, this, &TfrFramePensDeduct::EditSum);
  fbAddSum = ListButton("fbAddSum", TListCommand::kAdd,
                        QStringLiteral("Добавить очередную сумму, уплаченную за обучение детей"),
                        gbChildEdu);
  fbDeleteSum =
      ListButton("fbDeleteSum", TListCommand::kDelete,
                 QStringLiteral("Удалить сумму, уплаченную за обучение детей"), gbChildEdu);
  fbEditSum =
      ListButton("fbEditSum", TListCommand::kEdit,
                 QStringLiteral("Редактировать сумму, уплаченную за обучение детей"), gbChildEdu);
  lvSumList->SetRowCommands({fbDeleteSum, fbEditSum});
  connect(fbAddSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::AddSum);
  connect(fbDeleteSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::DeleteSum);
  connect(fbEditSum, &TFlashButton::clicked, this, &TfrFramePensDeduct::EditSum);
  auto* childEdu = new QHBoxLayout(gbChildEdu);
  childEdu->addWidget(lvSumList, 1);
  childEdu->addLayout(ButtonColumn({fbAddSum, fbDeleteSum, fbEditSum}));

  // The pension contracts.
  const QString contractsCaption = QStringLiteral(
      "Договоры добровольного пенс. страх., негос. пенс. обеспеч. и доп. страх. "
      "взносы на накопит. часть пенсии");
  gbPens = Group("gbPens", QStringLiteral("  Пенсионные договоры"), this);
  pensModel_ = new TRecordListModel(
      {{contractsCaption}}, [this] { return Record().PensCount(); },
      [this](int row, int) { return ContractLine(Record().Pens(row)); }, this);
  lvPensInfo = Named(new TRecordListView(pensModel_, gbPens), "lvPensInfo");
  lvPensInfo->setToolTip(contractsCaption);
  connect(lvPensInfo, &TRecordListView::Chosen, this, &TfrFramePensDeduct::EditPens);
  fbAddPens = ListButton("fbAddPens", TListCommand::kAdd,
                         QStringLiteral("Добавить источник выплат"), gbPens);
  fbDeletePens = ListButton("fbDeletePens", TListCommand::kDelete,
                            QStringLiteral("Удалить источник выплат"), gbPens);
  fbEditPens = ListButton("fbEditPens", TListCommand::kEdit,
                          QStringLiteral("Редактировать источник выплат"), gbPens);
  lvPensInfo->SetRowCommands({fbDeletePens, fbEditPens});
  connect(fbAddPens, &TFlashButton::clicked, this, &TfrFramePensDeduct::AddPens);
  connect(fbDeletePens, &TFlashButton::clicked, this, &TfrFramePensDeduct::DeletePens);
  connect(fbEditPens, &TFlashButton::clicked, this, &TfrFramePensDeduct::EditPens);
  auto* pens = new QHBoxLayout(gbPens);
  pens->addWidget(lvPensInfo, 1);
  pens->addLayout(ButtonColumn({fbAddPens, fbDeletePens, fbEditPens}));

  auto* top = new QHBoxLayout;
  top->addWidget(gbSums);
  top->addWidget(gbChildEdu, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(chbGrantingSocDeduct);
  layout->addLayout(top);
  layout->addWidget(gbPens, 1);

  setTabOrder(chbGrantingSocDeduct, meCharitySum);
  setTabOrder(meCharitySum, meSelfEducationSum);
  setTabOrder(meSelfEducationSum, meMedicalSum);
  setTabOrder(meMedicalSum, meExpensiveMedicalSum);
  setTabOrder(meExpensiveMedicalSum, meStrahovka);
  setTabOrder(meStrahovka, lvSumList);
  setTabOrder(lvSumList, lvPensInfo);
}

void TfrFramePensDeduct::Load() {
  const mTSocialDeduct& record = Record();
  chbGrantingSocDeduct->setChecked(record.Claimed != 0);
  meCharitySum->setText(MoneyShown(record.CharitySum));
  meSelfEducationSum->setText(MoneyShown(record.SelfEducationSum));
  meMedicalSum->setText(MoneyShown(record.MedicalSum));
  meExpensiveMedicalSum->setText(MoneyShown(record.ExpensiveMedicalSum));
  meStrahovka->setText(MoneyShown(record.Strahovka));
  meStrahovka2->setText(MoneyShown(record.Strahovka2));
  lvSumList->FitColumns();
  if (record.ChildEduCount() > 0) lvSumList->SelectRow(0);
  EnableControls(record.Claimed != 0);
}

void TfrFramePensDeduct::EnableControls(bool claimed) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{gbSums, lvSumList, fbAddSum, lvPensInfo, fbAddPens})
    widget->setEnabled(claimed);
}

void TfrFramePensDeduct::ClaimClicked() {
  const bool claimed = chbGrantingSocDeduct->isChecked();
  if (!claimed) {
    for (TMaskedEdit* field : {meCharitySum, meSelfEducationSum, meMedicalSum,
                               meExpensiveMedicalSum, meStrahovka, meStrahovka2})
      field->clear();
    mTSocialDeduct& record = Record();
    record.ChildEduSums.clear();
    record.PensContracts.clear();
    sumModel_->Reset();
    pensModel_->Reset();
  }
  EnableControls(claimed);
  NotifyChanged();
}

void TfrFramePensDeduct::StoreSums(mTSocialDeduct& record) const {
  record.Claimed = chbGrantingSocDeduct->isChecked() ? 1 : 0;
  record.CharitySum = FieldMoney(meCharitySum);
  record.SelfEducationSum = FieldMoney(meSelfEducationSum);
  record.MedicalSum = FieldMoney(meMedicalSum);
  record.ExpensiveMedicalSum = FieldMoney(meExpensiveMedicalSum);
  record.Strahovka = FieldMoney(meStrahovka);
  record.Strahovka2 = FieldMoney(meStrahovka2);
}

void TfrFramePensDeduct::Store() {
  StoreSums(Record());
}

uint16_t TfrFramePensDeduct::Check() {
  mTSocialDeduct shown = Record();
  StoreSums(shown);
  TScreenCheck check(this, kTitle);
  if (shown.Claimed != 0 && shown.NothingEntered())
    check.Report(kCharity, QStringLiteral("Не введены данные по социальным налоговым вычетам"));
  return check.Field();
}

static_assert(TfrFramePensDeduct::kCharity == kFieldCharitySum &&
              TfrFramePensDeduct::kContracts == kFieldPensionContracts);

void TfrFramePensDeduct::FocusField(uint16_t field) {
  TMaskedEdit* sum = field == kCharity                    ? meCharitySum
                     : field == kFieldSelfEducationSum    ? meSelfEducationSum
                     : field == kFieldMedicalSum          ? meMedicalSum
                     : field == kFieldExpensiveMedicalSum ? meExpensiveMedicalSum
                     : field == kFieldInsuranceSum        ? meStrahovka
                                                          : nullptr;
  if (sum) {
    sum->setFocus();
  } else if (field == kSumList) {
    lvSumList->setFocus();
  } else if (field > kFieldChildEduSums && field < kContracts &&
             field - kFieldChildEduSums <= Record().ChildEduCount()) {
    lvSumList->SelectRow(field - kFieldChildEduSums - 1);
    lvSumList->setFocus();
  } else if (field > kContracts && field - kContracts <= Record().PensCount()) {
    lvPensInfo->SelectRow(field - kContracts - 1);
    lvPensInfo->setFocus();
  }
}

void TfrFramePensDeduct::AddSum() {
  TfmChildEduSum dialog(Money(), this);
  if (dialog.exec() != QDialog::Accepted || dialog.Sum().IsZero()) return;
  const int row = Record().ChildEduCount();
  sumModel_->InsertRow(row, [&] { Record().AppendChildEduSum(dialog.Sum()); });
  lvSumList->SelectRow(row);
  NotifyChanged();
}

void TfrFramePensDeduct::EditSum() {
  const int row = lvSumList->CurrentRow();
  if (row < 0) return;
  TfmChildEduSum dialog(Record().ChildEduSum(row), this);
  if (dialog.exec() != QDialog::Accepted || dialog.Sum().IsZero()) return;
  Record().SetChildEduSum(row, dialog.Sum());
  sumModel_->RowChanged(row);
  NotifyChanged();
}

void TfrFramePensDeduct::DeleteSum() {
  const int row = lvSumList->CurrentRow();
  if (row < 0) return;
  lvSumList->RemoveRow(row, [&] { Record().DeleteChildEduSum(row); });
  NotifyChanged();
}

void TfrFramePensDeduct::AddPens() {
  mTPens fresh;
  fresh.PensKind = 1;
  TfmInputSoursePens dialog(fresh, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const mTPens contract = dialog.Contract();
  if (contract.PensKind == 1 && Blank(Shown(contract.SourseIncomeName))) return;
  const int row = Record().PensCount();
  pensModel_->InsertRow(row, [&] { Record().PensContracts.push_back(contract); });
  lvPensInfo->SelectRow(row);
  NotifyChanged();
}

void TfrFramePensDeduct::EditPens() {
  const int row = lvPensInfo->CurrentRow();
  if (row < 0) return;
  TfmInputSoursePens dialog(Record().Pens(row), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const mTPens contract = dialog.Contract();
  if (contract.PensKind == 1 && Blank(Shown(contract.SourseIncomeName))) return;
  Record().Pens(row) = contract;
  pensModel_->RowChanged(row);
  NotifyChanged();
}

void TfrFramePensDeduct::DeletePens() {
  const int row = lvPensInfo->CurrentRow();
  if (row < 0) return;
  lvPensInfo->RemoveRow(row, [&] { Record().DeletePens(row); });
  NotifyChanged();
}

}  // namespace kvor::ui
