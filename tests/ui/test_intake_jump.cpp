// The findings of what the exchange file must hold, in the window: "Исправить" leads from the
// conditions screen to the page and the payer, partnership or field to fix; a finding whose
// screen the program does not have yet is listed all the same and leaves the window where it is.
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "core/model/declaration.h"
#include "core/validation/return_check.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_invest_tov.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_person_data.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_standart_deduct.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/frame_thirty_five_percent.h"
#include "ui/screens/frame_thirty_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Money;
using kvor::mTDeclaration;
using kvor::test::CheckAnswers;
using kvor::test::ScriptedDialogs;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrFramePensDeduct;
using kvor::ui::TfrFrameStandartDeduct;
using kvor::ui::TfrInvestTov;
using kvor::ui::TfrMultyConstructionDeduct;
using kvor::ui::TfrPersonData;
using kvor::ui::TfrRussianIncome;
using kvor::ui::TfrThirteenPercent;
using kvor::ui::TfrThirtyFivePercent;
using kvor::ui::TfrThirtyPercent;
using kvor::ui::TSection;
using kvor::ui::TTfrThirteenPercentNR;

namespace {

// An organisation's payer of `income` that withheld `withheld`, in ОКТМО 45382000.
template <class Record>
Record Organisation(const char* name, int64_t income, int64_t withheld) {
  // Every payer built here gets the same 10-digit ИНН and 9-digit КПП; a case that wants a finding
  // changes one of them afterwards, as the dividend case does by making the last digit of the ИНН
  // a 5, which the check reports as wrong check digits.
  Record payer;
  payer.SourseIncomeName = name;
  payer.SourseINN = "1234567894";
  payer.SourseKPP = "123456789";
  payer.SourseOKTMO = "45382000";
  payer.ItogIncomeSum = Money::Roubles(income);
  // OblSum copies ItogIncomeSum, so for these payers the taxable sum is the whole income.
  payer.OblSum = payer.ItogIncomeSum;
  payer.HoldSum = Money::Roubles(withheld);
  return payer;
}

// A resident's return that passes the check: the checked taxpayer with an ОКТМО and an employer
// that withheld the 1 300 due on 10 000.
void Sound(mTDeclaration& d) {
  kvor::test::FillCheckedTaxpayer(d);
  d.PersonInformation.OKTMO = "45382000";
  // The standard deduction stays unclaimed so its rule says nothing; the two-payer case turns the
  // claim back on.
  d.StandartDeduct.Claimed = 0;
  // This payer becomes Incomes13[0], which later cases edit by index (its HoldSum in the ОКТМО
  // case) or drop through NonResident.
  d.Incomes13.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
}

// Switches the return to the non-resident type and empties the 13 % list, so the payer Sound added
// is gone and each non-resident case builds its own payers.
void NonResident(mTDeclaration& d) {
  d.DeclarationType = kvor::kDeclaration3NDFLNonResident;
  d.Incomes13.clear();
}

// Adds the business flag on top of the flags already set, then one activity of 100 000 roubles;
// only the case about business advances uses it.
void AddBusiness(mTDeclaration& d) {
  d.SetIncomeFlags(d.IncomeFlags | kvor::kIncomeBusiness);
  kvor::mTBusinessNew activity;
  activity.ActivityKind = "2";
  activity.IncomeSum = Money::Roubles(100000);
  d.BusinessIncomes.push_back(activity);
}

// One row of the data-driven test: change runs after Sound, message is the only text the check may
// show, and verify may be null.
struct JumpCase {
  const char* name;
  std::function<void(mTDeclaration&)> change;
  const char* message;  // the dialog's caption and message
  TSection section;     // where the jump leads, when the program has that screen
  // What the screen shows and focuses (not run when the program has no screen there).
  std::function<void(TFormMain&)> verify;
};

// qFatal ends the whole test run instead of failing one row, so callers can take the reference
// without a null check.
TfrRussianIncome& RussianIncome(TFormMain& main) {
  auto* screen = qobject_cast<TfrRussianIncome*>(main.CurrentScreen());
  if (!screen) qFatal("the section of income in the country is not shown");
  return *screen;
}

// Both the page index and the page's class are checked, because a matching index alone does not
// prove which page object is shown.
template <class Page>
Page& ShownPage(TFormMain& main, int index) {
  TfrRussianIncome& section = RussianIncome(main);
  if (section.CurrentPageIndex() != index) qFatal("another page is shown");
  auto* page = qobject_cast<Page*>(section.CurrentPage());
  if (!page) qFatal("another page is shown");
  return *page;
}

// The deductions page `index` shown, with its button down.
template <class Page>
Page& DeductionPage(TFormMain& main, int index) {
  // The same checks as ShownPage plus the page's button, since on this screen a page could be
  // shown while its button is up.
  auto* section = qobject_cast<TfrFrameDeductData*>(main.CurrentScreen());
  if (!section) qFatal("the deductions section is not shown");
  auto* page = qobject_cast<Page*>(section->CurrentPage());
  if (section->CurrentPageIndex() != index || !page) qFatal("another page is shown");
  if (!section->PageButton(index)->Down()) qFatal("the page's button is not down");
  return *page;
}

// A flat whose ownership was registered in `year`, owned individually, or jointly (kind 3) with
// the application date missing.
kvor::mTConstructionDeductObj HousingObject(int year, int32_t ownership) {
  kvor::mTConstructionDeductObj o;
  o.ObjectKind = 2;
  o.OwnershipKind = ownership;
  o.TaxpayerSign = 1;
  // Only the registration year varies; the start date of the privilege is fixed at 2014, and the
  // share of one whole (1/1) is used for both objects of the second-object case.
  o.RegRightDate = *kvor::Date::FromYMD(year, 5, 20);
  o.BeginningUsePrivilegeDate = *kvor::Date::FromYMD(2014, 1, 1);
  o.DolNumerator = 1;
  o.DolDenominator = 1;
  o.ObjectCost = Money::Roubles(1000000);
  o.RegionCode = "77";
  o.City = "Москва";
  return o;
}

// The same contract as in the first pension case, but with the КПП passed in, so an empty string
// reproduces the missing-КПП finding for any position in the list.
kvor::mTPens FundContract(const char* kpp) {
  kvor::mTPens contract;
  contract.PensKind = 1;
  contract.SourseIncomeName = "НПФ";
  contract.SourseINN = "1234567894";
  contract.SourseKPP = kpp;
  contract.ContractNumber = "12";
  contract.ContractDate = *kvor::Date::FromYMD(2012, 3, 1);
  contract.VZSum = Money::Roubles(10000);
  return contract;
}

// Gives a readable "nothing" when no widget has focus, so QCOMPARE prints a name instead of
// dereferencing a null pointer.
QString Focused(const TFormMain& main) {
  return main.focusWidget() ? main.focusWidget()->objectName() : QStringLiteral("nothing");
}

// Each message must match the check's text character for character; a row is found by its
// position, which fixLeadsToTheField_data passes as "index".
const JumpCase kCases[] = {
    {"second 13 % payer without КПП",
     [](mTDeclaration& d) {
       // The payer numbers in the messages start at 1 and the selected rows at 0, so payer № 2
       // here is expected as SelectedSourse 1.
       d.Incomes13.push_back(kvor::test::SalaryPayer({2}, 10000, 1300));
       // The ИНН stays 10 digits, an organisation's, so emptying the КПП makes the finding "не
       // указан КПП".
       d.Incomes13[1].SourseIncomeName = "ИП Петров";
       d.Incomes13[1].SourseKPP = "";
     },
     "Проверка: Доходы, облагаемые ставкой 13%: Источник выплаты № 2 «ИП Петров»: не указан КПП, "
     "обязательный для организации (ИНН из 10 цифр)",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       auto& page = ShownPage<TfrThirteenPercent>(main, TfrRussianIncome::kThirteenPage);
       QCOMPARE(page.SelectedSourse(), 1);
       QCOMPARE(Focused(main), QStringLiteral("lvSourseIncomeInfo"));
     }},
    {"foreigner's payments with kopecks",
     [](mTDeclaration& d) { d.ForeignerFixedPayments = Money::Kopecks(500050); },
     "Проверка: Доходы, облагаемые ставкой 13%: Сумма фиксированных авансовых платежей (5000,5) "
     "должна быть в целых рублях",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       // Kopecks(500050) is 5 000 roubles 50 kopecks, which the message prints as "5000,5"; the
       // jump must land on the field meA25 of the 13 % page.
       ShownPage<TfrThirteenPercent>(main, TfrRussianIncome::kThirteenPage);
       QCOMPARE(Focused(main), QStringLiteral("meA25"));
     }},
    {"second dividend payer with a wrong ИНН",
     [](mTDeclaration& d) {
       d.Dividends.push_back(Organisation<kvor::mTThirtyPercent>("ПАО Банк", 1000, 90));
       d.Dividends.push_back(Organisation<kvor::mTThirtyPercent>("ПАО Завод", 2000, 180));
       // Only the second payer's ИНН is broken, so the first passes and the expected row is 1.
       d.Dividends[1].SourseINN = "1234567895";
     },
     "Проверка: Доходы в виде дивидендов: Источник выплаты № 2 «ПАО Завод»: ИНН введен неверно "
     "(не сходятся контрольные цифры)",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       auto& page = ShownPage<TfrThirtyPercent>(main, TfrRussianIncome::kDividendPage);
       QCOMPARE(page.SelectedRow(), 1);
       QCOMPARE(Focused(main), QStringLiteral("lvSourseIncomeInfo"));
     }},
    {"35 % payer with a short КПП",
     [](mTDeclaration& d) {
       auto payer = Organisation<kvor::mTThirtyFivePercent>("ООО Реклама", 10000, 3500);
       payer.IncomeCode = 2740;
       // Five digits instead of nine; the payer is № 1, so the expected row is 0.
       payer.SourseKPP = "12345";
       d.Incomes35.push_back(payer);
     },
     "Проверка: Доходы, облагаемые ставкой 35%: Источник выплаты № 1 «ООО Реклама»: КПП должен "
     "содержать 9 цифр",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       auto& page = ShownPage<TfrThirtyFivePercent>(main, TfrRussianIncome::kThirtyFivePage);
       QCOMPARE(page.SelectedRow(), 0);
     }},
    {"non-resident's payer at 30 % without КПП",
     [](mTDeclaration& d) {
       NonResident(d);
       // NonResident emptied Incomes13, so this payer, with 3 000 withheld of 10 000, is index 0;
       // the finding is headed as non-resident income but the jump still goes to the 13 % page.
       d.Incomes13.push_back(kvor::test::SalaryPayer({1}, 10000, 3000));
       d.Incomes13[0].SourseKPP = "";
     },
     "Проверка: Доходы нерезидента: Источник выплаты № 1 «ООО Ромашка»: не указан КПП, "
     "обязательный для организации (ИНН из 10 цифр)",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       auto& page = ShownPage<TfrThirteenPercent>(main, TfrRussianIncome::kThirteenPage);
       QCOMPARE(page.SelectedSourse(), 0);
     }},
    {"non-resident's payer at 13 % with a person's ИНН and a КПП",
     [](mTDeclaration& d) {
       NonResident(d);
       d.Incomes13NR.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
       d.Incomes13NR.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
       // A 12-digit ИНН while the КПП from SalaryPayer stays in place gives the finding about a
       // person's ИНН with a КПП, on the second of two otherwise equal payers.
       d.Incomes13NR[1].SourseINN = "123456789047";
     },
     "Проверка: Доходы нерезидентов, высококвалифицированных специалистов: Источник выплаты № 2 "
     "«ООО Ромашка»: указан КПП, но ИНН из 12 цифр принадлежит физическому лицу (у организации "
     "ИНН из 10 цифр, у физического лица КПП не указывается)",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       auto& page = ShownPage<TTfrThirteenPercentNR>(main, TfrRussianIncome::kNonResident13Page);
       QCOMPARE(page.SelectedSourse(), 1);
     }},
    {"non-resident's payments with kopecks",
     [](mTDeclaration& d) {
       NonResident(d);
       // The same kopecks as the resident case; the return type alone moves the message's heading
       // and the jump to the non-resident 13 % page.
       d.ForeignerFixedPayments = Money::Kopecks(500050);
     },
     "Проверка: Доходы нерезидентов, высококвалифицированных специалистов: Сумма фиксированных "
     "авансовых платежей (5000,5) должна быть в целых рублях",
     TSection::kRussianIncome,
     [](TFormMain& main) {
       ShownPage<TTfrThirteenPercentNR>(main, TfrRussianIncome::kNonResident13Page);
       QCOMPARE(Focused(main), QStringLiteral("meA25"));
     }},
    {"partnership with a short КПП",
     [](mTDeclaration& d) {
       // Without this flag the partnerships would not be part of the return.
       d.SetIncomeFlags(d.IncomeFlags | kvor::kIncomeInvestTov);
       auto partnership = Organisation<kvor::mTInvestTov>("ИТ Развитие", 0, 0);
       kvor::mTInvestTovIncome income;
       income.OperationKind = 1;
       income.IncomeSum = Money::Roubles(1000);
       partnership.AddIncome(income);
       d.InvestTovs.push_back(Organisation<kvor::mTInvestTov>("ИТ Первое", 0, 0));
       d.InvestTovs.push_back(partnership);
       // The first partnership has no incomes and a full КПП; the second, with one income of 1
       // 000, gets four digits, so the finding names № 2 and the jump selects row 1 on the
       // partnership screen.
       d.InvestTovs[1].SourseKPP = "1234";
     },
     "Проверка: Доходы от участия в инвестиционном товариществе: Источник выплаты № 2 «ИТ "
     "Развитие»: КПП должен содержать 9 цифр",
     TSection::kInvestTov,
     [](TFormMain& main) {
       auto* screen = qobject_cast<TfrInvestTov*>(main.CurrentScreen());
       QVERIFY(screen);
       QCOMPARE(screen->CurrentSourse(), 1);
       QCOMPARE(Focused(main), QStringLiteral("lvSourseIncomeInfo"));
     }},
    // 1 000 withheld of the 1 300 due: 300 to pay on the taxpayer's ОКТМО, which has a blank.
    {"taxpayer's ОКТМО with a blank",
     [](mTDeclaration& d) {
       // With the trailing blank the code is 9 characters long, neither 8 nor 11 digits.
       d.PersonInformation.OKTMO = "45382000 ";
       d.Incomes13[0].HoldSum = Money::Roubles(1000);
     },
     "Проверка: Сведения о декларанте: Код ОКТМО по месту жительства (45382000 ) должен "
     "содержать 8 или 11 цифр",
     TSection::kPersonData,
     [](TFormMain& main) {
       auto* screen = qobject_cast<TfrPersonData*>(main.CurrentScreen());
       QVERIFY(screen);
       // The ОКТМО is on the address page of the taxpayer screen, so the page index is checked
       // before the focus on meOKATO.
       QCOMPARE(screen->CurrentPageIndex(), static_cast<int>(TfrPersonData::kAddressPage));
       QCOMPARE(Focused(main), QStringLiteral("meOKATO"));
     }},
    {"business advances with kopecks",
     [](mTDeclaration& d) {
       AddBusiness(d);
       // Kopecks(1150050) is 11 500 roubles 50 kopecks, shown as "11500,5"; verify is null, so a
       // row with a business screen checks only the section and its button.
       d.NachPrepayment = Money::Kopecks(1150050);
     },
     "Проверка: Доходы от предпринимательской деятельности: Сумма начисленных авансовых платежей "
     "(11500,5) должна быть в целых рублях",
     TSection::kBusinessIncome, nullptr},
    {"housing object without its application date",
     [](mTDeclaration& d) {
       kvor::mTConstructionDeductObj o;
       o.ObjectKind = 2;
       // Ownership kind 3 with a half share and no application date set; as the only object it is
       // № 1, and the list row is 0.
       o.OwnershipKind = 3;
       o.TaxpayerSign = 1;
       o.RegRightDate = *kvor::Date::FromYMD(2013, 5, 20);
       o.BeginningUsePrivilegeDate = *kvor::Date::FromYMD(2014, 1, 1);
       o.DolNumerator = 1;
       o.DolDenominator = 2;
       o.ObjectCost = Money::Roubles(1500000);
       o.RegionCode = "77";
       o.City = "Москва";
       d.ConstructionDeduct.Claimed = 1;
       d.ConstructionDeduct.Objects = {o};
     },
     "Проверка: Имущественный налоговый вычет: По объекту № 1 не указана дата заявления о "
     "распределении вычета",
     TSection::kDeduction,
     [](TFormMain& main) {
       auto& page =
           DeductionPage<TfrMultyConstructionDeduct>(main, TfrFrameDeductData::kConstructionPage);
       QCOMPARE(page.lvObjInfo->CurrentRow(), 0);
       QCOMPARE(Focused(main), QStringLiteral("lvObjInfo"));
     }},
    {"second housing object without its application date",
     [](mTDeclaration& d) {
       d.ConstructionDeduct.Claimed = 1;
       // The first object is individually owned and passes; only the joint second one lacks the
       // date, so the expected row is 1.
       d.ConstructionDeduct.Objects = {HousingObject(2014, 1), HousingObject(2014, 3)};
     },
     "Проверка: Имущественный налоговый вычет: По объекту № 2 не указана дата заявления о "
     "распределении вычета",
     TSection::kDeduction,
     [](TFormMain& main) {
       auto& page =
           DeductionPage<TfrMultyConstructionDeduct>(main, TfrFrameDeductData::kConstructionPage);
       QCOMPARE(page.lvObjInfo->CurrentRow(), 1);
       QCOMPARE(Focused(main), QStringLiteral("lvObjInfo"));
     }},
    {"pension fund without КПП",
     [](mTDeclaration& d) {
       kvor::mTPens contract;
       contract.PensKind = 1;
       contract.SourseIncomeName = "НПФ";
       contract.SourseINN = "1234567894";
       // SourseKPP is left as the contract was constructed, which the check reports as "не указан
       // КПП".
       contract.ContractNumber = "12";
       contract.ContractDate = *kvor::Date::FromYMD(2012, 3, 1);
       contract.VZSum = Money::Roubles(10000);
       d.SocialDeduct.Claimed = 1;
       d.SocialDeduct.PensContracts = {contract};
     },
     "Проверка: Пенсионные договоры: Пенсионный договор № 1 «НПФ»: не указан КПП",
     TSection::kDeduction,
     [](TFormMain& main) {
       auto& page = DeductionPage<TfrFramePensDeduct>(main, TfrFrameDeductData::kPensPage);
       QCOMPARE(page.lvPensInfo->CurrentRow(), 0);
       QCOMPARE(Focused(main), QStringLiteral("lvPensInfo"));
     }},
    {"second pension fund without КПП",
     [](mTDeclaration& d) {
       d.SocialDeduct.Claimed = 1;
       // The first contract has a 9-digit КПП and passes; the second has none, so row 1 is
       // selected.
       d.SocialDeduct.PensContracts = {FundContract("123456789"), FundContract("")};
     },
     "Проверка: Пенсионные договоры: Пенсионный договор № 2 «НПФ»: не указан КПП",
     TSection::kDeduction,
     [](TFormMain& main) {
       auto& page = DeductionPage<TfrFramePensDeduct>(main, TfrFrameDeductData::kPensPage);
       QCOMPARE(page.lvPensInfo->CurrentRow(), 1);
       QCOMPARE(Focused(main), QStringLiteral("lvPensInfo"));
     }},
    // The claims of the deductions: the social deductions with nothing entered are mended on
    // their own page, from the charity; the standard deductions on theirs.
    {"social deductions claimed with nothing entered",
     [](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; },
     "Проверка: Социальные вычеты: Не введены данные по социальным налоговым вычетам",
     TSection::kDeduction,
     [](TFormMain& main) {
       DeductionPage<TfrFramePensDeduct>(main, TfrFrameDeductData::kPensPage);
       QCOMPARE(Focused(main), QStringLiteral("meCharitySum"));
     }},
    {"standard deductions from two payers in January",
     [](mTDeclaration& d) {
       d.StandartDeduct.Claimed = 1;
       // A second salary payer with the same {1} as the one Sound adds, while the standard
       // deduction is claimed, gives the finding about several places of work at once.
       d.Incomes13.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
     },
     "Проверка: Стандартные вычеты: Вы не могли получать стандартные вычеты работая в нескольких "
     "местах ОДНОВРЕМЕННО.",
     TSection::kDeduction,
     [](TFormMain& main) {
       // The check covers only the page and its button, with no assertion on focus.
       DeductionPage<TfrFrameStandartDeduct>(main, TfrFrameDeductData::kStandartPage);
     }},
};

}  // namespace

