// The scenes of the help and about windows, a Russian file dialog, a picker found by typing,
// and the main window at its minimum size.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_person_data.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::shots::Shoot;
using kvor::shots::ShootModalOf;

bool HelpScenes(const QString& folder) {
  bool ok = true;
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  auto trigger = [&window](const char* name) {
    return [&window, name] { window.findChild<QAction*>(QLatin1String(name))->trigger(); };
  };

  window.findChild<QAction*>(QStringLiteral("miHelp"))->trigger();
  if (QWidget* help = window.HelpWindow()) {
    help->showNormal();
    help->move(0, 0);
    help->resize(1000, 760);
    ok = Shoot(*help, folder + QStringLiteral("/help-window.png")) && ok;
    help->close();
  } else {
    ok = false;
  }
  ok = ShootModalOf(trigger("miAbout"), folder + QStringLiteral("/about.png")) && ok;
  ok = ShootModalOf(trigger("miOpen"), folder + QStringLiteral("/file-dialog.png")) && ok;

  // The country picker found by typing the start of a name.
  if (kvor::ui::TfmGrazhd* countries = window.CountryPicker()) {
    countries->SelectCode(QString());
    countries->show();
    kvor::shots::Wait(200);
    countries->edSearch->setText(QStringLiteral("росс"));
    countries->SelectFirstMatch(countries->edSearch->text());
    ok = Shoot(*countries, folder + QStringLiteral("/picker-search.png")) && ok;
    countries->hide();
  }

  // The smallest window: the section buttons and the pickers' buttons can still be reached.
  window.Declaration().SetIncomeFlags(0x17);
  window.EnableSectionButtons();
  window.resize(750, 550);
  ok = Shoot(window, folder + QStringLiteral("/minimum-size.png")) && ok;
  if (auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen()))
    conditions->meInspection->setText(QStringLiteral("7701"));
  kvor::mTPersonInformation& person = window.Declaration().PersonInformation;
  person.SurName = "Смирнова";
  person.Name = "Ольга";
  person.INN = "500100732259";
  person.BirthDate = *kvor::Date::FromYMD(1975, 4, 12);
  person.BirthPlace = "г. Коломна Московской обл.";
  person.DocTypeCode = 21;
  person.DocTypeName = "Паспорт гражданина РФ";
  person.DocSerial = "46 03 512345";
  person.DocIssueDate = *kvor::Date::FromYMD(2003, 6, 20);
  person.RegionCode = 50;
  person.RegionName = "Московская область";
  person.City = "Коломна";
  person.Street = "ул. Октябрьской революции";
  person.OKTMO = "46738000";
  // The taxpayer above is not complete: its checks are skipped.
  QTimer skipChecks;
  QObject::connect(&skipChecks, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->findChild<QWidget*>(QStringLiteral("lbMessage"))) return;
    if (auto* skip = modal->findChild<QPushButton*>(QStringLiteral("Button3"))) skip->click();
  });
  skipChecks.start(50);
  window.SectionButton(kvor::ui::TSection::kPersonData)->Click();
  if (auto* screen = qobject_cast<kvor::ui::TfrPersonData*>(window.CurrentScreen())) {
    screen->fbPersonAddress->Click();
    ok = Shoot(window, folder + QStringLiteral("/minimum-size-address.png")) && ok;
    screen->fbPersonNaim->Click();
    ok = Shoot(window, folder + QStringLiteral("/minimum-size-name.png")) && ok;
  }
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(90, HelpScenes);

}  // namespace
