// The dialogs of the income received in the country, driven as a user drives them: the 13 %
// income dialog (resident, a non-resident's general incomes, a non-resident's 13 % incomes) with
// its code pickers and the deduction sums they decide, the payer dialog and its check, the
// dividend dialog with its tax and its sum rules, the 35 % dialog.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "core/model/thirteen_percent.h"
#include "core/model/thirty_five_percent.h"
#include "core/model/thirty_percent.h"
#include "domestic_income_support.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/dialogs/input_30_sourse_income.h"
#include "ui/dialogs/input_35_sourse_income.h"
#include "ui/screens/screen_parts.h"

using kvor::Money;
using kvor::mTSourseIncome;
using kvor::mTThirteenPercent;
using kvor::mTThirtyFivePercent;
using kvor::mTThirtyPercent;
using kvor::test::CheckAnswers;
using kvor::test::Keys;
using kvor::test::Pick;
using kvor::test::Type;
using kvor::ui::TfmInput13Income;
using kvor::ui::TfmInput13NRIncome;
using kvor::ui::TfmInput13SourseIncome;
using kvor::ui::TfmInput30SourseIncome;
using kvor::ui::TfmInput35SourseIncome;

namespace {

using Mode = TfmInput13Income::TMode;

const QString k13 = QStringLiteral("Проверка: Доходы, облагаемые по ставке 13%: ");
const QString kNR = QStringLiteral("Проверка: Доходы нерезедентов, облагаемые по ставке 13%: ");
const QString k9 = QStringLiteral("Проверка: Доходы, облагаемые по ставке 9%: ");
const QString k35 = QStringLiteral("Проверка: Доходы, облагаемые по ставке 35%: ");
const QString kAbove = QStringLiteral("Сумма вычета превышает сумму дохода");

Money R(int64_t roubles) {
  return Money::Roubles(roubles);
}

// Shows the dialog (so that focus and visibility mean what they say).
template <class Dialog>
void Show(Dialog& dialog) {
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Chooses the income and, when given, types its sum.
void ChooseIncome(QPushButton* button, const char* code) {
  auto choice = Pick(button, QLatin1String(code));
  QCOMPARE(choice->Title, QStringLiteral("Справочник видов доходов"));
}

// A payer every payer check lets through.
void FillPayer(kvor::ui::TMaskedEdit* name, kvor::ui::TMaskedEdit* inn, kvor::ui::TMaskedEdit* kpp,
               kvor::ui::TMaskedEdit* oktmo) {
  Keys(name, QStringLiteral("ООО \"Ромашка\""));
  Keys(inn, QStringLiteral("1234567894"));
  Keys(kpp, QStringLiteral("123456789"));
  Keys(oktmo, QStringLiteral("45382000"));
}

}  // namespace

class TestDomesticDialogs : public QObject {
  Q_OBJECT

 private slots:
  // A new income: only the income button is there to press; the month and the deduction come
  // with the income.
  void newIncome() {
    TfmInput13Income dialog(Mode::kResident, nullptr, nullptr);
    Show(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Сведения о доходе"));
    QCOMPARE(dialog.gbIncome->title(), QStringLiteral("Сведения о полученном доходе"));
    QCOMPARE(dialog.bnIncomeCod->toolTip(), QStringLiteral("Выбрать код из справочника"));
    QVERIFY(dialog.bnIncomeCod->isEnabled());
    for (QWidget* off :
         {static_cast<QWidget*>(dialog.meIncomeSum), static_cast<QWidget*>(dialog.bnSubtractCod),
          static_cast<QWidget*>(dialog.meSubtractSum), static_cast<QWidget*>(dialog.mePropSale)})
      QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));

