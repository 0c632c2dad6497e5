#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ui/shell/thinking_frame.h"

class QGroupBox;
class QLabel;
class QSplitter;

namespace kvor {
struct mTSourseIncome;
struct mTThirteenPercent;
}  // namespace kvor

namespace kvor::ui {

class TFlashButton;
class TFormMain;
class TMaskedEdit;
class TRecordDialog;
class TRecordListModel;
class TRecordListView;

// The 13 % page of the income in the country: the payers (income sources) of the return's
// 13 % list and, for the payer selected, its incomes month by month as in the payer's
// certificate, with the payer's totals. On a non-resident's return the same page holds the
// non-resident's incomes (their picker is then not limited to a rate). It also carries the
// foreigner's fixed advance payments and the months of work for agricultural producers.
//
// Leaving the page checks that no payer withheld more tax than it paid income; the field code
// of the check and of FocusField is the payer's 1-based number.
class TfrThirteenPercent : public TThinkingFrame {
  Q_OBJECT

 public:
  TfrThirteenPercent(QWidget* owner, TFormMain& main);
  ~TfrThirteenPercent() override;

  void Store() override;
  uint16_t Check() override;
  // Selects payer `field` (1-based) and gives the payer list the focus;
  // kFieldForeignerFixedPayments focuses the foreigner's fixed advance payments.
  void FocusField(uint16_t field) override;
  // The payer list gets the focus (its first payer is selected).
  void Entered() override;

  // The payer selected, -1 when none.
  int SelectedSourse() const { return sourse_; }

  QSplitter* splitter1;
  TRecordListView* lvSourseIncomeInfo;
  TFlashButton* fbAddSourseIncome;
  TFlashButton* fbDeleteSourseIncome;
  TFlashButton* fbEditSourseIncome;
  TRecordListView* lvIncome;
  TFlashButton* fbAddIncome;
  TFlashButton* fbRemoveIncome;
  TFlashButton* fbEditIncome;
  TFlashButton* fbCopy;
  QGroupBox* gbResult;
  QLabel* pnlItogIncomeSum;
  TMaskedEdit* meHoldSum;
  TMaskedEdit* meObl;
  TMaskedEdit* meTaxIsch;
  QGroupBox* gbA25;  // "GroupBox1" on the non-resident's 13 % page
  TMaskedEdit* meA25;
  QGroupBox* gbFerm;  // none on the non-resident's 13 % page
  TMaskedEdit* meFerm;

 protected:
  // The two pages of incomes at 13 %: the general one (a resident's, or a non-resident's
  // incomes of any code) and the non-resident's page of incomes taxed at 13 %.
  enum class TKind { kGeneral, kNonResident13 };
  TfrThirteenPercent(QWidget* owner, TFormMain& main, TKind kind);

 private:
  void CreateControls();
  void Load();
  std::vector<mTThirteenPercent>& Payers() const;
  bool Resident() const;
  mTThirteenPercent* Selected() const;

  QString IncomeCell(int row, int column) const;
  void SourseSelected(int row);
  void SelectSourse(int row);
  void EnableIncomeControls(bool enabled);
  void EmptyTotals();
  void ShowTotal();
  void StoreTotals();
  void UpdateFerm();
  void FermTyped();
  // The income dialog of this page, filled from `income` (nullptr for a new one).
  TRecordDialog* IncomeDialog(const mTSourseIncome* income);
  mTSourseIncome IncomeResult(const TRecordDialog& dialog) const;

  // The other payers that carry the mark of the standard deductions' payer (all but `row`).
  QStringList MarkedElsewhere(int row) const;
  // The standard deductions are computed through one payer: when payer `row` carries the mark,
  // the others lose it.
  void KeepOneWorkplace(int row);
  void AddSourse();
  void EditSourse();
  void DeleteSourse();
  void AddIncome();
  void EditIncome();
  void RemoveIncome();
  void CopyIncome();

  TFormMain& main_;
  TKind kind_;
  TRecordListModel* sourseModel_ = nullptr;
  TRecordListModel* incomeModel_ = nullptr;
  int sourse_ = -1;
  bool loading_ = false;
  bool destroying_ = false;
};

// The non-resident's page of incomes taxed at 13 % (salaries and similar payments): the
// non-resident payer list, the income dialog of those incomes, and the foreigner's fixed advance
// payments. It has no leave check.
class TTfrThirteenPercentNR : public TfrThirteenPercent {
  Q_OBJECT

 public:
  TTfrThirteenPercentNR(QWidget* owner, TFormMain& main);
};

}  // namespace kvor::ui
