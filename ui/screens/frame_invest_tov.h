#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/model/invest_tov.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QSplitter;

namespace kvor::ui {

class TFlashButton;
class TFormMain;
class TMaskedEdit;
class TRecordListModel;
class TRecordListView;

// "Источник выплаты": the name, ИНН, КПП and ОКТМО of an investment partnership. "Да" and Enter
// run the payer check (a partnership's payer check offers no "Пропустить").
class TfmInputSourseInvestTov : public TRecordDialog {
  Q_OBJECT

 public:
  explicit TfmInputSourseInvestTov(const mTSourseIncomeInfo& sourse, QWidget* parent = nullptr);

  // The partnership as the dialog holds it (name, ИНН, КПП, ОКТМО).
  void WriteTo(mTSourseIncomeInfo& sourse) const;

  TMaskedEdit* meSourseName;
  TMaskedEdit* meINN;
  TMaskedEdit* meKPP;
  TMaskedEdit* meOKATO;

 protected:
  bool Confirm() override;
};

// "Участие в инвестиционных товариществах": one income of a partnership by kind of operation.
// A withdrawal (kind 6) has its contributions instead of a share of expenses and neither managing
// partners' expenses nor losses of previous years. The dialog takes neither Enter nor Escape.
class TfmIncomeInvestTov : public TRecordDialog {
  Q_OBJECT

 public:
  // The kinds of operation in list order: kind = position + 1.
  static const std::vector<QString>& OperationKinds();

  explicit TfmIncomeInvestTov(const mTInvestTovIncome& income, QWidget* parent = nullptr);

  // The income as the dialog holds it (kind 0 when none is chosen).
  mTInvestTovIncome Income() const;

  QComboBox* cbIncomeCod;
  TMaskedEdit* meIncomeSum;
  QLabel* lbExpenseSum;  // "Доля расходов"
  QLabel* lbDepositSum;  // "Сумма вкладов", for a withdrawal
  TMaskedEdit* meExpenseSum;
  QLabel* lbRewardSum;
  TMaskedEdit* meRewardSum;
  QLabel* lbPrevYearsSum;
  TMaskedEdit* mePrevYearsSum;

 protected:
  bool Confirm() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void KindChosen(int index);
};

// The investment partnership section ("Инвест. товарищества"): the partnerships and, for the one
// selected, its incomes by kind of operation and its result sums. Incomes are written into the
// return as they are added, edited or removed; the result sums of a partnership when another one
// is selected and when the screen is stored.
class TfrInvestTov : public TThinkingFrame {
  Q_OBJECT

 public:
  TfrInvestTov(QWidget* owner, TFormMain& main);

  void Store() override;
  // The partnerships need no check as the user leaves.
  uint16_t Check() override { return 0; }
  // Selects partnership `field` (1-based) and focuses the list.
  void FocusField(uint16_t field) override;
  // Focuses the partnership list on its first row.
  void Entered() override;

  // The partnership shown, -1 when none.
  int CurrentSourse() const { return current_; }

  QSplitter* splitter;
  TRecordListView* lvSourseIncomeInfo;
  TFlashButton* fbAddSourseIncome;
  TFlashButton* fbDeleteSourseIncome;
  TFlashButton* fbEditSourseIncome;
  QGroupBox* gbItog;
  QLabel* pnlItogIncomeSum;
  TMaskedEdit* meHoldSum;
  TMaskedEdit* meObl;
  TMaskedEdit* meTaxIsch;
  TRecordListView* lvIncome;
  TFlashButton* fbAddIncome;
  TFlashButton* fbRemoveIncome;
  TFlashButton* fbEditIncome;

 private:
  void CreateControls();
  std::vector<mTInvestTov>& Sourses() const;
  QString IncomeCell(int row, int column) const;

  void SourseChanged(int row);
  void WriteResults();
  void ShowSourse();
  void EnableIncomes(bool enabled);

  void AddSourse();
  void DeleteSourse();
  void EditSourse();
  void AddIncome();
  void RemoveIncome();
  void EditIncome();

  TFormMain& main_;
  TRecordListModel* sourseModel_;
  TRecordListModel* incomeModel_;
  int current_ = -1;
};

}  // namespace kvor::ui