    ChooseIncome(dialog.bnIncomeCod, "2000");  // salary: no deductions
    QCOMPARE(dialog.pnlIncomeCod->text(), QStringLiteral("2000"));
    QVERIFY(dialog.meIncomeSum->isEnabled());
    QVERIFY(dialog.mePropSale->isEnabled());
    QVERIFY(!dialog.bnSubtractCod->isEnabled());
    Keys(dialog.meIncomeSum, QStringLiteral("50000,5"));
    Keys(dialog.mePropSale, QStringLiteral("13"));  // 13 and more reads 12
    QCOMPARE(dialog.mePropSale->text(), QStringLiteral("12"));
    dialog.bnYes->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const mTSourseIncome income = dialog.Result();
    QCOMPARE(income.IncomeCode, 2000);
    QCOMPARE(income.IncomeName,
             std::string("Заработная плата и другие выплаты во исполнение трудового договора "
                         "(кроме договоров ГП характера)"));
    QCOMPARE(income.IncomeSum, Money::Kopecks(5000050));
    QCOMPARE(income.SubtractCode, 0);
    QCOMPARE(income.Month, uint16_t{12});
  }

  // A click on the greyed deduction sum, then typing: the digits go nowhere, never onto the
  // income the focus was in (1 000 once became 1 000 500 that way).
  void typingAfterAClickOnAGreyedField() {
    TfmInput13Income dialog(Mode::kResident, nullptr, nullptr);
    Show(dialog);
    ChooseIncome(dialog.bnIncomeCod, "2000");  // salary: no deduction to enter
    QVERIFY(!dialog.meSubtractSum->isEnabled());
    QVERIFY(!dialog.lbSubtractSum->isEnabled());
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::mouseClick(dialog.meIncomeSum, Qt::LeftButton);
    QCOMPARE(dialog.focusWidget(), dialog.meIncomeSum);
    for (char c : {'1', '0', '0', '0'}) QTest::keyClick(dialog.windowHandle(), c);
    QCOMPARE(dialog.meIncomeSum->text(), QStringLiteral("1000"));

    QTest::mouseClick(dialog.meSubtractSum, Qt::LeftButton);
    QVERIFY(dialog.focusWidget() != dialog.meIncomeSum);
    for (char c : {'5', '0', '0'}) QTest::keyClick(dialog.windowHandle(), c);
    QCOMPARE(dialog.meIncomeSum->text(), QStringLiteral("1000"));
    QCOMPARE(dialog.meSubtractSum->text(), QString());
    QCOMPARE(dialog.mePropSale->text(), QString());
    // A click into a field that takes typing gives it the focus again.
    QTest::mouseClick(dialog.mePropSale, Qt::LeftButton);
    QTest::keyClick(dialog.windowHandle(), '3');
    QCOMPARE(dialog.mePropSale->text(), QStringLiteral("3"));
    QCOMPARE(dialog.meIncomeSum->text(), QStringLiteral("1000"));
  }

  // Authors' fees with the norm of expenses: 30 % of the fee, computed and read-only, following
  // the fee as it is typed.
  void normShareOfAuthorsFee() {
    TfmInput13Income dialog(Mode::kResident, nullptr, nullptr);
    Show(dialog);
    ChooseIncome(dialog.bnIncomeCod, "2202");
    QVERIFY(dialog.bnSubtractCod->isEnabled());
    QVERIFY(!dialog.meSubtractSum->isEnabled());
    Keys(dialog.meIncomeSum, QStringLiteral("10000"));
    auto deduction = Pick(dialog.bnSubtractCod, QStringLiteral("405"));
    QCOMPARE(deduction->Codes,
             (QStringList{QStringLiteral("404"), QStringLiteral("405"), QStringLiteral("0")}));
    QCOMPARE(dialog.pnlSubtractCod->text(), QStringLiteral("405"));
    // 10 000 × 30 % = 3 000.
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("3000,00"));
    QVERIFY(dialog.meSubtractSum->isVisible());
    QVERIFY(dialog.meSubtractSum->isReadOnly());
    Keys(dialog.meSubtractSum, QStringLiteral("1"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("3000,00"));

    // 12 345,67 × 30 % = 3 703,701, to kopecks 3 703,70.
    Type(dialog.meIncomeSum, QStringLiteral("12345,67"));
    QCOMPARE(kvor::ui::FieldMoney(dialog.meSubtractSum), Money::Kopecks(370370));
    dialog.bnYes->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const mTSourseIncome income = dialog.Result();
    QCOMPARE(income.SubtractCode, 405);
    QCOMPARE(income.SubtractSum, Money::Kopecks(370370));
    QCOMPARE(income.NormPercent, 30);
    QCOMPARE(income.Month, uint16_t{1});  // no month typed
  }

