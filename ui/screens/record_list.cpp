#include "ui/screens/record_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace kvor::ui {

// A header whose captions end in "…" when their column is narrower than they are, instead of
// being cut through a letter (the style draws header captions unelided). A header of two lines
// first breaks a caption too wide for its column at its spaces ("Месяц" over "дохода").
class TElidedHeader : public QHeaderView {
 public:
  explicit TElidedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

  void SetLines(int lines) {
    lines_ = std::max(lines, 1);
    // The header's height is kept once asked for: it is asked again.
    if (count() > 0) headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    viewport()->update();
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // The section's own rectangle: the option the caption is fitted in is given it only after.
    paintedWidth_ = rect.width();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    paintedWidth_ = -1;
  }
  // A header of two lines asks for the width of its caption broken in two, its best break.
  QSize sectionSizeFromContents(int logicalIndex) const override {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (lines_ == 1) return size;
    const QString caption =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFontMetrics metrics = fontMetrics();
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int broken = metrics.horizontalAdvance(caption);
    for (qsizetype at = 1; at < words.size(); ++at)
      broken = std::min(broken, std::max(metrics.horizontalAdvance(words.mid(0, at).join(u' ')),
                                         metrics.horizontalAdvance(words.mid(at).join(u' '))));
    QStyleOptionHeader option;
    initStyleOption(&option);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    size.setWidth(broken + 2 * margin + 2);
    size.setHeight(size.height() + metrics.lineSpacing() * (lines_ - 1));
    return size;
  }
  // Only the caption painted is shortened: the sizes asked of the header stay those of the whole
  // caption.
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (paintedWidth_ < 0) return;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    option->text = Fitted(option->fontMetrics, option->text, paintedWidth_ - 2 * margin);
  }

 private:
  // The caption in the lines of the header, each within `width`; the last line cut with "…".
  QString Fitted(const QFontMetrics& metrics, const QString& caption, int width) const {
    if (lines_ == 1 || metrics.horizontalAdvance(caption) <= width)
      return metrics.elidedText(caption, Qt::ElideRight, width);
    QStringList lines;
    QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!words.isEmpty()) {
      QString line = words.takeFirst();
      if (static_cast<int>(lines.size()) == lines_ - 1) {
        line += words.isEmpty() ? QString() : QLatin1Char(' ') + words.join(QLatin1Char(' '));
        words.clear();
      } else {
        while (!words.isEmpty() &&
               metrics.horizontalAdvance(line + QLatin1Char(' ') + words.front()) <= width)
          line += QLatin1Char(' ') + words.takeFirst();
      }
      lines << metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines.join(QLatin1Char('\n'));
  }

  int lines_ = 1;
  mutable int paintedWidth_ = -1;  // while a section is painted
};

TRecordListModel::TRecordListModel(std::vector<Column> columns, RowCount rowCount,
                                   CellText cellText, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(std::move(columns)),
      rowCount_(std::move(rowCount)),
      cellText_(std::move(cellText)) {}

int TRecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rowCount_();
}

int TRecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TRecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount_()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return cellText_(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[static_cast<size_t>(index.column())].Align |
                                 Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant TRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
    return {};
  if (role == Qt::DisplayRole) return columns_[static_cast<size_t>(section)].Caption;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(columns_[static_cast<size_t>(section)].Align | Qt::AlignVCenter);
  return {};
}

void TRecordListModel::InsertRow(int row, const std::function<void()>& change) {
  beginInsertRows({}, row, row);
  change();
  endInsertRows();
}

void TRecordListModel::RemoveRow(int row, const std::function<void()>& change) {
  beginRemoveRows({}, row, row);
  change();
  endRemoveRows();
}

void TRecordListModel::RowChanged(int row) {
  if (columns_.empty()) return;
  emit dataChanged(index(row, 0), index(row, static_cast<int>(columns_.size()) - 1));
}

void TRecordListModel::Reset() {
  beginResetModel();
  endResetModel();
}

TRecordListView::TRecordListView(TRecordListModel* model, QWidget* parent)
    : QTreeView(parent), model_(model) {
  header_ = new TElidedHeader(this);
  setHeader(header_);
  setModel(model);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);  // thousands of rows lay out at once
  setAllColumnsShowFocus(true);
  setAlternatingRowColors(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit Chosen(index.row());
  });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            UpdateRowCommands();
            if (quiet_) return;
            emit CurrentRowChanged(current.isValid() ? current.row() : -1,
                                   previous.isValid() ? previous.row() : -1);
          });
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model, signal, this, [this] { UpdateRowCommands(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateRowCommands(); });
}

int TRecordListView::RemoveRow(int row, const std::function<void()>& erase) {
  quiet_ = true;
  model_->RemoveRow(row, erase);
  const int left = model_->rowCount();
  const int neighbour = left == 0 ? -1 : std::clamp(row - 1, 0, left - 1);
  SelectRow(neighbour);
  quiet_ = false;
  UpdateRowCommands();
  emit CurrentRowChanged(neighbour, row);
  return neighbour;
}

void TRecordListView::SetRowCommands(std::initializer_list<QWidget*> commands) {
  rowCommands_.assign(commands.begin(), commands.end());
  UpdateRowCommands();
}

void TRecordListView::UpdateRowCommands() {
  const bool selected = isEnabled() && CurrentRow() >= 0;
  for (const QPointer<QWidget>& command : rowCommands_)
    if (command) command->setEnabled(selected);
}

void TRecordListView::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) UpdateRowCommands();
}

int TRecordListView::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TRecordListView::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    selectionModel()->clearSelection();
    setCurrentIndex({});
    return;
  }
  const QModelIndex index = model_->index(row, 0);
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void TRecordListView::SetCaptionLines(int lines) {
  header_->SetLines(lines);
}

void TRecordListView::FitColumns() {
  for (int column = 0; column + 1 < model_->columnCount(); ++column) resizeColumnToContents(column);
}

void TRecordListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    const int row = CurrentRow();
    if (row >= 0) emit Chosen(row);
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

}  // namespace kvor::ui
