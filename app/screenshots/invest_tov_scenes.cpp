// The scenes of the investment partnership section: a partnership with its incomes and result
// sums, and the dialogs of a partnership and of an income.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_invest_tov.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"

namespace {

kvor::Money Sum(const char* text) {
  return *kvor::Money::Parse(text, '.');
}

bool InvestTovScenes(const QString& folder) {
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!conditions) return false;
  conditions->meInspection->setText(QStringLiteral("0572"));
  kvor::mTDeclaration& d = window.Declaration();
  d.SetIncomeFlags(d.IncomeFlags | kvor::kIncomeInvestTov);
  conditions->chbInvestTov->click();
  kvor::mTInvestTov first;
  first.SourseIncomeName = "Инвестиционное товарищество «Северный капитал»";
  first.SourseINN = "7707083893";
  first.SourseKPP = "773601001";
  first.SourseOKTMO = "45397000";
  first.AddIncome({1, Sum("150000"), Sum("62000.5"), Sum("3000"), Sum("12000")});
  first.AddIncome({5, Sum("20000"), Sum("0"), Sum("500"), Sum("0")});
  first.AddIncome({6, Sum("80000"), Sum("100000"), Sum("0"), Sum("0")});
  first.HoldSum = kvor::Money::Roubles(9295);
  first.OblSum = Sum("92499.5");
  first.TaxIsch = kvor::Money::Roubles(12025);
  kvor::mTInvestTov second;
  second.SourseIncomeName = "ИТ «Технопарк»";
  second.SourseINN = "7702070139";
  second.SourseKPP = "770201001";
  second.SourseOKTMO = "45379000";
  d.InvestTovs = {first, second};
  window.SectionButton(kvor::ui::TSection::kInvestTov)->Click();
  auto* screen = qobject_cast<kvor::ui::TfrInvestTov*>(window.CurrentScreen());
  if (!screen) return false;
  bool ok = kvor::shots::Shoot(window, folder + QStringLiteral("/invest-tov.png"));
  ok = kvor::shots::ShootModalOf([screen] { screen->fbEditSourseIncome->Click(); },
                                 folder + QStringLiteral("/invest-tov-partnership.png")) &&
       ok;
  screen->lvIncome->SelectRow(2);
  ok = kvor::shots::ShootModalOf([screen] { screen->fbEditIncome->Click(); },
                                 folder + QStringLiteral("/invest-tov-withdrawal.png")) &&
       ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(30, InvestTovScenes);

}  // namespace
