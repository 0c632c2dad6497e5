// The investment partnership section: the partnerships with their identity dialog and its payer
// check, the incomes by kind of operation with the total kept by the record, the result sums,
// and what a withdrawal and a securities partnership entered here give the computation.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>
#include <cstdlib>
#include <functional>

#include "core/computation/svod_sum.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/screens/frame_invest_tov.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Money;
using kvor::mTDeclaration;
using kvor::mTInvestTov;
using kvor::mTInvestTovIncome;
using kvor::test::ScriptedDialogs;
using kvor::ui::TfmCheckError;
using kvor::ui::TfmIncomeInvestTov;
using kvor::ui::TfmInputSourseInvestTov;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrInvestTov;
using kvor::ui::TSection;

namespace {

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

mTInvestTovIncome Income(int kind, const char* income, const char* expense = "0",
                         const char* reward = "0", const char* previous = "0") {
  return {kind, M(income), M(expense), M(reward), M(previous)};
}

mTInvestTov Partnership(const char* name, std::vector<mTInvestTovIncome> incomes = {}) {
  mTInvestTov sourse;
  sourse.SourseIncomeName = name;
  sourse.SourseINN = "7707083893";
  sourse.SourseKPP = "773601001";
  sourse.SourseOKTMO = "45397000";
  for (const mTInvestTovIncome& income : incomes) sourse.AddIncome(income);
  return sourse;
}

// Types the text key by key (any character, Cyrillic too), replacing what the field holds.
void Type(QLineEdit* field, const QString& text) {
  field->selectAll();
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Once a modal window of class `T` comes up, hands it to `answer` (which closes it or sets up
// the answer to the next one).
template <class T>
void WhenShows(std::function<void(T*)> answer) {
  kvor::test::WhenModalShows([answer](QWidget* modal) {
    T* window = qobject_cast<T*>(modal);
    if (!window) {
      modal->close();
      QFAIL(qPrintable(QStringLiteral("unexpected window ") + modal->windowTitle()));
    }
    answer(window);
  });
}

// A check dialog as it was shown: its caption, its message and the buttons it offered.
struct Shown {
  QString Text;
  bool Skip = false;
  bool SkipAll = false;
};

// Answers the check dialog that comes up: records it, then clicks `button` (or closes the
// dialog when `button` is null).
void AnswerCheck(Shown& shown, const char* button) {
  WhenShows<TfmCheckError>([&shown, button](TfmCheckError* check) {
    shown = {check->windowTitle() + QStringLiteral(": ") + check->lbMessage->text(),
             check->Button2->isEnabled(), check->Button3->isEnabled()};
    if (button)
      kvor::test::ClickButton(check, button);
    else
      check->reject();
  });
}

}  // namespace

class TestInvestTov : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;
  std::shared_ptr<ScriptedDialogs> dialogs_;

  // The window over a return with the partnership income kind and `partnerships`, showing the
  // partnership section as its button brings it up.
  std::unique_ptr<TFormMain> StartWith(std::vector<mTInvestTov> partnerships) {
    mTDeclaration declaration;
    declaration.PrepareNew();
    declaration.InspectionNumber = "7701";
    declaration.SetIncomeFlags(kvor::kIncomeInvestTov);
    declaration.InvestTovs = std::move(partnerships);
    const QString path = folder_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Arguments = {path};
    setup.Dialogs = dialogs_;
    auto main = std::make_unique<TFormMain>(std::move(setup));
    main->SectionButton(TSection::kInvestTov)->Click();
    if (!qobject_cast<TfrInvestTov*>(main->CurrentScreen()))
      qFatal("the partnership screen is not shown");
    return main;
  }
  static TfrInvestTov& Screen(TFormMain& main) {
    return *qobject_cast<TfrInvestTov*>(main.CurrentScreen());
  }
  static QStringList Line(const kvor::ui::TRecordListView* list, int row) {
    QStringList cells;
    for (int column = 0; column < list->model()->columnCount(); ++column)
      cells << list->model()->index(row, column).data().toString();
    return cells;
  }
  // Adds an income through its dialog: the kind (1-based, 0 for none) and the sums typed.
  static void AddIncome(TfrInvestTov& screen, int kind, const QStringList& sums) {
    WhenShows<TfmIncomeInvestTov>([kind, sums](TfmIncomeInvestTov* dialog) {
      dialog->cbIncomeCod->setCurrentIndex(kind - 1);
      const QList<QLineEdit*> fields = {dialog->meIncomeSum, dialog->meExpenseSum,
                                        dialog->meRewardSum, dialog->mePrevYearsSum};
      for (qsizetype i = 0; i < sums.size(); ++i) Type(fields[i], sums[i]);
      dialog->bnYes->click();
    });
    screen.fbAddIncome->Click();
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  // The lists with their captions and hints; the section opens on the first partnership, showing
  // its incomes and result sums, without counting as a change.
  void opensOnTheFirstPartnership() {
    mTInvestTov first = Partnership("ИТ «Альфа»", {Income(1, "1000", "0", "50"), Income(2, "20")});
    first.HoldSum = Money::Roubles(130);
    first.OblSum = M("1234.5");
    first.TaxIsch = Money::Roubles(160);
    auto main = StartWith({first, Partnership("ИТ «Бета»")});
    TfrInvestTov& screen = Screen(*main);
    QVERIFY(main->Saved());
    QCOMPARE(screen.CurrentSourse(), 0);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 0);
    auto* sourses = screen.lvSourseIncomeInfo->model();
    QCOMPARE(sourses->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Источники выплат - инвестиционные товарищества"));
    QCOMPARE(sourses->index(1, 0).data().toString(), QStringLiteral("ИТ «Бета»"));
    QCOMPARE(screen.lvSourseIncomeInfo->toolTip(),
             QStringLiteral("Список инвестиционных товариществ"));
    QCOMPARE(screen.lvIncome->toolTip(),
             QStringLiteral("Список доходов по выбранному инвестиционному товариществу"));
    const QList<std::pair<kvor::ui::TFlashButton*, QString>> hints = {
        {screen.fbAddSourseIncome, QStringLiteral("Добавить источник выплат")},
        {screen.fbDeleteSourseIncome, QStringLiteral("Удалить источник выплат")},
        {screen.fbEditSourseIncome, QStringLiteral("Редактировать источник выплат")},
        {screen.fbAddIncome, QStringLiteral("Добавить доход")},
        {screen.fbRemoveIncome, QStringLiteral("Удалить доход")},
        {screen.fbEditIncome, QStringLiteral("Редактировать доход")}};
    for (const auto& [button, hint] : hints) QCOMPARE(button->toolTip(), hint);
    QCOMPARE(Line(screen.lvIncome, -1).size(), 5);
    QStringList captions;
    for (int column = 0; column < 5; ++column)
      captions << screen.lvIncome->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{QStringLiteral("Вид дохода"), QStringLiteral("Сумма дохода"),
                                    QStringLiteral("Сумма расхода"), QStringLiteral("Возн."),
                                    QStringLiteral("Прошл. года")}));
    // A sum of 0 shows its mark: "-" for the expenses and the losses, "Нет" for the others.
    QCOMPARE(Line(screen.lvIncome, 0),
             (QStringList{QStringLiteral("1"), QStringLiteral("1000,00"), QStringLiteral("-"),
                          QStringLiteral("50,00"), QStringLiteral("-")}));
    QCOMPARE(Line(screen.lvIncome, 1),
             (QStringList{QStringLiteral("2"), QStringLiteral("20,00"), QStringLiteral("-"),
                          QStringLiteral("Нет"), QStringLiteral("-")}));
    QCOMPARE(screen.lvIncome->CurrentRow(), 0);
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("1020,00"));
    QCOMPARE(screen.meHoldSum->text(), QStringLiteral("130"));
    QCOMPARE(screen.meObl->text(), QStringLiteral("1234,50"));
    QCOMPARE(screen.meTaxIsch->text(), QStringLiteral("160"));
    QCOMPARE(screen.gbItog->title(), QStringLiteral("  Итоговые суммы по источнику выплат"));
    QVERIFY(screen.splitter->widget(0)->minimumHeight() >= 265);

