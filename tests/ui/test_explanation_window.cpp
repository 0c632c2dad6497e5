// The window "Пояснение к расчету": a click on a part leads, as the check's "Исправить" does, to
// the screen and record it came from; the window follows the return when it is active again;
// the explanation is printed and saved as PDF and HTML, and a save that fails says so.
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/explanation_window.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Money;
using kvor::mTDeclaration;
using kvor::test::ScriptedDialogs;
using kvor::ui::TExplanationWindow;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrFramePensDeduct;
using kvor::ui::TfrRussianIncome;
using kvor::ui::TfrThirteenPercent;
using kvor::ui::TSection;

namespace {

// Two employers, the second in another municipality, and social deductions: by hand, income
// 20 000, treatment 5000 and two children's education 1000 + 3000 leave a base of 11 000 and a
// tax of 1430; 1300 + 5000 = 6300 were withheld, so 4870 are refunded: 1300 on the first
// employer's line, 3570 on the second's.
mTDeclaration TwoEmployers() {
  mTDeclaration d;
  d.PrepareNew();
  kvor::test::FillCheckedTaxpayer(d);
  d.PersonInformation.OKTMO = "45375000";
  d.StandartDeduct.Claimed = 0;
  d.Incomes13.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
  kvor::mTThirteenPercent second = kvor::test::SalaryPayer({2}, 10000, 5000);
  second.SourseIncomeName = "ИП Петров";
  second.SourseINN = "500100732259";
  second.SourseKPP = "";
  second.SourseOKTMO = "46701000";
  d.Incomes13.push_back(second);
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.MedicalSum = Money::Roubles(5000);
  d.SocialDeduct.ChildEduSums = {Money::Roubles(1000), Money::Roubles(3000)};
  return d;
}

}  // namespace

class TestExplanationWindow;
using Verify = std::function<void(TestExplanationWindow&)>;
Q_DECLARE_METATYPE(Verify)

