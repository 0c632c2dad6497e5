#pragma once

// Helpers of the tests of the income received in the country: typing as a user types, answering
// the code pickers and the record dialogs as they come up.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/dialogs/list_picker.h"
#include "ui_test_support.h"

namespace kvor::test {

// Types the text key by key (any character, Cyrillic too).
inline void Keys(QWidget* field, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Replaces the field's text by typing.
inline void Type(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  Keys(field, text);
}

// Double-clicks at `point` of an item view's viewport as a user does: the view takes a double
// click for its row only after a press on that row.
inline void DoubleClick(QWidget* viewport, QPoint point) {
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
}

// The codes a picker lists, in order.
inline QStringList PickerCodes(const ui::TListPicker* picker) {
  QStringList codes;
  for (int i = 0; i < picker->lvList->topLevelItemCount(); ++i)
    codes << picker->lvList->topLevelItem(i)->text(0);
  return codes;
}

// Answers the next code picker that comes up: remembers its title and its rows, then chooses
// the row of `code` by a double click (or, with `code` empty, cancels it).
class PickerChoice : public QObject {
 public:
  explicit PickerChoice(QString code) : code_(std::move(code)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* picker = qobject_cast<ui::TListPicker*>(QApplication::activeModalWidget());
      if (!picker || !picker->isVisible()) return;
      timer_.stop();
      Title = picker->windowTitle();
      Codes = PickerCodes(picker);
      QTreeWidgetItem* current = picker->lvList->currentItem();
      Opened = current ? current->text(0) : QString();
      if (code_.isEmpty()) {
        picker->bnCansel->click();
        return;
      }
      const QList<QTreeWidgetItem*> rows = picker->lvList->findItems(code_, Qt::MatchExactly, 0);
      if (rows.isEmpty()) {
        Title += QStringLiteral(" without ") + code_;
        picker->bnCansel->click();
        return;
      }
      if (!QTest::qWaitForWindowExposed(picker)) Title += QStringLiteral(" not shown");
      picker->lvList->scrollToItem(rows.front());
      QCoreApplication::processEvents();
      // On the code: a long name runs past the visible part of the row.
      const QRect cell = picker->lvList->visualRect(
          picker->lvList->model()->index(picker->lvList->indexOfTopLevelItem(rows.front()), 0));
      DoubleClick(picker->lvList->viewport(), cell.center());
      if (picker->isVisible()) {
        Title += QStringLiteral(" not chosen by a double click");
        picker->bnCansel->click();
      }
    });
    timer_.start();
  }
  bool Shown() const { return !Title.isEmpty(); }

  QString Title;
  QStringList Codes;
  QString Opened;  // the code of the row the picker opened on

 private:
  QTimer timer_;
  QString code_;
};

// Answers every check dialog that comes up by going on past the problem: "Пропустить" where it
// may be pressed, else by closing the dialog. Keeps each dialog's caption and message.
class GoOnPastEveryProblem : public QObject {
 public:
  GoOnPastEveryProblem() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      auto* message = modal->findChild<QLabel*>(QStringLiteral("lbMessage"));
      if (!message) return;
      Messages << modal->windowTitle() + QStringLiteral(": ") + message->text();
      auto* skip = modal->findChild<QPushButton*>(QStringLiteral("Button2"));
      if (skip && skip->isEnabled())
        skip->click();
      else
        modal->close();
    });
    timer_.start();
  }

  QStringList Messages;

 private:
  QTimer timer_;
};

// Presses a picker button and chooses `code` in the picker it opens.
inline std::unique_ptr<PickerChoice> Pick(QPushButton* button, const QString& code) {
  auto choice = std::make_unique<PickerChoice>(code);
  button->click();
  return choice;
}

// Once a modal dialog of class `T` comes up, hands it to `fill`, which fills it and closes it.
template <class T>
void WhenDialogShows(std::function<void(T*)> fill) {
  WhenModalShows([fill](QWidget* modal) {
    T* dialog = qobject_cast<T*>(modal);
    if (!dialog) {
      const QString title = modal->windowTitle();
      modal->close();
      QFAIL(qPrintable(QStringLiteral("unexpected window ") + title));
    }
    fill(dialog);
  });
}

}  // namespace kvor::test
