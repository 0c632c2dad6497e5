#pragma once

#include <QDate>
#include <QDateEdit>

#include "core/common/date.h"

namespace kvor::ui {

// The date picker of the screens: "dd.mm.yyyy" with a drop-down calendar, over a date of the
// return. A date the user did not change is given back exactly as it was stored (with its time
// of day, and even when the picker could not show it: no date at all), so visiting a screen never
// alters a stored date. A stored date outside the days the user can pick (a birth date after
// today, say) is shown as it is: the range widens to take it, and the checks say what is wrong
// with it. A click into the day, the month or the year selects that part, so that what is typed
// next replaces it; a click on the field while it is disabled takes the focus from the field that
// had it. Every change of the date sends the change notice.
class TDateField : public QDateEdit {
  Q_OBJECT

 public:
  explicit TDateField(QWidget* parent = nullptr);

  // Shows the stored date, widening the range to take it when it lies outside.
  void SetValue(Date value);
  // The date shown, or the stored date itself while the picker still shows what SetValue put in.
  Date Value() const;
  // Sets the date shown, as the user would (the value is then the new day).
  void SetDay(QDate day);
  // Today is the latest day the user can pick (or the stored date, when that is later).
  void SetLatestToday();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Date stored_;
  QDate shownAtLoad_;
  bool loaded_ = false;
};

// The calendar day of a date of the return; an invalid QDate outside the years 1..9999.
QDate ToQDate(Date date);
// The date of a calendar day (no time of day).
Date FromQDate(QDate day);

}  // namespace kvor::ui
