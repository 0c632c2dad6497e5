#include "ui/dialogs/okved_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/dialogs/check_error.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

namespace {

// The levels of the classification, as the lists are captioned.
const char* const kLevelCaptions[kActivityLevels] = {"Раздел", "Класс",     "Подкласс",
                                                     "Группа", "Подгруппа", "Вид"};

}  // namespace

TFormOKVED::TFormOKVED(const ActivityDirectory& directory, QWidget* parent)
    : TRecordDialog(QStringLiteral("Код по ОКВЭД"), parent), chooser_(directory) {
  setObjectName(QStringLiteral("TFormOKVED"));
  resize(760, height());

  edSearch = Named(new QLineEdit(this), "edSearch");
  edSearch->setPlaceholderText(QStringLiteral("код или начало наименования"));
  edSearch->setClearButtonEnabled(true);
  auto* searchLabel = new QLabel(QStringLiteral("&Найти:"), this);
  searchLabel->setBuddy(edSearch);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(edSearch, 1);
  Body()->addLayout(searchRow);

  auto* grid = new QGridLayout;
  for (int level = 1; level <= kActivityLevels; ++level) {
    const QByteArray name = "ComboBox" + QByteArray::number(level);
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    // The names run to hundreds of characters: the lists keep the dialog's width, show a long
    // name cut with "…" and the whole of it as a tip.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(40);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    list->view()->setTextElideMode(Qt::ElideRight);
    list->setMaxVisibleItems(20);
    list->installEventFilter(this);
    comboBoxes_[static_cast<size_t>(level - 1)] = list;
    grid->addWidget(new QLabel(QString::fromUtf8(kLevelCaptions[level - 1]), this), level - 1, 0);
    grid->addWidget(list, level - 1, 1);
    connect(list, &QComboBox::currentIndexChanged, this, [this, level](int index) {
      if (!filling_ && index >= 0) Choose(level, index);
    });
  }
  edOKV = Named(new QLineEdit(this), "edOKV");
  edOKV->setReadOnly(true);
  edOKV->setFixedWidth(DigitsWidth(edOKV, 10));
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(edOKV);
  codeRow->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("Код по ОКВЭД"), this), kActivityLevels, 0);
  grid->addLayout(codeRow, kActivityLevels, 1);
  grid->setColumnStretch(1, 1);
  Body()->addLayout(grid);
  Body()->addStretch();

  for (int level = 1; level <= kActivityLevels; ++level) Fill(level);
  edOKV->setText(Shown(chooser_.ShownCode()));
  searched_ = ComboBox(1);
  edSearch->installEventFilter(this);
  connect(edSearch, &QLineEdit::textEdited, this,
          [this](const QString& text) { ShowSearchResult(SelectFirstMatch(text)); });

  setTabOrder(edSearch, ComboBox(1));
  for (int level = 1; level < kActivityLevels; ++level)
    setTabOrder(ComboBox(level), ComboBox(level + 1));
  setTabOrder(ComboBox(kActivityLevels), bnYes);
  setTabOrder(bnYes, bnCansel);
  ComboBox(1)->setFocus();
}

const Activity* TFormOKVED::EntryActivity(int level, int index) const {
  return index < 0 ? nullptr : chooser_.EntryActivity(level, static_cast<size_t>(index));
}

QString TFormOKVED::Code() const {
  return Shown(chooser_.ShownCode());
}

QString TFormOKVED::Kod() const {
  return Shown(chooser_.ChosenKod());
}

QString TFormOKVED::Name() const {
  return Shown(chooser_.ChosenName());
}

void TFormOKVED::Choose(int level, int index) {
  chooser_.Choose(level, static_cast<size_t>(index));
  for (int deeper = level + 1; deeper <= kActivityLevels; ++deeper) Fill(deeper);
  edOKV->setText(Shown(chooser_.ShownCode()));
  QComboBox* list = ComboBox(level);
  list->setToolTip(index > 0 ? list->currentText() : QString());
}

void TFormOKVED::Fill(int level) {
  QComboBox* list = ComboBox(level);
  const bool wasFilling = std::exchange(filling_, true);
  list->clear();
  const std::vector<std::string> entries = chooser_.Entries(level);
  QStringList names;
  names.reserve(static_cast<qsizetype>(entries.size()));
  for (const std::string& entry : entries) names << Shown(entry);
  list->addItems(names);
  for (int index = 1; index < list->count(); ++index) {
    const Activity* activity = EntryActivity(level, index);
    list->setItemData(index, Shown(activity->Okved) + QStringLiteral(" ") + names[index],
                      Qt::ToolTipRole);
  }
  list->setCurrentIndex(0);
  list->setToolTip(QString());
  filling_ = wasFilling;
}

bool TFormOKVED::SelectFirstMatch(const QString& text) {
  const QString wanted = SearchForm(text.trimmed());
  if (wanted.isEmpty() || !searched_) return false;
  const int level = static_cast<int>(std::find(comboBoxes_.begin(), comboBoxes_.end(), searched_) -
                                     comboBoxes_.begin()) +
                    1;
  for (int index = 1; index < searched_->count(); ++index) {
    const Activity* activity = EntryActivity(level, index);
    if (!SearchForm(Shown(activity->Okved)).startsWith(wanted) &&
        !SearchForm(Shown(activity->Name).trimmed()).startsWith(wanted))
      continue;
    searched_->setCurrentIndex(index);
    return true;
  }
  return false;
}

void TFormOKVED::ShowSearchResult(bool found) {
  // Text that finds nothing turns red; the activity chosen before stays chosen.
  QPalette palette = edSearch->palette();
  palette.setColor(QPalette::Text, found || edSearch->text().trimmed().isEmpty()
                                       ? QApplication::palette(edSearch).color(QPalette::Text)
                                       : QColor(Qt::red));
  edSearch->setPalette(palette);
}

bool TFormOKVED::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QComboBox*>(watched);
  if (list && event->type() == QEvent::FocusIn && list != searched_) {
    // Another list is searched from now on: the search starts afresh.
    searched_ = list;
    edSearch->clear();
    ShowSearchResult(true);
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (list && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      // Text typed in a list starts or goes on with the search; a space goes on with it only,
      // and Backspace takes back a typed character.
      const QString text = key->text();
      const bool searching = !edSearch->text().isEmpty();
      const bool typed =
          !text.isEmpty() && text.at(0).isPrint() && (!text.at(0).isSpace() || searching);
      if (typed || (key->key() == Qt::Key_Backspace && searching)) {
        edSearch->setFocus();
        edSearch->end(false);
        QCoreApplication::sendEvent(edSearch, key);
        return true;
      }
    }
    if (watched == edSearch && searched_) {
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          QCoreApplication::sendEvent(searched_, key);
          return true;
        default:
          break;
      }
    }
  }
  return TRecordDialog::eventFilter(watched, event);
}

bool TFormOKVED::Confirm() {
  if (chooser_.ChosenCodeLongEnough()) return true;
  TfmCheckError check(this);
  const CheckAnswer answer = check.Ask(
      CheckQuestion{"ОКВЭД", ActivityChooser::kShortCodeMessage, true, /*SkipAllEnabled=*/false});
  return answer == CheckAnswer::kSkip;
}

}  // namespace kvor::ui
