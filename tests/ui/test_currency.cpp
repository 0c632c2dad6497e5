// The foreign-currency income section: the rates found in the currency-rate directory for the
// dates of an income, the rates typed by hand, the rouble amounts, the deduction sums the income
// code and the deduction set, the sources with their dialog, the leave check and the whole-return
// check's jump to the record and the field; and the currency picker.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "core/common/codec.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/code_pickers.h"
#include "ui/dialogs/currency_picker.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_currency.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Money;
using kvor::mTCurrencyIncome;
using kvor::mTDeclaration;
using kvor::test::CheckAnswers;
using kvor::test::ScriptedDialogs;
using kvor::ui::TfmCheckError;
using kvor::ui::TfmInputCurrencyCode;
using kvor::ui::TfmInputCurrencySourseIncome;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrCurrency;
using kvor::ui::TListPicker;
using kvor::ui::TMaskedEdit;
using kvor::ui::TSection;

namespace {

// A list of texts.
QStringList L(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

QDate January(int day) {
  return QDate(2014, 1, day);
}

// A source with a name and a country and nothing else yet.
mTCurrencyIncome Sourse(const char* name = "Bank of America") {
  mTCurrencyIncome income;
  income.SourseIncomeName = name;
  income.CountryCode = "840";
  return income;
}

// A dividend of 1000 dollars at 32.6587 roubles for 1 dollar received on 10 January: nothing
// missing.
mTCurrencyIncome Dividend() {
  mTCurrencyIncome income = Sourse();
  income.IncomeDate = *kvor::Date::FromYMD(2014, 1, 10);
  income.TaxDate = income.IncomeDate;
  income.CurrencyCode = "840";
  income.CurrencyName = "Доллар США";
  income.CurrencyUnits = 1;
  income.CurrencyExchange = *Money::Parse("32.6587", '.');
  income.CurrencyUnits2 = 1;
  income.CurrencyExchange2 = income.CurrencyExchange;
  income.IncomeCode = 1010;
  income.IncomeRate = 9;
  income.IncomeName = "Дивиденды и проценты (пп.1 п.1 ст.208 ст.214 НК)";
  income.SetIncome(Money::Roubles(1000));
  return income;
}

// Types the text key by key (any character, Cyrillic too), replacing what the field holds.
void Type(QLineEdit* field, const QString& text) {
  // A full field refuses a key even over a selection: the old text goes first.
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Once a modal window of class `T` comes up, hands it to `answer`.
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

// Selects the row of `code` in a picker and confirms.
void Choose(TListPicker* picker, const QString& code) {
  const QList<QTreeWidgetItem*> rows = picker->lvList->findItems(code, Qt::MatchExactly, 0);
  QVERIFY2(!rows.isEmpty(), qPrintable(code));
  picker->lvList->setCurrentItem(rows.front());
  picker->bnYes->click();
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace

class TestCurrency : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;  // the program folder
  std::shared_ptr<ScriptedDialogs> dialogs_;

  static void Prepare(mTDeclaration& d) {
    d.PrepareNew();
    kvor::test::FillCheckedTaxpayer(d);
    d.PersonInformation.OKTMO = "45382000";
    d.SetIncomeFlags(kvor::kIncomeForeign);
  }
  // The window over a return with foreign income `sourses`, showing the section as its button
  // brings it up.
  std::unique_ptr<TFormMain> StartWith(std::vector<mTCurrencyIncome> sourses) {
    mTDeclaration declaration;
    Prepare(declaration);
    declaration.CurrencyIncomes = std::move(sourses);
    const QString path = folder_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Arguments = {path};
    setup.Dialogs = dialogs_;
    auto main = std::make_unique<TFormMain>(std::move(setup));
    main->SectionButton(TSection::kForeignIncome)->Click();
    if (!qobject_cast<TfrCurrency*>(main->CurrentScreen()))
      qFatal("the foreign income screen is not shown");
    return main;
  }
  static TfrCurrency& Screen(TFormMain& main) {
    return *qobject_cast<TfrCurrency*>(main.CurrentScreen());
  }
  // Both dates of the income shown.
  static void SetDates(TfrCurrency& screen, QDate day) {
    screen.dtIncomeGetDate->SetDay(day);
    screen.dtSubtractDate->SetDay(day);
  }
  static QStringList Rates(const TfrCurrency& screen) {
    return {screen.meCurrencyUnits->text(), screen.meCurrencyExchange->text(),
            screen.meCurrencyUnits2->text(), screen.meCurrencyExchange2->text()};
  }
  static bool RatesEnabled(const TfrCurrency& screen) {
    return screen.meCurrencyUnits->isEnabled() && screen.meCurrencyExchange->isEnabled() &&
           screen.meCurrencyUnits2->isEnabled() && screen.meCurrencyExchange2->isEnabled();
  }
  // Chooses the income code in its picker.
  static void ChooseIncome(TfrCurrency& screen, const QString& code) {
    WhenShows<kvor::ui::TfmInputIncomeCode>(
        [code](kvor::ui::TfmInputIncomeCode* picker) { Choose(picker, code); });
    screen.bnIncomeCod->click();
  }
  static void ChooseDeduction(TfrCurrency& screen, const QString& code) {
    WhenShows<kvor::ui::TfmInputDeductCode>(
        [code](kvor::ui::TfmInputDeductCode* picker) { Choose(picker, code); });
    screen.bnSubtractCod->click();
  }

 private slots:
  void initTestCase() {
    QVERIFY(QFile::copy(kvor::test::FixturePath(QStringLiteral("rates/screen_directory.xml")),
                        folder_.filePath(QStringLiteral("CurrencyRates.xml"))));
    WriteFile(folder_.filePath(QStringLiteral("Oksm.xml")),
              kvor::Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Oksm>\n"
                                 "<Country Code=\"276\">ГЕРМАНИЯ</Country>\n"
                                 "<Country Code=\"840\">СОЕДИНЕННЫЕ ШТАТЫ</Country>\n</Oksm>\n"));
    kvor::ui::SetProgramFolder(folder_.path());
  }
  void init() {
    settings_.Clear();
    QFile::remove(kvor::ui::UserDataFolder() + QStringLiteral("CurrencyRates.xml"));
  }

  // The list and the groups with their captions; the section opens on the first source with its
  // values, and filling the controls is no change.
  void opensOnTheFirstSourse() {
    mTCurrencyIncome dividend = Dividend();
    dividend.SetTax(Money::Roubles(100));
    auto main = StartWith({dividend, Sourse("Deutsche Bank")});
    TfrCurrency& screen = Screen(*main);
    QVERIFY(main->Saved());
    QCOMPARE(screen.CurrentSourse(), 0);
    QCOMPARE(screen.lvSourseIncomeInfo->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Источники выплат"));
    QCOMPARE(screen.lvSourseIncomeInfo->toolTip(), QStringLiteral("Список источников выплат"));
    QCOMPARE(screen.fbAddSourseIncome->toolTip(), QStringLiteral("Добавить источник выплат"));
    QCOMPARE(screen.fbDeleteSourseIncome->toolTip(), QStringLiteral("Удалить источник выплат"));
    QCOMPARE(screen.fbEditSourseIncome->toolTip(), QStringLiteral("Редактировать источник выплат"));
    QCOMPARE(screen.gbIncomeInfo->title(), QStringLiteral("  Сведения о полученном доходе"));
    QCOMPARE(screen.gbIncome->title(), QStringLiteral("  Полученный доход"));
    QCOMPARE(screen.gbTax->title(),
             QStringLiteral("  Налог, уплаченный в иностранном государстве"));
    QCOMPARE(screen.gbSubtract->title(), QStringLiteral("  Вычеты"));
    QVERIFY(screen.gbAppB->isHidden());
    QCOMPARE(screen.chbAutoExchange->text() + QLatin1Char(' ') + screen.lbAutoExchange->text(),
             QStringLiteral("Автоматическое определение курса валюты"));

    QCOMPARE(screen.dtIncomeGetDate->date(), January(10));
    QCOMPARE(screen.meCurrencyCode->text(), QStringLiteral("840"));
    QCOMPARE(screen.meCurrencyName->text(), QStringLiteral("Доллар США"));
    QVERIFY(!screen.meCurrencyName->isEnabled());  // the directory's name
    QCOMPARE(Rates(screen), (QStringList{QStringLiteral("1"), QStringLiteral("32,6587"),
                                         QStringLiteral("1"), QStringLiteral("32,6587")}));
    QCOMPARE(screen.pnlIncomeCod->text(), QStringLiteral("1010"));
    QCOMPARE(screen.meIncomeCurrencySum->text(), QStringLiteral("1000"));
    QCOMPARE(screen.pnlIncomeRublSum->text(), QStringLiteral("32658,7"));
    QCOMPARE(screen.meTaxCurrencySum->text(), QStringLiteral("100"));
    QCOMPARE(screen.pnlTaxRoubleSum->text(), QStringLiteral("3265,87"));
    QVERIFY(screen.bnSubtractCod->isEnabled());  // dividends offer deductions

    // Another source: a new one, with nothing chosen yet.
    screen.lvSourseIncomeInfo->SelectRow(1);
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(screen.meCurrencyCode->text(), QString());
    QCOMPARE(screen.pnlIncomeCod->text(), QString());
    QVERIFY(!screen.meIncomeCurrencySum->isEnabled());
    QVERIFY(!screen.bnSubtractCod->isEnabled());
    QVERIFY(!screen.chbAutoExchange->isEnabled());
    QVERIFY(main->Saved());
    // Visiting both changed nothing.
    screen.Store();
    QCOMPARE(main->Declaration().CurrencyIncomes[0], dividend);
  }

  // The rate of a date is the rate of that day, else the last one before it; a date before the
  // first rate, a currency without rates and a currency the directory does not know leave the
  // rate to the user.
  void automaticRateByDate_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("rate");  // units and rate; none when the user types them
    QTest::newRow("between two rates") << "840" << 12 << L({"1", "32,6587"});
    QTest::newRow("on the day of a rate") << "840" << 15 << L({"1", "33,4727"});
    QTest::newRow("after the last rate") << "840" << 31 << L({"1", "33,4727"});
    QTest::newRow("per 100 units") << "398" << 12 << L({"100", "21,2"});
    QTest::newRow("before the first rate") << "840" << 5 << QStringList();
    QTest::newRow("a currency without rates") << "826" << 12 << QStringList();
    QTest::newRow("a currency not in the directory") << "999" << 12 << QStringList();
  }
  void automaticRateByDate() {
    QFETCH(QString, currency);
    QFETCH(int, day);
    QFETCH(QStringList, rate);
    auto main = StartWith({Sourse()});
    TfrCurrency& screen = Screen(*main);
    SetDates(screen, January(day));
    Type(screen.meCurrencyCode, currency);
    QCOMPARE(screen.chbAutoExchange->isEnabled(), !rate.isEmpty());
    QCOMPARE(screen.lbAutoExchange->isEnabled(), !rate.isEmpty());
    if (rate.isEmpty()) {
      QVERIFY(!screen.chbAutoExchange->isChecked());
      QVERIFY(RatesEnabled(screen));
      QCOMPARE(Rates(screen), QStringList(4, QString()));
      Type(screen.meCurrencyUnits, QStringLiteral("1"));
      Type(screen.meCurrencyExchange, QStringLiteral("35,5"));
      QCOMPARE(screen.meCurrencyExchange->text(), QStringLiteral("35,5"));
      return;
    }
    screen.chbAutoExchange->click();
    QVERIFY(!RatesEnabled(screen));
    QCOMPARE(Rates(screen), rate + rate);
    screen.Store();
    const mTCurrencyIncome& stored = main->Declaration().CurrencyIncomes[0];
    QCOMPARE(stored.AutoExchange, uint8_t{1});
    QCOMPARE(QString::number(stored.CurrencyUnits), rate[0]);
    QCOMPARE(stored.CurrencyExchange, *Money::Parse(rate[1].toStdString(), ','));
  }

  // Ticking the box replaces typed rates with the directory's, clearing it empties all four
  // fields; a changed date takes that date's rate; a date whose rate the fields cannot show (more
  // decimals than they take) clears the rates and the box instead of keeping another date's rate,
  // and so does a currency whose rate they cannot show.
  void automaticRateFollowsDatesAndCurrency() {
    auto main = StartWith({Sourse()});
    TfrCurrency& screen = Screen(*main);
    SetDates(screen, January(12));
    Type(screen.meCurrencyCode, QStringLiteral("840"));
    Type(screen.meCurrencyUnits, QStringLiteral("10"));
    Type(screen.meCurrencyExchange, QStringLiteral("300"));
    screen.chbAutoExchange->click();
    QCOMPARE(Rates(screen), (QStringList{QStringLiteral("1"), QStringLiteral("32,6587"),
                                         QStringLiteral("1"), QStringLiteral("32,6587")}));
    screen.dtSubtractDate->SetDay(January(20));
    QCOMPARE(screen.meCurrencyExchange->text(), QStringLiteral("32,6587"));
    QCOMPARE(screen.meCurrencyExchange2->text(), QStringLiteral("33,4727"));
    screen.chbAutoExchange->click();
    QCOMPARE(Rates(screen), QStringList(4, QString()));
    QVERIFY(RatesEnabled(screen));

    // The euro: 9 January fits the field, 10 January (44,96987) does not.
    screen.chbAutoExchange->click();
    Type(screen.meCurrencyCode, QStringLiteral("978"));
    QVERIFY(!screen.chbAutoExchange->isEnabled());  // no rate for 12 January that fits
    QVERIFY(!screen.chbAutoExchange->isChecked());
    QCOMPARE(Rates(screen), QStringList(4, QString()));
    SetDates(screen, January(9));
    QVERIFY(screen.chbAutoExchange->isEnabled());
    screen.chbAutoExchange->click();
    QCOMPARE(Rates(screen), (QStringList{QStringLiteral("1"), QStringLiteral("44,81"),
                                         QStringLiteral("1"), QStringLiteral("44,81")}));
    screen.dtIncomeGetDate->SetDay(January(10));
    QVERIFY(!screen.chbAutoExchange->isEnabled());
    QVERIFY(!screen.chbAutoExchange->isChecked());
    QCOMPARE(Rates(screen), QStringList(4, QString()));
    QVERIFY(RatesEnabled(screen));

    // A rate of one currency is not kept for another.
    SetDates(screen, January(9));
    screen.chbAutoExchange->click();
    QCOMPARE(screen.meCurrencyExchange->text(), QStringLiteral("44,81"));
    Type(screen.meCurrencyCode, QStringLiteral("826"));
    QCOMPARE(Rates(screen), QStringList(4, QString()));
    QVERIFY(!screen.chbAutoExchange->isChecked());
    QCOMPARE(screen.meCurrencyName->text(),
             QStringLiteral("Фунт стерлингов Соединенного королевства"));
    // A code the directory does not know: the name is typed.
    Type(screen.meCurrencyCode, QStringLiteral("36"));
    QCOMPARE(screen.meCurrencyName->text(), QString());
    QVERIFY(screen.meCurrencyName->isEnabled());
  }

  // Ticking the box over rates typed as the directory has them changes no field's text, only the
  // stored mark: the return is changed all the same, and closing asks to save it.
  void tickingTheBoxOverEqualRatesIsAChange() {
    auto main = StartWith({Dividend()});
    TfrCurrency& screen = Screen(*main);
    QVERIFY(!screen.chbAutoExchange->isChecked());
    const QStringList typed = Rates(screen);
    QVERIFY(main->Saved());
    screen.chbAutoExchange->click();
    QCOMPARE(Rates(screen), typed);
    QVERIFY(!main->Saved());
    screen.Store();
    QCOMPARE(main->Declaration().CurrencyIncomes[0].AutoExchange, uint8_t{1});
  }

  // Income and tax in roubles: the sum times the rate divided by the units, rounded half up to
  // kopecks; "0" while the units or the rate are missing or 0 (units typed as "00" too: nothing
  // divides by zero, and the record waits for a rate).
  void roubleAmounts_data() {
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("roubles");
    QTest::newRow("45,50 for 100") << "1000"
                                   << "100"
                                   << "45,5"
                                   << "455";
    QTest::newRow("32,66 for 1") << "1000"
                                 << "1"
                                 << "32,66"
                                 << "32660";
    QTest::newRow("four decimals") << "1000"
                                   << "1"
                                   << "32,6587"
                                   << "32658,7";
    // 1 × 0,0101 / 2 = 0,00505: half a kopeck goes up.
    QTest::newRow("half a kopeck") << "1"
                                   << "2"
                                   << "0,0101"
                                   << "0,01";
    // 1 × 0,01 / 3 = 0,0033: less than half a kopeck.
    QTest::newRow("a third of a kopeck") << "1"
                                         << "3"
                                         << "0,01"
                                         << "0";
    QTest::newRow("units 00") << "1000"
                              << "00"
                              << "32,66"
                              << "0";
    QTest::newRow("no units") << "1000"
                              << ""
                              << "32,66"
                              << "0";
    QTest::newRow("no rate") << "1000"
                             << "1"
                             << ""
                             << "0";
    QTest::newRow("rate 0") << "1000"
                            << "1"
                            << "0,00"
                            << "0";
  }
  void roubleAmounts() {
    QFETCH(QString, sum);
    QFETCH(QString, units);
    QFETCH(QString, rate);
    QFETCH(QString, roubles);
    mTCurrencyIncome income = Sourse();
    income.IncomeCode = 1011;    // interest, without deductions
    income.CurrencyCode = "36";  // not in the directory: the rates are typed
    auto main = StartWith({income});
    TfrCurrency& screen = Screen(*main);
    Type(screen.meIncomeCurrencySum, sum);
    Type(screen.meCurrencyUnits, units);
    Type(screen.meCurrencyExchange, rate);
    QCOMPARE(screen.pnlIncomeRublSum->text(), roubles);
    // The tax follows the rate of its own date.
    Type(screen.meTaxCurrencySum, sum);
    QCOMPARE(screen.pnlTaxRoubleSum->text(), QStringLiteral("0"));
    Type(screen.meCurrencyUnits2, units);
    Type(screen.meCurrencyExchange2, rate);
    QCOMPARE(screen.pnlTaxRoubleSum->text(), roubles);

    screen.Store();
    const mTCurrencyIncome& stored = main->Declaration().CurrencyIncomes[0];
    const Money expected = *Money::Parse(roubles.toStdString(), ',');
    QCOMPARE(stored.IncomeRublSum, expected);
    QCOMPARE(stored.TaxRoubleSum, expected);
    if (units.toInt() == 0) {
      QCOMPARE(stored.CurrencyUnits, 0);
      CheckAnswers answers;
      QCOMPARE(screen.Check(), uint16_t{0});
      QCOMPARE(answers.Messages, QStringList{QStringLiteral(
                                     "Проверка: Доходы в валюте: По данному источнику выплаты не "
                                     "указан курс валюты")});
    }
  }

  // The deduction sum follows the dictionary's rule for the deduction chosen: a share of the
  // income in roubles, or the income itself within the cap; the sum is computed again whenever the
  // income changes, and a typed sum then starts over at 0.
  void deductionSum_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("sum");       // the income in roubles typed first
    QTest::addColumn<QString>("expected");  // the deduction sum then
    QTest::addColumn<bool>("typed");        // the user may type the sum
    QTest::addColumn<QString>("changed");   // the income typed next
    QTest::addColumn<QString>("after");     // the deduction sum then
    // 20 % of 1234,57 = 246,914; of 1000 = 200.
    QTest::newRow("norm of 20 %") << "2201"
                                  << "405"
                                  << "1234,57"
                                  << "246,91" << false << "1000"
                                  << "200";
    QTest::newRow("gift above the cap") << "2720"
                                        << "501"
                                        << "5000"
                                        << "4000" << true << "3000"
                                        << "3000";
    QTest::newRow("typed expenses") << "2010"
                                    << "403"
                                    << "1000"
                                    << "" << true << "1200"
                                    << "0";
  }
  void deductionSum() {
    QFETCH(QString, income);
    QFETCH(QString, deduction);
    QFETCH(QString, sum);
    QFETCH(QString, expected);
    QFETCH(bool, typed);
    QFETCH(QString, changed);
    QFETCH(QString, after);
    auto main = StartWith({Sourse()});
    TfrCurrency& screen = Screen(*main);
    Type(screen.meCurrencyUnits, QStringLiteral("1"));
    Type(screen.meCurrencyExchange, QStringLiteral("1"));
    QVERIFY(!screen.meIncomeCurrencySum->isEnabled());
    ChooseIncome(screen, income);
    QCOMPARE(screen.pnlIncomeCod->text(), income);
    QVERIFY(screen.meIncomeCurrencySum->isEnabled());
    QVERIFY(screen.bnSubtractCod->isEnabled());
    QVERIFY(!screen.meSubtractSum->isEnabled());  // grey until a deduction is chosen
    Type(screen.meIncomeCurrencySum, sum);
    ChooseDeduction(screen, deduction);
    QCOMPARE(screen.pnlSubtractCod->text(), deduction);
    QCOMPARE(screen.meSubtractSum->text(), expected);
    QCOMPARE(screen.meSubtractSum->isEnabled(), typed);
    if (expected.isEmpty()) Type(screen.meSubtractSum, QStringLiteral("500"));
    Type(screen.meIncomeCurrencySum, changed);
    QCOMPARE(screen.meSubtractSum->text(), after);

    screen.Store();
    const mTCurrencyIncome& stored = main->Declaration().CurrencyIncomes[0];
    QCOMPARE(QString::number(stored.IncomeCode), income);
    QCOMPARE(QString::number(stored.SubtractCode), deduction);
    QCOMPARE(stored.SubtractSum, *Money::Parse(after.toStdString(), ','));
    QCOMPARE(stored.IncomeRate, 13);
    QCOMPARE(stored.NormPercent, deduction == QLatin1String("405") ? 20 : 0);
  }

  // A deduction the user types is held within its cap; a securities income with its expense code
  // and no sum passes the leave check.
  void typedDeductionAndSecurities() {
    auto main = StartWith({Sourse()});
    TfrCurrency& screen = Screen(*main);
    Type(screen.meCurrencyCode, QStringLiteral("840"));
    Type(screen.meCurrencyUnits, QStringLiteral("1"));
    Type(screen.meCurrencyExchange, QStringLiteral("35"));
    ChooseIncome(screen, QStringLiteral("2720"));
    Type(screen.meIncomeCurrencySum, QStringLiteral("100"));
    ChooseDeduction(screen, QStringLiteral("501"));
    QCOMPARE(screen.meSubtractSum->text(), QStringLiteral("3500"));
    Type(screen.meSubtractSum, QStringLiteral("9000"));
    screen.Store();
    QCOMPARE(main->Declaration().CurrencyIncomes[0].SubtractSum, Money::Roubles(4000));

    ChooseIncome(screen, QStringLiteral("1530"));
    QCOMPARE(screen.pnlSubtractCod->text(), QString());
    ChooseDeduction(screen, QStringLiteral("201"));
    Type(screen.meIncomeCurrencySum, QStringLiteral("100"));
    QCOMPARE(screen.meSubtractSum->text(), QStringLiteral("0"));
    screen.Store();
    QCOMPARE(main->Declaration().CurrencyIncomes[0].SubtractCode, 201);
    CheckAnswers answers;
    QCOMPARE(screen.Check(), uint16_t{0});
    QCOMPARE(answers.Messages, QStringList());
  }

  // The leave check reports the first problem of the first source that has one, and no other:
  // "Исправить" keeps the user on the screen with that source selected and its field focused.
  void leaveCheck() {
    mTCurrencyIncome noCurrency = Dividend();
    noCurrency.CurrencyCode.clear();
    noCurrency.IncomeCode = 0;
    mTCurrencyIncome noIncomeCode = Dividend();
    noIncomeCode.IncomeCode = 0;
    auto main = StartWith({Dividend(), noCurrency, noIncomeCode});
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    TfrCurrency& screen = Screen(*main);
    {
      CheckAnswers answers;
      QCOMPARE(screen.Check(), uint16_t{0});
      QCOMPARE(answers.Messages, QStringList{QStringLiteral(
                                     "Проверка: Доходы в валюте: По данному источнику выплаты не "
                                     "указан код валюты")});
    }
    CheckAnswers answers({"Button1"});
    main->SectionButton(TSection::kInitialData)->Click();
    QCOMPARE(main->CurrentScreen(), &screen);
    QVERIFY(main->SectionButton(TSection::kForeignIncome)->Down());
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(main->focusWidget(), screen.meCurrencyCode);
  }

  // The whole-return check's rules over the foreign incomes lead to the record and the field
  // that keeps it out of the return.
  void wholeReturnCheckJumps_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("currency code") << "currency"
                                   << "не указан код валюты"
                                   << "meCurrencyCode";
    QTest::newRow("units") << "units"
                           << "не указан курс валюты"
                           << "meCurrencyUnits";
    QTest::newRow("rate") << "rate"
                          << "не указан курс валюты"
                          << "meCurrencyExchange";
    QTest::newRow("income code") << "income code"
                                 << "не указан код дохода"
                                 << "bnIncomeCod";
    QTest::newRow("income") << "income"
                            << "не указана сумма дохода"
                            << "meIncomeCurrencySum";
    QTest::newRow("deduction sum") << "deduction"
                                   << "не указана сумма вычета"
                                   << "meSubtractSum";
  }
  void wholeReturnCheckJumps() {
    QFETCH(QString, problem);
    QFETCH(QString, message);
    QFETCH(QString, field);
    mTCurrencyIncome faulty = Dividend();
    faulty.SourseIncomeName = "Deutsche Bank";
    if (problem == QLatin1String("currency")) faulty.CurrencyCode.clear();
    if (problem == QLatin1String("units")) faulty.CurrencyUnits = 0;
    if (problem == QLatin1String("rate")) faulty.CurrencyExchange = Money();
    if (problem == QLatin1String("income code")) faulty.IncomeCode = 0;
    if (problem == QLatin1String("income")) faulty.SetIncome(Money());
    if (problem == QLatin1String("deduction")) faulty.SubtractCode = 601;
    auto main = StartWith({Dividend(), faulty});
    {
      // The check is asked from another screen: the foreign income screen is built for the jump.
      CheckAnswers leave({"Button3"});
      main->SectionButton(TSection::kInitialData)->Click();
    }
    QCOMPARE(main->CurrentSection(), std::optional(TSection::kInitialData));
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));

    CheckAnswers answers({"Button1"});
    main->CommandCheck();
    QCOMPARE(
        answers.Messages,
        QStringList{QStringLiteral("Проверка: Доходы в валюте: По данному источнику выплаты ") +
                    message});
    QCOMPARE(main->CurrentSection(), std::optional(TSection::kForeignIncome));
    QVERIFY(main->SectionButton(TSection::kForeignIncome)->Down());
    TfrCurrency& screen = Screen(*main);
    QCOMPARE(screen.CurrentSourse(), 1);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 1);
    QWidget* focused = main->focusWidget();
    QVERIFY2(focused && focused->objectName() == field,
             qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
  }

  // A source is added through "Доход" with its name and country; without a country "Да" asks for
  // it and "Исправить" opens the country picker, Enter only asks; closing the message accepts.
  void sourseDialog() {
    auto main = StartWith({});
    TfrCurrency& screen = Screen(*main);
    QCOMPARE(screen.CurrentSourse(), -1);
    QVERIFY(!screen.gbIncomeInfo->isEnabled());
    QString asked, pickerTitle, afterEnter;
    bool enterKeptOpen = false;
    WhenShows<TfmInputCurrencySourseIncome>([&](TfmInputCurrencySourseIncome* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Доход"));
      Type(dialog->meSourseName, QStringLiteral("Deutsche Bank AG"));
      // Enter: the message, and "Исправить" keeps the dialog open on the country.
      WhenShows<TfmCheckError>([&](TfmCheckError* check) {
        asked = check->windowTitle() + QStringLiteral(": ") + check->lbMessage->text();
        QVERIFY(!check->Button2->isEnabled() && !check->Button3->isEnabled());
        check->Button1->click();
      });
      QTest::keyClick(dialog->meSourseName, Qt::Key_Return);
      enterKeptOpen = dialog->isVisible();
      afterEnter = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
      // "Да": "Исправить" opens the country picker.
      WhenShows<TfmCheckError>([&](TfmCheckError* check) {
        WhenShows<kvor::ui::TfmGrazhd>([&](kvor::ui::TfmGrazhd* picker) {
          pickerTitle = picker->windowTitle();
          Choose(picker, QStringLiteral("276"));
        });
        check->Button1->click();
      });
      dialog->bnYes->click();
      QCOMPARE(dialog->meGos->text(), QStringLiteral("276"));
      dialog->bnYes->click();
    });
    screen.fbAddSourseIncome->Click();
    QCOMPARE(asked, QStringLiteral("Проверка: Источник дохода: Не выбран код страны"));
    QVERIFY(enterKeptOpen);
    QCOMPARE(afterEnter, QStringLiteral("meGos"));
    QCOMPARE(pickerTitle, QStringLiteral("Справочник стран"));
    QCOMPARE(main->Declaration().CurrencyIncomes.size(), size_t{1});
    QCOMPARE(main->Declaration().CurrencyIncomes[0].SourseIncomeName, "Deutsche Bank AG");
    QCOMPARE(main->Declaration().CurrencyIncomes[0].CountryCode, "276");
    QCOMPARE(screen.CurrentSourse(), 0);
    QVERIFY(screen.gbIncomeInfo->isEnabled());
    QVERIFY(!main->Saved());

    // Closing the message without a country accepts the dialog: the source has no country.
    WhenShows<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome* dialog) {
      Type(dialog->meSourseName, QStringLiteral("HSBC"));
      WhenShows<TfmCheckError>([](TfmCheckError* check) { check->reject(); });
      dialog->bnYes->click();
    });
    screen.fbAddSourseIncome->Click();
    QCOMPARE(main->Declaration().CurrencyIncomes.size(), size_t{2});
    QCOMPARE(main->Declaration().CurrencyIncomes[1].CountryCode, "");
    QCOMPARE(screen.lvSourseIncomeInfo->model()->index(1, 0).data().toString(),
             QStringLiteral("HSBC"));

    // Edited through the list; a blank name changes nothing.
    WhenShows<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome* dialog) {
      QCOMPARE(dialog->meSourseName->text(), QStringLiteral("HSBC"));
      Type(dialog->meSourseName, QStringLiteral("   "));
      Type(dialog->meGos, QStringLiteral("826"));
      dialog->bnYes->click();
    });
    QTest::keyClick(screen.lvSourseIncomeInfo, Qt::Key_Return);
    QCOMPARE(main->Declaration().CurrencyIncomes[1].SourseIncomeName, "HSBC");
    QCOMPARE(main->Declaration().CurrencyIncomes[1].CountryCode, "");

    // Deleting selects the source before; with none left the controls are emptied.
    screen.fbDeleteSourseIncome->Click();
    QCOMPARE(screen.CurrentSourse(), 0);
    screen.fbDeleteSourseIncome->Click();
    QVERIFY(main->Declaration().CurrencyIncomes.empty());
    QCOMPARE(screen.CurrentSourse(), -1);
    QVERIFY(!screen.gbIncomeInfo->isEnabled());
    QCOMPARE(screen.meCurrencyCode->text(), QString());
  }

  // "Справочник валют": the directory's currencies in its order, opened on the current code or
  // on the first row; the choice fills the code and the name.
  void currencyPicker() {
    auto main = StartWith({Sourse()});
    TfrCurrency& screen = Screen(*main);
    QVERIFY(screen.bnCurrencyCode->isEnabled());
    QString title, columns, opened;
    QStringList codes;
    WhenShows<TfmInputCurrencyCode>([&](TfmInputCurrencyCode* picker) {
      title = picker->windowTitle();
      columns = picker->lvList->headerItem()->text(0) + QLatin1Char('|') +
                picker->lvList->headerItem()->text(1);
      for (int i = 0; i < picker->lvList->topLevelItemCount(); ++i)
        codes << picker->lvList->topLevelItem(i)->text(0);
      opened = picker->lvList->currentItem()->text(0);
      Choose(picker, QStringLiteral("398"));
    });
    screen.bnCurrencyCode->click();
    QCOMPARE(title, QStringLiteral("Справочник валют"));
    QCOMPARE(columns, QStringLiteral("Код|Наименование валюты"));
    QCOMPARE(codes, (QStringList{QStringLiteral("840"), QStringLiteral("398"),
                                 QStringLiteral("978"), QStringLiteral("826")}));
    QCOMPARE(opened, QStringLiteral("840"));  // no code yet: the first row
    QCOMPARE(screen.meCurrencyCode->text(), QStringLiteral("398"));
    QCOMPARE(screen.meCurrencyName->text(), QStringLiteral("Тенге"));

    kvor::CurrencyDirectory directory = *main->CurrencyRates();
    TfmInputCurrencyCode onCode(directory, QStringLiteral("978"));
    QCOMPARE(onCode.lvList->currentItem()->text(0), QStringLiteral("978"));
    TfmInputCurrencyCode unknown(directory, QStringLiteral("999"));
    QCOMPARE(unknown.lvList->currentItem()->text(0), QStringLiteral("840"));
  }

  // "Настройки" → "Загрузить курсы валют ЦБ…": the Central Bank's file adds its rates to the
  // directory in the user's folder (the directory shipped with the program stays as it was), the
  // window reads it again at once and says how many rates were added; the screen shown looks its
  // rates up again.
  void importRatesFromTheMenu() {
    mTCurrencyIncome euro = Sourse("Deutsche Bank");
    euro.CurrencyCode = "978";
    euro.IncomeDate = *kvor::Date::FromYMD(2014, 1, 15);
    euro.TaxDate = euro.IncomeDate;
    auto main = StartWith({euro});
    TfrCurrency& screen = Screen(*main);
    // The rate before 15 January is that of the 10th, which the rate field cannot show.
    QVERIFY(!screen.chbAutoExchange->isEnabled());
    const QString shipped = folder_.filePath(QStringLiteral("CurrencyRates.xml"));
    QFile shippedFile(shipped);
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray before = shippedFile.readAll();
    shippedFile.close();
    QAction* command = main->findChild<QAction*>(QStringLiteral("miImportRates"));
    QVERIFY(command);
    QCOMPARE(command->text(), QStringLiteral("Загрузить курсы валют ЦБ…"));

    // Cancelled: nothing happens.
    command->trigger();
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("open files")});

    // A file that is not the Bank's: nothing is written.
    dialogs_->Log.clear();
    const QString notRates = folder_.filePath(QStringLiteral("Oksm.xml"));
    dialogs_->OpenNameLists.push_back({notRates});
    command->trigger();
    const QString own = kvor::ui::UserDataFolder() + QStringLiteral("CurrencyRates.xml");
    QCOMPARE(dialogs_->Log.size(), 2);
    QCOMPARE(dialogs_->Log[1], QStringLiteral("error: Не удалось загрузить курсы валют.\n\nФайл "
                                              "курсов «") +
                                   notRates +
                                   QStringLiteral("» не прочитан: это не файл курсов Банка "
                                                  "России (нет элемента ValCurs)."));
    QVERIFY(!QFile::exists(own));

    // The rates of 15 January: the dollar's was there, the euro's, the tenge's and the
    // Belarusian rouble's (a currency new to the directory) are added.
    dialogs_->Log.clear();
    dialogs_->OpenNameLists.push_back(
        {kvor::test::FixturePath(QStringLiteral("rates/daily_15.01.2014.xml"))});
    command->trigger();
    QCOMPARE(
        dialogs_->Log,
        (QStringList{QStringLiteral("open files"),
                     QStringLiteral("information: Добавлено курсов: 3; уже были в "
                                    "справочнике: 1.\nСправочник курсов валют записан в "
                                    "файл ") +
                         QDir::toNativeSeparators(own) + QStringLiteral(" и уже действует.")}));
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    QCOMPARE(shippedFile.readAll(), before);
    QVERIFY(QFile::exists(own));
    QVERIFY(kvor::FindCurrency(*main->CurrencyRates(), "974"));
    QVERIFY(screen.chbAutoExchange->isEnabled());
    screen.chbAutoExchange->click();
    QCOMPARE(Rates(screen), (QStringList{QStringLiteral("1"), QStringLiteral("45,6117"),
                                         QStringLiteral("1"), QStringLiteral("45,6117")}));
  }
};

QTEST_MAIN(TestCurrency)
#include "test_currency.moc"
