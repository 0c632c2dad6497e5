#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "core/directories/activity_codes.h"
#include "ui/dialogs/record_dialog.h"

class QComboBox;
class QLineEdit;

namespace kvor::ui {

// "Код по ОКВЭД": the activity code picked level by level from the activity-code directory. Six
// drop-down lists, one per level of the classification, each starting with "нет" and listing its
// activities with their codes beside their names; choosing an activity in one list fills every
// deeper list with all the activities of that level under it, and shows its code in edOKV. "Да"
// with a code of fewer than four characters (a section, a class) asks first whether to keep it.
//
// "Найти:" searches the whole classification, every level: an activity is found by the
// beginning of its code ("31", "31.09") or by the beginning of any word of its name ("мебел"),
// case and "ё" aside; several words must each be found. The activity found is chosen with every
// level above it, so the lists show where it stands. Activities under the one chosen before come
// first, so a search does not leave the section the user chose while it has what was typed; then
// the higher levels, then file order. Down and Up in the search field go to the next and the
// previous activity found. A letter or a digit typed in a list goes on with the search.
//
// The picker keeps its choices for as long as it lives (the activity dialog keeps one while it is
// open), and opens at a code already chosen (SelectCode).
class TFormOKVED : public TRecordDialog {
  Q_OBJECT

 public:
  // The directory must outlive the picker.
  explicit TFormOKVED(const ActivityDirectory& directory, QWidget* parent = nullptr);

  // The list of `level` (1..6): ComboBox1 … ComboBox6.
  QComboBox* ComboBox(int level) const { return comboBoxes_[static_cast<size_t>(level - 1)]; }
  // The activity behind entry `index` of the list of `level`; nullptr for "нет".
  const Activity* EntryActivity(int level, int index) const;

  // The chosen code as edOKV shows it ("нет" until an activity is chosen), its key and name.
  QString Code() const;
  QString Kod() const;
  QString Name() const;
  // Whether an activity was chosen at all.
  bool CodeChosen() const { return !chooser_.ChosenKod().empty(); }

  // Chooses the activity of code `code` with the levels above it; false, with the choice as it
  // was, when no activity has that code.
  bool SelectCode(const QString& code);
  // Searches for `text` as "Найти:" does and chooses the first activity found; false, with the
  // choice as it was, when none is.
  bool SelectFirstMatch(const QString& text);
  // The activities the last search found (rows of the directory), best first.
  const std::vector<size_t>& Matches() const { return matches_; }

  QLineEdit* edSearch;
  QLineEdit* edOKV;

 protected:
  bool Confirm() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int level, int index);
  void Fill(int level);
  // Refills the lists from `level` on as the chooser has them, each at its chosen entry.
  void ShowLists(int level);
  // The search's next (+1) or previous (-1) activity found.
  void StepMatch(int step);
  void ShowSearchResult(bool found);

  ActivityChooser chooser_;
  std::array<QComboBox*, kActivityLevels> comboBoxes_{};
  // Per activity of the directory: its code and the words of its name, as searches compare them.
  std::vector<QString> searchCodes_;
  std::vector<QStringList> searchWords_;
  // The activity chosen before the search began (in a list, or the code opened at): what it
  // holds is found first.
  std::string searchFrom_;
  std::vector<size_t> matches_;
  size_t match_ = 0;
  bool filling_ = false;
};

}  // namespace kvor::ui
