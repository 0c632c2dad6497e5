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
//   model_->RemoveRow(row, [&] { incomes.erase(incomes.begin() + row); });
//   model_->RowChanged(row);   // after a record was edited
//   model_->Reset();           // after the list was replaced (another payer selected)

#include <QAbstractTableModel>
#include <QString>
#include <QTreeView>
#include <functional>
#include <vector>

namespace kvor::ui {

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

 signals:
  // Enter or a double click on a row.
  void Chosen(int row);
  // The current row changed (-1 when none is left).
  void CurrentRowChanged(int row, int previous);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TRecordListModel* model_;
};

}  // namespace kvor::ui
