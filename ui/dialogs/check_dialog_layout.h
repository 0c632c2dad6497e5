#pragma once

#include <initializer_list>

class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace kvor::ui {

// The common look of the check dialogs: a warning picture beside the message, the buttons in a
// row beneath.
void LayOutCheckDialog(QDialog* dialog, QLabel* message,
                       std::initializer_list<QPushButton*> buttons);

// Gives the dialog its title ("Проверка: " and the section's title) and makes it wide enough for
// the title bar to show the whole of it beside the window's own buttons, as far as the screen
// allows.
void SetCheckDialogTitle(QDialog* dialog, const QString& title);
// The width the title bar needs for `title`.
int CheckDialogTitleWidth(const QWidget* dialog, const QString& title);

}  // namespace kvor::ui
