#include "ui/shell/file_dialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace kvor::ui {

namespace {

// The columns of the dialog's file list.
enum Column { kName = 0, kSize = 1, kKind = 2, kDate = 3 };

// The dialog's file list with the size and the date in the program's language: Qt's file model
// writes them in the system's ("6 bytes", "13 Dec 2014 14:52:10").
class TRussianFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole && (index.column() == kSize || index.column() == kDate)) {
      const QModelIndex source = mapToSource(index);
      if (index.column() == kSize)
        return files->isDir(source) ? QVariant(QString()) : FileSizeText(files->size(source));
      const QDateTime changed = files->lastModified(source);
      return changed.isValid() ? QLocale().toString(changed, QLocale::ShortFormat) : QString();
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

QString FileSizeText(qint64 bytes) {
  const QLocale locale;
  if (bytes < 1024) return locale.toString(bytes) + QStringLiteral(" байт");
  return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

TFileDialog::TFileDialog(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filters)
    : QFileDialog(parent, title, folder, filters) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::HideNameFilterDetails);
  setProxyModel(new TRussianFileList(this));
}

void TFileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  // After the dialog has put back the widths it remembers: never narrower than their texts.
  auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!list) return;
  QHeaderView* header = list->header();
  const QFontMetrics metrics = list->fontMetrics();
  const int margin = 3 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list) + 16;
  const std::pair<int, QString> widest[] = {
      {kSize, FileSizeText(1023LL * 1024 * 1024)},
      {kKind, QStringLiteral("Текстовый документ")},
      {kDate,
       QLocale().toString(QDateTime(QDate(2014, 12, 28), QTime(23, 58)), QLocale::ShortFormat)},
  };
  for (const auto& [column, text] : widest) {
    const int wanted = std::max(metrics.horizontalAdvance(text),
                                metrics.horizontalAdvance(
                                    list->model()->headerData(column, Qt::Horizontal).toString())) +
                       margin;
    if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
  }
  const int name =
      std::max(header->sectionSize(kName), metrics.horizontalAdvance(QLatin1Char('x')) * 30);
  header->resizeSection(kName, name);
  int total = 0;
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column)) total += header->sectionSize(column);
  // Wide enough to show every column without scrolling sideways.
  const int extra = total + 2 * list->frameWidth() + 24 - list->viewport()->width();
  if (extra > 0) resize(width() + extra, height());
}

}  // namespace kvor::ui
