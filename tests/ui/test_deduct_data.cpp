// The deductions section: its four page buttons and the leave check between pages, the
// whole-return check's jump to its pages, the losses of earlier years, and the standard
// deductions with their month table and month-by-month dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "core/model/declaration.h"
#include "deductions_test_support.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/screens/frame_cb.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_standart_deduct.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::ChildRow;
using kvor::Money;
using kvor::mTDeclaration;
using kvor::mTStandartDeduct;
using kvor::test::CheckAnswers;
using kvor::test::DeductionsOf;
using kvor::test::PageOf;
using kvor::test::Roubles;
using kvor::test::ScriptedDialogs;
using kvor::test::Type;
using kvor::test::WhenModalShows;
using kvor::ui::TfmDif;
using kvor::ui::TfmInputConstruction;
using kvor::ui::TFormMain;
using kvor::ui::TfrCB;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrFramePensDeduct;
using kvor::ui::TfrFrameStandartDeduct;
using kvor::ui::TfrMultyConstructionDeduct;
using kvor::ui::TMaskedEdit;

namespace {

using Months = std::array<int32_t, 12>;

QStringList Texts(const std::array<TMaskedEdit*, 12>& fields) {
  QStringList texts;
  for (const TMaskedEdit* field : fields) texts << field->text();
  return texts;
}

bool AllEnabled(const std::array<TMaskedEdit*, 12>& fields, bool enabled) {
  for (const TMaskedEdit* field : fields)
    if (field->isEnabled() != enabled) return false;
  return true;
}

}  // namespace

