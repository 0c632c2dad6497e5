// The scenes of the income received in the country: the 13 % page of a resident with its payers
// and incomes, the payer and income dialogs with the income and deduction pickers, the dividend
// and 35 % pages with their dialogs, and a non-resident's pages.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/frame_thirty_five_percent.h"
#include "ui/screens/frame_thirty_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::Money;

Money Sum(const char* text) {
  return *kvor::Money::Parse(text, '.');
}

kvor::mTSourseIncome Income(int32_t code, const char* name, const char* sum, uint16_t month,
                            int32_t deduction = 0, const char* deductionSum = "0",
                            int32_t norm = 0) {
  kvor::mTSourseIncome income;
  income.IncomeCode = code;
  income.IncomeName = name;
  income.IncomeSum = Sum(sum);
  income.SubtractCode = deduction;
  income.SubtractSum = Sum(deductionSum);
  income.NormPercent = norm;
  income.Month = month;
  return income;
}

kvor::mTThirteenPercent Payer(const char* name, const char* inn, const char* kpp,
                              const char* oktmo) {
  kvor::mTThirteenPercent payer;
  payer.SourseIncomeName = name;
  payer.SourseINN = inn;
  payer.SourseKPP = kpp;
  payer.SourseOKTMO = oktmo;
  return payer;
}

// A resident's income in the country: an employer with salaries, an author's fee with its norm
// and a gift; a publisher; a farm; dividends; a prize at 35 %.
void FillResident(kvor::mTDeclaration& d) {
  kvor::mTThirteenPercent employer =
      Payer("ООО «Северный ветер»", "7707083893", "773601001", "45397000");
  employer.PrimaryWorkplace = 1;
  for (uint16_t month = 1; month <= 12; ++month)
    employer.AddIncome(Income(2000, "Заработная плата", "65000", month));
  employer.AddIncome(Income(2012, "Суммы отпускных выплат", "48350.75", 7));
  employer.AddIncome(Income(2202, "Авторские вознаграждения", "20000", 9, 405, "6000", 30));
  employer.AddIncome(Income(2720, "Подарки", "7500", 12, 501, "4000"));
  employer.HoldSum = Money::Roubles(110864);
  employer.OblSum = Sum("852800.75");
  employer.TaxIsch = Money::Roubles(110864);
  kvor::mTThirteenPercent publisher =
      Payer("АО «Издательский дом «Правда Севера»»", "2901019280", "290101001", "11701000");
  publisher.AddIncome(Income(2201, "Авторские вознаграждения", "40000", 5, 405, "8000", 20));
  publisher.HoldSum = Money::Roubles(4160);
  kvor::mTThirteenPercent farm = Payer("СПК «Колос»", "5003052454", "500301001", "46628000");
  farm.AddIncome(Income(2791, "Оплата труда в натуральной форме", "30000", 8, 509, "30000"));
  d.Incomes13 = {employer, publisher, farm};
  d.SetFarmMonths(4);

  kvor::mTThirtyPercent bank;
  bank.IncomeCode = 1010;
  bank.SourseIncomeName = "ПАО «Сбербанк России»";
  bank.SourseINN = "7707083893";
  bank.SourseKPP = "773601001";
  bank.SourseOKTMO = "45397000";
  bank.ItogIncomeSum = Sum("25000");
  bank.OblSum = Sum("25000");
  bank.TaxIsch = Money::Roubles(2250);
  bank.HoldSum = Money::Roubles(2250);
  d.Dividends = {bank};

  kvor::mTThirtyFivePercent prize;
  prize.IncomeCode = 2740;
  prize.SourseIncomeName = "ООО «Рекламное агентство «Восход»»";
  prize.SourseINN = "7702070139";
  prize.SourseKPP = "770201001";
  prize.SourseOKTMO = "45379000";
  prize.ItogIncomeSum = Sum("30000");
  prize.SubtractCode = 505;
  prize.SubtractSum = Sum("4000");
  prize.HoldSum = Money::Roubles(9100);
  d.Incomes35 = {prize};
}

kvor::ui::TfrRussianIncome* OpenSection(kvor::ui::TFormMain& window) {
  auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!conditions) return nullptr;
  conditions->meInspection->setText(QStringLiteral("0572"));
  window.SectionButton(kvor::ui::TSection::kRussianIncome)->Click();
  return qobject_cast<kvor::ui::TfrRussianIncome*>(window.CurrentScreen());
}