  // A gift: the deduction equals the gift up to 4 000, also when it is typed.
  void capOfGiftDeduction() {
    TfmInput13Income dialog(Mode::kResident, nullptr, nullptr);
    Show(dialog);
    ChooseIncome(dialog.bnIncomeCod, "2720");
    Keys(dialog.meIncomeSum, QStringLiteral("3000"));
    auto deduction = Pick(dialog.bnSubtractCod, QStringLiteral("501"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("3000,00"));
    QVERIFY(!dialog.meSubtractSum->isReadOnly());
    Type(dialog.meIncomeSum, QStringLiteral("5000"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("4000,00"));
    Type(dialog.meSubtractSum, QStringLiteral("4500"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("4000,00"));
    Type(dialog.meSubtractSum, QStringLiteral("2500"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("2500"));
    dialog.bnYes->click();
    QCOMPARE(dialog.Result().SubtractSum, R(2500));

    // "Не предоставлять вычет": no sum field.
    auto none = Pick(dialog.bnSubtractCod, QStringLiteral("0"));
    QCOMPARE(dialog.pnlSubtractCod->text(), QStringLiteral("0"));
    QVERIFY(dialog.meSubtractSum->isHidden());
    QVERIFY(!dialog.lbSubtractSum->isEnabled());
  }

  // Expenses above the income: allowed for a security with its expense, refused for real
  // estate, and refused for a non-resident's contract work.
  void deductionAboveIncome_data() {
    QTest::addColumn<int>("kind");  // 0 resident, 1 a non-resident's 13 % incomes
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("refused");
    QTest::newRow("1530 with 201")
        << 0 << QStringLiteral("1530") << QStringLiteral("201") << k13 << false;
    QTest::newRow("1510 with 903")
        << 0 << QStringLiteral("1510") << QStringLiteral("903") << k13 << true;
    QTest::newRow("non-resident 2010 with 403")
        << 1 << QStringLiteral("2010") << QStringLiteral("403") << kNR << true;
  }
  void deductionAboveIncome() {
    QFETCH(int, kind);
    QFETCH(QString, income);
    QFETCH(QString, deduction);
    QFETCH(QString, caption);
    QFETCH(bool, refused);
    std::unique_ptr<TfmInput13Income> dialog;
    if (kind == 0)
      dialog = std::make_unique<TfmInput13Income>(Mode::kResident, nullptr, nullptr);
    else
      dialog = std::make_unique<TfmInput13NRIncome>(nullptr, nullptr);
    Show(*dialog);
    ChooseIncome(dialog->bnIncomeCod, income.toLatin1().constData());
    Keys(dialog->meIncomeSum, QStringLiteral("100000"));
    auto chosen = Pick(dialog->bnSubtractCod, deduction);
    QVERIFY(dialog->meSubtractSum->isEnabled() && !dialog->meSubtractSum->isReadOnly());
    Keys(dialog->meSubtractSum, QStringLiteral("150000"));
    CheckAnswers answers({"Button1"});
    dialog->bnYes->click();
    if (!refused) {
      QCOMPARE(answers.Messages, QStringList());
      QCOMPARE(dialog->result(), int(QDialog::Accepted));
      QCOMPARE(dialog->Result().SubtractSum, R(150000));
      return;
    }
    QCOMPARE(answers.Messages, QStringList{caption + kAbove});
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->meSubtractSum));
  }

  // "Да" without an income asks for it and opens the income picker on "Исправить".
  void confirmWithoutIncome() {
    TfmInput13Income dialog(Mode::kResident, nullptr, nullptr);
    Show(dialog);
    CheckAnswers answers({"Button1"});
    kvor::test::PickerChoice picker{QString()};
    dialog.bnYes->click();
    QCOMPARE(answers.Messages, QStringList{k13 + QStringLiteral("Не выбран доход")});
    QCOMPARE(picker.Title, QStringLiteral("Справочник видов доходов"));
    QVERIFY(dialog.isVisible());
  }

  // The pickers as each dialog opens them: a resident's 13 % incomes, every income for a
  // non-resident's general page (and the restricted deductions), the seven incomes of a
  // non-resident's 13 % page.
  void pickersOfEachDialog() {
    {
      TfmInput13Income resident(Mode::kResident, nullptr, nullptr);
      auto picker = Pick(resident.bnIncomeCod, QString());
      QCOMPARE(picker->Title, QStringLiteral("Справочник видов доходов"));
      QCOMPARE(picker->Codes.size(), 68);
      QVERIFY(!picker->Codes.contains(QStringLiteral("1010")));
    }
    {
      TfmInput13Income nonResident(Mode::kNonResident, nullptr, nullptr);
      auto picker = Pick(nonResident.bnIncomeCod, QStringLiteral("1537"));
      QCOMPARE(picker->Codes.size(), 76);
      QCOMPARE(picker->Codes.mid(0, 3), (QStringList{QStringLiteral("1010"), QStringLiteral("1011"),
                                                     QStringLiteral("1110")}));
      QVERIFY(nonResident.bnSubtractCod->isEnabled());
      QVERIFY(!nonResident.mePropSale->isEnabled());  // no month asked
      auto deductions = Pick(nonResident.bnSubtractCod, QStringLiteral("0"));
      QCOMPARE(deductions->Title, QStringLiteral("Справочник видов вычетов"));
      QCOMPARE(deductions->Codes, QStringList{QStringLiteral("0")});
      // A non-resident's salary carries no deduction.
      auto salary = Pick(nonResident.bnIncomeCod, QStringLiteral("2010"));
      QVERIFY(!nonResident.bnSubtractCod->isEnabled());
    }
    {
      TfmInput13NRIncome specialist(nullptr, nullptr);
      auto picker = Pick(specialist.bnIncomeCod, QStringLiteral("2010"));
      QCOMPARE(picker->Codes,
               (QStringList{QStringLiteral("2000"), QStringLiteral("2001"), QStringLiteral("2010"),
                            QStringLiteral("2012"), QStringLiteral("2300"), QStringLiteral("2530"),
                            QStringLiteral("2791")}));
      QVERIFY(specialist.mePropSale->isEnabled());
      Keys(specialist.meIncomeSum, QStringLiteral("5000"));
      auto deduction = Pick(specialist.bnSubtractCod, QStringLiteral("403"));
      QCOMPARE(specialist.meSubtractSum->text(), QString());  // never filled from the income
      Keys(specialist.meSubtractSum, QStringLiteral("700"));
      specialist.bnYes->click();
      const mTSourseIncome income = specialist.Result();
      QCOMPARE(income.IncomeCode, 2010);
      QCOMPARE(income.IncomeName, std::string());
      QCOMPARE(income.NormPercent, 0);
      QCOMPARE(income.SubtractSum, R(700));
    }
  }

  // An income opened again shows what it holds, and its computed deduction follows the income
  // again; the pickers open on the stored codes.
  void editStoredIncome() {
    mTSourseIncome stored;
    stored.IncomeCode = 2202;
    stored.IncomeName = "старое имя";
    stored.IncomeSum = R(20000);
    stored.SubtractCode = 405;
    stored.SubtractSum = R(1);  // recomputed: 30 % of 20 000
    stored.NormPercent = 30;
    stored.Month = 7;
    TfmInput13Income dialog(Mode::kResident, &stored, nullptr);
    Show(dialog);
    QCOMPARE(dialog.pnlIncomeCod->text(), QStringLiteral("2202"));
    QCOMPARE(dialog.meIncomeSum->text(), QStringLiteral("20000,00"));
    QCOMPARE(dialog.pnlSubtractCod->text(), QStringLiteral("405"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("6000,00"));
    QVERIFY(dialog.meSubtractSum->isReadOnly());
    QCOMPARE(dialog.mePropSale->text(), QStringLiteral("7"));
    {
      auto picker = Pick(dialog.bnSubtractCod, QString());
      QCOMPARE(picker->Opened, QStringLiteral("405"));
    }
    Type(dialog.meIncomeSum, QStringLiteral("1000"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("300,00"));
    dialog.bnYes->click();
    const mTSourseIncome income = dialog.Result();
    QCOMPARE(income.IncomeName,
             std::string("Авторские вознаграждения за создание худ.-граф. произведений"));
    QCOMPARE(income.Month, uint16_t{7});
    QCOMPARE(income.SubtractSum, R(300));

    // A non-resident's general income keeps its stored deduction, read-only, without a month.
    mTSourseIncome security;
    security.IncomeCode = 1530;
    security.IncomeSum = R(100);
    security.SubtractCode = 201;
    security.SubtractSum = R(80);
    security.Month = 4;
    TfmInput13Income nonResident(Mode::kNonResident, &security, nullptr);
    QCOMPARE(nonResident.pnlSubtractCod->text(), QStringLiteral("201"));
    QCOMPARE(nonResident.meSubtractSum->text(), QStringLiteral("80,00"));
    QVERIFY(nonResident.meSubtractSum->isReadOnly());
    QVERIFY(!nonResident.mePropSale->isEnabled());
    nonResident.bnYes->click();
    QCOMPARE(nonResident.Result().Month, uint16_t{1});
    QCOMPARE(nonResident.Result().SubtractSum, R(80));

    // A non-resident's 13 % income takes no norm: a royalty stored with 1 500 of 10 000 under a
    // deduction whose norm is 20 % shows the 1 500 it holds, not 20 % of the income (2 000).
    mTSourseIncome royalty;
    royalty.IncomeCode = 2201;
    royalty.IncomeSum = R(10000);
    royalty.SubtractCode = 405;
    royalty.SubtractSum = R(1500);
    royalty.NormPercent = 20;
    TfmInput13NRIncome specialist(&royalty, nullptr);
    QCOMPARE(specialist.pnlSubtractCod->text(), QStringLiteral("405"));
    QCOMPARE(kvor::ui::FieldMoney(specialist.meSubtractSum), R(1500));
    specialist.bnYes->click();
    QCOMPARE(specialist.Result().SubtractSum, R(1500));
  }

  // The payer: its fields, the workplace box of a resident, and the payer check on "Да".
  void payerDialog() {
    mTThirteenPercent payer;
    payer.SourseIncomeName = "ООО Ромашка";
    payer.SourseINN = "1234567894";
    payer.SourseKPP = "123456789";
    payer.PrimaryWorkplace = 1;
    {
      TfmInput13SourseIncome dialog(payer, false, nullptr);
      QVERIFY(dialog.chbPrimaryWorkplase->isHidden());
    }
    TfmInput13SourseIncome dialog(payer, true, nullptr);
    Show(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Источник выплаты"));
    QVERIFY(!dialog.chbPrimaryWorkplase->isHidden());
    QVERIFY(dialog.chbPrimaryWorkplase->isChecked());
    QCOMPARE(dialog.meSourseName->text(), QStringLiteral("ООО Ромашка"));
    // No ОКТМО: the only message; "Исправить" focuses the field.
    {
      CheckAnswers answers({"Button1"});
      dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
      QCOMPARE(answers.Messages,
               QStringList{k13 + QStringLiteral("Не введен код ОКТМО (8 или 11 симв.) (При продаже "
                                                "имущества физ.лицу - не нужен)")});
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.meOKATO));
    }
    // "Пропустить" lets it through.
    CheckAnswers answers({"Button2"});
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    mTThirteenPercent stored;
    dialog.StoreInto(stored);
    QCOMPARE(stored.SourseIncomeName, std::string("ООО Ромашка"));
    QCOMPARE(stored.PrimaryWorkplace, uint8_t{1});
  }

  // Dividends: the tax at 9 % rounded half up to roubles, the strict payer check, the sums.
  void dividendDialog() {
    mTThirtyPercent record;
    TfmInput30SourseIncome dialog(record, nullptr);
    Show(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Доход"));
    QVERIFY(dialog.meTaxDiscount->isHidden());
    Keys(dialog.meOblSum, QStringLiteral("55,55"));
    // 55,55 × 9 % = 4,9995: 5 roubles.
    QCOMPARE(dialog.meTaxDiscount->text(), QStringLiteral("5"));
    Type(dialog.meOblSum, QStringLiteral("100000"));
    QCOMPARE(dialog.meTaxDiscount->text(), QStringLiteral("9000"));

    // The strict check asks for the ОКТМО and offers no "Пропустить".
    Keys(dialog.meSourseName, QStringLiteral("ПАО Банк"));
    {
      CheckAnswers answers({"Button1"});
      dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
      QCOMPARE(answers.Messages.value(0),
               k9 + QStringLiteral("Не введен код ОКТМО (8 или 11 симв.)"));
      QCOMPARE(answers.Messages.size(), 1);
    }
    Keys(dialog.meOKATO, QStringLiteral("45382000"));
    Keys(dialog.meINN, QStringLiteral("1234567894"));
    Keys(dialog.meKPP, QStringLiteral("123456789"));
    // Dividends 1 000 below the taxable 100 000: that message alone, leading to the dividends.
    Keys(dialog.meItogIncomeSum, QStringLiteral("1000"));
    {
      CheckAnswers answers({"Button1"});
      dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
      QCOMPARE(answers.Messages,
               QStringList{k9 + QStringLiteral("Сумма дивидендов меньше облагаемой суммы "
                                               "дивидендов")});
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.meItogIncomeSum));
    }
    Type(dialog.meItogIncomeSum, QStringLiteral("100000"));
    Keys(dialog.meHoldSum, QStringLiteral("9000"));
    dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.StoreInto(record);
    QCOMPARE(record.ItogIncomeSum, R(100000));
    QCOMPARE(record.OblSum, R(100000));
    QCOMPARE(record.TaxIsch, R(9000));
    QCOMPARE(record.HoldSum, R(9000));
    QCOMPARE(record.SourseOKTMO, std::string("45382000"));
  }

  // The 35 % dialog: prize deduction equal to the prize up to 4 000, the tax withheld above the
  // income.
  void thirtyFiveDialog() {
    mTThirtyFivePercent record;
    TfmInput35SourseIncome dialog(record, nullptr);
    Show(dialog);
    FillPayer(dialog.meSourseName, dialog.meINN, dialog.meKPP, dialog.meOKATO);
    QVERIFY(!dialog.meItogIncomeSum->isEnabled());
    auto income = Pick(dialog.bnIncomeCod, QStringLiteral("2740"));
    QCOMPARE(income->Codes,
             (QStringList{QStringLiteral("2610"), QStringLiteral("2620"), QStringLiteral("2740"),
                          QStringLiteral("3020"), QStringLiteral("3022")}));
    Keys(dialog.meItogIncomeSum, QStringLiteral("3000"));
    auto deduction = Pick(dialog.bnSubtractCod, QStringLiteral("505"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("3000,00"));
    Type(dialog.meItogIncomeSum, QStringLiteral("10000"));
    QCOMPARE(dialog.meSubtractSum->text(), QStringLiteral("4000,00"));

    // Withheld 500 against an income of 400, without any deduction.
    auto other = Pick(dialog.bnIncomeCod, QStringLiteral("3020"));
    QCOMPARE(dialog.pnlSubtractCod->text(), QString());
    QVERIFY(!dialog.bnSubtractCod->isEnabled());
    Keys(dialog.meItogIncomeSum, QStringLiteral("400"));
    Keys(dialog.meHoldSum, QStringLiteral("500"));
    {
      CheckAnswers answers({"Button1"});
      dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
      QCOMPARE(answers.Messages,
               QStringList{k35 + QStringLiteral("Удержанная сумма превышает сумму дохода")});
      QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.meHoldSum));
    }
    Type(dialog.meHoldSum, QStringLiteral("140"));
    dialog.findChild<QPushButton*>(QStringLiteral("bnOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.StoreInto(record);
    QCOMPARE(record.IncomeCode, 3020);
    QCOMPARE(record.ItogIncomeSum, R(400));
    QCOMPARE(record.SubtractCode, 0);
    QCOMPARE(record.HoldSum, R(140));
  }
};

QTEST_MAIN(TestDomesticDialogs)
#include "test_domestic_dialogs.moc"