class TestDeductData : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;
  std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();

  std::unique_ptr<TFormMain> Open(const std::function<void(mTDeclaration&)>& edit, int page = 0) {
    return kvor::test::OpenDeductions(folder_.path(), dialogs_, edit, page);
  }
  std::unique_ptr<TFormMain> Show(const std::function<void(mTDeclaration&)>& edit, int page = 0) {
    auto main = Open(edit, page);
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get())) qFatal("the window is not active");
    return main;
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  // The four buttons, one down at a time, the standard deductions first.
  void opensOnTheStandardDeductions() {
    auto main = Open([](mTDeclaration&) {});
    TfrFrameDeductData& screen = DeductionsOf(*main);
    QCOMPARE(screen.CurrentPageIndex(), int(TfrFrameDeductData::kStandartPage));
    PageOf<TfrFrameStandartDeduct>(*main);
    QVERIFY(screen.PnlFormContainer->isAncestorOf(screen.CurrentPage()));
    const struct {
      kvor::ui::TFlashButton* button;
      QString caption;
      QString hint;
    } buttons[] = {
        {screen.fbStandartDeduct, QStringLiteral("Стандартные"),
         QStringLiteral("Стандартные налоговые вычеты")},
        {screen.fbConstructionDeduct, QStringLiteral("Имущественный"),
         QStringLiteral("Имущественный налоговый вычет на строительство")},
        {screen.fbPensDeduct, QStringLiteral("Социальные"),
         QStringLiteral("Социальные налоговые вычеты")},
        {screen.fbCB, QStringLiteral("Инвестиционный и убытки по ЦБ"),
         QStringLiteral("Убытки прошлых налоговых периодов по операциям с ЦБ")},
    };
    for (const auto& b : buttons) {
      QCOMPARE(b.button->Caption(), b.caption);
      QCOMPARE(b.button->toolTip(), b.hint);
      QVERIFY(screen.pnlDeductData->isAncestorOf(b.button));
      QCOMPARE(b.button->Down(), b.button == screen.fbStandartDeduct);
    }
    screen.fbCB->Click();
    PageOf<TfrCB>(*main);
    QVERIFY(screen.fbCB->Down());
    QVERIFY(!screen.fbStandartDeduct->Down());
    // Looking through the pages changes nothing.
    screen.fbPensDeduct->Click();
    PageOf<TfrFramePensDeduct>(*main);
    screen.fbConstructionDeduct->Click();
    PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(main->Saved());
  }

  // The page's own button neither stores, checks nor rebuilds it.
  void ownButtonDoesNothing() {
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; }, 2);
    TfrFrameDeductData& screen = DeductionsOf(*main);
    auto* page = &PageOf<TfrFramePensDeduct>(*main);
    Type(page->meCharitySum, QStringLiteral("100"));
    CheckAnswers answers;
    screen.fbPensDeduct->Click();
    QCOMPARE(screen.CurrentPage(), page);
    QVERIFY(screen.fbPensDeduct->Down());
    QVERIFY(answers.Messages.isEmpty());
    QCOMPARE(main->Declaration().SocialDeduct.CharitySum, Money());
  }

  // Social deductions claimed with nothing entered: "Исправить" keeps the page with its button
  // down and the focus on the charity; "Пропустить" lets the user go.
  void emptySocialDeductionsStopTheUser_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Исправить") << QByteArray("Button1") << true;
    QTest::newRow("Пропустить") << QByteArray("Button2") << false;
    QTest::newRow("Пропустить все") << QByteArray("Button3") << false;
  }
  void emptySocialDeductionsStopTheUser() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, kept);
    auto main = Show([](mTDeclaration&) {}, 2);
    TfrFrameDeductData& screen = DeductionsOf(*main);
    auto* page = &PageOf<TfrFramePensDeduct>(*main);
    page->chbGrantingSocDeduct->click();
    {
      CheckAnswers answers({answer.constData()});
      screen.fbStandartDeduct->Click();
      QCOMPARE(answers.Messages,
               QStringList{QStringLiteral("Проверка: Социальные вычеты: Не введены данные по "
                                          "социальным налоговым вычетам")});
    }
    QCOMPARE(main->Declaration().SocialDeduct.Claimed, uint8_t{1});
    if (!kept) {
      PageOf<TfrFrameStandartDeduct>(*main);
      QVERIFY(screen.fbStandartDeduct->Down());
      return;
    }
    QCOMPARE(screen.CurrentPage(), page);
    QVERIFY(screen.fbPensDeduct->Down());
    QVERIFY(!screen.fbStandartDeduct->Down());
    QCOMPARE(main->focusWidget(), page->meCharitySum);
    // With a sum the user may go.
    Type(page->meMedicalSum, QStringLiteral("1"));
    CheckAnswers none;
    screen.fbStandartDeduct->Click();
    QVERIFY(none.Messages.isEmpty());
    PageOf<TfrFrameStandartDeduct>(*main);
  }

  // What a page holds is in the return before the next page reads it: an object added on the
  // property page and the tax agent's deduction are there on coming back.
  void objectsAddedAreThereOnReturn() {
    auto main = Open([](mTDeclaration&) {}, 1);
    TfrFrameDeductData& screen = DeductionsOf(*main);
    auto* property = &PageOf<TfrMultyConstructionDeduct>(*main);
    property->chbGrantingDeduct->click();
    WhenModalShows([](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputConstruction*>(modal);
      QVERIFY(dialog);
      dialog->rbBay->click();
      dialog->cbObjectNaim->setCurrentIndex(1);
      dialog->cbPrizNal->setCurrentIndex(0);
      dialog->cbVidSob->setCurrentIndex(0);
      dialog->pnlRegion->setText(QStringLiteral("77"));
      Type(dialog->meCity, QStringLiteral("Москва"));
      Type(dialog->meObsch, QStringLiteral("2500000"));
      dialog->bnYes->click();
    });
    property->fbAddObj->Click();
    QCOMPARE(property->lvObjInfo->RecordModel()->rowCount(), 1);
    Type(property->meVychNA, QStringLiteral("1000"));
    QVERIFY(!main->Saved());

    screen.fbCB->Click();
    PageOf<TfrCB>(*main);
    screen.fbConstructionDeduct->Click();
    property = &PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(property->chbGrantingDeduct->isChecked());
    QCOMPARE(property->lvObjInfo->RecordModel()->rowCount(), 1);
    QCOMPARE(property->lvObjInfo->RecordModel()->index(0, 0).data().toString(),
             QStringLiteral("Квартира Москва  "));
    QCOMPARE(property->meVychNA->text(), QStringLiteral("1000,00"));
    QCOMPARE(property->pnlObsch->text(), QStringLiteral("2000000,00"));
  }

  // The whole-return check leads to the social deductions page (its charity field) when they
  // are claimed with nothing entered, and to the property page with the object selected.
  void wholeReturnCheckJumpsToThePages() {
    auto main = Open(
        [](mTDeclaration& d) {
          kvor::test::FillCheckedTaxpayer(d);
          d.PersonInformation.OKTMO = "45382000";
          d.SocialDeduct.Claimed = 1;
          d.ConstructionDeduct.Claimed = 1;
          d.ConstructionDeduct.Objects.resize(2);
        },
        3);
    TfrFrameDeductData& screen = DeductionsOf(*main);
    {
      CheckAnswers answers({"Button1"});
      QCOMPARE(main->CheckAndJump(), 1);
      QCOMPARE(answers.Messages,
               QStringList{QStringLiteral("Проверка: Социальные вычеты: Не введены данные по "
                                          "социальным налоговым вычетам")});
    }
    QCOMPARE(main->CurrentScreen(), &screen);
    auto& social = PageOf<TfrFramePensDeduct>(*main);
    QVERIFY(screen.fbPensDeduct->Down());
    QVERIFY(!screen.fbStandartDeduct->Down());
    QCOMPARE(main->focusWidget(), social.meCharitySum);

    screen.ShowPage(TfrFrameDeductData::kConstructionPage, 2);
    auto& property = PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(screen.fbConstructionDeduct->Down());
    QCOMPARE(property.lvObjInfo->CurrentRow(), 1);
    screen.ShowPage(TfrFrameDeductData::kConstructionPage, 1);
    QCOMPARE(&PageOf<TfrMultyConstructionDeduct>(*main), &property);
    QCOMPARE(property.lvObjInfo->CurrentRow(), 0);
  }

  // ---------------------------------------------------------------------------------------------
  // Losses of earlier years.

  // 2010 to 2013 are shown and added up (100 + 200,50 + nothing + 0 = 300,5); the years before
  // are kept unshown and never added; all twenty are stored.
  void lossesOfEarlierYears() {
    auto main = Open(
        [](mTDeclaration& d) {
          d.CBDeduct.CBLoss[2008 - 2004] = Roubles(1000);
          d.CBDeduct.CBLoss[2010 - 2004] = Roubles(100);
          d.CBDeduct.CBLoss[2011 - 2004] = Money::Kopecks(20050);
          d.CBDeduct.CBLoss[2012 - 2004] = Roubles(7);
          d.CBDeduct.FissLoss[2004 - 2004] = Roubles(5);
        },
        3);
    auto& page = PageOf<TfrCB>(*main);
    QCOMPARE(page.meCB[2010 - 2004]->objectName(), QStringLiteral("meCB10"));
    QCOMPARE(page.meFiss[2004 - 2004]->objectName(), QStringLiteral("meFiss04"));
    QCOMPARE(page.meCB[2011 - 2004]->text(), QStringLiteral("200,50"));
    QCOMPARE(page.meCB[2013 - 2004]->text(), QStringLiteral("0"));
    QCOMPARE(page.pnlCB->text(), QStringLiteral("307,50"));
    QCOMPARE(page.pnlFISS->text(), QStringLiteral("0"));
    for (int year = 2004; year <= 2013; ++year) {
      QCOMPARE(page.meCB[static_cast<size_t>(year - 2004)]->isHidden(), year < 2010);
      QCOMPARE(page.meFiss[static_cast<size_t>(year - 2004)]->isHidden(), year < 2010);
    }
    Type(page.meCB[2012 - 2004], QString());
    QCOMPARE(page.pnlCB->text(), QStringLiteral("300,50"));
    Type(page.meFiss[2013 - 2004], QStringLiteral("50,25"));
    QCOMPARE(page.pnlFISS->text(), QStringLiteral("50,25"));
    QVERIFY(!main->Saved());

    page.Store();
    const kvor::mTCBDeduct& losses = main->Declaration().CBDeduct;
    QCOMPARE(losses.CBLoss[2008 - 2004], Roubles(1000));
    QCOMPARE(losses.CBLoss[2012 - 2004], Money());
    QCOMPARE(losses.CBLoss[2011 - 2004], Money::Kopecks(20050));
    QCOMPARE(losses.FissLoss[2004 - 2004], Roubles(5));
    QCOMPARE(losses.FissLoss[2013 - 2004], Money::Kopecks(5025));
  }

  // ---------------------------------------------------------------------------------------------
  // Standard deductions.

  // Counts typed month by month: the row's count is the largest month (1, 1, 2, 2, 2, 1, 0 and
  // empty months give 2), and an empty month is 0.
  void monthTable_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("children") << 0;
    QTest::newRow("disabled children") << 1;
    QTest::newRow("from the third") << 2;
  }
  void monthTable() {
    QFETCH(int, row);
    auto main = Open([](mTDeclaration&) {});
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    auto& controls = page.Rows[static_cast<size_t>(row)];
    QVERIFY(controls.Const->isChecked());
    QVERIFY(AllEnabled(controls.Months, false));
    controls.Const->click();
    QVERIFY(AllEnabled(controls.Months, true));
    QVERIFY(!controls.Count->isEnabled());
    const QStringList typed = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"),
                               QStringLiteral("0"), QString(),           QString(),
                               QString(),           QString(),           QString()};
    for (size_t month = 0; month < 12; ++month)
      Type(controls.Months[month], typed[static_cast<int>(month)]);
    page.Store();
    const ChildRow rows[] = {ChildRow::kChildren, ChildRow::kInvalid, ChildRow::kThird};
    const mTStandartDeduct& record = main->Declaration().StandartDeduct;
    QVERIFY(!record.IsConstant(rows[row]));
    QCOMPARE(record.Count(rows[row]), 2);
    const Months expected = {1, 1, 2, 2, 2, 1, 0, 0, 0, 0, 0, 0};
    for (int month = 1; month <= 12; ++month)
      QCOMPARE(record.MonthCount(rows[row], month), expected[static_cast<size_t>(month - 1)]);
    for (ChildRow other : rows)
      if (other != rows[row]) QVERIFY(record.IsConstant(other));
  }

  // A constant count goes into all twelve months, which are then closed; clearing the box
  // leaves them open with that count.
  void constantCountFillsTheMonths() {
    auto main = Open([](mTDeclaration&) {});
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    auto& children = page.Rows[0];
    QCOMPARE(children.Count->text(), QStringLiteral("0"));
    QCOMPARE(children.UpDown->Max(), 2);
    QCOMPARE(page.Rows[1].UpDown->Max(), 99);
    children.UpDown->UpButton()->click();
    children.UpDown->UpButton()->click();
    children.UpDown->UpButton()->click();
    QCOMPARE(children.Count->text(), QStringLiteral("2"));
    QCOMPARE(Texts(children.Months), QStringList(12, QStringLiteral("2")));
    QVERIFY(AllEnabled(children.Months, false));
    children.Const->click();
    QVERIFY(AllEnabled(children.Months, true));
    QCOMPARE(Texts(children.Months), QStringList(12, QStringLiteral("2")));
    QVERIFY(!children.Count->isEnabled());
    QVERIFY(!children.UpDown->isEnabled());
    Type(children.Months[11], QStringLiteral("1"));
    children.Const->click();  // constant again: the count goes back into every month
    QCOMPARE(Texts(children.Months), QStringList(12, QStringLiteral("2")));
    page.Store();
    QVERIFY(main->Declaration().StandartDeduct.IsConstant(ChildRow::kChildren));
    QCOMPARE(main->Declaration().StandartDeduct.Count(ChildRow::kChildren), 2);
  }

  // A constant row 1 beside a monthly row 3 comes back as it was stored.
  void storedRowsShown() {
    const Months third = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    auto main = Open([&](mTDeclaration& d) {
      d.StandartDeduct.SelfCode = 105;
      d.StandartDeduct.ChildrenKind = 102;
      d.StandartDeduct.SetCount(ChildRow::kChildren, 2);
      d.StandartDeduct.SetMonthCounts(ChildRow::kThird, third);
    });
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    QVERIFY(page.chbGrantingStanDeduct->isChecked());
    QVERIFY(page.rb105->isChecked());
    QVERIFY(page.rbOneParent->isChecked());
    QVERIFY(page.Rows[0].Const->isChecked());
    QCOMPARE(page.Rows[0].Count->text(), QStringLiteral("2"));
    QCOMPARE(Texts(page.Rows[0].Months), QStringList(12, QStringLiteral("0")));
    QVERIFY(!page.Rows[2].Const->isChecked());
    QCOMPARE(page.Rows[2].Count->text(), QStringLiteral("0"));
    QCOMPARE(page.Rows[2].Months[3]->text(), QStringLiteral("1"));
    QCOMPARE(page.Rows[2].Months[2]->text(), QStringLiteral("0"));
    QVERIFY(AllEnabled(page.Rows[2].Months, true));
    QVERIFY(main->Saved());
    const mTStandartDeduct before = main->Declaration().StandartDeduct;
    page.Store();
    QCOMPARE(main->Declaration().StandartDeduct.SelfCode, 105);
    QCOMPARE(main->Declaration().StandartDeduct.ChildrenKind, 102);
    QCOMPARE(main->Declaration().StandartDeduct.ThirdMonths, third);
    QCOMPARE(main->Declaration().StandartDeduct.ChildCount, before.ChildCount);
  }

  // The entrepreneur's months: closed and empty without business income (stored as 0); with it,
  // a sum typed ticks its month and clearing the mark empties the month's two sums.
  void entrepreneurMonths() {
    {
      auto main = Open([](mTDeclaration& d) {
        d.StandartDeduct.BusinessMonths = 1;
        d.StandartDeduct.MonthIncomes[2] = Roubles(500);
        d.StandartDeduct.MonthMarks[2] = 1;
      });
      auto& page = PageOf<TfrFrameStandartDeduct>(*main);
      for (size_t month = 0; month < 12; ++month) {
        QVERIFY(!page.cbMonths[month]->isEnabled());
        QVERIFY(!page.cbMonths[month]->isChecked());
        QVERIFY(!page.meIncome[month]->isEnabled());
        QVERIFY(page.meIncome[month]->text().isEmpty());
        QVERIFY(page.meExpense[month]->text().isEmpty());
      }
      page.Store();
      QCOMPARE(main->Declaration().StandartDeduct.BusinessMonths, uint8_t{0});
      QCOMPARE(main->Declaration().StandartDeduct.MonthIncomes[2], Money());
    }
    auto main = Open([](mTDeclaration& d) {
      d.SetIncomeFlags(kvor::kIncomeInCountry | kvor::kIncomeBusiness);
      d.StandartDeduct.BusinessMonths = 1;
      d.StandartDeduct.MonthIncomes[0] = Roubles(1000);
      d.StandartDeduct.MonthExpenses[0] = Money::Kopecks(1050);
      d.StandartDeduct.MonthMarks[0] = 1;
    });
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    QCOMPARE(page.cbMonths[2]->objectName(), QStringLiteral("cbMar"));
    QCOMPARE(page.meIncome[2]->objectName(), QStringLiteral("me3"));
    QCOMPARE(page.meExpense[2]->objectName(), QStringLiteral("meR3"));
    QVERIFY(page.cbMonths[0]->isChecked());
    QCOMPARE(page.meIncome[0]->text(), QStringLiteral("1000,00"));
    QCOMPARE(page.meExpense[0]->text(), QStringLiteral("10,50"));
    QCOMPARE(page.meIncome[1]->text(), QString());
    QVERIFY(main->Saved());
    Type(page.meIncome[2], QStringLiteral("100"));
    QVERIFY(page.cbMonths[2]->isChecked());
    Type(page.meExpense[3], QStringLiteral("5"));
    QVERIFY(page.cbMonths[3]->isChecked());
    page.cbMonths[2]->click();
    QCOMPARE(page.meIncome[2]->text(), QString());
    QCOMPARE(page.meExpense[2]->text(), QString());
    page.Store();
    const mTStandartDeduct& record = main->Declaration().StandartDeduct;
    QCOMPARE(record.BusinessMonths, uint8_t{1});
    QCOMPARE(record.MonthMarks, (std::array<uint8_t, 12>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(record.MonthExpenses[0], Money::Kopecks(1050));
    QCOMPARE(record.MonthIncomes[2], Money());
    QCOMPARE(record.MonthExpenses[3], Roubles(5));
  }

  // "Код менялся" and "Статус менялся" ask for the months: "Да" keeps the lists' choices in the
  // return, "Нет" leaves it as it was; the radio button stays selected either way.
  void monthByMonthDialogs_data() {
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("codes, Да") << false << true;
    QTest::newRow("codes, Нет") << false << false;
    QTest::newRow("status, Да") << true << true;
    QTest::newRow("status, Нет") << true << false;
  }
  void monthByMonthDialogs() {
    QFETCH(bool, status);
    QFETCH(bool, confirm);
    const Months stored = status ? Months{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}
                                 : Months{2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    auto main = Open([&](mTDeclaration& d) {
      mTStandartDeduct& s = d.StandartDeduct;
      (status ? s.ByMonthStatus : s.ByMonthCodes) = 1;
      (status ? s.MonthStatus : s.MonthCodes) = stored;
    });
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    QStringList items;
    Months shown{};
    QString title;
    QString caption;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<TfmDif*>(modal);
      QVERIFY(dialog);
      title = dialog->windowTitle();
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("lbCaption"));
      caption = label ? label->text() : QString();
      for (size_t month = 0; month < 12; ++month) {
        QCOMPARE(dialog->CB[month]->objectName(), QStringLiteral("CB%1").arg(month + 1));
        shown[month] = dialog->CB[month]->currentIndex();
      }
      for (int i = 0; i < dialog->CB[1]->count(); ++i) items << dialog->CB[1]->itemText(i);
      if (status) QCOMPARE(dialog->CB[0]->itemText(0), QStringLiteral("да "));
      dialog->CB[11]->setCurrentIndex(0);
      dialog->CB[0]->setCurrentIndex(1);
      dialog->findChild<QPushButton*>(QLatin1String(confirm ? "bnOk" : "bnCancel"))->click();
    });
    (status ? page.rbQ2 : page.rbQ)->click();
    QCOMPARE(title, QStringLiteral("Комбинация стандартных вычетов"));
    QCOMPARE(shown, stored);
    if (status) {
      QCOMPARE(items, (QStringList{QStringLiteral("да"), QStringLiteral("нет")}));
      QCOMPARE(caption,
               QStringLiteral("В этом месяце был статус единственного родителя (опекуна)"));
    } else {
      QCOMPARE(items,
               (QStringList{QStringLiteral("----"), QStringLiteral("104"), QStringLiteral("105")}));
    }
    QVERIFY((status ? page.rbQ2 : page.rbQ)->isChecked());
    page.Store();
    const mTStandartDeduct& record = main->Declaration().StandartDeduct;
    Months expected = stored;
    if (confirm) {
      expected[11] = 0;
      expected[0] = 1;
    }
    QCOMPARE(status ? record.MonthStatus : record.MonthCodes, expected);
    QCOMPARE(status ? record.ChildrenKind : record.SelfCode, status ? 103 : 110);
  }

  // Not claimed: everything else is closed and the counts emptied; only the mark is stored.
  void notClaimed() {
    auto main = Open([](mTDeclaration& d) {
      d.SetIncomeFlags(kvor::kIncomeInCountry | kvor::kIncomeBusiness);
      d.StandartDeduct.SelfCode = 104;
      d.StandartDeduct.SetCount(ChildRow::kInvalid, 1);
    });
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    const mTStandartDeduct before = main->Declaration().StandartDeduct;
    Type(page.Rows[1].Count, QStringLiteral("3"));
    page.chbGrantingStanDeduct->click();
    QVERIFY(!main->Saved());
    for (QWidget* widget : std::initializer_list<QWidget*>{
             page.rb103, page.rbQ, page.rbTowParents, page.rbQ2, page.Rows[0].Const,
             page.Rows[1].Count, page.Rows[2].Months[0], page.cbMonths[0], page.meIncome[0],
             page.meExpense[11]})
      QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    for (const auto& row : page.Rows) QCOMPARE(row.Count->text(), QString());
    page.Store();
    mTStandartDeduct expected = before;
    expected.Claimed = 0;
    QCOMPARE(main->Declaration().StandartDeduct, expected);
  }

  // The month table decides the money: a salary of 20 000 a month through the flagged payer
  // (240 000 a year, within 280 000 all year); one child from January to March and two from
  // April; code 105 from January to June and 104 from July. By hand: children 1400 × (3 × 1 +
  // 9 × 2) = 29 400; on oneself 3000 × 6 = 18 000 and 500 × 6 = 3000; in all 50 400.
  void monthTableDecidesTheDeductions() {
    auto main = Open([](mTDeclaration& d) {
      kvor::mTThirteenPercent payer =
          kvor::test::SalaryPayer({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 20000, 31200);
      payer.PrimaryWorkplace = 1;
      d.Incomes13.push_back(payer);
    });
    auto& page = PageOf<TfrFrameStandartDeduct>(*main);
    page.Rows[0].Const->click();
    for (size_t month = 0; month < 12; ++month)
      Type(page.Rows[0].Months[month], month < 3 ? QStringLiteral("1") : QStringLiteral("2"));
    WhenModalShows([](QWidget* modal) {
      auto* dialog = qobject_cast<TfmDif*>(modal);
      QVERIFY(dialog);
      for (size_t month = 0; month < 12; ++month)
        dialog->CB[month]->setCurrentIndex(month < 6 ? 2 : 1);
      dialog->bnYes->click();
    });
    page.rbQ->click();
    const kvor::kTSvodSum sum = kvor::test::Computed(*main);
    QCOMPARE(sum.PrilE1.MonthsWithinLimit, 12);
    QCOMPARE(sum.PrilE1.ChildBoth, Roubles(29400));
    QCOMPARE(sum.PrilE1.SelfDeduction3000, Roubles(18000));
    QCOMPARE(sum.PrilE1.SelfDeduction500, Roubles(3000));
    QCOMPARE(sum.PrilE1.StandardTotal, Roubles(50400));
  }
};

QTEST_MAIN(TestDeductData)
#include "test_deduct_data.moc"
