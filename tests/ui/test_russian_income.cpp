// The income received in the country: the section with its page buttons per form type, the
// 13 % page with its payers and incomes and the commands that change them, the non-resident's
// pages, the leave check and the whole-return check's jump to a page, a payer and the list.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "core/model/declaration.h"
#include "domestic_income_support.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/dialogs/input_30_sourse_income.h"
#include "ui/dialogs/input_35_sourse_income.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/frame_thirty_five_percent.h"
#include "ui/screens/frame_thirty_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"

using kvor::Money;
using kvor::mTDeclaration;
using kvor::mTSourseIncome;
using kvor::mTThirteenPercent;
using kvor::test::CheckAnswers;
using kvor::test::Keys;
using kvor::test::ScriptedDialogs;
using kvor::test::Type;
using kvor::test::WhenDialogShows;
using kvor::ui::TFlashButton;
using kvor::ui::TfmInput13Income;
using kvor::ui::TfmInput13NRIncome;
using kvor::ui::TfmInput13SourseIncome;
using kvor::ui::TfmInput30SourseIncome;
using kvor::ui::TfmInput35SourseIncome;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrRussianIncome;
using kvor::ui::TfrThirteenPercent;
using kvor::ui::TfrThirtyFivePercent;
using kvor::ui::TfrThirtyPercent;
using kvor::ui::TRecordListView;
using kvor::ui::TSection;
using kvor::ui::TTfrThirteenPercentNR;

namespace {

Money R(int64_t roubles) {
  return Money::Roubles(roubles);
}

mTSourseIncome Income(int32_t code, Money sum, uint16_t month, int32_t deduction = 0,
                      Money deductionSum = {}) {
  mTSourseIncome income;
  income.IncomeCode = code;
  income.IncomeSum = sum;
  income.SubtractCode = deduction;
  income.SubtractSum = deductionSum;
  income.Month = month;
  return income;
}

mTThirteenPercent Payer(const std::string& name, std::initializer_list<mTSourseIncome> incomes,
                        Money withheld = {}) {
  mTThirteenPercent payer;
  payer.SourseIncomeName = name;
  payer.SourseINN = "1234567894";
  payer.SourseKPP = "123456789";
  payer.SourseOKTMO = "45382000";
  for (const mTSourseIncome& income : incomes) payer.AddIncome(income);
  payer.HoldSum = withheld;
  return payer;
}

// A resident's salaried return: two payers.
void TwoPayers(mTDeclaration& d) {
  d.Incomes13.push_back(Payer("ООО Ромашка",
                              {Income(2000, R(50000), 1), Income(2000, R(50000), 3),
                               Income(2720, R(3000), 12, 501, R(3000))},
                              R(13000)));
  d.Incomes13.push_back(Payer("ИП Васильев", {Income(2010, R(20000), 0)}, R(2600)));
  d.Incomes13[1].OblSum = Money::Kopecks(1999950);
  d.Incomes13[1].TaxIsch = R(2600);
}

// The texts of a list's rows, cells joined with "|".
QStringList Rows(const TRecordListView* list) {
  QStringList rows;
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
      cells << model->index(row, column).data().toString();
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

// The second payer withheld 30 000, above its income of 20 000.
void SecondPayerWithheldTooMuch(mTDeclaration& d) {
  TwoPayers(d);
  d.Incomes13[1].HoldSum = R(30000);
}

QStringList Captions(const TRecordListView* list) {
  QStringList captions;
  for (int column = 0; column < list->model()->columnCount(); ++column)
    captions << list->model()->headerData(column, Qt::Horizontal).toString();
  return captions;
}

const QString kPageCheck = QStringLiteral(
    "Проверка: Доходы, облагаемые ставкой 13%: По источнику выплаты «ИП Васильев» общая "
    "сумма дохода меньше удержанной суммы");

}  // namespace

class TestRussianIncome : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;
  std::shared_ptr<ScriptedDialogs> dialogs_;

