#pragma once

#include "ui/screens/payer_records_page.h"

class QLabel;

namespace kvor::ui {

// The 35 % page of the income in the country ("Доходы, облагаемые по ставке 35%", residents
// only): one record per payer with its income, an optional deduction and the tax withheld.
class TfrThirtyFivePercent : public TPayerRecordsPage {
  Q_OBJECT

 public:
  TfrThirtyFivePercent(QWidget* owner, TFormMain& main);

  QLabel* pnlIncomeCod;
  QLabel* pnlItogIncomeSum;
  QLabel* pnlSubtractCod;
  QLabel* pnlSubtractSum;
  QLabel* pnlHoldSum;

 protected:
  int RecordCount() const override;
  QString RecordName(int row) const override;
  void ShowRecord(int row) override;
  void AddRecord(const std::function<void(const std::function<void()>&)>& append) override;
  bool EditRecord(int row) override;
  void EraseRecord(int row) override;
};

}  // namespace kvor::ui
