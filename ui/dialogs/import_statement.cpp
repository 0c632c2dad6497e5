#include "ui/dialogs/import_statement.h"

#include <QApplication>
#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/directories/currency_rates.h"
#include "ui/controls/masked_edit.h"
#include "ui/shell/user_dialogs.h"

namespace kvor::ui {

namespace {

// A bad row is drawn on pink, a payment the return has already on pale yellow.
const QColor kBadRow(255, 224, 224);
const QColor kRepeatedRow(255, 246, 204);

QString Amount(Money amount) {
  // "1 234,56": the whole part in groups of three, two decimals at least.
  QString text = QString::fromStdString(amount.ToShortText(','));
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) text.remove(0, 1);
  int comma = text.indexOf(QLatin1Char(','));
  if (comma < 0) {
    text += QStringLiteral(",00");
    comma = text.size() - 3;
  } else if (text.size() - comma == 2) {
    text += QLatin1Char('0');
  }
  for (int i = comma - 3; i > 0; i -= 3) text.insert(i, QChar(0x00A0));
  return negative ? QLatin1Char('-') + text : text;
}

QString RateText(Money exchange, int32_t units) {
  if (units == 0) return {};
  QString text = QString::fromStdString(exchange.ToShortText(','));
  if (units != 1) text += QStringLiteral(" за %1").arg(units);
  return text;
}

QString LinesText(const std::vector<size_t>& lines) {
  QStringList parts;
  for (size_t line : lines) parts << QString::number(line);
  return parts.join(QStringLiteral(", "));
}

// The rate cell is typed in a field that takes what the foreign-income section's rate field
// takes: four digits before the separator and four after it.
class TRateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* editor =
        new TMaskedEdit(TMaskedEdit::edtCurrency, kRateWholeDigits, kRateDecimals, parent);
    editor->setObjectName(QStringLiteral("meTypedRate"));
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<TMaskedEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    model->setData(index, static_cast<TMaskedEdit*>(editor)->text(), Qt::EditRole);
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The rows.

TImportPreviewModel::TImportPreviewModel(ImportPreview preview, StatementDirectories directories,
                                         const mTDeclaration& declaration, QObject* parent)
    : QAbstractTableModel(parent),
      preview_(std::move(preview)),
      directories_(directories),
      declaration_(declaration) {}

int TImportPreviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(preview_.Rows.size());
}

int TImportPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole && section >= kGross && section <= kTaxRoubles)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole) {
    switch (section) {
      case kLines:
        return QStringLiteral("Строки файла выписки, из которых составлена выплата");
      case kRate:
        return QStringLiteral("Курс Банка России на дату дохода, рублей за единицы валюты");
      default:
        return {};
    }
  }
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kLines:
      return QStringLiteral("Строки");
    case kDate:
      return QStringLiteral("Дата");
    case kSource:
      return QStringLiteral("Источник (ценная бумага)");
    case kCountry:
      return QStringLiteral("Страна");
    case kCurrency:
      return QStringLiteral("Валюта");
    case kGross:
      return QStringLiteral("Доход");
    case kTax:
      return QStringLiteral("Налог");
    case kRate:
      return QStringLiteral("Курс");
    case kGrossRoubles:
      return QStringLiteral("Доход, руб.");
    case kTaxRoubles:
      return QStringLiteral("Налог, руб.");
    case kRemark:
      return QStringLiteral("Замечание");
  }
  return {};
}

