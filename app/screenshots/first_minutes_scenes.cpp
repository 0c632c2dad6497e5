// The scenes of a new user's first minutes: the conditions screen on a fresh start with the
// inspection directory the program ships, the inspection code typed by hand for an office the
// list lacks, the message on opening an earlier year's file, and the calendar of a date field.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_person_data.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::shots::Shoot;
using kvor::shots::ShootModalOf;

bool FirstMinutesScenes(const QString& folder) {
  bool ok = true;
  {
    kvor::ui::TFormMain window;
    kvor::shots::ShowWindow(window);
    auto* screen = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
    if (!screen) return false;
    ok = Shoot(window, folder + QStringLiteral("/conditions-fresh-start.png")) && ok;

    // Sevastopol's inspection, which the list lacks, typed through the picker's button.
    QTimer::singleShot(0, [&] {
      auto* picker =
          qobject_cast<kvor::ui::TfmInputInspectionNumber*>(QApplication::activeModalWidget());
      if (!picker) return;
      QTimer::singleShot(0, [&] {
        auto* code = qobject_cast<kvor::ui::TfmInspectionCode*>(QApplication::activeModalWidget());
        if (!code) return;
        code->meCode->setText(QStringLiteral("9102"));
        ok = Shoot(*code, folder + QStringLiteral("/inspection-code.png")) && ok;
        code->bnYes->click();
      });
      picker->Button1->click();
    });
    screen->bnInspection->click();
    ok = Shoot(window, folder + QStringLiteral("/conditions-typed-inspection.png")) && ok;
  }

  // An earlier year's file opened: what was taken from it.
  std::unique_ptr<kvor::ui::TFormMain> earlier;
  ok = ShootModalOf(
           [&] {
             kvor::ui::TFormMainSetup setup;
             setup.Arguments = {QStringLiteral(KVOR_FIXTURES_DIR "/model/earlier_2012.kv4")};
             earlier = std::make_unique<kvor::ui::TFormMain>(std::move(setup));
           },
           folder + QStringLiteral("/earlier-year-message.png"),
           [](QDialog* box) { box->accept(); }) &&
       ok;

  // The calendar of the birth date, in Russian whatever the system's language.
  if (!earlier) return false;
  kvor::shots::ShowWindow(*earlier);
  // The inspection is chosen before the taxpayer's page is shown (the leave check asks for it).
  if (auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(earlier->CurrentScreen()))
    conditions->meInspection->setText(QStringLiteral("7701"));
  earlier->SectionButton(kvor::ui::TSection::kPersonData)->Click();
  auto* person = qobject_cast<kvor::ui::TfrPersonData*>(earlier->CurrentScreen());
  auto* naim = person ? qobject_cast<kvor::ui::TfrPersonNaim*>(person->CurrentPage()) : nullptr;
  if (!naim) return false;
  naim->dtBirthDate->SetDay(QDate(1977, 1, 15));
  // A click on the field's arrow opens the calendar.
  kvor::ui::TDateField* field = naim->dtBirthDate;
  const QPointF arrow(field->width() - 8, field->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, arrow, field->mapToGlobal(arrow), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &press);
  kvor::shots::Wait(300);
  ok = Shoot(*earlier, folder + QStringLiteral("/calendar.png")) && ok;
  if (QCalendarWidget* calendar = naim->dtBirthDate->calendarWidget())
    if (QWidget* popup = calendar->window()) popup->hide();
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(15, FirstMinutesScenes);

}  // namespace
