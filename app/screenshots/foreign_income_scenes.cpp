// The scenes of the foreign-currency income section: a dividend received abroad with the rates of
// the Central Bank found by the program, and the currency picker.
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>

#include "app/screenshots/shots.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_currency.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"

namespace {

kvor::Date Day(int month, int day) {
  return *kvor::Date::FromYMD(2014, month, day);
}

// Adds a few rates of 2014 to the user's copy of the directory, as the rate import does.
bool AddRates(kvor::ui::TFormMain& window) {
  const QString name = QString::fromUtf8(kvor::kCurrencyFileName);
  kvor::DirectoryResult<kvor::CurrencyDirectory> directory =
      kvor::LoadCurrencyDirectory(kvor::ui::DirectoryFilePath(name).toStdString());
  if (!directory.Ok()) return false;
  kvor::MergeRates(*directory.Value, {{"840", "", Day(3, 14), "36,1535", "1"},
                                      {"840", "", Day(3, 15), "36,4885", "1"},
                                      {"978", "", Day(6, 25), "47,1230", "1"},
                                      {"978", "", Day(6, 26), "46,9836", "1"}});
  const std::string bytes = kvor::CurrencyDirectoryToXml(*directory.Value);
  QFile file(kvor::ui::ImportedDirectoryPath(name));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  window.ReloadCurrencyRates();
  return window.CurrencyRates() != nullptr;
}

bool ForeignIncomeScenes(const QString& folder) {
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  if (!AddRates(window)) return false;
  auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!conditions) return false;
  conditions->meInspection->setText(QStringLiteral("0572"));
  kvor::mTDeclaration& d = window.Declaration();
  d.SetIncomeFlags(d.IncomeFlags | kvor::kIncomeForeign);
  conditions->chbIncomeCurrency->click();

  kvor::mTCurrencyIncome dividend;
  dividend.SourseIncomeName = "Bank of America Corporation";
  dividend.CountryCode = "840";
  dividend.IncomeDate = Day(3, 15);
  dividend.TaxDate = Day(3, 15);
  dividend.CurrencyCode = "840";
  dividend.CurrencyName = "Доллар США";
  dividend.AutoExchange = 1;
  dividend.CurrencyUnits = 1;
  dividend.CurrencyExchange = *kvor::Money::Parse("36.4885", '.');
  dividend.CurrencyUnits2 = 1;
  dividend.CurrencyExchange2 = dividend.CurrencyExchange;
  dividend.IncomeCode = 1010;
  dividend.IncomeRate = 9;
  dividend.IncomeName = "Дивиденды и проценты (пп.1 п.1 ст.208 ст.214 НК)";
  dividend.SetIncome(kvor::Money::Roubles(1000));
  dividend.SetTax(kvor::Money::Roubles(100));
  kvor::mTCurrencyIncome royalty;
  royalty.SourseIncomeName = "Verlag C.H. Beck";
  royalty.CountryCode = "276";
  d.CurrencyIncomes = {dividend, royalty};

  window.SectionButton(kvor::ui::TSection::kForeignIncome)->Click();
  auto* screen = qobject_cast<kvor::ui::TfrCurrency*>(window.CurrentScreen());
  if (!screen) return false;
  bool ok = kvor::shots::Shoot(window, folder + QStringLiteral("/foreign-income.png"));
  ok = kvor::shots::ShootModal(screen->bnCurrencyCode,
                               folder + QStringLiteral("/currency-picker.png")) &&
       ok;
  ok = kvor::shots::ShootModalOf([screen] { screen->fbEditSourseIncome->Click(); },
                                 folder + QStringLiteral("/foreign-income-source.png")) &&
       ok;
  // A royalty in euros received before the first rate of the euro the directory has: the line
  // under the rates says why they are left to the user.
  screen->lvSourseIncomeInfo->SelectRow(1);
  screen->dtIncomeGetDate->SetDay(QDate(2014, 6, 10));
  screen->dtSubtractDate->SetDay(QDate(2014, 6, 10));
  screen->meCurrencyCode->setText(QStringLiteral("978"));
  ok = kvor::shots::Shoot(window, folder + QStringLiteral("/foreign-income-no-rate.png")) && ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(40, ForeignIncomeScenes);

}  // namespace
