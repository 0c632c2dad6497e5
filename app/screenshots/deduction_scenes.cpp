// The scenes of the deductions section: its four pages filled, the housing object dialog, the
// pension contract dialog and the month-by-month choice of the deduction on oneself.
#include <QAbstractButton>
#include <QDialog>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_standart_deduct.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::Money;
using kvor::shots::Shoot;
using kvor::shots::ShootModal;
using kvor::shots::ShootModalOf;

kvor::Date Day(int year, int month, int day) {
  return *kvor::Date::FromYMD(year, month, day);
}

// A resident with a salary and a small business, who claims every kind of deduction.
void FillReturn(kvor::mTDeclaration& d) {
  d.SetIncomeFlags(kvor::kIncomeInCountry | kvor::kIncomeBusiness);

  kvor::mTStandartDeduct& standard = d.StandartDeduct;
  standard.SelfCode = 110;
  standard.ByMonthCodes = 1;
  standard.MonthCodes = {2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};
  standard.SetCount(kvor::ChildRow::kChildren, 2);
  standard.SetMonthCounts(kvor::ChildRow::kThird, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1});
  standard.BusinessMonths = 1;
  for (int month = 1; month <= 4; ++month) {
    standard.SetMonthIncome(month, Money::Roubles(40000 + 5000 * month));
    standard.SetMonthExpense(month, Money::Roubles(12000));
    standard.SetMonthMark(month, true);
  }

  kvor::mTConstructionDeduct& property = d.ConstructionDeduct;
  property.Claimed = 1;
  kvor::mTConstructionDeductObj flat;
  flat.ObjectKind = 2;
  flat.OwnershipKind = 1;
  flat.TaxpayerSign = 1;
  flat.PostIndex = "140400";
  flat.RegionCode = "50";
  flat.City = "Коломна";
  flat.Street = "ул. Октябрьской революции";
  flat.House = "12";
  flat.Flat = "34";
  flat.RegRightDate = Day(2014, 3, 17);
  flat.BuyDate = flat.RegZemDate = flat.AppDate = Day(2014, 1, 1);
  flat.BeginningUsePrivilegeDate = Day(2014, 1, 1);
  flat.DolNumerator = flat.DolDenominator = 1;
  flat.ObjectCost = Money::Roubles(2500000);
  flat.CreditInterest = Money::Roubles(180000);
  property.Objects.push_back(flat);
  property.VychNA = Money::Roubles(120000);

  kvor::mTSocialDeduct& social = d.SocialDeduct;
  social.Claimed = 1;
  social.CharitySum = Money::Roubles(5000);
  social.SelfEducationSum = Money::Roubles(40000);
  social.MedicalSum = Money::Roubles(150000);
  social.AppendChildEduSum(Money::Roubles(50000));
  social.AppendChildEduSum(Money::Roubles(45000));
  kvor::mTPens fund;
  fund.PensKind = 1;
  fund.SourseIncomeName = "НПФ «Будущее»";
  fund.SourseINN = "7728123459";
  fund.SourseKPP = "772801001";
  fund.ContractNumber = "Д-12/2013";
  fund.ContractDate = Day(2013, 9, 1);
  fund.VZSum = Money::Roubles(24000);
  fund.NASum = Money::Roubles(6000);
  social.PensContracts.push_back(fund);
  kvor::mTPens funded;
  funded.PensKind = 2;
  funded.VZSum = Money::Roubles(2000);
  social.PensContracts.push_back(funded);

  kvor::mTCBDeduct& losses = d.CBDeduct;
  losses.CBLoss[2011 - kvor::mTCBDeduct::kFirstYear] = Money::Roubles(35000);
  losses.CBLoss[2012 - kvor::mTCBDeduct::kFirstYear] = Money::Kopecks(1250050);
  losses.FissLoss[2013 - kvor::mTCBDeduct::kFirstYear] = Money::Roubles(8000);
}

bool DeductionScenes(const QString& folder) {
  // The return is opened from a file, as the user would.
  QTemporaryDir files;
  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  declaration.InspectionNumber = "0572";
  FillReturn(declaration);
  const QString path = files.filePath(QStringLiteral("deductions.kv4"));
  declaration.SaveToFile(path.toStdString());
  kvor::ui::TFormMainSetup setup;
  setup.Arguments = {path};
  kvor::ui::TFormMain window(std::move(setup));
  kvor::shots::ShowWindow(window);
  window.SectionButton(kvor::ui::TSection::kDeduction)->Click();
  auto* screen = qobject_cast<kvor::ui::TfrFrameDeductData*>(window.CurrentScreen());
  if (!screen) return false;

  bool ok = Shoot(window, folder + QStringLiteral("/deductions-standard.png"));
  auto* standard = qobject_cast<kvor::ui::TfrFrameStandartDeduct*>(screen->CurrentPage());
  if (!standard) return false;
  ok = ShootModal(standard->rbQ, folder + QStringLiteral("/deductions-by-month.png")) && ok;

  screen->fbConstructionDeduct->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-property.png")) && ok;
  auto* property = qobject_cast<kvor::ui::TfrMultyConstructionDeduct*>(screen->CurrentPage());
  if (!property) return false;
  property->lvObjInfo->SelectRow(0);
  ok = ShootModalOf([property] { property->fbEditObj->Click(); },
                    folder + QStringLiteral("/deductions-property-object.png")) &&
       ok;

  screen->fbPensDeduct->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-social.png")) && ok;
  auto* social = qobject_cast<kvor::ui::TfrFramePensDeduct*>(screen->CurrentPage());
  if (!social) return false;
  social->lvPensInfo->SelectRow(0);
  ok = ShootModalOf([social] { social->fbEditPens->Click(); },
                    folder + QStringLiteral("/deductions-pension-contract.png")) &&
       ok;
  // A child's education sum above the cap: the line under the field says what goes into the list.
  ok = ShootModalOf(
           [social] { social->fbAddSum->Click(); }, QString(),
           [&ok, folder](QDialog* dialog) {
             auto* sum = static_cast<kvor::ui::TfmChildEduSum*>(dialog);
             sum->meChildEduSum->setText(QStringLiteral("100000"));
             ok = Shoot(*dialog, folder + QStringLiteral("/deductions-child-education.png")) && ok;
             dialog->reject();
           }) &&
       ok;

  screen->fbCB->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-losses.png")) && ok;

  // The smallest window: the pages scroll, and every field and button can still be reached.
  window.resize(750, 550);
  screen->fbStandartDeduct->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-standard-small.png")) && ok;
  screen->fbConstructionDeduct->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-property-small.png")) && ok;
  screen->fbPensDeduct->Click();
  ok = Shoot(window, folder + QStringLiteral("/deductions-social-small.png")) && ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(60, DeductionScenes);

}  // namespace
