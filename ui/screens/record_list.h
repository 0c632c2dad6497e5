#pragma once

// The lists of the section screens: a table model over one of the return's record lists, read
// live (the view never copies records), and the view that shows it.
//
//   model_ = new TRecordListModel(
//       {{QStringLiteral("Месяц дохода")}, {QStringLiteral("Сумма дохода"), Qt::AlignRight}},
//       [this] { return static_cast<int>(Incomes().size()); },
//       [this](int row, int column) { return IncomeCell(Incomes()[row], column); }, this);
//   lvIncome = Named(new TRecordListView(model_, this), "lvIncome");
//   connect(lvIncome, &TRecordListView::Chosen, this, &TfrPage::EditIncome);  // Enter, double
//   click
//
// Every change of the list goes through the model, which tells the view:
//   model_->InsertRow(row, [&] { incomes.push_back(income); });
//   model_->RowChanged(row);   // after a record was edited
//   model_->Reset();           // after the list was replaced (another payer selected)
// and a record deleted leaves its neighbour selected:
//   lvIncome->RemoveRow(row, [&] { incomes.erase(incomes.begin() + row); });
//
// The commands that act on the record selected (delete, edit, copy) are enabled only while one
// is, and while the list itself is enabled:
//   lvIncome->SetRowCommands({fbRemoveIncome, fbEditIncome, fbCopy});

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QTreeView>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kvor::ui {

class TElidedHeader;

class TRecordListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    QString Caption;
    Qt::Alignment Align = Qt::AlignLeft;
  };
  using RowCount = std::function<int()>;
  using CellText = std::function<QString(int row, int column)>;

  TRecordListModel(std::vector<Column> columns, RowCount rowCount, CellText cellText,
                   QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Runs `change`, which puts one record into the list at `row`, and tells the view.
  void InsertRow(int row, const std::function<void()>& change);
  // Runs `change`, which takes the record at `row` out of the list, and tells the view.
  void RemoveRow(int row, const std::function<void()>& change);
  // The record at `row` changed.
  void RowChanged(int row);
  // The whole list changed (or the model now reads another list).
  void Reset();

 private:
  std::vector<Column> columns_;
  RowCount rowCount_;
  CellText cellText_;
};

// A list of records: whole rows selected one at a time, no editing in place. Enter and a double
// click on a row raise Chosen (the screens open the record's dialog).
class TRecordListView : public QTreeView {
  Q_OBJECT

 public:
  explicit TRecordListView(TRecordListModel* model, QWidget* parent = nullptr);

  TRecordListModel* RecordModel() const { return model_; }
  // The row that is current, -1 when none.
  int CurrentRow() const;
  // Makes `row` the current and selected row and scrolls to it; -1 clears the selection.
  void SelectRow(int row);
  // Sizes the columns to their captions and contents (call after the first fill).
  void FitColumns();
  // The header is `lines` lines high: a caption too wide for its column is broken at its spaces
  // rather than cut (a narrow window keeps "Месяц дохода" readable).
  void SetCaptionLines(int lines);

  // Takes record `row` out of the list (`erase` takes it out of the return) and selects its
  // neighbour: the record before it, the first when the first went, none when the list is left
  // empty. CurrentRowChanged is raised once, for the neighbour (or -1), after the record is gone:
  // the screen never hears of rows in between. Returns the row selected, -1 when none.
  int RemoveRow(int row, const std::function<void()>& erase);

  // The commands that need a record selected: enabled exactly while one is and the list is
  // enabled. A screen enables or disables the list, never these commands itself.
  void SetRowCommands(std::initializer_list<QWidget*> commands);

 signals:
  // Enter or a double click on a row.
  void Chosen(int row);
  // The current row changed (-1 when none is left).
  void CurrentRowChanged(int row, int previous);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateRowCommands();

  TRecordListModel* model_;
  TElidedHeader* header_ = nullptr;
  std::vector<QPointer<QWidget>> rowCommands_;
  bool quiet_ = false;  // a record is being taken out: the rows it passes through go unannounced
};

}  // namespace kvor::ui
