#include "ui/screens/payer_records_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QVariant>

#include "ui/controls/flash_button.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

TPayerRecordsPage::TPayerRecordsPage(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main) {}

TPayerRecordsPage::~TPayerRecordsPage() {
  // The list going away changes its selection: the page's records are no longer there to show.
  if (lvSourseIncomeInfo) lvSourseIncomeInfo->disconnect(this);
}

void TPayerRecordsPage::CreateList(QBoxLayout* layout) {
  fbAddSourseIncome = ListButton("fbAddSourseIncome", TListCommand::kAdd,
                                 QStringLiteral("Добавить источник выплат"), this);
  fbDeleteSourseIncome = ListButton("fbDeleteSourseIncome", TListCommand::kDelete,
                                    QStringLiteral("Удалить источник выплат"), this);
  fbEditSourseIncome = ListButton("fbEditSourseIncome", TListCommand::kEdit,
                                  QStringLiteral("Редактировать источник выплат"), this);
  model_ = new TRecordListModel(
      {{QStringLiteral("Источники выплат")}}, [this] { return RecordCount(); },
      [this](int row, int) { return RecordName(row); }, this);
  lvSourseIncomeInfo = Named(new TRecordListView(model_, this), "lvSourseIncomeInfo");
  lvSourseIncomeInfo->setToolTip(QStringLiteral("Список источников выплат"));

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  for (TFlashButton* button : {fbAddSourseIncome, fbDeleteSourseIncome, fbEditSourseIncome})
    buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addWidget(lvSourseIncomeInfo, 1);

  // Two pairs of columns of captions and figures, apart by a gap.
  figures_ = new QGridLayout;
  figures_->setContentsMargins(0, 6, 0, 0);
  figures_->setHorizontalSpacing(10);
  figures_->setVerticalSpacing(4);
  figures_->setColumnMinimumWidth(2, 24);
  figures_->setColumnStretch(5, 1);
  layout->addLayout(figures_);

  lvSourseIncomeInfo->SetRowCommands({fbDeleteSourseIncome, fbEditSourseIncome});
  connect(lvSourseIncomeInfo, &TRecordListView::CurrentRowChanged, this,
          [this](int row) { ShowRecord(row < RecordCount() ? row : -1); });
  connect(lvSourseIncomeInfo, &TRecordListView::Chosen, this, [this] { Edit(); });
  connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TPayerRecordsPage::Add);
  connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TPayerRecordsPage::Delete);
  connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TPayerRecordsPage::Edit);
}

QLabel* TPayerRecordsPage::Figure(int row, int column, const char* labelName,
                                  const QString& caption, const char* name) {
  QLabel* panel = ValuePanel(name, this);
  panel->setFixedWidth(DigitsWidth(panel, 16));
  QLabel* label = Label(labelName, caption, this);
  panel->setProperty("caption", QVariant::fromValue(static_cast<QObject*>(label)));
  figures_->addWidget(label, row, column * 3);
  figures_->addWidget(panel, row, column * 3 + 1);
  return panel;
}

void TPayerRecordsPage::HideFigure(QLabel* figure) {
  figure->hide();
  if (auto* caption = qobject_cast<QLabel*>(figure->property("caption").value<QObject*>()))
    caption->hide();
}

void TPayerRecordsPage::Load() {
  model_->Reset();
  ShowRecord(-1);
  if (RecordCount() > 0) Select(0);
}

int TPayerRecordsPage::SelectedRow() const {
  const int row = lvSourseIncomeInfo->CurrentRow();
  return row < RecordCount() ? row : -1;
}

void TPayerRecordsPage::Select(int row) {
  lvSourseIncomeInfo->SelectRow(row);
  ShowRecord(SelectedRow());
}

void TPayerRecordsPage::FocusField(uint16_t field) {
  if (RecordCount() == 0) return;
  lvSourseIncomeInfo->setFocus();
  if (field >= 1 && field <= RecordCount()) Select(field - 1);
}

void TPayerRecordsPage::Entered() {
  if (RecordCount() == 0) return;
  lvSourseIncomeInfo->setFocus();
  if (SelectedRow() < 0) Select(0);
}

void TPayerRecordsPage::Add() {
  AddRecord([this](const std::function<void()>& put) {
    NotifyChanged();
    const int row = RecordCount();
    model_->InsertRow(row, put);
    Select(row);
  });
}

void TPayerRecordsPage::Edit() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (EditRecord(row)) NotifyChanged();
  model_->RowChanged(row);
  ShowRecord(row);
}

void TPayerRecordsPage::Delete() {
  const int row = SelectedRow();
  if (row < 0) return;
  NotifyChanged();
  lvSourseIncomeInfo->RemoveRow(row, [&] { EraseRecord(row); });
}

}  // namespace kvor::ui
