#include "ui/screens/frame_thirty_percent.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/model/declaration.h"
#include "core/validation/income_entry_rules.h"
#include "ui/dialogs/input_30_sourse_income.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

TfrThirtyPercent::TfrThirtyPercent(QWidget* owner, TFormMain& main)
    : TPayerRecordsPage(owner, main) {
  setObjectName(QStringLiteral("TfrThirtyPercent"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  CreateList(layout);
  pnlItogIncomeSum =
      Figure(0, 0, "lbItogIncomeSum", QStringLiteral("Сумма дивидендов"), "pnlItogIncomeSum");
  pnlHoldSum = Figure(1, 0, "lbHoldSum", QStringLiteral("Удержанный налог"), "pnlHoldSum");
  pnlEnrollTax =
      Figure(2, 0, "lbEnrollTax", QStringLiteral("Налог, принятый к зачету"), "pnlEnrollTax");
  pnlTaxDiscount =
      Figure(3, 0, "lbTaxDiscount", QStringLiteral("Исчисленный налог"), "pnlTaxDiscount");
  HideFigure(pnlEnrollTax);
  HideFigure(pnlTaxDiscount);

  Load();
}

int TfrThirtyPercent::RecordCount() const {
  return static_cast<int>(Declaration().Dividends.size());
}

QString TfrThirtyPercent::RecordName(int row) const {
  return Shown(Declaration().Dividends[static_cast<size_t>(row)].SourseIncomeName);
}

void TfrThirtyPercent::ShowRecord(int row) {
  if (row < 0) {
    for (QLabel* panel : {pnlItogIncomeSum, pnlHoldSum, pnlEnrollTax, pnlTaxDiscount})
      panel->clear();
    return;
  }
  const mTThirtyPercent& record = Declaration().Dividends[static_cast<size_t>(row)];
  pnlItogIncomeSum->setText(MoneyShown(record.ItogIncomeSum));
  pnlHoldSum->setText(MoneyShown(record.HoldSum));
  pnlEnrollTax->setText(MoneyShown(record.OblSum));
  pnlTaxDiscount->setText(MoneyShown(record.TaxIsch));
}

void TfrThirtyPercent::AddRecord(const std::function<void(const std::function<void()>&)>& append) {
  mTThirtyPercent record;
  record.IncomeCode = kDividendIncomeCode;
  TfmInput30SourseIncome dialog(record, this);
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName()) return;
  dialog.StoreInto(record);
  append([&] { Declaration().Dividends.push_back(record); });
}

bool TfrThirtyPercent::EditRecord(int row) {
  TfmInput30SourseIncome dialog(Declaration().Dividends[static_cast<size_t>(row)], this);
  if (dialog.exec() != QDialog::Accepted || !dialog.HasName()) return false;
  mTThirtyPercent& record = Declaration().Dividends[static_cast<size_t>(row)];
  const mTThirtyPercent before = record;
  dialog.StoreInto(record);
  return !(record == before);
}

void TfrThirtyPercent::EraseRecord(int row) {
  auto& records = Declaration().Dividends;
  records.erase(records.begin() + row);
}

}  // namespace kvor::ui
