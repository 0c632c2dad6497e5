#include "ui/dialogs/list_picker.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/directories/directory_files.h"
#include "core/directories/document_types_regions.h"

namespace kvor::ui {

QString SearchForm(const QString& text) {
  QString form = text.toLower();
  form.replace(QChar(u'ё'), QChar(u'е'));
  return form;
}

TListPicker::TListPicker(const QString& title, const QString& nameColumn,
                         const std::vector<CodeName>& rows, QWidget* parent, TNoRowConfirm noRow)
    : QDialog(parent), noRow_(noRow) {
  setWindowTitle(title);
  resize(560, 420);

  lvList = new QTreeWidget(this);
  lvList->setObjectName(QStringLiteral("lvList"));
  lvList->setHeaderLabels({QStringLiteral("Код"), nameColumn});
  lvList->setRootIsDecorated(false);
  lvList->setUniformRowHeights(true);
  lvList->setAllColumnsShowFocus(true);
  lvList->setSelectionMode(QAbstractItemView::SingleSelection);
  lvList->header()->setStretchLastSection(false);
  lvList->setColumnWidth(0, 56);

  bnYes = new QPushButton(QStringLiteral("Да"), this);
  bnYes->setObjectName(QStringLiteral("bnYes"));
  bnYes->setDefault(true);
  bnCansel = new QPushButton(QStringLiteral("Нет"), this);
  bnCansel->setObjectName(QStringLiteral("bnCansel"));
  bnCansel->setAutoDefault(false);

  buttonRow_ = new QHBoxLayout;
  buttonRow_->addStretch();
  buttonRow_->addWidget(bnYes);
  buttonRow_->addWidget(bnCansel);
  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  edSearch->setPlaceholderText(QStringLiteral("код или начало наименования"));
  edSearch->setClearButtonEnabled(true);
  auto* searchLabel = new QLabel(QStringLiteral("&Найти:"), this);
  searchLabel->setBuddy(edSearch);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(edSearch, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(searchRow);
  layout->addWidget(lvList);
  layout->addLayout(buttonRow_);
  SetRows(rows);
  lvList->viewport()->installEventFilter(this);
  lvList->installEventFilter(this);
  edSearch->installEventFilter(this);
  setTabOrder(edSearch, lvList);
  setTabOrder(lvList, bnYes);
  setTabOrder(bnYes, bnCansel);

  connect(lvList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    resultCode_ = item->text(0);
    resultName_ = item->text(1);
  });
  connect(edSearch, &QLineEdit::textEdited, this,
          [this](const QString& text) { ShowSearchResult(SelectFirstMatch(text)); });
  connect(lvList, &QTreeWidget::itemDoubleClicked, this, &TListPicker::Confirm);
  connect(bnYes, &QPushButton::clicked, this, &TListPicker::Confirm);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
}

void TListPicker::SetRows(const std::vector<CodeName>& rows) {
  // The current row goes with the old rows; the result it gave stays until a row is chosen.
  const QString code = resultCode_, name = resultName_;
  lvList->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const CodeName& row : rows) {
    auto* item = new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.Code), QString::fromStdString(row.Name)});
    item->setToolTip(1, item->text(1));  // the long names of the document types
    items << item;
  }
  lvList->addTopLevelItems(items);
  resultCode_ = code;
  resultName_ = name;
  FitLongestName();
}

int TListPicker::LongestNameWidth() const {
  int widest = 0;
  for (int row = 0; row < lvList->topLevelItemCount(); ++row)
    widest = std::max(widest, lvList->sizeHintForIndex(lvList->model()->index(row, 1)).width());
  return widest;
}

void TListPicker::FitLongestName() {
  // Some document types run past a hundred characters: the picker opens wide enough for the
  // longest name where the screen allows, and the name column never cuts a name short; where the
  // list is narrower than that, it scrolls sideways instead.
  lvList->ensurePolished();
  nameWidth_ = LongestNameWidth();
  int margins = 0;
  if (QLayout* frame = layout()) {
    const QMargins m = frame->contentsMargins();
    margins = m.left() + m.right();
  }
  const int wanted = margins + 2 * lvList->frameWidth() + lvList->columnWidth(0) + nameWidth_ +
                     lvList->verticalScrollBar()->sizeHint().width();
  int widest = wanted;
  if (QScreen* shown = screen()) widest = shown->availableGeometry().width() * 9 / 10;
  resize(std::max(width(), std::min(wanted, widest)), height());
  FitNameColumn();
}

