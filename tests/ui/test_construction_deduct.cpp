// The property deduction page and its object dialog: an object entered in full, the dialog's
// checks, the rules of the year (dates before 2008 and before 2014, the share and its clipping,
// a share without a denominator), what may be added beside the objects there are, the pensioner,
// the amounts of earlier years, deleting and unclaiming.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "core/model/declaration.h"
#include "deductions_test_support.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Date;
using kvor::Money;
using kvor::mTConstructionDeductObj;
using kvor::mTDeclaration;
using kvor::test::CheckAnswers;
using kvor::test::PageOf;
using kvor::test::Roubles;
using kvor::test::ScriptedDialogs;
using kvor::test::Type;
using kvor::test::WhenModalShows;
using kvor::ui::TfmInputConstruction;
using kvor::ui::TfmRegionName;
using kvor::ui::TFormMain;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrMultyConstructionDeduct;

namespace {

Date Day(int year, int month, int day) {
  return *Date::FromYMD(year, month, day);
}

// An object as the dialog leaves it: bought (registered on `registered`), the other dates on
// 1 January 2014, a flat in Moscow owned alone.
mTConstructionDeductObj Flat(Date registered, const char* cost, const char* interest = "0",
                             int32_t numerator = 1, int32_t denominator = 1) {
  mTConstructionDeductObj object;
  object.ObjectKind = 2;
  object.OwnershipKind = 1;
  object.TaxpayerSign = 1;
  object.RegionCode = "77";
  object.City = "Москва";
  object.RegRightDate = registered;
  object.BuyDate = object.RegZemDate = object.AppDate = Day(2014, 1, 1);
  object.BeginningUsePrivilegeDate = Day(registered.Year(), 1, 1);
  object.ObjectCost = *Money::Parse(cost, '.');
  object.CreditInterest = *Money::Parse(interest, '.');
  object.DolNumerator = numerator;
  object.DolDenominator = denominator;
  return object;
}

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Once the region picker comes up (other modal windows are left alone), hands it to `answer`.
void WhenPickerShows(std::function<void(TfmRegionName*)> answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* picker = qobject_cast<TfmRegionName*>(QApplication::activeModalWidget());
    if (!picker || !picker->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(picker);
  });
  timer->start();
}

// Opens the dialog with `open` and hands it to `use`, which closes it (by default it is
// cancelled afterwards).
void WithDialog(const std::function<void()>& open,
                const std::function<void(TfmInputConstruction*)>& use) {
  WhenModalShows([use](QWidget* modal) {
    auto* dialog = qobject_cast<TfmInputConstruction*>(modal);
    QVERIFY(dialog);
    use(dialog);
    if (dialog->isVisible()) dialog->bnCansel->click();
  });
  open();
}

}  // namespace

