#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "ui/shell/thinking_frame.h"

class QBoxLayout;
class QGridLayout;
class QLabel;

namespace kvor::ui {

class TFlashButton;
class TFormMain;
class TRecordListModel;
class TRecordListView;

// A page of payers that hold one income each (the dividends, the 35 % incomes): the list of the
// payers' names with its three buttons, the selected payer's figures below it, and a dialog per
// payer that writes every value. Its check finds nothing and its store has nothing to store;
// the field code of FocusField is the payer's 1-based number (the whole-return check's jump).
//
// A page gives its records (RecordCount, RecordName), shows one (ShowRecord), and runs its
// dialog (AddRecord, EditRecord) and deletion (EraseRecord); this base keeps the list, the
// selection and the change notices.
class TPayerRecordsPage : public TThinkingFrame {
  Q_OBJECT

 public:
  ~TPayerRecordsPage() override;

  void Store() override {}
  uint16_t Check() override { return 0; }
  // Selects payer `field` (1-based) and gives the list the focus.
  void FocusField(uint16_t field) override;
  // The list gets the focus (its first payer is selected).
  void Entered() override;

  int SelectedRow() const;

  TRecordListView* lvSourseIncomeInfo = nullptr;
  TFlashButton* fbAddSourseIncome = nullptr;
  TFlashButton* fbDeleteSourseIncome = nullptr;
  TFlashButton* fbEditSourseIncome = nullptr;

 protected:
  TPayerRecordsPage(QWidget* owner, TFormMain& main);

  // Builds the list with its buttons into `layout`, and under it the grid of the figures of the
  // payer selected (Figure).
  void CreateList(QBoxLayout* layout);
  // A figure of the payer selected: its caption and a read-only panel at `row`, in the first
  // (`column` 0) or the second (`column` 1) pair of columns of the grid under the list.
  QLabel* Figure(int row, int column, const char* labelName, const QString& caption,
                 const char* name);
  // Hides a figure with its caption (a figure the page keeps but never shows).
  void HideFigure(QLabel* figure);
  // Lists the records and shows the first one (after the page built its displays).
  void Load();

  virtual int RecordCount() const = 0;
  virtual QString RecordName(int row) const = 0;
  // Shows the record's figures; -1 empties the displays.
  virtual void ShowRecord(int row) = 0;
  // Opens the dialog for a new record; when the user keeps it, the page calls `append` with a
  // function that puts the record at the end of its list.
  virtual void AddRecord(const std::function<void(const std::function<void()>&)>& append) = 0;
  // Opens the dialog of record `row`; true when its values changed.
  virtual bool EditRecord(int row) = 0;
  virtual void EraseRecord(int row) = 0;

  TFormMain& Main() const { return main_; }

 private:
  void Add();
  void Edit();
  void Delete();
  void Select(int row);

  TFormMain& main_;
  TRecordListModel* model_ = nullptr;
  QGridLayout* figures_ = nullptr;
};

}  // namespace kvor::ui
