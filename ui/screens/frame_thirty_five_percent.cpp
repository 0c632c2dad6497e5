#include "ui/screens/frame_thirty_five_percent.h"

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
  pnlIncomeCod = Figure(0, 0, "lbIncomeCod", QStringLiteral("Код дохода"), "pnlIncomeCod");
  pnlItogIncomeSum =
      Figure(0, 1, "lbItogIncomeSum", QStringLiteral("Сумма дохода"), "pnlItogIncomeSum");
  pnlSubtractCod = Figure(1, 0, "lbSubtractCod", QStringLiteral("Код вычета"), "pnlSubtractCod");
  pnlSubtractSum = Figure(1, 1, "lbSubtractSum", QStringLiteral("Сумма вычета"), "pnlSubtractSum");
  pnlHoldSum = Figure(2, 0, "lbHoldSum", QStringLiteral("Сумма удержанного налога"), "pnlHoldSum");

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