Qt::ItemFlags TImportPreviewModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == kRate &&
      preview_.Rows[static_cast<size_t>(index.row())].TakesTypedRate())
    flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant TImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const ImportRow& row = preview_.Rows[static_cast<size_t>(index.row())];
  const bool readable = row.Problem != ImportProblem::kUnreadableLine;
  const StatementPayment& p = row.Payment;
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      if (!readable && column != kLines && column != kRemark) return {};
      switch (column) {
        case kLines:
          return LinesText(row.Lines);
        case kDate:
          return QString::fromStdString(p.IncomeDate.ToText('.'));
        case kSource:
          return QString::fromStdString(p.Name);
        case kCountry:
          return QString::fromStdString(row.CountryCode.empty() ? p.CountryText : row.CountryCode);
        case kCurrency:
          return QString::fromStdString(p.CurrencyText);
        case kGross:
          return Amount(p.Gross);
        case kTax:
          return Amount(p.Tax);
        case kRate:
          if (row.TakesTypedRate() && !row.TypedRate) return QStringLiteral("введите курс");
          return RateText(row.IncomeExchange, row.IncomeUnits);
        case kGrossRoubles:
          return row.Good() ? Amount(row.Record.IncomeRublSum) : QString();
        case kTaxRoubles:
          return row.Good() ? Amount(row.Record.TaxRoubleSum) : QString();
        case kRemark:
          if (!row.Good()) return QString::fromStdString(row.Reason);
          if (row.Duplicate) return QStringLiteral("уже есть в декларации");
          if (row.TypedRate) return QStringLiteral("курс введён");
          return {};
      }
      return {};
    case Qt::EditRole:
      if (column == kRate && row.TypedRate)
        return QString::fromStdString(row.TypedRate->ToShortText(','));
      return QString();
    case Qt::TextAlignmentRole:
      if (column >= kGross && column <= kTaxRoubles)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::BackgroundRole:
      if (!row.Good()) return QBrush(kBadRow);
      if (row.Duplicate) return QBrush(kRepeatedRow);
      return {};
    case Qt::ForegroundRole:
      // The grey invitation to type a rate, and black text on the coloured rows whatever the
      // style's colours.
      if (column == kRate && row.TakesTypedRate() && !row.TypedRate)
        return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
      if (!row.Good() || row.Duplicate) return QBrush(Qt::black);
      return {};
    case Qt::FontRole:
      if (column == kRate && row.TakesTypedRate() && !row.TypedRate) {
        QFont font;
        font.setItalic(true);
        return font;
      }
      return {};
    case Qt::DecorationRole:
      if (column == kRemark && !row.Good())
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
      return {};
    case Qt::ToolTipRole:
      if (column == kRate && row.TakesTypedRate())
        return QStringLiteral(
            "Курс рублей за одну единицу валюты на дату, для которой его нет в справочнике "
            "курсов валют (двойной щелчок или F2)");
      if (column == kRemark && (!row.Good() || row.Duplicate)) return data(index, Qt::DisplayRole);
      return {};
    default:
      return {};
  }
}

bool TImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != kRate) return false;
  ImportRow& row = preview_.Rows[static_cast<size_t>(index.row())];
  if (!row.TakesTypedRate()) return false;
  const std::string text = value.toString().trimmed().toStdString();
  std::optional<Money> rate;
  if (!text.empty()) {
    rate = ParseTypedRate(text);
    if (!rate) return false;
  }
  SetTypedRate(row, rate, directories_, declaration_);
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  emit PreviewChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The window.

TfmImportStatement::TfmImportStatement(ImportPreview preview, StatementDirectories directories,
                                       const mTDeclaration& declaration,
                                       std::shared_ptr<TUserDialogs> dialogs,
                                       const QString& fileName, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("TfmImportStatement"));
  setWindowTitle(QStringLiteral("Импорт выписки брокера"));
  const StatementFormat format = preview.Format;
  model_ = new TImportPreviewModel(std::move(preview), directories, declaration, this);

  lbFile = new QLabel(this);
  lbFile->setObjectName(QStringLiteral("lbFile"));
  lbFile->setText(
      QStringLiteral("Выписка: %1 (%2)")
          .arg(QFileInfo(fileName).fileName(), QString::fromUtf8(StatementFormatTitle(format))));
  lbFile->setToolTip(fileName);

  lvPayments = new QTableView(this);
  lvPayments->setObjectName(QStringLiteral("lvPayments"));
  lvPayments->setModel(model_);
  lvPayments->setItemDelegateForColumn(TImportPreviewModel::kRate, new TRateDelegate(lvPayments));
  lvPayments->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPayments->setSelectionMode(QAbstractItemView::SingleSelection);
  lvPayments->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
  lvPayments->setWordWrap(false);
  lvPayments->setAlternatingRowColors(false);
  lvPayments->verticalHeader()->hide();
  lvPayments->horizontalHeader()->setStretchLastSection(true);
  lvPayments->horizontalHeader()->setHighlightSections(false);
  lvPayments->resizeColumnsToContents();
  lvPayments->setColumnWidth(TImportPreviewModel::kSource,
                             std::min(lvPayments->columnWidth(TImportPreviewModel::kSource), 260));
  lvPayments->setColumnWidth(TImportPreviewModel::kRate,
                             std::max(lvPayments->columnWidth(TImportPreviewModel::kRate), 90));

  // The remark of the row the user is on, whole: the column shows its beginning.
  lbRemark = new QLabel(this);
  lbRemark->setObjectName(QStringLiteral("lbRemark"));
  lbRemark->setWordWrap(true);
  lbRemark->setTextInteractionFlags(Qt::TextSelectableByMouse);

  lbSummary = new QLabel(this);
  lbSummary->setObjectName(QStringLiteral("lbSummary"));
  lbSummary->setWordWrap(true);

  bnImport = new QPushButton(QStringLiteral("Импортировать"), this);
  bnImport->setObjectName(QStringLiteral("bnImport"));
  bnImport->setDefault(true);
  bnCansel = new QPushButton(QStringLiteral("Отмена"), this);
  bnCansel->setObjectName(QStringLiteral("bnCansel"));
  connect(bnImport, &QPushButton::clicked, this, &TfmImportStatement::Import);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(model_, &TImportPreviewModel::PreviewChanged, this, &TfmImportStatement::UpdateSummary);
  connect(model_, &TImportPreviewModel::PreviewChanged, this, &TfmImportStatement::ShowRemark);
  connect(lvPayments->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TfmImportStatement::ShowRemark);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lbSummary, 1);
  buttons->addWidget(bnImport);
  buttons->addWidget(bnCansel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbFile);
  layout->addWidget(lvPayments, 1);
  layout->addWidget(lbRemark);
  layout->addLayout(buttons);
  resize(980, 420);
  UpdateSummary();
  lvPayments->setFocus();
  if (model_->rowCount() > 0) lvPayments->selectRow(0);
  ShowRemark();
}

