#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/money.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvor {
struct ActivityDirectory;
struct mTBusinessNew;
}  // namespace kvor

namespace kvor::ui {

class TFlashButton;
class TFormMain;
class TFormOKVED;
class TMaskedEdit;
class TRecordListModel;
class TRecordListView;
class TUpDown;

// "Вид деятельности": the kind of an activity and, for an entrepreneur, its ОКВЭД code picked
// from the activity-code directory. The dialog takes and gives back the kind ("1" to "6") and the
// code, and checks nothing.
class TfmInputBusinessIncome : public TRecordDialog {
  Q_OBJECT

 public:
  // Without a directory (nullptr: "Sp_OKVED2.xml" was not read) the code cannot be picked.
  TfmInputBusinessIncome(QWidget* parent, const ActivityDirectory* okved,
                         const std::string& kind = {}, const std::string& code = {});

  // The kind chosen, "1" to "6".
  std::string Kind() const;
  std::string Code() const;
  // The picker of the code, kept while the dialog lives; nullptr without a directory.
  TFormOKVED* Picker() const { return picker_; }

  QLabel* lbActivityType;
  QRadioButton* rbPredp;
  QRadioButton* rbNota;
  QRadioButton* rbAdvokat;
  QRadioButton* rbArbitr;
  QRadioButton* rbKFH;
  QRadioButton* rbInaya;
  QLabel* Label1;
  QLineEdit* me1;
  QPushButton* bnIncomeCod;

 private:
  void KindClicked();
  void ChooseCode();

  TFormOKVED* picker_ = nullptr;
};

// "Предприниматели": the taxpayer's kinds of business and private practice, and for the activity
// selected its income with either the documented expenses, broken down, or the 20 % norm; below
// them the figures of the whole return: the advance payments, the corrected base and tax, and
// the farm household. The figures of an activity are written into it when another activity is
// selected and when the screen is stored.
class TfrBusinessNew : public TThinkingFrame {
  Q_OBJECT

 public:
  // The section title of the check dialog.
  static const QString kTitle;

  TfrBusinessNew(QWidget* owner, TFormMain& main);
  ~TfrBusinessNew() override;

  void Store() override;
  // The activities in order: the choice of documented expenses or the norm, the contracts beyond
  // the labour costs, the parts that do not make the total. Returns the number of the activity to
  // fix (1-based), 0 when none.
  uint16_t Check() override;
  // Focuses the list and selects activity `field` (1-based); or focuses the advance payments
  // assessed or paid, or the corrected tax, for kFieldNachPrepayment, kFieldActualPrepayment and
  // kFieldCorExpense.
  void FocusField(uint16_t field) override;
  // Selects the first activity.
  void Entered() override;

  // The row caption of an activity, the same however it came to be listed (built with the
  // screen, added or edited).
  static QString Caption(const mTBusinessNew& activity);

  // The activity whose figures the fields show, -1 when none.
  int SelectedActivity() const { return selected_; }
  // Selects activity `row` (-1: none) as the user would.
  void SelectActivity(int row);

  // The commands of the list.
  void AddActivity();
  void EditActivity();
  void DeleteActivity();

  TRecordListView* lvSourseIncomeInfo;
  TFlashButton* fbAddSourseIncome;
  TFlashButton* fbDeleteSourseIncome;
  TFlashButton* fbEditSourseIncome;

  QGroupBox* gbActivity;
  QLabel* lbIncome;
  TMaskedEdit* MaskedEdit1;  // income
  QCheckBox* chbIsConfirmedExpensies;
  QFrame* Panel4;  // the norm
  QLabel* lbNorm;
  QLabel* Panel5;
  QFrame* Panel6;  // the documented expenses
  QLabel* lbTotal;
  TMaskedEdit* MaskedEdit2;  // total
  QLabel* lbInclusive;
  QLabel* lbMaterial;
  TMaskedEdit* MaskedEdit3;  // material
  QLabel* lbAmortization;
  TMaskedEdit* MaskedEdit4;  // depreciation
  QLabel* lbLabour;
  TMaskedEdit* MaskedEdit5;  // labour
  QLabel* lbLabourContract;
  TMaskedEdit* MaskedEdit6;  // of which under employment contracts
  QLabel* lbOther;
  TMaskedEdit* MaskedEdit7;  // other

  QGroupBox* gbPrepayment;
  QLabel* lbNachPrepayment;
  TMaskedEdit* meNachPrepayment;
  QLabel* lbActualPrepayment;
  TMaskedEdit* meActualPrepayment;
  QGroupBox* gbCorrection;
  QLabel* lbCorIncome;
  TMaskedEdit* meCorIncome;
  QLabel* lbCorExpense;
  TMaskedEdit* meCorExpense;

  QGroupBox* gbFH;
  QCheckBox* cbIsFH;
  QLabel* lbBeginninFH;
  TMaskedEdit* meBeginninFH;
  TUpDown* updBeginningUsePrivilegeDate;
  QLabel* lbFHSum;
  TMaskedEdit* meFHSum;

 private:
  void CreateControls();
  void Load();

  std::vector<mTBusinessNew>& Activities() const;
  void EnableDetails(bool enabled);
  void EnableFarm();
  // The figures of the activity: into the fields, and from them into the activity.
  void ShowActivity(int row);
  void StoreActivity(int row);
  // Shows the panel of the expense kind the check box chooses.
  void ShowExpenseKind();
  // The check box follows the kind: only entrepreneurs and farm heads may take the norm.
  void ShowExpenseChoice(const mTBusinessNew& activity);
  void ShowNorm(Money norm);
  void IncomeChanged();
  void ExpenseKindClicked();
  void FarmClicked();
  void RowSelected(int row);

  TFormMain& main_;
  TRecordListModel* model_ = nullptr;
  Money norm_;
  int selected_ = -1;
  bool loading_ = false;
  bool selecting_ = false;
  bool destroying_ = false;
};

}  // namespace kvor::ui