void TListPicker::FitNameColumn() {
  lvList->setColumnWidth(
      1, std::max(nameWidth_, lvList->viewport()->width() - lvList->columnWidth(0)));
}

bool TListPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvList->viewport() && event->type() == QEvent::Resize) FitNameColumn();
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == lvList && ForwardToSearch(key)) return true;
    if (watched == edSearch) {
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          QCoreApplication::sendEvent(lvList, key);
          return true;
        default:
          break;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TListPicker::ForwardToSearch(QKeyEvent* key) {
  // Text typed in the list starts or goes on with the search; a space goes on with it only,
  // and Backspace takes back a typed character.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  const bool searching = !edSearch->text().isEmpty();
  const bool typed =
      !text.isEmpty() && text.at(0).isPrint() && (!text.at(0).isSpace() || searching);
  if (!typed && !(key->key() == Qt::Key_Backspace && searching)) return false;
  edSearch->setFocus();
  edSearch->end(false);
  QCoreApplication::sendEvent(edSearch, key);
  return true;
}

bool TListPicker::SelectFirstMatch(const QString& text) {
  const QString wanted = SearchForm(text.trimmed());
  if (wanted.isEmpty()) return false;
  for (int i = 0; i < lvList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvList->topLevelItem(i);
    if (!SearchForm(item->text(0)).startsWith(wanted) &&
        !SearchForm(item->text(1).trimmed()).startsWith(wanted))
      continue;
    lvList->setCurrentItem(item);
    lvList->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    return true;
  }
  return false;
}

void TListPicker::ShowSearchResult(bool found) {
  // Text that finds nothing turns red; the row chosen before stays selected.
  QPalette palette = edSearch->palette();
  palette.setColor(QPalette::Text, found || edSearch->text().trimmed().isEmpty()
                                       ? QApplication::palette(edSearch).color(QPalette::Text)
                                       : QColor(Qt::red));
  edSearch->setPalette(palette);
}

void TListPicker::SelectCode(const QString& code) {
  // Clearing the current row changes no result: the given code stands until a row is chosen.
  lvList->setCurrentItem(nullptr);
  lvList->clearSelection();
  edSearch->clear();  // a kept picker opens afresh, without the last search
  ShowSearchResult(true);
  resultCode_ = code;
  if (noRow_ == TNoRowConfirm::kKeepsGivenCode) resultName_.clear();
  for (int i = 0; i < lvList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvList->topLevelItem(i);
    if (item->text(0) != code) continue;
    lvList->setCurrentItem(item);
    lvList->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    break;
  }
  lvList->setFocus();
}

void TListPicker::Confirm() {
  QTreeWidgetItem* item = lvList->currentItem();
  if ((item && item->isSelected()) || noRow_ == TNoRowConfirm::kKeepsGivenCode)
    accept();
  else
    reject();
}

TfmGrazhd::TfmGrazhd(const std::vector<CodeName>& countries, QWidget* parent)
    : TListPicker(QStringLiteral("Справочник стран"), QStringLiteral("Наименование государства"),
                  countries, parent) {
  setObjectName(QStringLiteral("TfmGrazhd"));
}

TfmDocType::TfmDocType(int currentType, QWidget* parent)
    : TListPicker(QStringLiteral("Справочник видов документов"),
                  QStringLiteral("Наименование документа"), DocumentTypes(), parent) {
  setObjectName(QStringLiteral("TfmDocType"));
  SelectCode(QString::fromStdString(PickerTwoDigitCode(currentType)));
}

TfmRegionName::TfmRegionName(int currentRegion, QWidget* parent)
    : TListPicker(QStringLiteral("Справочник регионов"), QStringLiteral("Наименование региона"),
                  Regions(), parent) {
  setObjectName(QStringLiteral("TfmRegionName"));
  SelectCode(QString::fromStdString(PickerTwoDigitCode(currentRegion)));
}

}  // namespace kvor::ui
