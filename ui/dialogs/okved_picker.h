#pragma once

#include <QString>
#include <array>

#include "core/directories/activity_codes.h"
#include "ui/dialogs/record_dialog.h"

class QComboBox;
class QLineEdit;

namespace kvor::ui {

// "Код по ОКВЭД": the activity code picked level by level from the activity-code directory. Six
// drop-down lists, one per level of the classification, each starting with "нет"; choosing an
// activity in one list fills every deeper list with all the activities of that level under it,
// and shows its code in edOKV. "Да" with a code of fewer than four characters (a section, a
// class) asks first whether to keep it.
//
// Typing searches: a letter or a digit typed in a list goes into the search field above the
// lists, and the first activity of that list, in its own order, whose code or name begins with
// what was typed is chosen. The arrow keys keep moving through that list while the search field
// has the focus.
//
// The picker keeps its choices for as long as it lives (the activity dialog keeps one while it is
// open).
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

  // Chooses the first activity of the list searched whose code or name begins with `text` and
  // tells whether one does; the choice stays as it was otherwise.
  bool SelectFirstMatch(const QString& text);
  // The list that typing searches: the one that had the focus last.
  QComboBox* SearchedList() const { return searched_; }

  QLineEdit* edSearch;
  QLineEdit* edOKV;

 protected:
  bool Confirm() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int level, int index);
  void Fill(int level);
  void ShowSearchResult(bool found);

  ActivityChooser chooser_;
  std::array<QComboBox*, kActivityLevels> comboBoxes_{};
  QComboBox* searched_ = nullptr;
  bool filling_ = false;
};

}  // namespace kvor::ui
