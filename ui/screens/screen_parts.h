#pragma once

// Small pieces the section screens and their dialogs build their controls with, so that every
// screen looks and behaves alike.

#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "core/common/money.h"
#include "core/common/number_text.h"
#include "ui/controls/masked_edit.h"

class QLabel;
class QPushButton;

namespace kvor::ui {

class TFlashButton;

// Gives `widget` its object name (the name tests and the jump to a field find it by).
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A group box with its caption as given (the screens' captions carry leading blanks).
inline QGroupBox* Group(const char* name, const QString& caption, QWidget* parent) {
  return Named(new QGroupBox(caption, parent), name);
}

// The text holds nothing but blanks.
inline bool Blank(const QString& text) {
  return Trim(text.toStdString()).empty();
}

// An entry field of the given kind and length limits.
TMaskedEdit* Edit(const char* name, TMaskedEdit::TEditTypeControl type, uint16_t wholeLength,
                  QWidget* parent, uint16_t fractionalLength = 0);
// A money field: `whole` digits before the decimal separator and two after it, as wide as such
// a sum.
TMaskedEdit* MoneyEdit(const char* name, uint16_t whole, QWidget* parent);
// A sum in whole roubles (a tax, an advance payment): up to twelve digits, a separator typed or
// pasted takes no kopecks (TMaskedEdit::SetWholeRoubles).
TMaskedEdit* RoublesEdit(const char* name, QWidget* parent);
QLabel* Label(const char* name, const QString& caption, QWidget* parent);
// Makes `field` show a value the user changes elsewhere (a picker, arrows beside it): read-only,
// and drawn in the colour of the window rather than white, so it does not look typable.
void ShownOnly(QLineEdit* field);
// Enables or disables `field` together with the captions whose buddy it is: a black caption
// beside a greyed field would invite a click that goes nowhere.
void EnableWithCaption(QWidget* field, bool enabled);
// A caption on one line where there is room, broken over more lines in a narrow window rather
// than pushing its field out of view.
QLabel* WrappingLabel(const char* name, const QString& caption, QWidget* parent);
// A read-only panel that shows a name chosen in a picker (two lines high).
QLabel* NamePanel(const char* name, QWidget* parent);
// A read-only one-line panel that shows a value the program keeps (a code, a total).
QLabel* ValuePanel(const char* name, QWidget* parent);
// The "..." button beside a field that opens a picker.
QPushButton* PickerButton(const char* name, QWidget* parent,
                          const QString& hint = QStringLiteral("Выбрать код из справочника"));

// The commands of a list: their pictures.
enum class TListCommand { kAdd, kDelete, kEdit, kCopy };
// A small picture button of a list command; `hint` is shown as its tool tip.
TFlashButton* ListButton(const char* name, TListCommand command, const QString& hint,
                         QWidget* parent);

// Width of a field that holds `characters` digits.
int DigitsWidth(const QWidget* field, int characters);

// Texts of the return (UTF-8) shown in the controls and back.
inline QString Shown(const std::string& text) {
  return QString::fromStdString(text);
}
inline std::string Text(const QLineEdit* field) {
  return field->text().toStdString();
}

// A sum as the screens show it: roubles and kopecks with "," (1500,00, 56258,40), more
// decimals only when the sum has them (0,0001), so that nothing stored is lost; 0 is "0".
QString MoneyShown(Money amount);
// A sum shown, or an empty text when it is 0.
QString MoneyShownOrEmpty(Money amount);
// A sum in whole roubles as its digits field shows it (1500); a sum that has kopecks after all
// (from another program's file) shows them, so that nothing stored is lost.
QString RoublesShown(Money amount);
// The same, or an empty text when it is 0.
QString RoublesShownOrEmpty(Money amount);
// The sum a money field holds: 0 when empty (or not a number).
Money FieldMoney(const QLineEdit* field);
// The sum a money field holds, nullopt when it is empty.
std::optional<Money> FieldMoneyIfAny(const QLineEdit* field);
// The whole number a digits field holds: 0 when empty.
int64_t FieldNumber(const QLineEdit* field);

}  // namespace kvor::ui