void TfmImportStatement::ShowRemark() {
  const QModelIndex current = lvPayments->currentIndex();
  const QString remark =
      current.isValid()
          ? model_->index(current.row(), TImportPreviewModel::kRemark).data().toString()
          : QString();
  if (remark.isEmpty()) {
    lbRemark->setText(QStringLiteral(" "));
    return;
  }
  const ImportRow& row = Preview().Rows[static_cast<size_t>(current.row())];
  lbRemark->setText(
      QStringLiteral("%1 (%2): %3")
          .arg(row.Lines.size() > 1 ? QStringLiteral("Строки файла")
                                    : QStringLiteral("Строка файла"),
               model_->index(current.row(), TImportPreviewModel::kLines).data().toString(),
               remark));
}

void TfmImportStatement::UpdateSummary() {
  const ImportPreview& preview = Preview();
  QString text = QStringLiteral("Можно импортировать выплат: %1").arg(preview.GoodCount());
  if (preview.BadCount() > 0)
    text +=
        QStringLiteral("; строк с ошибками: %1 (они не будут добавлены)").arg(preview.BadCount());
  if (preview.DuplicateCount() > 0)
    text += QStringLiteral("; уже есть в декларации: %1").arg(preview.DuplicateCount());
  lbSummary->setText(text);
  bnImport->setEnabled(preview.GoodCount() > 0);
  bnImport->setToolTip(preview.GoodCount() > 0
                           ? QStringLiteral("Добавить выплаты в доходы за пределами РФ")
                           : QStringLiteral("В выписке нет выплат, которые можно добавить"));
}

void TfmImportStatement::Import() {
  const ImportPreview& preview = Preview();
  choice_ = {};
  if (preview.GoodCount() == 0) return;
  if (preview.BadCount() > 0) {
    const QString question =
        QStringLiteral(
            "Строк, которые нельзя импортировать: %1. Они отмечены в таблице.\n\n"
            "Импортировать остальные выплаты (%2)?")
            .arg(preview.BadCount())
            .arg(preview.GoodCount());
    if (dialogs_->Question(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
    choice_.SkipBad = true;
  }
  if (preview.DuplicateCount() > 0) {
    const QString question =
        QStringLiteral(
            "Выплаты из этой выписки уже есть в декларации (тот же источник, дата и "
            "сумма): %1.\n\nДобавить их ещё раз?")
            .arg(preview.DuplicateCount());
    const QMessageBox::StandardButton answer = dialogs_->Question(
        this, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return;
    choice_.WithDuplicates = answer == QMessageBox::Yes;
    if (!choice_.WithDuplicates && preview.DuplicateCount() == preview.GoodCount()) {
      dialogs_->Information(this, QStringLiteral("Все выплаты выписки уже есть в декларации: "
                                                 "добавлять нечего."));
      return;
    }
  }
  accept();
}

}  // namespace kvor::ui
