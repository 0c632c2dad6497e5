#pragma once

#include "ui/screens/payer_records_page.h"

class QLabel;

namespace kvor::ui {

// The dividends page of the income in the country ("Доходы в виде дивидендов"): one record per
// paying organisation, entered in the dialog that computes the tax at 9 %. Below the list the
// selected payer's dividends and tax withheld.
class TfrThirtyPercent : public TPayerRecordsPage {
  Q_OBJECT

 public:
  TfrThirtyPercent(QWidget* owner, TFormMain& main);

  QLabel* pnlItogIncomeSum;
  QLabel* pnlHoldSum;
  QLabel* pnlEnrollTax;    // hidden: the taxable dividends
  QLabel* pnlTaxDiscount;  // hidden: the tax computed

 protected:
  int RecordCount() const override;
  QString RecordName(int row) const override;
  void ShowRecord(int row) override;
  void AddRecord(const std::function<void(const std::function<void()>&)>& append) override;
  bool EditRecord(int row) override;
  void EraseRecord(int row) override;
};

}  // namespace kvor::ui