    // The second partnership has no income yet.
    screen.lvSourseIncomeInfo->SelectRow(1);
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(screen.lvIncome->model()->rowCount(), 0);
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("0"));
    QCOMPARE(screen.meHoldSum->text(), QString());
    QVERIFY(main->Saved());
  }

  // The result sums are written into the partnership that was shown when another one is
  // selected and when the screen is stored; empty fields store 0; the tax fields take digits only.
  void resultSumsFollowThePartnership() {
    auto main = StartWith({Partnership("Первое"), Partnership("Второе")});
    TfrInvestTov& screen = Screen(*main);
    // Whole roubles: the blank is refused, and the kopecks typed after "," are not taken.
    Type(screen.meHoldSum, QStringLiteral("1 30,5"));
    QCOMPARE(screen.meHoldSum->text(), QStringLiteral("130"));
    Type(screen.meObl, QStringLiteral("10000,25"));
    Type(screen.meTaxIsch, QStringLiteral("1300"));
    QVERIFY(!main->Saved());
    screen.lvSourseIncomeInfo->SelectRow(1);
    const mTInvestTov& first = main->Declaration().InvestTovs[0];
    QCOMPARE(first.HoldSum, Money::Roubles(130));
    QCOMPARE(first.OblSum, M("10000.25"));
    QCOMPARE(first.TaxIsch, Money::Roubles(1300));
    QCOMPARE(screen.meObl->text(), QString());

    Type(screen.meTaxIsch, QStringLiteral("7"));
    screen.Store();
    QCOMPARE(main->Declaration().InvestTovs[1].TaxIsch, Money::Roubles(7));
    screen.lvSourseIncomeInfo->SelectRow(0);
    QCOMPARE(screen.meObl->text(), QStringLiteral("10000,25"));
    screen.meHoldSum->clear();
    screen.Store();
    QCOMPARE(main->Declaration().InvestTovs[0].HoldSum, Money());
    QCOMPARE(screen.Check(), uint16_t{0});
  }

  // A partnership is added through its dialog, which runs the payer check without "Пропустить";
  // "Исправить" leads to the field and keeps the dialog open.
  void addingRunsThePayerCheck_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("kpp");
    QTest::addColumn<QString>("oktmo");
    QTest::addColumn<QString>("message");  // empty: the check passes
    QTest::addColumn<QString>("field");
    QTest::newRow("no name") << QString() << QStringLiteral("7707083893")
                             << QStringLiteral("773601001") << QStringLiteral("45397000")
                             << QStringLiteral(
                                    "Не заполненно поле \"Наименование источника выплаты\"")
                             << QStringLiteral("meSourseName");
    QTest::newRow("no ОКТМО") << QStringLiteral("ИТ") << QStringLiteral("7707083893")
                              << QStringLiteral("773601001") << QString()
                              << QStringLiteral("Не введен код ОКТМО (8 или 11 симв.)")
                              << QStringLiteral("meOKATO");
    QTest::newRow("wrong ИНН") << QStringLiteral("ИТ") << QStringLiteral("7707083894")
                               << QStringLiteral("773601001") << QStringLiteral("45397000")
                               << QStringLiteral("Номер ИНН введен неверно")
                               << QStringLiteral("meINN");
    QTest::newRow("no КПП") << QStringLiteral("ИТ") << QStringLiteral("7707083893") << QString()
                            << QStringLiteral("45397000") << QStringLiteral("Отсутствует КПП")
                            << QStringLiteral("meKPP");
    QTest::newRow("valid") << QStringLiteral("ИТ «Гамма»") << QStringLiteral("7707083893")
                           << QStringLiteral("773601001") << QStringLiteral("45397000") << QString()
                           << QString();
  }
  void addingRunsThePayerCheck() {
    QFETCH(QString, name);
    QFETCH(QString, inn);
    QFETCH(QString, kpp);
    QFETCH(QString, oktmo);
    QFETCH(QString, message);
    QFETCH(QString, field);
    auto main = StartWith({Partnership("Первое")});
    TfrInvestTov& screen = Screen(*main);
    Shown check;
    QString focused;
    WhenShows<TfmInputSourseInvestTov>([&](TfmInputSourseInvestTov* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Источник выплаты"));
      Type(dialog->meSourseName, name);
      Type(dialog->meINN, inn);
      Type(dialog->meKPP, kpp);
      Type(dialog->meOKATO, oktmo);
      if (!message.isEmpty()) AnswerCheck(check, "Button1");
      dialog->bnYes->click();
      if (message.isEmpty()) return;
      // "Исправить": the dialog stays, with the field to fix focused.
      QVERIFY(dialog->isVisible());
      focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
      dialog->bnCansel->click();
    });
    screen.fbAddSourseIncome->Click();
    if (!message.isEmpty()) {
      QCOMPARE(
          check.Text,
          QStringLiteral("Проверка: Доходы от участия в инвестиционном товариществе: ") + message);
      QVERIFY(!check.Skip && !check.SkipAll);
      QCOMPARE(focused, field);
      QCOMPARE(main->Declaration().InvestTovs.size(), size_t{1});
      return;
    }
    QCOMPARE(main->Declaration().InvestTovs.size(), size_t{2});
    const mTInvestTov& added = main->Declaration().InvestTovs[1];
    QCOMPARE(QString::fromStdString(added.SourseIncomeName), name);
    QCOMPARE(added.SourseINN, inn.toStdString());
    QCOMPARE(added.SourseKPP, kpp.toStdString());
    QCOMPARE(added.SourseOKTMO, oktmo.toStdString());
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 1);
    QVERIFY(screen.fbAddIncome->isEnabled());
    QVERIFY(!main->Saved());
  }

  // Editing rewrites the identity and the line; a blank name changes nothing; deleting takes the
  // incomes along and selects the line before, and with none left the incomes are disabled.
  void editAndDelete() {
    auto main = StartWith({Partnership("Первое", {Income(1, "100")}),
                           Partnership("Второе", {Income(5, "250.5")}), Partnership("Третье")});
    TfrInvestTov& screen = Screen(*main);
    screen.lvSourseIncomeInfo->SelectRow(1);
    WhenShows<TfmInputSourseInvestTov>([](TfmInputSourseInvestTov* dialog) {
      QCOMPARE(dialog->meSourseName->text(), QStringLiteral("Второе"));
      QCOMPARE(dialog->meKPP->text(), QStringLiteral("773601001"));
      Type(dialog->meSourseName, QStringLiteral("Второе, переименованное"));
      Type(dialog->meOKATO, QStringLiteral("45397000001"));
      dialog->bnYes->click();
    });
    QTest::keyClick(screen.lvSourseIncomeInfo, Qt::Key_Return);
    QCOMPARE(main->Declaration().InvestTovs[1].SourseIncomeName, "Второе, переименованное");
    QCOMPARE(main->Declaration().InvestTovs[1].SourseOKTMO, "45397000001");
    QCOMPARE(screen.lvSourseIncomeInfo->model()->index(1, 0).data().toString(),
             QStringLiteral("Второе, переименованное"));

    screen.fbDeleteSourseIncome->Click();
    QCOMPARE(main->Declaration().InvestTovs.size(), size_t{2});
    QCOMPARE(main->Declaration().InvestTovs[1].SourseIncomeName, "Третье");
    QCOMPARE(screen.CurrentSourse(), 0);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 0);
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("100,00"));
    screen.fbDeleteSourseIncome->Click();
    screen.fbDeleteSourseIncome->Click();
    QVERIFY(main->Declaration().InvestTovs.empty());
    QCOMPARE(screen.CurrentSourse(), -1);
    QVERIFY(!screen.fbAddIncome->isEnabled());
    QVERIFY(!screen.meHoldSum->isEnabled());
    QCOMPARE(screen.pnlItogIncomeSum->text(), QString());
    QCOMPARE(screen.lvIncome->model()->rowCount(), 0);
  }

  // The total follows the incomes as they are added, edited and removed: 1000 and 2500,50 give
  // 3500,5; the first edited to 500 gives 3000,5; removing it leaves 2500,5.
  void totalFollowsTheIncomes() {
    auto main = StartWith({Partnership("Первое")});
    TfrInvestTov& screen = Screen(*main);
    AddIncome(screen, 1, {QStringLiteral("1000"), QStringLiteral("300")});
    AddIncome(screen, 5, {QStringLiteral("2500,50")});
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("3500,50"));
    QCOMPARE(screen.lvIncome->CurrentRow(), 1);
    QVERIFY(!main->Saved());

    screen.lvIncome->SelectRow(0);
    WhenShows<TfmIncomeInvestTov>([](TfmIncomeInvestTov* dialog) {
      QCOMPARE(dialog->cbIncomeCod->currentIndex(), 0);
      QCOMPARE(dialog->meExpenseSum->text(), QStringLiteral("300,00"));
      Type(dialog->meIncomeSum, QStringLiteral("500"));
      dialog->bnYes->click();
    });
    screen.fbEditIncome->Click();
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("3000,50"));
    QCOMPARE(
        Line(screen.lvIncome, 0).mid(0, 3),
        (QStringList{QStringLiteral("1"), QStringLiteral("500,00"), QStringLiteral("300,00")}));

    screen.lvIncome->SelectRow(0);
    screen.fbRemoveIncome->Click();
    QCOMPARE(screen.pnlItogIncomeSum->text(), QStringLiteral("2500,50"));
    QCOMPARE(screen.lvIncome->CurrentRow(), 0);
    const mTInvestTov& sourse = main->Declaration().InvestTovs[0];
    QCOMPARE(sourse.IncomeCount(), 1);
    QCOMPARE(sourse.ItogIncomeSum, M("2500.5"));
    QCOMPARE(sourse.Income(0).OperationKind, 5);

    // "Нет" changes nothing.
    WhenShows<TfmIncomeInvestTov>([](TfmIncomeInvestTov* dialog) {
      dialog->cbIncomeCod->setCurrentIndex(2);
      Type(dialog->meIncomeSum, QStringLiteral("99"));
      dialog->bnCansel->click();
    });
    screen.fbAddIncome->Click();
    QCOMPARE(sourse.IncomeCount(), 1);
  }

  // A withdrawal (kind 6) asks for the contributions instead of a share of expenses and has
  // neither managing partners' expenses nor losses of previous years: both are 0.
  void withdrawalHidesTheOtherSums() {
    TfmIncomeInvestTov dialog(Income(1, "10", "1", "2", "3"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Участие в инвестиционных товариществах"));
    QStringList kinds;
    for (int i = 0; i < dialog.cbIncomeCod->count(); ++i) kinds << dialog.cbIncomeCod->itemText(i);
    QCOMPARE(kinds.size(), 6);
    QCOMPARE(kinds[0], QStringLiteral("Операции с обращающимися ЦБ (п.1 Листа И)"));
    QCOMPARE(kinds[5],
             QStringLiteral("Доход при выходе из инвест.тов. или выделе доли (п.6 Листа И)"));
    QVERIFY(!dialog.meRewardSum->isHidden() && dialog.lbDepositSum->isHidden());

    dialog.cbIncomeCod->setCurrentIndex(5);
    QVERIFY(!dialog.lbDepositSum->isHidden());
    QCOMPARE(dialog.lbDepositSum->text(), QStringLiteral("Сумма вкладов"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             dialog.lbExpenseSum, dialog.lbRewardSum, dialog.meRewardSum, dialog.lbPrevYearsSum,
             dialog.mePrevYearsSum})
      QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QCOMPARE(dialog.Income(), Income(6, "10", "1"));

    dialog.cbIncomeCod->setCurrentIndex(3);
    QVERIFY(!dialog.meRewardSum->isHidden() && !dialog.lbExpenseSum->isHidden());
    QVERIFY(dialog.lbDepositSum->isHidden());

    // Opened on a withdrawal, the dialog shows it as such.
    TfmIncomeInvestTov stored(Income(6, "80000", "100000"));
    QVERIFY(stored.meRewardSum->isHidden());
    QCOMPARE(stored.meExpenseSum->text(), QStringLiteral("100000,00"));
    QCOMPARE(stored.Income(), Income(6, "80000", "100000"));
  }

  // No kind chosen: "Исправить" keeps the dialog open on the kind; closing the message closes the
  // dialog, and adding then adds nothing. Enter and Escape do nothing in this dialog.
  void kindIsRequired() {
    auto main = StartWith({Partnership("Первое")});
    TfrInvestTov& screen = Screen(*main);
    Shown fix, closed;
    bool keptOpen = false;
    QString focused;
    WhenShows<TfmIncomeInvestTov>([&](TfmIncomeInvestTov* dialog) {
      Type(dialog->meIncomeSum, QStringLiteral("100"));
      QTest::keyClick(dialog->meIncomeSum, Qt::Key_Escape);
      QTest::keyClick(dialog->meIncomeSum, Qt::Key_Return);
      QVERIFY(dialog->isVisible());
      AnswerCheck(fix, "Button1");
      dialog->bnYes->click();
      keptOpen = dialog->isVisible();
      focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
      AnswerCheck(closed, nullptr);
      dialog->bnYes->click();
    });
    screen.fbAddIncome->Click();
    QCOMPARE(fix.Text,
             QStringLiteral("Проверка: Проверка данных участия в инвест. тов.: Не выбран вид "
                            "операций"));
    QVERIFY(!fix.Skip && !fix.SkipAll);
    QVERIFY(keptOpen);
    QCOMPARE(focused, QStringLiteral("cbIncomeCod"));
    QCOMPARE(closed.Text, fix.Text);
    QCOMPARE(main->Declaration().InvestTovs[0].IncomeCount(), 0);
  }

  // In the smallest window the five columns of the incomes stay in view side by side, each sum
  // column wide enough for the largest sum, and they fill a wide window.
  void incomeColumnsFitTheList_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << QSize(750, 550);
    QTest::newRow("wide") << QSize(1400, 800);
  }
  void incomeColumnsFitTheList() {
    QFETCH(QSize, size);
    auto main = StartWith({Partnership("ИТ «Альфа»", {Income(1, "999999999999.99", "1")})});
    main->show();
    main->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QTRY_COMPARE(main->size(), size);
    const kvor::ui::TRecordListView* list = Screen(*main).lvIncome;
    const int largest = list->sizeHintForIndex(list->model()->index(0, 1)).width();
    int total = 0;
    for (int column = 0; column < 5; ++column) {
      if (column > 0)
        QVERIFY2(list->columnWidth(column) >= largest,
                 qPrintable(QStringLiteral("column %1: %2 < %3")
                                .arg(column)
                                .arg(list->columnWidth(column))
                                .arg(largest)));
      total += list->columnWidth(column);
    }
    QVERIFY2(std::abs(total - list->viewport()->width()) <= 5,
             qPrintable(QStringLiteral("%1 for %2").arg(total).arg(list->viewport()->width())));
  }

  // The whole-return check's jump selects the partnership by its number.
  void focusSelectsThePartnership() {
    auto main = StartWith({Partnership("Первое"), Partnership("Второе")});
    TfrInvestTov& screen = Screen(*main);
    screen.FocusField(2);
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 1);
    screen.FocusField(3);  // no such partnership
    QCOMPARE(screen.CurrentSourse(), 1);
  }

  // A partnership left with a withdrawal (contributions of 100 000 returned as 80 000) and one
  // with income on traded securities, entered here, reach the computation: the withdrawal loses
  // 20 000; the securities income of 50 000 less the share of expenses 20 000, the managing
  // partners' 1 000 and the losses of previous years 4 000 is taxed on 25 000.
  void withdrawalAndSecuritiesReachTheComputation() {
    auto main = StartWith({Partnership("Выход"), Partnership("Ценные бумаги")});
    TfrInvestTov& screen = Screen(*main);
    AddIncome(screen, 6, {QStringLiteral("80000"), QStringLiteral("100000")});
    screen.lvSourseIncomeInfo->SelectRow(1);
    AddIncome(screen, 1,
              {QStringLiteral("50000"), QStringLiteral("20000"), QStringLiteral("1000"),
               QStringLiteral("4000")});
    screen.Store();

    mTDeclaration& d = main->Declaration();
    QCOMPARE(d.InvestTovs[0].Income(0), Income(6, "80000", "100000"));
    kvor::kTSvodSum sum;
    sum.Run(d);
    const auto& withdrawal = sum.PrilI.РасчДохВыхИТ;
    QCOMPARE(withdrawal.ДохВыхИТ, Money::Roubles(80000));
    QCOMPARE(withdrawal.ВкладИТ, Money::Roubles(100000));
    QCOMPARE(withdrawal.ДоходОбл, Money());
    QCOMPARE(withdrawal.УбытРез, Money::Roubles(20000));
    const auto& securities = sum.PrilI.ДохЦБОбрИТ;
    QCOMPARE(securities.ДохСовокуп, Money::Roubles(50000));
    QCOMPARE(securities.ДоходОбл, Money::Roubles(25000));
    QCOMPARE(securities.УбытПерБудущ, Money());
    // Income 130 000 in all, 25 000 of it taxable.
    QCOMPARE(sum.PrilI.ИтогСовОпер.ОбщДохСовОпер, Money::Roubles(130000));
    QCOMPARE(sum.PrilI.ИтогСовОпер.ОбщДоходОбл, Money::Roubles(25000));
    QCOMPARE(sum.PrilI.ИтогСовОпер.ОбщРасхПрмВыч, Money::Roubles(105000));
  }
};

QTEST_MAIN(TestInvestTov)
#include "test_invest_tov.moc"
