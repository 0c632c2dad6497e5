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
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "ui/dialogs/check_error.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

namespace {

// The levels of the classification, as the lists are captioned.
const char* const kLevelCaptions[kActivityLevels] = {"Раздел", "Класс",     "Подкласс",
                                                     "Группа", "Подгруппа", "Вид"};

// An activity's entry in its list: its code beside its name.
QString EntryText(const Activity& activity) {
  return Shown(activity.Okved) + QLatin1Char(' ') + Shown(activity.Name);
}

// The words of a name as a search compares them.
QStringList SearchWords(const QString& text) {
  static const QRegularExpression kBetweenWords(QStringLiteral("[^\\w]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
  return SearchForm(text).split(kBetweenWords, Qt::SkipEmptyParts);
}

}  // namespace

TFormOKVED::TFormOKVED(const ActivityDirectory& directory, QWidget* parent)
    : TRecordDialog(QStringLiteral("Код по ОКВЭД"), parent), chooser_(directory) {
  setObjectName(QStringLiteral("TFormOKVED"));
  resize(760, height());

  edSearch = Named(new QLineEdit(this), "edSearch");
  edSearch->setPlaceholderText(QStringLiteral("начало кода или слова наименования"));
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
  ShownOnly(edOKV);
  edOKV->setFixedWidth(DigitsWidth(edOKV, 10));
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(edOKV);
  codeRow->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("Код по ОКВЭД"), this), kActivityLevels, 0);
  grid->addLayout(codeRow, kActivityLevels, 1);
  grid->setColumnStretch(1, 1);
  Body()->addLayout(grid);
  Body()->addStretch();

  const std::vector<Activity>& activities = chooser_.Activities();
  searchCodes_.reserve(activities.size());
  searchWords_.reserve(activities.size());
  for (const Activity& activity : activities) {
    searchCodes_.push_back(SearchForm(Shown(activity.Okved)));
    searchWords_.push_back(SearchWords(Shown(activity.Name)));
  }

  ShowLists(1);
  edOKV->setText(Shown(chooser_.ShownCode()));
  edSearch->installEventFilter(this);
  connect(edSearch, &QLineEdit::textEdited, this,
          [this](const QString& text) { ShowSearchResult(SelectFirstMatch(text)); });

  setTabOrder(edSearch, ComboBox(1));
  for (int level = 1; level < kActivityLevels; ++level)
    setTabOrder(ComboBox(level), ComboBox(level + 1));
  setTabOrder(ComboBox(kActivityLevels), bnYes);
  setTabOrder(bnYes, bnCansel);
  edSearch->setFocus();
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
  searchFrom_ = chooser_.ChosenKod();
  ShowLists(level + 1);
  edOKV->setText(Shown(chooser_.ShownCode()));
  QComboBox* list = ComboBox(level);
  list->setToolTip(index > 0 ? list->currentText() : QString());
}

void TFormOKVED::Fill(int level) {
  QComboBox* list = ComboBox(level);
  const bool wasFilling = std::exchange(filling_, true);
  list->clear();
  const size_t count = chooser_.EntryCount(level);
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(count));
  entries << QString::fromUtf8(ActivityChooser::kNone);
  for (size_t index = 1; index < count; ++index)
    entries << EntryText(*chooser_.EntryActivity(level, index));
  list->addItems(entries);
  for (int index = 1; index < list->count(); ++index)
    list->setItemData(index, entries[index], Qt::ToolTipRole);
  filling_ = wasFilling;
}

void TFormOKVED::ShowLists(int level) {
  const bool wasFilling = std::exchange(filling_, true);
  for (int shown = level; shown <= kActivityLevels; ++shown) {
    Fill(shown);
    QComboBox* list = ComboBox(shown);
    const int chosen = static_cast<int>(chooser_.ChosenEntry(shown));
    list->setCurrentIndex(chosen);
    list->setToolTip(chosen > 0 ? list->currentText() : QString());
  }
  filling_ = wasFilling;
}

bool TFormOKVED::SelectCode(const QString& code) {
  const std::optional<size_t> row = chooser_.FindCode(code.trimmed().toStdString());
  if (!row || !chooser_.ChooseRow(*row)) return false;
  searchFrom_ = chooser_.ChosenKod();
  ShowLists(1);
  edOKV->setText(Shown(chooser_.ShownCode()));
  return true;
}

bool TFormOKVED::SelectFirstMatch(const QString& text) {
  const QStringList wanted = SearchWords(text);
  const QString wantedCode = SearchForm(text.trimmed());
  matches_.clear();
  match_ = 0;
  if (wanted.isEmpty()) return false;
  // How well an activity answers the search, smaller first: its code the very text typed, inside
  // the activity chosen before, its code beginning with the text, its level, how early in its
  // name the first word typed stands, its place in the directory.
  const std::string& branch = searchFrom_;
  const std::vector<Activity>& activities = chooser_.Activities();
  std::vector<std::tuple<int, int, int, int, qsizetype, size_t>> found;
  for (size_t row = 0; row < activities.size(); ++row) {
    const QString& code = searchCodes_[row];
    const QStringList& words = searchWords_[row];
    const bool byCode = code.startsWith(wantedCode);
    // Where each word typed begins a word of the name (the first such), -1 when none does.
    auto wordAt = [&](const QString& typed) {
      for (qsizetype at = 0; at < words.size(); ++at)
        if (words[at].startsWith(typed)) return at;
      return qsizetype{-1};
    };
    const bool byWords = std::all_of(wanted.begin(), wanted.end(),
                                     [&](const QString& typed) { return wordAt(typed) >= 0; });
    if (!byCode && !byWords) continue;
    const bool inside = branch.empty() || activities[row].Kod.starts_with(branch);
    found.emplace_back(code == wantedCode ? 0 : 1, inside ? 0 : 1, byCode ? 0 : 1,
                       activities[row].Grup, byCode ? 0 : wordAt(wanted.front()), row);
  }
  std::sort(found.begin(), found.end());
  for (const auto& rank : found) matches_.push_back(std::get<5>(rank));
  if (matches_.empty()) return false;
  chooser_.ChooseRow(matches_.front());
  ShowLists(1);
  edOKV->setText(Shown(chooser_.ShownCode()));
  return true;
}

void TFormOKVED::StepMatch(int step) {
  if (matches_.empty()) return;
  const auto count = static_cast<int64_t>(matches_.size());
  match_ = static_cast<size_t>(((static_cast<int64_t>(match_) + step) % count + count) % count);
  chooser_.ChooseRow(matches_[match_]);
  ShowLists(1);
  edOKV->setText(Shown(chooser_.ShownCode()));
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
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      // Text typed in a list goes on with the search; a space goes on with it only, and
      // Backspace takes back a typed character.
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
    if (watched == edSearch) {
      switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_PageDown:
          StepMatch(1);
          return true;
        case Qt::Key_Up:
        case Qt::Key_PageUp:
          StepMatch(-1);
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