class TestExplanationWindow : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir program_;
  QTemporaryDir files_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TFormMain> main_;

  TFormMain& Main() { return *main_; }

  // The window opened through the menu.
  TExplanationWindow& Open() {
    Main().findChild<QAction*>(QStringLiteral("miExplain"))->trigger();
    TExplanationWindow* window = Main().ExplanationWindow();
    if (!window || !window->isVisible()) qFatal("the explanation window is not shown");
    return *window;
  }

  // Clicks the middle of the first line of the window that begins with `text`, as a user would.
  static bool ClickLine(TExplanationWindow& window, const QString& text) {
    QTextBrowser* browser = window.tbExplanation;
    QTextCursor found = browser->document()->find(text);
    if (found.isNull()) return false;
    QTextCursor middle(browser->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(middle);
    browser->ensureCursorVisible();
    const QPoint point = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
  }

  TfrRussianIncome& RussianIncome() {
    auto* screen = qobject_cast<TfrRussianIncome*>(Main().CurrentScreen());
    if (!screen) qFatal("the section of income in the country is not shown");
    return *screen;
  }

  TfrFramePensDeduct& SocialPage() {
    auto* screen = qobject_cast<TfrFrameDeductData*>(Main().CurrentScreen());
    if (!screen || screen->CurrentPageIndex() != TfrFrameDeductData::kPensPage)
      qFatal("the social deductions page is not shown");
    return *qobject_cast<TfrFramePensDeduct*>(screen->CurrentPage());
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(program_.path()); }

  void init() {
    settings_.Clear();
    const QString file = files_.filePath(QStringLiteral("two.kv4"));
    TwoEmployers().SaveToFile(file.toStdString());
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Dialogs = dialogs_;
    setup.Arguments = {file};
    main_ = std::make_unique<TFormMain>(std::move(setup));
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }
  void cleanup() { main_.reset(); }

  void clickOnAPartShowsItsRecord_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Verify>("verify");
    QTest::newRow("second employer's refund")
        << QStringLiteral("Возврат налога, удержанного налоговым агентом ИП Петров")
        << Verify([](TestExplanationWindow& t) {
             TfrRussianIncome& section = t.RussianIncome();
             QCOMPARE(section.CurrentPageIndex(),
                      static_cast<int>(TfrRussianIncome::kThirteenPage));
             auto* page = qobject_cast<TfrThirteenPercent*>(section.CurrentPage());
             QVERIFY(page);
             QCOMPARE(page->SelectedSourse(), 1);
             QCOMPARE(page->lvSourseIncomeInfo->CurrentRow(), 1);
           });
    QTest::newRow("first employer's withheld tax")
        << QStringLiteral("ООО Ромашка (ИНН 1234567894): 1 300")
        << Verify([](TestExplanationWindow& t) {
             auto* page = qobject_cast<TfrThirteenPercent*>(t.RussianIncome().CurrentPage());
             QVERIFY(page);
             QCOMPARE(page->SelectedSourse(), 0);
           });
    QTest::newRow("treatment") << QStringLiteral("Лечение: 5 000")
                               << Verify([](TestExplanationWindow& t) {
                                    TfrFramePensDeduct& page = t.SocialPage();
                                    QCOMPARE(t.Main().focusWidget(), page.meMedicalSum);
                                  });
    QTest::newRow("second child's education")
        << QStringLiteral("Обучение ребенка, сумма № 2: 3 000")
        << Verify([](TestExplanationWindow& t) {
             TfrFramePensDeduct& page = t.SocialPage();
             QCOMPARE(page.lvSumList->CurrentRow(), 1);
             QCOMPARE(t.Main().focusWidget(), page.lvSumList);
           });
  }
  void clickOnAPartShowsItsRecord() {
    QFETCH(QString, line);
    QFETCH(Verify, verify);
    TExplanationWindow& window = Open();
    QCOMPARE(window.windowTitle(), QStringLiteral("Пояснение к расчету - Квор 2014"));
    QCOMPARE(Main().CurrentSection(), std::optional<TSection>(TSection::kInitialData));
    QVERIFY2(ClickLine(window, line), qPrintable(line));
    verify(*this);
    // The window stays open beside the record.
    QVERIFY(Main().ExplanationWindow());
    QVERIFY(Main().ExplanationWindow()->isVisible());
  }

  // A line that came from no record (a figure, a rule) leads nowhere.
  void clickOnAFigureStaysPut() {
    TExplanationWindow& window = Open();
    QVERIFY(ClickLine(window, QStringLiteral("Налоговая база: 11 000")));
    QCOMPARE(Main().CurrentSection(), std::optional<TSection>(TSection::kInitialData));
  }

  void theWindowFollowsTheReturn() {
    TExplanationWindow& window = Open();
    const QString before = window.tbExplanation->toPlainText();
    QVERIFY(before.contains(QStringLiteral("к возврату: 3 570")));
    // The second employer's tax as the return now holds it: 4000 withheld, so 5300 in all and
    // 3870 to refund, 2570 of them on the second employer's line.
    Main().Declaration().Incomes13[1].HoldSum = Money::Roubles(4000);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    QVERIFY(window.tbExplanation->toPlainText().contains(QStringLiteral("к возврату: 2 570")));
    // Opened again from the menu: the same window.
    QCOMPARE(&Open(), &window);
  }

  void printAndSave() {
    TExplanationWindow& window = Open();
    const QString html = files_.filePath(QStringLiteral("explanation.html"));
    const QString pdf = files_.filePath(QStringLiteral("explanation.pdf"));
    const QString printed = files_.filePath(QStringLiteral("printed.pdf"));
    dialogs_->Log.clear();
    dialogs_->SaveNames = {html, pdf};
    QTest::mouseClick(window.bnSaveHtml, Qt::LeftButton);
    QTest::mouseClick(window.bnSavePdf, Qt::LeftButton);
    dialogs_->Printers.push_back({printed, 1});
    QTest::mouseClick(window.bnPrint, Qt::LeftButton);
    QCOMPARE(dialogs_->Log, (QStringList{QStringLiteral("save"), QStringLiteral("save"),
                                         QStringLiteral("printer")}));

    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(text.contains(QStringLiteral("<h1>Пояснение к расчету</h1>")));
    QVERIFY(text.contains(QStringLiteral("ИП Петров")));
    QVERIFY(!text.contains(QStringLiteral("kvor:jump")));  // no links outside the program
    for (const QString& file : {pdf, printed}) {
      QFile document(file);
      QVERIFY2(document.open(QIODevice::ReadOnly), qPrintable(file));
      QVERIFY(document.read(5) == "%PDF-");
    }
    // Cancelled choosers do nothing.
    dialogs_->Log.clear();
    QTest::mouseClick(window.bnSaveHtml, Qt::LeftButton);
    QTest::mouseClick(window.bnPrint, Qt::LeftButton);
    QCOMPARE(dialogs_->Log, (QStringList{QStringLiteral("save"), QStringLiteral("printer")}));
  }

  void aSaveThatFailsSaysSo() {
    TExplanationWindow& window = Open();
    const QString nowhere = files_.filePath(QStringLiteral("absent/explanation.html"));
    dialogs_->Log.clear();
    dialogs_->SaveNames = {nowhere};
    QTest::mouseClick(window.bnSaveHtml, Qt::LeftButton);
    QCOMPARE(dialogs_->Log.size(), 2);
    QVERIFY2(dialogs_->Log[1].startsWith(
                 QStringLiteral("error: Не удалось сохранить пояснение в файл ") + nowhere),
             qPrintable(dialogs_->Log[1]));
    QVERIFY(!QFile::exists(nowhere));
  }

  void closeButtonAndEscape() {
    TExplanationWindow& window = Open();
    QTest::mouseClick(window.bnClose, Qt::LeftButton);
    QTRY_VERIFY(!Main().ExplanationWindow());
    TExplanationWindow& again = Open();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QTest::keyClick(&again, Qt::Key_Escape);
    QTRY_VERIFY(!Main().ExplanationWindow());
  }
};

QTEST_MAIN(TestExplanationWindow)
#include "test_explanation_window.moc"