bool ResidentScenes(const QString& folder) {
  using kvor::shots::Shoot;
  using kvor::shots::ShootModalOf;
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  FillResident(window.Declaration());
  kvor::ui::TfrRussianIncome* section = OpenSection(window);
  if (!section) return false;
  auto* page = qobject_cast<kvor::ui::TfrThirteenPercent*>(section->CurrentPage());
  if (!page) return false;
  page->lvIncome->SelectRow(13);
  bool ok = Shoot(window, folder + QStringLiteral("/domestic-13.png"));
  // "1,5" typed into the foreigner's fixed payments, a sum in whole roubles: the tip says why the
  // field keeps 1.
  page->meA25->setFocus();
  for (const QString& key : {QStringLiteral("1"), QStringLiteral(","), QStringLiteral("5")}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QCoreApplication::sendEvent(page->meA25, &press);
  }
  ok = Shoot(window, folder + QStringLiteral("/domestic-13-whole-roubles.png")) && ok;
  page->meA25->clear();
  // The smallest window: the captions of the incomes break in two lines, the totals stay in
  // reach.
  window.resize(750, 550);
  ok = Shoot(window, folder + QStringLiteral("/domestic-13-small.png")) && ok;
  window.resize(1000, 760);
  // The publisher: ticking the standard deductions' box says that the mark moves from the
  // employer.
  page->lvSourseIncomeInfo->SelectRow(1);
  ok = ShootModalOf([page] { page->fbEditSourseIncome->Click(); },
                    folder + QStringLiteral("/domestic-13-payer.png"),
                    [&ok, folder](QDialog* dialog) {
                      auto* payer = static_cast<kvor::ui::TfmInput13SourseIncome*>(dialog);
                      payer->chbPrimaryWorkplase->setChecked(true);
                      ok = Shoot(*dialog, folder + QStringLiteral("/domestic-13-workplace.png")) &&
                           ok;
                      dialog->reject();
                    }) &&
       ok;
  page->lvSourseIncomeInfo->SelectRow(0);
  page->lvIncome->SelectRow(13);
  // A new income: every field but the income code greyed with its caption, until the code is
  // chosen.
  ok = ShootModalOf([page] { page->fbAddIncome->Click(); },
                    folder + QStringLiteral("/domestic-13-income-new.png")) &&
       ok;
  // The author's fee: its norm of expenses computed, read-only; then the pickers over it.
  ok = ShootModalOf([page] { page->fbEditIncome->Click(); },
                    folder + QStringLiteral("/domestic-13-income.png"),
                    [&ok, folder](QDialog* dialog) {
                      auto* income = static_cast<kvor::ui::TfmInput13Income*>(dialog);
                      ok = kvor::shots::ShootModal(income->bnIncomeCod,
                                                   folder + QStringLiteral("/income-picker.png")) &&
                           ok;
                      ok = kvor::shots::ShootModal(
                               income->bnSubtractCod,
                               folder + QStringLiteral("/deduction-picker.png")) &&
                           ok;
                      dialog->reject();
                    }) &&
       ok;

  section->FlashButton2->Click();
  auto* dividends = qobject_cast<kvor::ui::TfrThirtyPercent*>(section->CurrentPage());
  if (!dividends) return false;
  ok = Shoot(window, folder + QStringLiteral("/domestic-dividends.png")) && ok;
  ok = ShootModalOf([dividends] { dividends->fbEditSourseIncome->Click(); },
                    folder + QStringLiteral("/domestic-dividend-dialog.png")) &&
       ok;

  section->FlashButton3->Click();
  auto* thirtyFive = qobject_cast<kvor::ui::TfrThirtyFivePercent*>(section->CurrentPage());
  if (!thirtyFive) return false;
  ok = Shoot(window, folder + QStringLiteral("/domestic-35.png")) && ok;
  ok = ShootModalOf([thirtyFive] { thirtyFive->fbEditSourseIncome->Click(); },
                    folder + QStringLiteral("/domestic-35-dialog.png")) &&
       ok;
  return ok;
}

// A non-resident: the page of its incomes taxed at 13 %.
bool NonResidentScenes(const QString& folder) {
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  kvor::mTDeclaration& d = window.Declaration();
  d.DeclarationType = kvor::kDeclaration3NDFLNonResident;
  kvor::mTThirteenPercent employer =
      Payer("ООО «Технологии будущего»", "7704123456", "770401001", "45383000");
  for (uint16_t month = 3; month <= 12; ++month)
    employer.AddIncome(Income(2000, "", "180000", month));
  employer.AddIncome(Income(2300, "", "12450.3", 6));
  employer.HoldSum = Money::Roubles(235619);
  employer.OblSum = Sum("1812450.3");
  employer.TaxIsch = Money::Roubles(235619);
  d.Incomes13NR = {employer};
  d.ForeignerFixedPayments = Money::Roubles(12000);
  auto* conditions = qobject_cast<kvor::ui::TfrInitialData*>(window.CurrentScreen());
  if (!conditions) return false;
  conditions->rbNeRez->click();
  kvor::ui::TfrRussianIncome* section = OpenSection(window);
  if (!section) return false;
  section->FlashButton6->Click();
  return kvor::shots::Shoot(window, folder + QStringLiteral("/domestic-nonresident.png"));
}

bool DomesticIncomeScenes(const QString& folder) {
  const bool resident = ResidentScenes(folder);
  return NonResidentScenes(folder) && resident;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(20, DomesticIncomeScenes);

}  // namespace