  // Starts the window over a return with an inspection and income in the country, changed by
  // `edit`, saved and opened; shows the section of income in the country.
  std::unique_ptr<TFormMain> StartWith(const std::function<void(mTDeclaration&)>& edit) {
    mTDeclaration declaration;
    declaration.PrepareNew();
    declaration.InspectionNumber = "7701";
    edit(declaration);
    const QString path = folder_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Arguments = {path};
    setup.Dialogs = dialogs_;
    auto main = std::make_unique<TFormMain>(std::move(setup));
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get())) qFatal("the window is not shown");
    main->SectionButton(TSection::kRussianIncome)->Click();
    if (!qobject_cast<TfrRussianIncome*>(main->CurrentScreen()))
      qFatal("the section of income in the country is not shown");
    return main;
  }
  static TfrRussianIncome& Section(TFormMain& main) {
    return *qobject_cast<TfrRussianIncome*>(main.CurrentScreen());
  }
  template <class Page>
  static Page& Shown(TFormMain& main) {
    auto* page = qobject_cast<Page*>(Section(main).CurrentPage());
    if (!page) qFatal("another page is shown");
    return *page;
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  // Three page buttons for each form type; the 13 % page comes first with its button down.
  void pageButtons_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("firstHint");
    QTest::newRow("resident") << 0
                              << QStringList{QStringLiteral("FlashButton1"),
                                             QStringLiteral("FlashButton2"),
                                             QStringLiteral("FlashButton3")}
                              << QStringLiteral(
                                     "Доходы, облагаемые по ставке 13%, полученные от "
                                     "налоговых агентов или иных источников выплаты, в "
                                     "т.ч. от физических лиц");
    QTest::newRow("non-resident") << 1
                                  << QStringList{QStringLiteral("FlashButton1"),
                                                 QStringLiteral("FlashButton2"),
                                                 QStringLiteral("FlashButton6")}
                                  << QStringLiteral("Доходы нерезидента");
  }
  void pageButtons() {
    QFETCH(int, type);
    QFETCH(QStringList, shown);
    QFETCH(QString, firstHint);
    auto main = StartWith([&](mTDeclaration& d) { d.DeclarationType = uint8_t(type); });
    TfrRussianIncome& section = Section(*main);
    QStringList visible;
    for (TFlashButton* button : section.findChildren<TFlashButton*>(
             QRegularExpression(QStringLiteral("^FlashButton\\d$"))))
      if (button->isVisible()) visible << button->objectName();
    visible.sort();
    QCOMPARE(visible, shown);
    QCOMPARE(section.FlashButton1->toolTip(), firstHint);
    QCOMPARE(section.FlashButton2->toolTip(), QStringLiteral("Доходы в виде дивидендов"));
    QCOMPARE(section.FlashButton3->toolTip(), QStringLiteral("Доходы, облагаемые по ставке 35%"));
    QCOMPARE(section.FlashButton6->toolTip(),
             QStringLiteral("Доходы нерезидентов, высококвалифицированных специалистов"));
    QCOMPARE(section.CurrentPageIndex(), 0);
    QVERIFY(section.FlashButton1->Down());
    auto* first = qobject_cast<TfrThirteenPercent*>(section.CurrentPage());
    QVERIFY(first);
    // The foreigner's fixed payments are asked on a resident's 13 % page only.
    QCOMPARE(first->gbA25->isVisible(), type == 0);
    // The non-resident's 13 % incomes.
    if (type == 1) {
      section.FlashButton6->Click();
      QVERIFY(qobject_cast<TTfrThirteenPercentNR*>(section.CurrentPage()));
      QVERIFY(section.FlashButton6->Down());
    } else {
      section.FlashButton3->Click();
      QVERIFY(qobject_cast<TfrThirtyFivePercent*>(section.CurrentPage()));
    }
    section.FlashButton2->Click();
    QVERIFY(qobject_cast<TfrThirtyPercent*>(section.CurrentPage()));
    QVERIFY(main->Saved());
  }

  // The 13 % page lists the payers; the first one is selected with its incomes as stored and
  // its totals; another payer selected shows its own. Nothing of this changes the return.
  void payersAndIncomes() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    QCOMPARE(Captions(page.lvSourseIncomeInfo), QStringList{QStringLiteral("Источники выплат")});
    QCOMPARE(page.lvSourseIncomeInfo->toolTip(), QStringLiteral("Список источников выплат"));
    QCOMPARE(Captions(page.lvIncome),
             (QStringList{QStringLiteral("Месяц дохода"), QStringLiteral("Код дохода"),
                          QStringLiteral("Сумма дохода"), QStringLiteral("Код вычета"),
                          QStringLiteral("Сумма вычета")}));
    QCOMPARE(page.lvIncome->toolTip(),
             QStringLiteral("Список доходов по выбранному источнику выплат (п. 3.1 справки о "
                            "доходах)"));
    QCOMPARE(page.gbResult->title(), QStringLiteral("Итоговые суммы по источнику выплаты"));
    QCOMPARE(page.fbCopy->toolTip(), QStringLiteral("Повторить доход"));
    QCOMPARE(Rows(page.lvSourseIncomeInfo),
             (QStringList{QStringLiteral("ООО Ромашка"), QStringLiteral("ИП Васильев")}));
    QCOMPARE(page.lvSourseIncomeInfo->CurrentRow(), 0);
    QCOMPARE(Rows(page.lvIncome), (QStringList{QStringLiteral("1|2000|50000,00|Нет|-"),
                                               QStringLiteral("3|2000|50000,00|Нет|-"),
                                               QStringLiteral("12|2720|3000,00|501|3000,00")}));
    QCOMPARE(page.lvIncome->CurrentRow(), 0);
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("103000,00"));
    QCOMPARE(page.meHoldSum->text(), QStringLiteral("13000"));
    QVERIFY(page.gbA25->isVisible());
    QVERIFY(page.gbFerm->isHidden());
    QVERIFY(page.splitter1->widget(0)->minimumWidth() >= 265);

    page.lvSourseIncomeInfo->SelectRow(1);
    QCOMPARE(Rows(page.lvIncome), QStringList{QStringLiteral("Нет|2010|20000,00|Нет|-")});
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("20000,00"));
    QCOMPARE(page.meObl->text(), QStringLiteral("19999,50"));
    QCOMPARE(page.meTaxIsch->text(), QStringLiteral("2600"));
    QVERIFY(main->Saved());
  }

  // The typed totals of a payer are kept when another payer is selected and when the page is
  // stored; the return's fixed payments and farm months too.
  void totalsFollowTheSelection() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    Type(page.meHoldSum, QStringLiteral("12000"));
    QVERIFY(!main->Saved());
    page.lvSourseIncomeInfo->SelectRow(1);
    QCOMPARE(main->Declaration().Incomes13[0].HoldSum, R(12000));
    Type(page.meTaxIsch, QStringLiteral("2601"));
    Type(page.meA25, QStringLiteral("12000"));
    page.Store();
    QCOMPARE(main->Declaration().Incomes13[1].TaxIsch, R(2601));
    QCOMPARE(main->Declaration().ForeignerFixedPayments, R(12000));
    page.lvSourseIncomeInfo->SelectRow(0);
    QCOMPARE(page.meHoldSum->text(), QStringLiteral("12000"));
  }

  // Every command that changes the return tells the window so; a dialog left with "Нет" changes
  // nothing and tells nothing.
  void commandsMarkTheReturnChanged_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("changes");
    QTest::newRow("add payer") << 0 << true;
    QTest::newRow("add payer, cancelled") << 1 << false;
    QTest::newRow("edit payer") << 2 << true;
    QTest::newRow("edit payer, unchanged") << 3 << false;
    QTest::newRow("delete payer") << 4 << true;
    QTest::newRow("add income") << 5 << true;
    QTest::newRow("add income, cancelled") << 6 << false;
    QTest::newRow("edit income") << 7 << true;
    QTest::newRow("edit income, cancelled") << 8 << false;
    QTest::newRow("remove income") << 9 << true;
    QTest::newRow("copy income") << 10 << true;
  }
  void commandsMarkTheReturnChanged() {
    QFETCH(int, command);
    QFETCH(bool, changes);
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    const mTDeclaration before = main->Declaration();
    CheckAnswers answers({}, "Button2");  // the payer check's questions are skipped
    auto typeIn = [](TfmInput13SourseIncome* dialog) {
      Keys(dialog->meSourseName, QStringLiteral(" и сыновья"));
      dialog->bnYes->click();
    };
    switch (command) {
      case 0:
        WhenDialogShows<TfmInput13SourseIncome>([](TfmInput13SourseIncome* dialog) {
          Keys(dialog->meSourseName, QStringLiteral("АО Лютик"));
          dialog->bnYes->click();
        });
        page.fbAddSourseIncome->Click();
        break;
      case 1:
        WhenDialogShows<TfmInput13SourseIncome>([](TfmInput13SourseIncome* dialog) {
          Keys(dialog->meSourseName, QStringLiteral("АО Лютик"));
          dialog->bnCansel->click();
        });
        page.fbAddSourseIncome->Click();
        break;
      case 2:
        WhenDialogShows<TfmInput13SourseIncome>(typeIn);
        QTest::keyClick(page.lvSourseIncomeInfo, Qt::Key_Return);
        break;
      case 3:
        WhenDialogShows<TfmInput13SourseIncome>(
            [](TfmInput13SourseIncome* dialog) { dialog->bnYes->click(); });
        page.fbEditSourseIncome->Click();
        break;
      case 4:
        page.fbDeleteSourseIncome->Click();
        break;
      case 5:
      case 6:
        WhenDialogShows<TfmInput13Income>([command](TfmInput13Income* dialog) {
          auto picked = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2000"));
          Keys(dialog->meIncomeSum, QStringLiteral("100"));
          (command == 5 ? dialog->bnYes : dialog->bnCansel)->click();
        });
        page.fbAddIncome->Click();
        break;
      case 7:
      case 8:
        WhenDialogShows<TfmInput13Income>([command](TfmInput13Income* dialog) {
          Keys(dialog->meIncomeSum, QStringLiteral("1"));
          (command == 7 ? dialog->bnYes : dialog->bnCansel)->click();
        });
        page.fbEditIncome->Click();
        break;
      case 9:
        page.fbRemoveIncome->Click();
        break;
      case 10:
        page.fbCopy->Click();
        break;
    }
    QCOMPARE(!main->Saved(), changes);
    QCOMPARE(!(main->Declaration() == before), changes);
  }

  // The sums in whole roubles take no kopecks: "1,5" typed into "Сумма фиксированных платежей"
  // leaves 1 (not 15), "2.50" into the tax withheld leaves 2 (not 250), and a tip says why.
  void wholeRoubleSums() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    const QString hint = QStringLiteral("Сумма указывается в целых рублях: копейки не вводятся");
    Type(page.meA25, QStringLiteral("1,5"));
    QCOMPARE(page.meA25->text(), QStringLiteral("1"));
    QCOMPARE(QToolTip::text(), hint);
    Type(page.meHoldSum, QStringLiteral("2.50"));
    QCOMPARE(page.meHoldSum->text(), QStringLiteral("2"));
    page.Store();
    QCOMPARE(main->Declaration().ForeignerFixedPayments, R(1));
    QCOMPARE(main->Declaration().Incomes13[0].HoldSum, R(2));
  }

  // In the smallest window (750 × 550) the captions of the incomes break at their spaces instead
  // of being cut ("есяц дохода"), every column and every total is in view across, and the page
  // only scrolls down.
  void smallestWindow() {
    auto main = StartWith(TwoPayers);
    main->resize(750, 550);
    QCOMPARE(main->size(), QSize(750, 550));
    QApplication::processEvents();
    auto& page = Shown<TfrThirteenPercent>(*main);
    auto* scroll = main->findChild<QScrollArea*>(QStringLiteral("ScrollMain"));
    QVERIFY(scroll);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    for (QWidget* total :
         {static_cast<QWidget*>(page.pnlItogIncomeSum), static_cast<QWidget*>(page.meHoldSum),
          static_cast<QWidget*>(page.meObl), static_cast<QWidget*>(page.meTaxIsch),
          static_cast<QWidget*>(page.meA25)}) {
      QVERIFY2(total->isVisible(), qPrintable(total->objectName()));
      const QRect place(total->mapTo(scroll->widget(), QPoint()), total->size());
      QVERIFY2(place.right() < scroll->viewport()->width(), qPrintable(total->objectName()));
    }
    QHeaderView* header = page.lvIncome->header();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
      columns += header->sectionSize(column);
      // Each word of a caption fits its column, on a line of its own at worst.
      const QString caption = page.lvIncome->model()->headerData(column, Qt::Horizontal).toString();
      for (const QString& word : caption.split(QLatin1Char(' ')))
        QVERIFY2(
            header->fontMetrics().horizontalAdvance(word) <= header->sectionSize(column) - margins,
            qPrintable(caption));
    }
    QVERIFY(header->height() >= 2 * header->fontMetrics().lineSpacing());
    QVERIFY(columns <= page.lvIncome->viewport()->width());
  }

  // The standard deductions are computed through one payer: ticking "Расчет стандартных
  // вычетов вести по этому источнику" for a second payer says, in a line of the dialog, that the
  // mark moves from the first (in a place kept for the line: nothing moves), and the first loses
  // it.
  void oneWorkplaceForStandardDeductions() {
    auto main = StartWith([](mTDeclaration& d) {
      TwoPayers(d);
      d.Incomes13[0].PrimaryWorkplace = 1;
    });
    auto& page = Shown<TfrThirteenPercent>(*main);
    CheckAnswers answers({}, "Button2");
    bool shown = false;
    WhenDialogShows<TfmInput13SourseIncome>([&](TfmInput13SourseIncome* dialog) {
      QVERIFY(!dialog->lbMovesMark->isVisible());
      const QRect yes = dialog->bnYes->geometry();
      QTest::mouseClick(dialog->chbPrimaryWorkplase, Qt::LeftButton, {},
                        QPoint(4, dialog->chbPrimaryWorkplase->height() / 2));
      QVERIFY(dialog->chbPrimaryWorkplase->isChecked());
      shown = dialog->lbMovesMark->isVisible();
      QCOMPARE(dialog->lbMovesMark->text(),
               QStringLiteral("Сейчас стандартные вычеты рассчитываются по источнику «ООО "
                              "Ромашка»: отметка будет перенесена на этот источник"));
      QApplication::processEvents();
      QCOMPARE(dialog->bnYes->geometry(), yes);
      dialog->bnYes->click();
    });
    page.lvSourseIncomeInfo->SelectRow(1);
    page.fbEditSourseIncome->Click();
    QVERIFY(shown);
    const mTDeclaration& d = main->Declaration();
    QCOMPARE(d.Incomes13[0].PrimaryWorkplace, uint8_t{0});
    QCOMPARE(d.Incomes13[1].PrimaryWorkplace, uint8_t{1});
    QVERIFY(!main->Saved());

    // Editing the payer that carries the mark says nothing of moving it.
    WhenDialogShows<TfmInput13SourseIncome>([&](TfmInput13SourseIncome* dialog) {
      shown = dialog->lbMovesMark->isVisible();
      dialog->bnYes->click();
    });
    page.fbEditSourseIncome->Click();
    QVERIFY(!shown);
    QCOMPARE(d.Incomes13[1].PrimaryWorkplace, uint8_t{1});
  }

  // Adding, editing, copying and removing incomes: the rows, the selection, the total.
  void incomeCommands() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    const mTThirteenPercent& payer = main->Declaration().Incomes13[0];

    // A prize with no deduction claimed: the new row reads "Нет" and "-" for what is not there.
    WhenDialogShows<TfmInput13Income>([](TfmInput13Income* dialog) {
      auto income = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2720"));
      Keys(dialog->meIncomeSum, QStringLiteral("1500"));
      auto none = kvor::test::Pick(dialog->bnSubtractCod, QStringLiteral("0"));
      Keys(dialog->mePropSale, QStringLiteral("3"));
      dialog->bnYes->click();
    });
    page.fbAddIncome->Click();
    QCOMPARE(Rows(page.lvIncome).value(3), QStringLiteral("3|2720|1500,00|Нет|-"));
    QCOMPARE(page.lvIncome->CurrentRow(), 3);
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("104500,00"));
    QCOMPARE(payer.Income(3).IncomeName,
             std::string("Подарки от организаций или индивидуальных предпринимателей (п.28 "
                         "ст.217 НК)"));

    // Copying the March income gives April; copying the December one keeps December.
    page.lvIncome->SelectRow(1);
    page.fbCopy->Click();
    page.lvIncome->SelectRow(2);
    page.fbCopy->Click();
    QCOMPARE(page.lvIncome->CurrentRow(), 5);
    QCOMPARE(payer.IncomeCount(), 6);
    QCOMPARE(payer.Income(4).Month, uint16_t{4});
    QCOMPARE(payer.Income(4).IncomeSum, R(50000));
    QCOMPARE(payer.Income(5).Month, uint16_t{12});
    QCOMPARE(payer.Income(5).SubtractCode, 501);
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("157500,00"));

    // Editing by a double click.
    page.lvIncome->SelectRow(0);
    WhenDialogShows<TfmInput13Income>([](TfmInput13Income* dialog) {
      QCOMPARE(dialog->meIncomeSum->text(), QStringLiteral("50000,00"));
      QCOMPARE(dialog->mePropSale->text(), QStringLiteral("1"));
      Type(dialog->meIncomeSum, QStringLiteral("40000"));
      dialog->bnYes->click();
    });
    const QRect first = page.lvIncome->visualRect(page.lvIncome->model()->index(0, 1));
    kvor::test::DoubleClick(page.lvIncome->viewport(), first.center());
    QCOMPARE(Rows(page.lvIncome).value(0), QStringLiteral("1|2000|40000,00|Нет|-"));
    QCOMPARE(payer.ItogIncomeSum, R(147500));

    // Removing the first selects the row that is first now; removing elsewhere the one before.
    page.fbRemoveIncome->Click();
    QCOMPARE(page.lvIncome->CurrentRow(), 0);
    page.lvIncome->SelectRow(3);
    page.fbRemoveIncome->Click();
    QCOMPARE(page.lvIncome->CurrentRow(), 2);
    QCOMPARE(Rows(page.lvIncome), (QStringList{QStringLiteral("3|2000|50000,00|Нет|-"),
                                               QStringLiteral("12|2720|3000,00|501|3000,00"),
                                               QStringLiteral("3|2720|1500,00|Нет|-"),
                                               QStringLiteral("12|2720|3000,00|501|3000,00")}));
    QCOMPARE(payer.ItogIncomeSum, R(57500));
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("57500,00"));
  }

  // A row reads the same however it came to be listed: added, listed again when its payer is
  // selected again, and after the return was saved and opened (a month or code of 0 "Нет", a sum
  // of 0 "-", sums with their kopecks).
  void rowsReadTheSame() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    WhenDialogShows<TfmInput13Income>([](TfmInput13Income* dialog) {
      auto picked = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2000"));
      Keys(dialog->meIncomeSum, QStringLiteral("56258,4"));
      dialog->bnYes->click();
    });
    page.fbAddIncome->Click();
    const QStringList added = Rows(page.lvIncome);
    QCOMPARE(added.value(3), QStringLiteral("1|2000|56258,40|Нет|-"));
    QCOMPARE(added.value(0), QStringLiteral("1|2000|50000,00|Нет|-"));
    page.lvSourseIncomeInfo->SelectRow(1);
    page.lvSourseIncomeInfo->SelectRow(0);
    QCOMPARE(Rows(page.lvIncome), added);

    const QString file = folder_.filePath(QStringLiteral("rows.kv4"));
    dialogs_->SaveNames.push_back(file);
    main->CommandSaveAs();
    mTDeclaration saved;
    saved.LoadFromFile(file.toStdString());
    auto reopened = StartWith([&](mTDeclaration& d) { d = saved; });
    QCOMPARE(Rows(Shown<TfrThirteenPercent>(*reopened).lvIncome), added);
  }

  // The commands on a payer or an income are enabled exactly while one is selected.
  void rowCommandsNeedASelection() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    auto enabled = [&] {
      QString shown;
      for (TFlashButton* button : {page.fbDeleteSourseIncome, page.fbEditSourseIncome,
                                   page.fbRemoveIncome, page.fbEditIncome, page.fbCopy})
        shown += button->isEnabled() ? u'+' : u'-';
      return shown;
    };
    QCOMPARE(enabled(), QStringLiteral("+++++"));
    page.lvIncome->SelectRow(-1);
    QCOMPARE(enabled(), QStringLiteral("++---"));
    page.lvSourseIncomeInfo->SelectRow(1);  // a payer with one income: it is selected
    QCOMPARE(enabled(), QStringLiteral("+++++"));
    page.fbRemoveIncome->Click();
    QCOMPARE(enabled(), QStringLiteral("++---"));
    page.lvSourseIncomeInfo->SelectRow(-1);
    QCOMPARE(enabled(), QStringLiteral("-----"));
    page.lvSourseIncomeInfo->SelectRow(0);
    page.fbDeleteSourseIncome->Click();  // the other payer, without incomes, is selected
    page.fbDeleteSourseIncome->Click();
    QCOMPARE(enabled(), QStringLiteral("-----"));
  }

  // Deleting payers: the one before is selected; with none left the income commands are off.
  void deletePayers() {
    auto main = StartWith(TwoPayers);
    auto& page = Shown<TfrThirteenPercent>(*main);
    page.lvSourseIncomeInfo->SelectRow(1);
    page.fbDeleteSourseIncome->Click();
    QCOMPARE(Rows(page.lvSourseIncomeInfo), QStringList{QStringLiteral("ООО Ромашка")});
    QCOMPARE(page.SelectedSourse(), 0);
    QCOMPARE(Rows(page.lvIncome).size(), 3);
    page.fbDeleteSourseIncome->Click();
    QVERIFY(main->Declaration().Incomes13.empty());
    QCOMPARE(page.SelectedSourse(), -1);
    QCOMPARE(Rows(page.lvIncome), QStringList());
    QVERIFY(!page.fbAddIncome->isEnabled());
    QVERIFY(!page.meHoldSum->isEnabled());
    QCOMPARE(page.pnlItogIncomeSum->text(), QString());
    page.fbAddIncome->Click();  // nothing to add to
    page.fbDeleteSourseIncome->Click();
    QVERIFY(main->Declaration().Incomes13.empty());
  }

  // The months of agricultural work are asked while some payer has farm income with a
  // deduction; the months stay within 1 to 12.
  void farmMonths() {
    auto main = StartWith([](mTDeclaration& d) {
      d.Incomes13.push_back(Payer("СПК Колос", {Income(2791, R(40000), 5, 509, R(1000))}));
      d.SetFarmMonths(7);
    });
    auto& page = Shown<TfrThirteenPercent>(*main);
    QVERIFY(page.gbFerm->isVisible());
    QCOMPARE(page.meFerm->text(), QStringLiteral("7"));
    Type(page.meFerm, QStringLiteral("13"));
    QCOMPARE(page.meFerm->text(), QStringLiteral("12"));
    Type(page.meFerm, QStringLiteral("0"));
    QCOMPARE(page.meFerm->text(), QStringLiteral("1"));
    page.fbRemoveIncome->Click();
    QVERIFY(page.gbFerm->isHidden());
    page.Store();
    QCOMPARE(main->Declaration().FarmMonths, 1);
  }

  // Leaving the 13 % page with a payer that withheld more than it paid: "Исправить" keeps the
  // page (also against a section button), its button down, that payer selected; "Пропустить"
  // lets the user go.
  void leaveCheckKeepsThePage() {
    auto main = StartWith(SecondPayerWithheldTooMuch);
    TfrRussianIncome& section = Section(*main);
    auto& page = Shown<TfrThirteenPercent>(*main);
    QCOMPARE(page.SelectedSourse(), 0);
    {
      CheckAnswers answers({"Button1"});
      section.FlashButton2->Click();
      QCOMPARE(answers.Messages, QStringList{kPageCheck});
    }
    QCOMPARE(section.CurrentPage(), &page);
    QVERIFY(section.FlashButton1->Down());
    QVERIFY(!section.FlashButton2->Down());
    QCOMPARE(page.SelectedSourse(), 1);
    QCOMPARE(main->focusWidget(), static_cast<QWidget*>(page.lvSourseIncomeInfo));
    {
      CheckAnswers answers({"Button1"});
      main->SectionButton(TSection::kInitialData)->Click();
      QCOMPARE(answers.Messages, QStringList{kPageCheck});
    }
    QCOMPARE(main->CurrentScreen(), &section);
    QVERIFY(main->SectionButton(TSection::kRussianIncome)->Down());
    {
      CheckAnswers answers({"Button2"});
      section.FlashButton2->Click();
      QCOMPARE(answers.Messages, QStringList{kPageCheck});
    }
    QVERIFY(qobject_cast<TfrThirtyPercent*>(section.CurrentPage()));
  }

  // While the leave check's message is up, the page shows the payer it names, and the section
  // button and page button highlighted are those of the page still shown (not the ones clicked).
  void leaveMessageShowsItsPayer_data() {
    QTest::addColumn<bool>("pageButton");
    QTest::newRow("page button") << true;
    QTest::newRow("section button") << false;
  }
  void leaveMessageShowsItsPayer() {
    QFETCH(bool, pageButton);
    auto main = StartWith(SecondPayerWithheldTooMuch);
    TfrRussianIncome& section = Section(*main);
    auto& page = Shown<TfrThirteenPercent>(*main);
    QCOMPARE(page.SelectedSourse(), 0);
    QStringList seen;
    kvor::test::WhenModalShows([&](QWidget* modal) {
      seen << QString::number(page.SelectedSourse())
           << QString::number(section.FlashButton1->Down())
           << QString::number(section.FlashButton2->Down())
           << QString::number(main->SectionButton(TSection::kRussianIncome)->Down())
           << QString::number(main->SectionButton(TSection::kInitialData)->Down());
      kvor::test::ClickButton(modal, "Button2");
    });
    if (pageButton)
      QTest::mouseClick(section.FlashButton2, Qt::LeftButton);
    else
      QTest::mouseClick(main->SectionButton(TSection::kInitialData), Qt::LeftButton);
    QCOMPARE(seen.join(QLatin1Char(' ')), QStringLiteral("1 1 0 1 0"));
    if (pageButton) {
      QVERIFY(qobject_cast<TfrThirtyPercent*>(section.CurrentPage()));
      QVERIFY(!section.FlashButton1->Down());
      QVERIFY(section.FlashButton2->Down());
    } else {
      QCOMPARE(main->CurrentSection(), std::optional<TSection>(TSection::kInitialData));
      QVERIFY(main->SectionButton(TSection::kInitialData)->Down());
      QVERIFY(!main->SectionButton(TSection::kRussianIncome)->Down());
    }
  }

  // The other pages let the user go whatever they hold.
  void otherPagesNeverKeep() {
    auto main = StartWith([](mTDeclaration& d) {
      d.DeclarationType = kvor::kDeclaration3NDFLNonResident;
      d.Incomes13NR.push_back(Payer("ООО Восток", {Income(2000, R(100), 1)}, R(5000)));
      d.Dividends.emplace_back().HoldSum = R(100);
    });
    TfrRussianIncome& section = Section(*main);
    CheckAnswers answers;
    section.FlashButton6->Click();
    QVERIFY(qobject_cast<TTfrThirteenPercentNR*>(section.CurrentPage()));
    auto& nr = Shown<TTfrThirteenPercentNR>(*main);
    QVERIFY(nr.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->isVisible());
    QVERIFY(!nr.findChild<QGroupBox*>(QStringLiteral("gbFerm")));
    QCOMPARE(nr.Check(), uint16_t{0});
    section.FlashButton2->Click();
    QVERIFY(qobject_cast<TfrThirtyPercent*>(section.CurrentPage()));
    section.FlashButton6->Click();
    QVERIFY(qobject_cast<TTfrThirteenPercentNR*>(section.CurrentPage()));
    main->SectionButton(TSection::kInitialData)->Click();
    QVERIFY(main->CurrentSection() == TSection::kInitialData);
    QCOMPARE(answers.Messages, QStringList());
  }

  // The non-resident's 13 % page adds its incomes through its own dialog, without name and norm.
  void nonResident13Page() {
    auto main = StartWith([](mTDeclaration& d) {
      d.DeclarationType = kvor::kDeclaration3NDFLNonResident;
      d.Incomes13NR.push_back(Payer("ООО Восток", {}));
    });
    Section(*main).FlashButton6->Click();
    auto& page = Shown<TTfrThirteenPercentNR>(*main);
    QCOMPARE(page.SelectedSourse(), 0);
    WhenDialogShows<TfmInput13NRIncome>([](TfmInput13NRIncome* dialog) {
      auto income = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2000"));
      Keys(dialog->meIncomeSum, QStringLiteral("90000"));
      Keys(dialog->mePropSale, QStringLiteral("2"));
      dialog->bnYes->click();
    });
    page.fbAddIncome->Click();
    QCOMPARE(Rows(page.lvIncome), QStringList{QStringLiteral("2|2000|90000,00|Нет|-")});
    const mTSourseIncome& added = main->Declaration().Incomes13NR[0].Income(0);
    QCOMPARE(added.IncomeName, std::string());
    QCOMPARE(added.NormPercent, 0);
    QVERIFY(!main->Saved());
  }

  // The whole-return check's "Исправить" on a payer without incomes and on a payer that withheld
  // more than it paid: the section comes up on the 13 % page with that payer selected and the
  // payer list focused; the dividend and 35 % codes lead to their pages.
  void checkJumpsToThePayer_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("message");
    QTest::newRow("withheld above income")
        << 18
        << QStringLiteral(
               "По данному источнику выплаты общая сумма дохода меньше удержанной "
               "суммы");
    QTest::newRow("no incomes") << 19 << QStringLiteral("По данному источнику не указаны доходы");
  }
  void checkJumpsToThePayer() {
    QFETCH(int, rule);
    QFETCH(QString, message);
    auto main = StartWith([rule](mTDeclaration& d) {
      kvor::test::FillCheckedTaxpayer(d);
      TwoPayers(d);
      if (rule == 18)
        d.Incomes13.push_back(Payer("ЗАО Третий", {Income(2000, R(100), 1)}, R(200)));
      else
        d.Incomes13.push_back(Payer("ЗАО Третий", {}));
    });
    // Start from another section, so that the jump builds the screen (the page's own check on
    // the way out is skipped).
    {
      CheckAnswers leave({"Button2"});
      main->SectionButton(TSection::kInitialData)->Click();
    }
    QVERIFY(main->CurrentSection() == TSection::kInitialData);
    CheckAnswers answers({"Button1"});
    QCOMPARE(main->CheckAndJump(), 1);
    QCOMPARE(answers.Messages,
             QStringList{QStringLiteral("Проверка: Доходы, облагаемые ставкой 13%: ") + message});
    TfrRussianIncome& section = Section(*main);
    QCOMPARE(section.CurrentPageIndex(), 0);
    QVERIFY(section.FlashButton1->Down());
    QVERIFY(main->SectionButton(TSection::kRussianIncome)->Down());
    auto& page = Shown<TfrThirteenPercent>(*main);
    QCOMPARE(page.SelectedSourse(), 2);
    QCOMPARE(page.lvSourseIncomeInfo->CurrentRow(), 2);
    QCOMPARE(main->focusWidget(), static_cast<QWidget*>(page.lvSourseIncomeInfo));
  }

  // The dividend page: a payer added through its dialog gets income code 1010 and its tax at 9 %;
  // edited by Enter; deleted. Each change tells the window; an unchanged edit does not.
  void dividendPage() {
    auto main = StartWith([](mTDeclaration&) {});
    TfrRussianIncome& section = Section(*main);
    section.FlashButton2->Click();
    auto& page = Shown<TfrThirtyPercent>(*main);
    QCOMPARE(Captions(page.lvSourseIncomeInfo), QStringList{QStringLiteral("Источники выплат")});
    QVERIFY(page.pnlEnrollTax->isHidden() && page.pnlTaxDiscount->isHidden());
    WhenDialogShows<TfmInput30SourseIncome>([](TfmInput30SourseIncome* dialog) {
      Keys(dialog->meSourseName, QStringLiteral("ПАО Банк"));
      Keys(dialog->meINN, QStringLiteral("1234567894"));
      Keys(dialog->meKPP, QStringLiteral("123456789"));
      Keys(dialog->meOKATO, QStringLiteral("45382000"));
      Keys(dialog->meItogIncomeSum, QStringLiteral("10000"));
      Keys(dialog->meOblSum, QStringLiteral("10000"));
      Keys(dialog->meHoldSum, QStringLiteral("900"));
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    page.fbAddSourseIncome->Click();
    QVERIFY(!main->Saved());
    QCOMPARE(main->Declaration().Dividends.size(), size_t{1});
    const kvor::mTThirtyPercent& record = main->Declaration().Dividends[0];
    QCOMPARE(record.IncomeCode, 1010);
    QCOMPARE(record.TaxIsch, R(900));  // 10 000 × 9 %
    QCOMPARE(Rows(page.lvSourseIncomeInfo), QStringList{QStringLiteral("ПАО Банк")});
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("10000,00"));
    QCOMPARE(page.pnlHoldSum->text(), QStringLiteral("900,00"));

    main->CommandSave();
    QVERIFY(main->Saved());
    WhenDialogShows<TfmInput30SourseIncome>(
        [](TfmInput30SourseIncome* dialog) { dialog->bnYes->click(); });
    QTest::keyClick(page.lvSourseIncomeInfo, Qt::Key_Return);
    QVERIFY(main->Saved());
    WhenDialogShows<TfmInput30SourseIncome>([](TfmInput30SourseIncome* dialog) {
      Type(dialog->meHoldSum, QStringLiteral("800"));
      dialog->bnYes->click();
    });
    page.fbEditSourseIncome->Click();
    QVERIFY(!main->Saved());
    QCOMPARE(page.pnlHoldSum->text(), QStringLiteral("800,00"));
    main->CommandSave();
    page.fbDeleteSourseIncome->Click();
    QVERIFY(!main->Saved());
    QVERIFY(main->Declaration().Dividends.empty());
    QCOMPARE(page.pnlItogIncomeSum->text(), QString());
  }

  // The 35 % page: a record confirmed without an income (its questions skipped) is not added;
  // one with its income is, and shows its codes and sums.
  void thirtyFivePage() {
    auto main = StartWith([](mTDeclaration&) {});
    Section(*main).FlashButton3->Click();
    auto& page = Shown<TfrThirtyFivePercent>(*main);
    {
      kvor::test::GoOnPastEveryProblem answers;
      WhenDialogShows<TfmInput35SourseIncome>([](TfmInput35SourseIncome* dialog) {
        Keys(dialog->meSourseName, QStringLiteral("ООО Реклама"));
        dialog->bnYes->click();
      });
      page.fbAddSourseIncome->Click();
      const QString title = QStringLiteral("Проверка: Доходы, облагаемые по ставке 35%: ");
      QCOMPARE(answers.Messages,
               (QStringList{title + QStringLiteral("Не введен код ОКТМО (8 или 11 симв.) (При "
                                                   "продаже имущества физ.лицу - не нужен)"),
                            title + QStringLiteral("Не выбран доход"),
                            title + QStringLiteral("Не указана сумма дохода")}));
    }
    QVERIFY(main->Declaration().Incomes35.empty());
    QVERIFY(main->Saved());

    WhenDialogShows<TfmInput35SourseIncome>([](TfmInput35SourseIncome* dialog) {
      Keys(dialog->meSourseName, QStringLiteral("ООО Реклама"));
      Keys(dialog->meINN, QStringLiteral("1234567894"));
      Keys(dialog->meKPP, QStringLiteral("123456789"));
      Keys(dialog->meOKATO, QStringLiteral("45382000"));
      auto income = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2740"));
      Keys(dialog->meItogIncomeSum, QStringLiteral("10000"));
      auto deduction = kvor::test::Pick(dialog->bnSubtractCod, QStringLiteral("505"));
      Keys(dialog->meHoldSum, QStringLiteral("2100"));
      dialog->bnYes->click();
    });
    page.fbAddSourseIncome->Click();
    QCOMPARE(main->Declaration().Incomes35.size(), size_t{1});
    QVERIFY(!main->Saved());
    QCOMPARE(page.pnlIncomeCod->text(), QStringLiteral("2740"));
    QCOMPARE(page.pnlItogIncomeSum->text(), QStringLiteral("10000,00"));
    QCOMPARE(page.pnlSubtractCod->text(), QStringLiteral("505"));
    QCOMPARE(page.pnlSubtractSum->text(), QStringLiteral("4000,00"));
    QCOMPARE(page.pnlHoldSum->text(), QStringLiteral("2100,00"));
  }

  // Jumps to the other pages (section codes 5 and 6) select their payer; a page the form type
  // does not have is not shown.
  void jumpsToOtherPages() {
    auto main = StartWith([](mTDeclaration& d) {
      d.Dividends.resize(2);
      d.Dividends[1].SourseIncomeName = "ПАО Банк";
      d.Incomes35.resize(3);
    });
    TfrRussianIncome& section = Section(*main);
    section.ShowPage(TfrRussianIncome::kDividendPage, 2);
    auto& dividends = Shown<TfrThirtyPercent>(*main);
    QCOMPARE(dividends.SelectedRow(), 1);
    QVERIFY(section.FlashButton2->Down());
    section.ShowPage(TfrRussianIncome::kThirtyFivePage, 3);
    QCOMPARE(Shown<TfrThirtyFivePercent>(*main).SelectedRow(), 2);
    QVERIFY(section.FlashButton3->Down());
    section.ShowPage(TfrRussianIncome::kNonResident13Page, 1);  // a resident's return has none
    QVERIFY(qobject_cast<TfrThirtyFivePercent*>(section.CurrentPage()));
    QVERIFY(main->Saved());
  }
};

QTEST_MAIN(TestRussianIncome)
#include "test_russian_income.moc"
