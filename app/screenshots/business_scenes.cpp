// The scenes of the business section: an entrepreneur's activity with documented expenses (also in
// the smallest window), a farm head's on the 20 % norm with the farm household, the activity
// dialog and the ОКВЭД picker.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/dialogs/okved_picker.h"
#include "ui/screens/frame_business_new.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::Money;
using kvor::shots::Shoot;
using kvor::shots::ShootModal;

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

// The main window over `d`, opened from a file as the user would, on the business section.
std::unique_ptr<kvor::ui::TFormMain> Open(kvor::mTDeclaration& d, const QString& file) {
  d.InspectionNumber = "0572";
  d.SaveToFile(file.toStdString());
  kvor::ui::TFormMainSetup setup;
  setup.Arguments = {file};
  auto window = std::make_unique<kvor::ui::TFormMain>(std::move(setup));
  kvor::shots::ShowWindow(*window);
  window->SectionButton(kvor::ui::TSection::kBusinessIncome)->Click();
  if (!qobject_cast<kvor::ui::TfrBusinessNew*>(window->CurrentScreen())) return nullptr;
  return window;
}

bool BusinessScenes(const QString& folder) {
  QTemporaryDir files;

  // An entrepreneur's shop with documented expenses, beside a notary's office.
  kvor::mTDeclaration d;
  d.PrepareNew();
  d.TaxpayerKind = 0;
  d.SetIncomeFlags(kvor::kIncomeBusiness);
  kvor::mTBusinessNew shop;
  shop.ActivityKind = kvor::activity_kind::kEntrepreneur;
  shop.OKVED = "47.91";
  shop.IncomeSum = M("1500000");
  shop.TotalExpense = M("400000");
  shop.MaterialExpense = M("200000");
  shop.Amortization = M("50000");
  shop.LabourExpense = M("100000");
  shop.LabourContractExpense = M("80000");
  shop.OtherExpense = M("50000");
  kvor::mTBusinessNew notary;
  notary.ActivityKind = kvor::activity_kind::kNotary;
  notary.IncomeSum = M("350000");
  notary.TotalExpense = M("42000");
  notary.OtherExpense = M("42000");
  d.BusinessIncomes = {shop, notary};
  d.NachPrepayment = M("120000");
  d.ActualPrepayment = M("100000");
  std::unique_ptr<kvor::ui::TFormMain> window = Open(d, files.filePath(QStringLiteral("shop.kv4")));
  if (!window) return false;
  bool ok = Shoot(*window, folder + QStringLiteral("/business-documented.png"));
  // The shop's activity in its dialog, and the picker it opens at the shop's code 47.91, every
  // level above it chosen; then the same picker searching for "мебел".
  auto* screen = qobject_cast<kvor::ui::TfrBusinessNew*>(window->CurrentScreen());
  ok = kvor::shots::ShootModalOf(
           [screen] { screen->fbEditSourseIncome->Click(); },
           folder + QStringLiteral("/business-activity.png"),
           [&](QDialog* modal) {
             auto* dialog = qobject_cast<kvor::ui::TfmInputBusinessIncome*>(modal);
             if (!dialog || !dialog->Picker()) {
               ok = false;
               modal->reject();
               return;
             }
             ok = ShootModal(dialog->bnIncomeCod, folder + QStringLiteral("/okved-picker.png")) &&
                  ok;
             ok = kvor::shots::ShootModalOf(
                      [dialog] { dialog->bnIncomeCod->click(); }, QString(),
                      [&ok, &folder](QDialog* shown) {
                        auto* picker = static_cast<kvor::ui::TFormOKVED*>(shown);
                        picker->edSearch->setText(QStringLiteral("мебел"));
                        picker->SelectFirstMatch(picker->edSearch->text());
                        ok = kvor::shots::Shoot(
                                 *picker, folder + QStringLiteral("/okved-picker-search.png")) &&
                             ok;
                        picker->reject();
                      }) &&
                  ok;
             modal->reject();
           }) &&
       ok;
  // The smallest window: the client area scrolls, every field and button can still be reached.
  window->resize(750, 550);
  ok = Shoot(*window, folder + QStringLiteral("/business-minimum-size.png")) && ok;
  window.reset();

  // A farm head on the norm, with the farm household's year and exempt income.
  kvor::mTDeclaration f;
  f.PrepareNew();
  f.TaxpayerKind = 1;
  f.SetIncomeFlags(kvor::kIncomeBusiness);
  kvor::mTBusinessNew farm;
  farm.ActivityKind = kvor::activity_kind::kFarmHead;
  farm.IsConfirmedExpensies = 0;
  farm.IncomeSum = M("123456.78");
  farm.NormExpense = M("24691.36");
  f.BusinessIncomes = {farm};
  f.IsFH = 1;
  f.BeginningFH = *kvor::Date::FromYMD(2011, 1, 1);
  f.FHSum = M("250000");
  window = Open(f, files.filePath(QStringLiteral("farm.kv4")));
  if (!window) return false;
  ok = Shoot(*window, folder + QStringLiteral("/business-norm.png")) && ok;

  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(50, BusinessScenes);

}  // namespace