class TestConstructionDeduct : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;
  std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();

  std::unique_ptr<TFormMain> Open(const std::vector<mTConstructionDeductObj>& objects,
                                  bool claimed = true) {
    return kvor::test::OpenDeductions(
        folder_.path(), dialogs_,
        [&](mTDeclaration& d) {
          d.ConstructionDeduct.Claimed = claimed ? 1 : 0;
          d.ConstructionDeduct.Objects = objects;
        },
        TfrFrameDeductData::kConstructionPage);
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  // A flat bought in 2014 entered in full, its region from the region picker: the new rules
  // (no share, six kinds of ownership), the cost within 2 000 000.
  void objectEnteredInFull() {
    auto main = Open({}, false);
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(!page.fbAddObj->isEnabled());
    page.chbGrantingDeduct->click();
    QVERIFY(page.fbAddObj->isEnabled());
    QVERIFY(!page.meVychNA->isEnabled());
    QStringList firstKinds;
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QCOMPARE(dialog->windowTitle(), QStringLiteral("Данные объекта"));
                 QVERIFY(!dialog->rbBay->isChecked() && !dialog->rbInvest->isChecked());
                 firstKinds = Items(dialog->cbObjectNaim);
                 QCOMPARE(dialog->pnlRegion->text(), QStringLiteral("0"));
                 QCOMPARE(dialog->dtpRegRightDate->date(), QDate(2014, 1, 1));
                 QCOMPARE(dialog->meBeginningUsePrivilegeDate->text(), QStringLiteral("2014"));
                 dialog->rbBay->click();
                 QCOMPARE(Items(dialog->cbObjectNaim), TfmInputConstruction::kPurchaseKinds);
                 dialog->cbObjectNaim->setCurrentIndex(1);
                 QVERIFY(!dialog->dtpBuyDate->isEnabled());
                 QVERIFY(!dialog->dtpRegZemDate->isEnabled());
                 dialog->dtpRegRightDate->SetDay(QDate(2014, 3, 15));
                 QCOMPARE(Items(dialog->cbVidSob), TfmInputConstruction::kNewOwnership);
                 QVERIFY(!dialog->meDol1->isEnabled());
                 dialog->cbPrizNal->setCurrentIndex(0);
                 dialog->cbVidSob->setCurrentIndex(0);
                 QVERIFY(!dialog->dtpAppDate->isEnabled());
                 Type(dialog->mePostIndex, QStringLiteral("101000"));
                 WhenPickerShows([](TfmRegionName* regions) {
                   regions->SelectCode(QStringLiteral("77"));
                   regions->bnYes->click();
                 });
                 dialog->bnRegion->click();
                 QCOMPARE(dialog->pnlRegion->text(), QStringLiteral("77"));
                 QCOMPARE(dialog->lbRegionName->text(), QStringLiteral("г. Москва"));
                 Type(dialog->meCity, QStringLiteral("Москва"));
                 Type(dialog->meStreet, QStringLiteral("Тверская"));
                 Type(dialog->meHouse, QStringLiteral("7"));
                 Type(dialog->meFlat, QStringLiteral("12"));
                 Type(dialog->meObsch, QStringLiteral("2500000"));
                 Type(dialog->meobschip, QStringLiteral("300000,5"));
                 dialog->bnYes->click();
                 QVERIFY(!dialog->isVisible());
               });
    QCOMPARE(firstKinds, TfmInputConstruction::kFirstKinds);
    QCOMPARE(page.lvObjInfo->RecordModel()->index(0, 0).data().toString(),
             QStringLiteral("Квартира Москва  Тверская"));
    QCOMPARE(page.lvObjInfo->CurrentRow(), 0);
    QVERIFY(!main->Saved());
    const auto& objects = main->Declaration().ConstructionDeduct.Objects;
    QCOMPARE(objects.size(), size_t{1});
    const mTConstructionDeductObj& o = objects[0];
    QCOMPARE(o.ObjectKind, 2);
    QCOMPARE(o.OwnershipKind, 1);
    QCOMPARE(o.TaxpayerSign, 1);
    QCOMPARE(o.PostIndex, std::string("101000"));
    QCOMPARE(o.RegionCode, std::string("77"));
    QCOMPARE(o.City, std::string("Москва"));
    QCOMPARE(o.Street, std::string("Тверская"));
    QCOMPARE(o.House, std::string("7"));
    QCOMPARE(o.Flat, std::string("12"));
    QCOMPARE(o.RegRightDate, Day(2014, 3, 15));
    QCOMPARE(o.BuyDate, Day(2014, 1, 1));
    QCOMPARE(o.BeginningUsePrivilegeDate, Day(2014, 1, 1));
    QCOMPARE(o.DolNumerator, 1);
    QCOMPARE(o.DolDenominator, 1);
    QCOMPARE(o.IsInvest, uint8_t{0});
    QCOMPARE(o.ObjectCost, Roubles(2500000));
    QCOMPARE(o.CreditInterest, Money::Kopecks(30000050));
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("2000000,00"));
    QCOMPARE(page.pnlObschip->text(), QStringLiteral("300000,50"));
    // New objects: more may be added; no amounts of earlier years.
    QVERIFY(page.fbAddObj->isEnabled());
    QVERIFY(page.meVychNA->isEnabled());
    QVERIFY(page.meVychIpNA->isEnabled());
    for (const kvor::ui::TMaskedEdit* earlier : {page.meTransferringChargeSum, page.mePostYears,
                                                 page.meTransferringCreditSum, page.mePostYearsIp})
      QVERIFY(!earlier->isEnabled());
  }

  // "Да" on an empty object: the problems one at a time with only "Исправить"; "Исправить" keeps
  // the dialog open on the field to fix (the region opens its picker).
  void objectChecks_data() {
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QString>("focus");
    QTest::newRow("kind") << 0 << QStringLiteral("cbObjectNaim");
    QTest::newRow("ownership") << 1 << QStringLiteral("cbVidSob");
    QTest::newRow("taxpayer") << 2 << QStringLiteral("cbPrizNal");
    QTest::newRow("post index") << 3 << QStringLiteral("mePostIndex");
    QTest::newRow("region") << 4 << QStringLiteral("TfmRegionName");
  }
  void objectChecks() {
    QFETCH(int, fixed);
    QFETCH(QString, focus);
    auto main = Open({});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    const QString title = QStringLiteral("Проверка: Проверка данных объекта: ");
    const QStringList all = {
        title + QStringLiteral("Не введено наименование объекта"),
        title + QStringLiteral("Не введен вид собственности"),
        title + QStringLiteral("Не введен признак налогоплательщика"),
        title + QStringLiteral("Почтовый индекс должен содержать ровно 6 цифр"),
        title + QStringLiteral("Не заполненно поле \"Код субъекта РФ\"")};
    std::deque<const char*> answers(static_cast<size_t>(fixed), "close");
    answers.push_back("Button1");
    CheckAnswers checks(answers, "close");
    QString focused;
    bool open = false;
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 dialog->cbVidSob->setCurrentIndex(-1);
                 Type(dialog->mePostIndex, QStringLiteral("1010"));
                 if (focus == QLatin1String("TfmRegionName"))
                   WhenPickerShows([&focused](TfmRegionName* picker) {
                     focused = picker->objectName();
                     picker->reject();
                   });
                 dialog->bnYes->click();
                 open = dialog->isVisible();
                 if (focused.isEmpty() && dialog->focusWidget())
                   focused = dialog->focusWidget()->objectName();
               });
    QCOMPARE(checks.Messages, all.mid(0, fixed + 1));
    QVERIFY(open);
    QCOMPARE(focused, focus);
    QCOMPARE(page.lvObjInfo->RecordModel()->rowCount(), 0);
  }

  // The limit by the year of acquisition and the share: objects before 2014 follow the old rules
  // (a share, four kinds of ownership), before 2008 the limit is 1 000 000. A share without a
  // denominator counts and shows as whole ownership (1/1), and the dialog says so.
  void rulesOfTheYear_data() {
    QTest::addColumn<QDate>("acquired");
    QTest::addColumn<bool>("invest");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("total");  // worked out by hand
    QTest::addColumn<QString>("shown");  // the share the dialog shows
    QTest::addColumn<bool>("wholeNote");
    QTest::newRow("bought 2005, a half of 3 000 000: 1 000 000 × 1/2")
        << QDate(2005, 6, 1) << false << QStringLiteral("3000000") << 1 << 2
        << QStringLiteral("500000,00") << QStringLiteral("1/2") << false;
    QTest::newRow("bought 2010, a half of 3 000 000: 2 000 000 × 1/2")
        << QDate(2010, 6, 1) << false << QStringLiteral("3000000") << 1 << 2
        << QStringLiteral("1000000,00") << QStringLiteral("1/2") << false;
    QTest::newRow("bought 31.12.2007: 1 000 000")
        << QDate(2007, 12, 31) << false << QStringLiteral("1500000") << 1 << 1
        << QStringLiteral("1000000,00") << QStringLiteral("1/1") << false;
    QTest::newRow("handed over 2007 by investment: 1 000 000")
        << QDate(2007, 3, 1) << true << QStringLiteral("1500000") << 1 << 1
        << QStringLiteral("1000000,00") << QStringLiteral("1/1") << false;
    QTest::newRow("bought 2013, a third: 666 666,67")
        << QDate(2013, 6, 1) << false << QStringLiteral("1000000") << 1 << 3
        << QStringLiteral("666666,67") << QStringLiteral("1/3") << false;
    QTest::newRow("bought 2013 without a share: whole, 2 000 000")
        << QDate(2013, 6, 1) << false << QStringLiteral("2500000") << 0 << 0
        << QStringLiteral("2000000,00") << QStringLiteral("1/1") << true;
    QTest::newRow("bought 2014: new rules, no share")
        << QDate(2014, 2, 1) << false << QStringLiteral("2500000") << 1 << 1
        << QStringLiteral("2000000,00") << QStringLiteral("1/1") << false;
  }
  void rulesOfTheYear() {
    QFETCH(QDate, acquired);
    QFETCH(bool, invest);
    QFETCH(QString, cost);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(QString, total);
    QFETCH(QString, shown);
    QFETCH(bool, wholeNote);
    mTConstructionDeductObj object =
        Flat(kvor::ui::FromQDate(acquired), cost.toUtf8().constData(), "0", numerator, denominator);
    if (invest) {
      object.IsInvest = 1;
      object.BuyDate = object.RegRightDate;
      object.RegRightDate = Day(2014, 1, 1);
    }
    object.BeginningUsePrivilegeDate = Day(acquired.year(), 1, 1);
    auto main = Open({object});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QCOMPARE(page.pnlObsch->text(), total);
    const bool oldRules = acquired.year() < 2014;
    QVERIFY(page.fbAddObj->isEnabled());  // new objects, or a single old one without interest
    QCOMPARE(page.meTransferringChargeSum->isEnabled(), oldRules);
    WithDialog([&] { page.fbEditObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QCOMPARE(dialog->rbInvest->isChecked(), invest);
                 QCOMPARE(dialog->meDol1->text() + QLatin1Char('/') + dialog->meDol2->text(),
                          shown);
                 QCOMPARE(dialog->meDol2->isEnabled(), oldRules);
                 QCOMPARE(Items(dialog->cbVidSob), oldRules ? TfmInputConstruction::kOldOwnership
                                                            : TfmInputConstruction::kNewOwnership);
                 QCOMPARE(dialog->cbVidSob->currentIndex(), 0);
                 QCOMPARE(dialog->lbDolWhole->isVisibleTo(dialog), wholeNote);
                 if (wholeNote)
                   QCOMPARE(dialog->lbDolWhole->text(),
                            QStringLiteral("Доля не указана: объект учитывается целиком (1/1)"));
                 dialog->bnYes->click();
               });
    const mTConstructionDeductObj& stored = main->Declaration().ConstructionDeduct.Objects[0];
    QCOMPARE(QStringLiteral("%1/%2").arg(stored.DolNumerator).arg(stored.DolDenominator), shown);
    QCOMPARE(page.pnlObsch->text(), total);
  }

  // The share as typed in an old object: a numerator above the denominator becomes the
  // denominator, an empty field or 0 reads 1 (so a denominator of 0 is whole ownership, which a
  // note says in a place kept for it).
  void shareTyped_data() {
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("total");
    QTest::newRow("3/2 is 2/2") << QStringLiteral("3") << QStringLiteral("2")
                                << QStringLiteral("2/2") << QStringLiteral("2000000,00");
    QTest::newRow("1/4") << QStringLiteral("1") << QStringLiteral("4") << QStringLiteral("1/4")
                         << QStringLiteral("500000,00");
    QTest::newRow("denominator 0 is whole")
        << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("1/1")
        << QStringLiteral("2000000,00");
    QTest::newRow("3/0 is whole") << QStringLiteral("3") << QStringLiteral("0")
                                  << QStringLiteral("1/1") << QStringLiteral("2000000,00");
    QTest::newRow("empty fields are whole")
        << QString() << QString() << QStringLiteral("1/1") << QStringLiteral("2000000,00");
  }
  void shareTyped() {
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, stored);
    QFETCH(QString, total);
    auto main = Open({Flat(Day(2012, 5, 5), "3000000")});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    bool note = false;
    bool moved = false;
    WithDialog([&] { page.fbEditObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 // The note of a share without a denominator moves no field: a click goes on
                 // landing where the eye expects the field.
                 QApplication::processEvents();
                 const QRect cost = dialog->meObsch->geometry();
                 Type(dialog->meDol1, numerator);
                 Type(dialog->meDol2, denominator);
                 QApplication::processEvents();
                 note = dialog->lbDolWhole->isVisibleTo(dialog);
                 moved = dialog->meObsch->geometry() != cost;
                 dialog->bnYes->click();
               });
    QVERIFY(!moved);
    QCOMPARE(note, denominator.isEmpty() || denominator == QLatin1String("0"));
    const mTConstructionDeductObj& o = main->Declaration().ConstructionDeduct.Objects[0];
    QCOMPARE(QStringLiteral("%1/%2").arg(o.DolNumerator).arg(o.DolDenominator), stored);
    QCOMPARE(page.pnlObsch->text(), total);
  }

  // After one old object without interest only its interest can be added: dated from 2014,
  // without a cost. Then nothing more can be added, and the interest of the old years applies.
  void interestBesideAnOldObject() {
    auto main = Open({Flat(Day(2012, 5, 5), "1500000")});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(page.fbAddObj->isEnabled());
    QVERIFY(!page.meTransferringCreditSum->isEnabled());
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QVERIFY(!dialog->meObsch->isEnabled());
                 QVERIFY(dialog->meobschip->isEnabled());
                 QCOMPARE(dialog->dtpRegRightDate->minimumDate(), QDate(2014, 1, 1));
                 QCOMPARE(dialog->dtpRegRightDate->maximumDate(), QDate(2014, 12, 31));
                 QVERIFY(!dialog->meBeginningUsePrivilegeDate->isEnabled());
                 QCOMPARE(dialog->meBeginningUsePrivilegeDate->text(), QStringLiteral("2014"));
                 dialog->rbBay->click();
                 dialog->cbObjectNaim->setCurrentIndex(1);
                 dialog->cbPrizNal->setCurrentIndex(0);
                 dialog->cbVidSob->setCurrentIndex(0);
                 dialog->pnlRegion->setText(QStringLiteral("77"));
                 Type(dialog->meobschip, QStringLiteral("400000"));
                 dialog->bnYes->click();
               });
    QCOMPARE(page.lvObjInfo->RecordModel()->rowCount(), 2);
    QVERIFY(!page.fbAddObj->isEnabled());
    // The old object fixes the limit; the interest adds up.
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("1500000,00"));
    QCOMPARE(page.pnlObschip->text(), QStringLiteral("400000,00"));
    // The interest object is new: its interest is not of earlier years.
    QVERIFY(page.meTransferringChargeSum->isEnabled());
    QVERIFY(!page.meTransferringCreditSum->isEnabled());
    // Editing the old object: its dates stay open, the interest field is closed.
    page.lvObjInfo->SelectRow(0);
    WithDialog([&] { page.fbEditObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QCOMPARE(dialog->dtpRegRightDate->minimumDate(), QDate(1990, 1, 1));
                 QVERIFY(dialog->meObsch->isEnabled());
                 QVERIFY(!dialog->meobschip->isEnabled());
               });
  }

  // An object with interest closes the interest field for every other object.
  void interestOnlyOnce() {
    auto main = Open({Flat(Day(2014, 5, 5), "1000000", "50000")});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QVERIFY(dialog->meObsch->isEnabled());
                 QVERIFY(!dialog->meobschip->isEnabled());
               });
  }

  // The land date belongs to a purchase of land; investment offers the four dwellings only.
  void wayOfAcquisition() {
    auto main = Open({});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 dialog->rbBay->click();
                 dialog->cbObjectNaim->setCurrentIndex(4);
                 QVERIFY(dialog->dtpRegZemDate->isEnabled());
                 QVERIFY(dialog->dtpRegRightDate->isEnabled());
                 dialog->cbObjectNaim->setCurrentIndex(1);
                 QVERIFY(!dialog->dtpRegZemDate->isEnabled());
                 dialog->cbObjectNaim->setCurrentIndex(6);
                 dialog->dtpRegZemDate->SetDay(QDate(2013, 4, 4));
                 QCOMPARE(Items(dialog->cbVidSob), TfmInputConstruction::kOldOwnership);
                 dialog->rbInvest->click();
                 QCOMPARE(Items(dialog->cbObjectNaim), TfmInputConstruction::kInvestmentKinds);
                 QCOMPARE(dialog->cbObjectNaim->currentIndex(), -1);
                 QVERIFY(!dialog->dtpRegRightDate->isEnabled());
                 QVERIFY(!dialog->dtpRegZemDate->isEnabled());
                 QCOMPARE(dialog->dtpRegZemDate->date(), QDate(2014, 1, 1));
                 QVERIFY(dialog->dtpBuyDate->isEnabled());
                 QCOMPARE(Items(dialog->cbVidSob), TfmInputConstruction::kNewOwnership);
                 dialog->cbObjectNaim->setCurrentIndex(2);
                 dialog->rbBay->click();
                 QCOMPARE(dialog->cbObjectNaim->currentIndex(), 2);
                 // Joint ownership with an application, or a spouse's: the application date.
                 dialog->cbVidSob->setCurrentIndex(2);
                 QVERIFY(dialog->dtpAppDate->isEnabled());
                 dialog->cbVidSob->setCurrentIndex(0);
                 dialog->cbPrizNal->setCurrentIndex(1);
                 QVERIFY(dialog->dtpAppDate->isEnabled());
                 dialog->cbPrizNal->setCurrentIndex(0);
                 QVERIFY(!dialog->dtpAppDate->isEnabled());
               });
  }

  // A click on a greyed date, then digits: they go nowhere, never into the date the focus was in.
  void typingAfterAClickOnAGreyedDate() {
    auto main = Open({});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 dialog->rbBay->click();
                 dialog->cbObjectNaim->setCurrentIndex(1);  // a flat: no land to register
                 QVERIFY(!dialog->dtpRegZemDate->isEnabled());
                 dialog->activateWindow();
                 QVERIFY(QTest::qWaitForWindowActive(dialog));
                 dialog->dtpRegRightDate->SetDay(QDate(2013, 5, 20));
                 auto* right = dialog->dtpRegRightDate->findChild<QLineEdit*>();
                 QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(3, right->height() / 2));
                 for (char c : {'2', '1'}) QTest::keyClick(dialog->windowHandle(), c);
                 QCOMPARE(dialog->dtpRegRightDate->date(), QDate(2013, 5, 21));

                 auto* land = dialog->dtpRegZemDate->findChild<QLineEdit*>();
                 QTest::mouseClick(land, Qt::LeftButton, {}, QPoint(3, land->height() / 2));
                 for (char c : {'1', '1'}) QTest::keyClick(dialog->windowHandle(), c);
                 QCOMPARE(dialog->dtpRegRightDate->date(), QDate(2013, 5, 21));
                 QVERIFY(!land->hasSelectedText());  // nothing marked in a greyed date
               });
  }

  // A pensioner: dates up to 2017, the mark in every object, and the amounts of earlier years
  // even for new objects. The first year is not checked against the acquisition for a
  // pensioner; for others it is.
  void pensioner() {
    auto main = Open({Flat(Day(2014, 5, 5), "1000000")});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QVERIFY(!page.meTransferringChargeSum->isEnabled());
    WithDialog([&] { page.fbAddObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QVERIFY(!dialog->chbPensioner->isChecked());
                 dialog->chbPensioner->click();
                 QCOMPARE(dialog->dtpRegRightDate->maximumDate(), QDate(2017, 12, 31));
                 QCOMPARE(dialog->updBeginningUsePrivilegeDate->Max(), 2017);
                 dialog->rbBay->click();
                 dialog->cbObjectNaim->setCurrentIndex(0);
                 dialog->cbPrizNal->setCurrentIndex(0);
                 dialog->cbVidSob->setCurrentIndex(0);
                 dialog->pnlRegion->setText(QStringLiteral("50"));
                 Type(dialog->meObsch, QStringLiteral("500000"));
                 dialog->bnYes->click();
               });
    const auto& objects = main->Declaration().ConstructionDeduct.Objects;
    QCOMPARE(objects.size(), size_t{2});
    QCOMPARE(objects[0].IsPensioner, uint8_t{1});
    QCOMPARE(objects[1].IsPensioner, uint8_t{1});
    QVERIFY(page.meTransferringChargeSum->isEnabled());
    QVERIFY(page.mePostYears->isEnabled());
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("1500000,00"));

    // Not a pensioner any more: the first year above 2014 comes down to 2014.
    page.lvObjInfo->SelectRow(1);
    WithDialog([&] { page.fbEditObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QVERIFY(dialog->chbPensioner->isChecked());
                 dialog->updBeginningUsePrivilegeDate->SetPosition(2016);
                 dialog->chbPensioner->click();
                 QCOMPARE(dialog->meBeginningUsePrivilegeDate->text(), QStringLiteral("2014"));
                 QCOMPARE(dialog->dtpBuyDate->maximumDate(), QDate(2014, 12, 31));
                 dialog->bnYes->click();
               });
    QCOMPARE(objects[0].IsPensioner, uint8_t{0});
    QVERIFY(!page.meTransferringChargeSum->isEnabled());
  }

  // The first year of the deduction before the registration of an old purchase.
  void firstYearBeforeTheAcquisition() {
    mTConstructionDeductObj object = Flat(Day(2012, 5, 5), "1000000");
    object.BeginningUsePrivilegeDate = Day(2011, 1, 1);
    auto main = Open({object});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    CheckAnswers checks({"Button1"});
    bool open = false;
    WithDialog([&] { page.fbEditObj->Click(); },
               [&](TfmInputConstruction* dialog) {
                 QCOMPARE(dialog->meBeginningUsePrivilegeDate->text(), QStringLiteral("2011"));
                 dialog->bnYes->click();
                 open = dialog->isVisible();
               });
    QCOMPARE(checks.Messages,
             QStringList{QStringLiteral("Проверка: Имущественный налоговый вычет: Год начала "
                                        "использования вычета меньше даты регистрации прав "
                                        "собственности")});
    QVERIFY(open);
  }

  // The amounts of earlier years and of the agent: shown and stored; unclaiming deletes every
  // object at once and empties them.
  void amountsAndUnclaiming() {
    auto main = kvor::test::OpenDeductions(
        folder_.path(), dialogs_,
        [](mTDeclaration& d) {
          d.ConstructionDeduct.Claimed = 1;
          d.ConstructionDeduct.Objects = {Flat(Day(2012, 5, 5), "1000000", "300000")};
          d.ConstructionDeduct.TransferringChargeSum = Roubles(400000);
          d.ConstructionDeduct.PostYears = Roubles(600000);
          d.ConstructionDeduct.VychNA = Money::Kopecks(1050);
          d.ConstructionDeduct.PostYearsIp = Roubles(20000);
        },
        TfrFrameDeductData::kConstructionPage);
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QCOMPARE(page.meTransferringChargeSum->text(), QStringLiteral("400000,00"));
    QCOMPARE(page.mePostYears->text(), QStringLiteral("600000,00"));
    QCOMPARE(page.meVychNA->text(), QStringLiteral("10,50"));
    QCOMPARE(page.mePostYearsIp->text(), QStringLiteral("20000,00"));
    QCOMPARE(page.meTransferringCreditSum->text(), QString());
    QVERIFY(page.meTransferringCreditSum->isEnabled());
    Type(page.meVychIpNA, QStringLiteral("5000"));
    page.Store();
    const kvor::mTConstructionDeduct& record = main->Declaration().ConstructionDeduct;
    QCOMPARE(record.VychIpNA, Roubles(5000));
    QCOMPARE(record.TransferringCreditSum, Money());
    QCOMPARE(record.PostYears, Roubles(600000));

    page.chbGrantingDeduct->click();
    QVERIFY(record.Objects.empty());
    QCOMPARE(page.lvObjInfo->RecordModel()->rowCount(), 0);
    for (const kvor::ui::TMaskedEdit* sum :
         {page.meTransferringChargeSum, page.mePostYears, page.meVychNA, page.meVychIpNA})
      QVERIFY(!sum->isEnabled() && sum->text().isEmpty());
    QVERIFY(!page.fbAddObj->isEnabled());
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("0"));
    page.Store();
    QCOMPARE(record.Claimed, uint8_t{0});
  }

  // Deleting selects the line before (or the first); the last one leaves the amounts closed
  // and adding open.
  void deletingObjects() {
    auto main = Open(
        {Flat(Day(2014, 1, 1), "100"), Flat(Day(2014, 1, 1), "200"), Flat(Day(2014, 1, 1), "300")});
    auto& page = PageOf<TfrMultyConstructionDeduct>(*main);
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("600,00"));
    page.lvObjInfo->SelectRow(1);
    page.fbDeleteObj->Click();
    QCOMPARE(page.lvObjInfo->CurrentRow(), 0);
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("400,00"));
    page.fbDeleteObj->Click();
    QCOMPARE(page.lvObjInfo->CurrentRow(), 0);
    QCOMPARE(main->Declaration().ConstructionDeduct.Objects[0].ObjectCost, Roubles(300));
    page.fbDeleteObj->Click();
    QCOMPARE(page.lvObjInfo->RecordModel()->rowCount(), 0);
    QVERIFY(!page.meVychNA->isEnabled());
    QVERIFY(page.fbAddObj->isEnabled());
    QCOMPARE(page.pnlObsch->text(), QStringLiteral("0"));
  }
};

QTEST_MAIN(TestConstructionDeduct)
#include "test_construction_deduct.moc"