// Runs every row of kCases through a real main window opened on a saved return.
class TestIntakeJump : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  // Serves both as the program folder and as the place where each row saves its return.
  QTemporaryDir folder_;

 private slots:
  // The program folder holds no schema: the rules alone speak.
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  // Clears the settings before each row so that one row's saved settings cannot change the next
  // row's window.
  void init() { settings_.Clear(); }

  // Each row is named after its case and carries only its index into kCases.
  void fixLeadsToTheField_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i)
      QTest::newRow(kCases[i].name) << i;
  }
  void fixLeadsToTheField() {
    QFETCH(int, index);
    const JumpCase& c = kCases[index];
    mTDeclaration declaration;
    // The order matters: PrepareNew, then Sound, then the case's change, because changes edit what
    // Sound set, such as Incomes13[0], or remove it.
    declaration.PrepareNew();
    Sound(declaration);
    c.change(declaration);
    const QString path = folder_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    TFormMainSetup setup;
    // The saved return is opened the way a path on the command line is, and the scripted dialogs
    // stand in for the program's real dialogs.
    setup.Arguments = {path};
    setup.Dialogs = std::make_shared<ScriptedDialogs>();
    TFormMain main(std::move(setup));
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The window must start on the initial data, so a jump that leads nowhere can be told from one
    // that leads somewhere.
    QCOMPARE(main.CurrentSection(), std::optional(TSection::kInitialData));

    // Button1 is the answer given to the check's dialog, and each message shown is recorded in
    // answers.Messages.
    CheckAnswers answers({"Button1"});
    // Every row expects 1 from CheckAndJump, whether or not a screen exists for the section.
    QCOMPARE(main.CheckAndJump(), 1);
    // Exactly one message is allowed, so any second finding from the otherwise sound return fails
    // the row.
    QCOMPARE(answers.Messages, QStringList{QString::fromUtf8(c.message)});
    // When no screen is registered for the section, the same row checks that the window did not
    // move.
    if (!kvor::ui::SectionScreens().Find(c.section)) {
      // No screen holds the field yet: the window stays where it was.
      QCOMPARE(main.CurrentSection(), std::optional(TSection::kInitialData));
      return;
    }
    QCOMPARE(main.CurrentSection(), std::optional(c.section));
    // Reaching the section is not enough; its button in the main window must be shown pressed.
    QVERIFY(main.SectionButton(c.section)->Down());
    if (c.verify) c.verify(main);
  }
};

// QTEST_MAIN creates the application and runs the slots; the moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestIntakeJump)
#include "test_intake_jump.moc"
