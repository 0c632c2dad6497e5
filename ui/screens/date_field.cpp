#include "ui/screens/date_field.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "ui/controls/change_notice.h"
#include "ui/controls/masked_field.h"

namespace kvor::ui {

QDate ToQDate(Date date) {
  int year = 0;
  int month = 0;
  int day = 0;
  if (!date.ToYMD(year, month, day)) return {};
  return QDate(year, month, day);
}

Date FromQDate(QDate day) {
  return Date::FromYMD(day.year(), day.month(), day.day()).value_or(Date{});
}

TDateField::TDateField(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setCalendarPopup(true);
  setMinimumDate(QDate(1, 1, 1));
  connect(this, &QDateEdit::dateChanged, this, [this] { SendChangeNotice(this); });
  lineEdit()->installEventFilter(this);
}

void TDateField::SetValue(Date value) {
  stored_ = value;
  const QDate day = ToQDate(value);
  if (day.isValid()) {
    // The range never makes the field show another day than the one stored.
    if (day > maximumDate()) setMaximumDate(day);
    if (day < minimumDate()) setMinimumDate(day);
    setDate(day);
  }
  shownAtLoad_ = date();
  loaded_ = true;
}

Date TDateField::Value() const {
  if (loaded_ && date() == shownAtLoad_) return stored_;
  return FromQDate(date());
}

void TDateField::SetDay(QDate day) {
  loaded_ = false;
  setDate(day);
}

void TDateField::SetLatestToday() {
  QDate latest = QDate::currentDate();
  if (loaded_ && shownAtLoad_ > latest) latest = shownAtLoad_;
  setMaximumDate(latest);
}

bool TDateField::event(QEvent* event) {
  ReleaseFocusOnDisabledClick(this, event);
  return QDateEdit::event(event);
}

bool TDateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit()) ReleaseFocusOnDisabledClick(this, event);
  // A click into the text put the cursor into a part of the date when the button went down;
  // selecting the whole part as it comes up makes the digits typed next replace the part instead
  // of being refused as a date that does not exist ("19177").
  if (watched == lineEdit() && isEnabled() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      !lineEdit()->hasSelectedText())
    setSelectedSection(currentSection());
  return QDateEdit::eventFilter(watched, event);
}

}  // namespace kvor::ui
