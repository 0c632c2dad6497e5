#pragma once

#include <QDialog>
#include <QString>

#include "ui/controls/change_notice.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kvor::ui {

// The form the record dialogs of the screens share: their controls above, "Да" and "Нет" at the
// bottom right. "Да" and Enter run the dialog's checks (Confirm) and close it with "Да" when they
// pass; "Нет", Escape and closing the window change nothing.
//
//   class TfmInputSourse : public TRecordDialog {
//     TfmInputSourse(QWidget* parent) : TRecordDialog(QStringLiteral("Источник выплаты"), parent) {
//       auto* grid = new QGridLayout;
//       … the controls …
//       Body()->addLayout(grid);
//     }
//     bool Confirm() override { return TheChecksPass(); }
//   };
//
// A dialog edits values handed to it and gives them back after "Да"; the caller writes them into
// the return and sends the change notice. Typing in the dialog's fields changes nothing in the
// return, so their notices stop at the dialog: a dialog left with "Нет" leaves the return as
// saved as it was.
class TRecordDialog : public QDialog, public TChangeNoticeReceiver {
  Q_OBJECT

 public:
  QPushButton* bnYes;     // "Да"
  QPushButton* bnCansel;  // "Нет"

 protected:
  // `yesName` and `noName` are the buttons' object names.
  TRecordDialog(const QString& title, QWidget* parent, const char* yesName = "bnYes",
                const char* noName = "bnCansel");

  // Where the dialog's controls go, above the buttons.
  QVBoxLayout* Body() const { return body_; }
  // The row of buttons; "Да" and "Нет" are at its right end.
  QHBoxLayout* ButtonRow() const { return buttonRow_; }

  // "Да" or Enter: the dialog's checks. True closes the dialog with "Да"; false keeps it open
  // (the check has focused the field to fix).
  virtual bool Confirm() { return true; }

  // The notices of the dialog's own fields: the return has not changed.
  void ReceiveChangeNotice() override {}

  // The dialog opens with the focus in its first field (the one it focused itself, else the first
  // the Tab key reaches), never on "Да" or "Нет": what the user types goes into a field.
  void showEvent(QShowEvent* event) override;

 private:
  void YesClicked();

  QVBoxLayout* body_;
  QHBoxLayout* buttonRow_;
};

}  // namespace kvor::ui
