#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <memory>

#include "core/statement/statement_import.h"

class QLabel;
class QPushButton;
class QTableView;

namespace kvor {
struct mTDeclaration;
}

namespace kvor::ui {

class TUserDialogs;

// The payments of a statement preview, one row each, as the preview window shows them. The
// rate of a row that has none from the directory may be typed in its cell.
class TImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kLines,
    kDate,
    kSource,
    kCountry,
    kCurrency,
    kGross,
    kTax,
    kRate,
    kGrossRoubles,
    kTaxRoubles,
    kRemark,
    kColumnCount
  };

  TImportPreviewModel(ImportPreview preview, StatementDirectories directories,
                      const mTDeclaration& declaration, QObject* parent = nullptr);

  const ImportPreview& Preview() const { return preview_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A rate typed in the rate cell: roubles for one unit; an empty text takes it away. False for
  // a text that is no rate.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // A typed rate changed what can be imported.
  void PreviewChanged();

 private:
  ImportPreview preview_;
  StatementDirectories directories_;
  const mTDeclaration& declaration_;
};

// "Импорт выписки брокера": the payments of a statement before anything changes. Each row
// shows the payment's date, security, country, currency, income and tax withheld, the rate found
// and the rouble amounts; a row that cannot be imported stays in the table, marked, with the
// reason. "Импортировать" closes the window with "OK" when the user agrees to what will be added
// (asked when some rows are bad or repeat payments of the return); "Отмена" changes nothing.
// The caller then imports Preview() with Choice().
class TfmImportStatement : public QDialog {
  Q_OBJECT

 public:
  TfmImportStatement(ImportPreview preview, StatementDirectories directories,
                     const mTDeclaration& declaration, std::shared_ptr<TUserDialogs> dialogs,
                     const QString& fileName, QWidget* parent = nullptr);

  const ImportPreview& Preview() const { return model_->Preview(); }
  const ImportChoice& Choice() const { return choice_; }
  TImportPreviewModel* Model() const { return model_; }

  QLabel* lbFile;
  QTableView* lvPayments;
  QLabel* lbRemark;  // the remark of the current row in full
  QLabel* lbSummary;
  QPushButton* bnImport;  // "Импортировать"
  QPushButton* bnCansel;  // "Отмена"

 private:
  void UpdateSummary();
  void ShowRemark();
  void Import();

  TImportPreviewModel* model_;
  std::shared_ptr<TUserDialogs> dialogs_;
  ImportChoice choice_;
};

}  // namespace kvor::ui
