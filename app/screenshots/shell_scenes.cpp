// The scenes of the shell and of the first screens: the splash, the main window with captions
// under the tool bar buttons and without, the conditions screen of a 3-NDFL and of a 4-NDFL
// return with the inspection picker and the import window, and the taxpayer's pages with their
// pickers.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/load_soun.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_person_data.h"
#include "ui/shell/form_main.h"
#include "ui/shell/start_form.h"
#include "ui/shell/user_dialogs.h"

namespace {

using kvor::shots::Shoot;
using kvor::shots::ShootModal;

bool ShellScenes(const QString& folder) {
  bool ok = true;
  kvor::ui::TfmStart splash;
  splash.move(0, 0);
  splash.show();
  ok = Shoot(splash, folder + QStringLiteral("/splash.png"));
  splash.hide();

  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  ok = Shoot(window, folder + QStringLiteral("/main-window.png")) && ok;
  window.findChild<QAction*>(QStringLiteral("miTextLabels"))->trigger();
  ok = Shoot(window, folder + QStringLiteral("/main-window-no-labels.png")) && ok;
  window.findChild<QAction*>(QStringLiteral("miTextLabels"))->trigger();

  // The conditions screen of a resident's return with income in the country and abroad, signed
  // by a representative.
  auto* screen = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!screen) return false;
  ok = ShootModal(screen->bnInspection, folder + QStringLiteral("/inspection-picker.png"),
                  [](QDialog* modal) {
                    auto* picker = static_cast<kvor::ui::TfmInputInspectionNumber*>(modal);
                    picker->SelectCode(QStringLiteral("7701"));
                    picker->bnYes->click();
                  }) &&
       ok;
  {
    kvor::ui::TfmLoadSoun import(std::make_shared<kvor::ui::TUserDialogs>());
    import.show();
    ok = Shoot(import, folder + QStringLiteral("/soun-import.png")) && ok;
  }
  screen->chbIncomeCurrency->click();
  screen->rbGiveTrustFase->click();
  screen->meFIO->setText(QStringLiteral("Петров Пётр Петрович"));
  screen->meOsn->setText(QStringLiteral("Доверенность от 12.01.2015 № 77 АБ 1234567"));
  ok = Shoot(window, folder + QStringLiteral("/conditions-3ndfl.png")) && ok;
  // Unticking income abroad while two sources of it are entered: the question before they go.
  window.Declaration().CurrencyIncomes.resize(2);
  ok = kvor::shots::ShootModalOf([screen] { screen->chbIncomeCurrency->click(); },
                                 folder + QStringLiteral("/conditions-drop-question.png")) &&
       ok;
  window.Declaration().CurrencyIncomes.clear();

  // The same screen for an estimated income, signed by a representative organisation.
  screen->rb4ndfl->click();
  screen->meSupposeIncome->setText(QStringLiteral("600000"));
  screen->rbGiveByMail->click();
  screen->meUL->setText(QStringLiteral("ООО \"Консультант\""));
  ok = Shoot(window, folder + QStringLiteral("/conditions-4ndfl.png")) && ok;

  // The taxpayer of a resident's return: the name page and the address page.
  screen->rbSimple->click();
  kvor::mTPersonInformation& person = window.Declaration().PersonInformation;
  person.SurName = "Смирнова";
  person.Name = "Ольга";
  person.Patronymic = "Ивановна";
  person.INN = "500100732259";
  person.BirthDate = *kvor::Date::FromYMD(1975, 4, 12);
  person.BirthPlace = "г. Коломна Московской обл.";
  person.DocTypeCode = 21;
  person.DocTypeName = "Паспорт гражданина РФ";
  person.DocSerial = "46 03 512345";
  person.DocIssueDate = *kvor::Date::FromYMD(2003, 6, 20);
  person.DocIssuedBy = "ОВД г. Коломны Московской обл.";
  person.PostIndex = "140400";
  person.RegionCode = 50;
  person.RegionName = "Московская область";
  person.District = "Коломенский р-н";
  person.City = "Коломна";
  person.Street = "ул. Октябрьской революции";
  person.House = "12";
  person.Flat = "34";
  person.OKTMO = "46738000";
  person.HomePhone = "84966123456";
  window.SectionButton(kvor::ui::TSection::kPersonData)->Click();
  auto* personScreen = qobject_cast<kvor::ui::TfrPersonData*>(window.CurrentScreen());
  if (!personScreen) return false;
  ok = Shoot(window, folder + QStringLiteral("/person-name.png")) && ok;
  auto* naim = qobject_cast<kvor::ui::TfrPersonNaim*>(personScreen->CurrentPage());
  if (!naim) return false;
  ok = ShootModal(naim->bnDocType, folder + QStringLiteral("/document-type-picker.png")) && ok;
  personScreen->fbPersonAddress->Click();
  ok = Shoot(window, folder + QStringLiteral("/person-address.png")) && ok;
  auto* address = qobject_cast<kvor::ui::TfrPersonAddress*>(personScreen->CurrentPage());
  if (!address) return false;
  ok = ShootModal(address->bnRegion, folder + QStringLiteral("/region-picker.png")) && ok;

  // The name page of a 4-NDFL return: ОКТМО and telephone instead of the birth data, the
  // document and the citizenship.
  window.SectionButton(kvor::ui::TSection::kInitialData)->Click();
  screen = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!screen) return false;
  screen->rb4ndfl->click();
  window.SectionButton(kvor::ui::TSection::kPersonData)->Click();
  ok = Shoot(window, folder + QStringLiteral("/person-name-4ndfl.png")) && ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(10, ShellScenes);

}  // namespace
