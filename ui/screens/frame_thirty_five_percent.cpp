#include "ui/screens/frame_thirty_five_percent.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/model/declaration.h"
#include "ui/dialogs/input_35_sourse_income.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

namespace {

QString CodeOrNo(int32_t code) {
  return code == 0 ? QStringLiteral("Нет") : QString::number(code);
}

}  // namespace

TfrThirtyFivePercent::TfrThirtyFivePercent(QWidget* owner, TFormMain& main)
    : TPayerRecordsPage(owner, main) {
  setObjectName(QStringLiteral("TfrThirtyFivePercent"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  CreateList(layout);

  auto* figures = new QGridLayout;
  figures->setContentsMargins(0, 6, 0, 0);
  figures->setHorizontalSpacing(10);
  figures->setVerticalSpacing(4);
  auto figure = [&](int row, int column, const char* labelName, const QString& caption,
                    const char* name) {
    QLabel* panel = ValuePanel(name, this);
    panel->setFixedWidth(DigitsWidth(panel, 16));
    figures->addWidget(Label(labelName, caption, this), row, column);
    figures->addWidget(panel, row, column + 1);
    return panel;
  };
  pnlIncomeCod = figure(0, 0, "lbIncomeCod", QStringLiteral("Код дохода"), "pnlIncomeCod");
  pnlItogIncomeSum =
      figure(0, 3, "lbItogIncomeSum", QStringLiteral("Сумма дохода"), "pnlItogIncomeSum");
  pnlSubtractCod = figure(1, 0, "lbSubtractCod", QStringLiteral("Код вычета"), "pnlSubtractCod");
  pnlSubtractSum = figure(1, 3, "lbSubtractSum", QStringLiteral("Сумма вычета"), "pnlSubtractSum");
  pnlHoldSum = figure(2, 0, "lbHoldSum", QStringLiteral("Сумма удержанного налога"), "pnlHoldSum");
  figures->setColumnMinimumWidth(2, 24);
  figures->setColumnStretch(5, 1);
  layout->addLayout(figures);

  Load();
}

int TfrThirtyFivePercent::RecordCount() const {
  return static_cast<int>(Declaration().Incomes35.size());
}

QString TfrThirtyFivePercent::RecordName(int row) const {
  return Shown(Declaration().Incomes35[static_cast<size_t>(row)].SourseIncomeName);
}

void TfrThirtyFivePercent::ShowRecord(int row) {
  if (row < 0) {
    for (QLabel* panel :
         {pnlIncomeCod, pnlItogIncomeSum, pnlSubtractCod, pnlSubtractSum, pnlHoldSum})
      panel->clear();
    return;
  }
  const mTThirtyFivePercent& record = Declaration().Incomes35[static_cast<size_t>(row)];
  pnlIncomeCod->setText(CodeOrNo(record.IncomeCode));
  pnlItogIncomeSum->setText(MoneyShown(record.ItogIncomeSum));
  pnlSubtractCod->setText(CodeOrNo(record.SubtractCode));
  pnlSubtractSum->setText(MoneyShown(record.SubtractSum));
  pnlHoldSum->setText(MoneyShown(record.HoldSum));
}

void TfrThirtyFivePercent::AddRecord(
    const std::function<void(const std::function<void()>&)>& append) {
  mTThirtyFivePercent record;
  TfmInput35SourseIncome dialog(record, this);
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName() || dialog.IncomeCode() == 0) return;
  dialog.StoreInto(record);
  append([&] { Declaration().Incomes35.push_back(record); });
}

bool TfrThirtyFivePercent::EditRecord(int row) {
  TfmInput35SourseIncome dialog(Declaration().Incomes35[static_cast<size_t>(row)], this);
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName() || dialog.IncomeCode() == 0)
    return false;
  mTThirtyFivePercent& record = Declaration().Incomes35[static_cast<size_t>(row)];
  const mTThirtyFivePercent before = record;
  dialog.StoreInto(record);
  return !(record == before);
}

void TfrThirtyFivePercent::EraseRecord(int row) {
  auto& records = Declaration().Incomes35;
  records.erase(records.begin() + row);
}

}  // namespace kvor::ui
