#include "ui/screens/frame_thirty_percent.h"

#include <QGridLayout>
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

  auto* figures = new QGridLayout;
  figures->setContentsMargins(0, 6, 0, 0);
  figures->setHorizontalSpacing(10);
  figures->setVerticalSpacing(4);
  auto figure = [&](int row, const char* labelName, const QString& caption, const char* name) {
    QLabel* panel = ValuePanel(name, this);
    panel->setFixedWidth(DigitsWidth(panel, 16));
    QLabel* label = Label(labelName, caption, this);
    figures->addWidget(label, row, 0);
    figures->addWidget(panel, row, 1);
    return std::make_pair(label, panel);
  };
  pnlItogIncomeSum =
      figure(0, "lbItogIncomeSum", QStringLiteral("Сумма дивидендов"), "pnlItogIncomeSum").second;
  pnlHoldSum = figure(1, "lbHoldSum", QStringLiteral("Удержанный налог"), "pnlHoldSum").second;
  auto [enrollLabel, enroll] =
      figure(2, "lbEnrollTax", QStringLiteral("Налог, принятый к зачету"), "pnlEnrollTax");
  auto [discountLabel, discount] =
      figure(3, "lbTaxDiscount", QStringLiteral("Исчисленный налог"), "pnlTaxDiscount");
  pnlEnrollTax = enroll;
  pnlTaxDiscount = discount;
  for (QLabel* hidden : {enrollLabel, enroll, discountLabel, discount}) hidden->hide();
  figures->setColumnStretch(2, 1);
  layout->addLayout(figures);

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
