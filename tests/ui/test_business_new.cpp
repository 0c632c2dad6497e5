// The business section: the activities and their dialog, the documented expenses or the 20 %
// norm, the figures of the whole return, the leave check, the whole-return check's jump to an
// activity, and the ОКВЭД picker over the statistics authority's table.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <deque>

#include "core/common/codec.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/okved_picker.h"
#include "ui/screens/frame_business_new.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Date;
using kvor::Money;
using kvor::mTBusinessNew;
using kvor::mTDeclaration;
using kvor::test::CheckAnswers;
using kvor::test::ScriptedDialogs;
using kvor::test::WhenModalShows;
using kvor::ui::TFlashButton;
using kvor::ui::TfmInputBusinessIncome;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TFormOKVED;
using kvor::ui::TfrBusinessNew;
using kvor::ui::TMaskedEdit;
using kvor::ui::TSection;
namespace kind = kvor::activity_kind;

namespace {

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

mTBusinessNew Activity(const char* kindCode, const char* income, bool documented,
                       const char* code = "01.11") {
  mTBusinessNew activity;
  activity.ActivityKind = kindCode;
  activity.OKVED = code;
  activity.IncomeSum = M(income);
  activity.IsConfirmedExpensies = documented ? 1 : 0;
  return activity;
}

// Documented expenses whose parts make the total: 60 000 of material, 40 000 of labour, all of
// it under contracts.
mTBusinessNew Documented(const char* kindCode, const char* income = "500000") {
  mTBusinessNew activity = Activity(kindCode, income, true);
  activity.TotalExpense = M("100000");
  activity.MaterialExpense = M("60000");
  activity.LabourExpense = M("40000");
  activity.LabourContractExpense = M("40000");
  return activity;
}

// Types the text key by key (any character, Cyrillic too), as a user would.
void Keys(QWidget* field, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Replaces the field's text by typing.
void Type(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  Keys(field, text);
}

QString Shown(const QString& message) {
  return QStringLiteral("Проверка: Доходы от предпринимательской деятельности: ") + message;
}

const QString kMixed = QStringLiteral(
    "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.");

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

// The ОКВЭД2 table read here on its own: section, code and name of every row, in file order.
struct TableRow {
  QString Section;
  QString Code;  // empty for a section's own row
  QString Name;
};

std::vector<TableRow> TableRows() {
  const QString text =
      QString::fromStdString(kvor::Cp1251ToUtf8(kvor::test::OkvedTable().toStdString()));
  std::vector<TableRow> rows;
  for (QString line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    // Every field is quoted and no name holds a quote; names may hold ";".
    line = line.mid(1, line.size() - 2);
    const QStringList fields = line.split(QStringLiteral("\";\""));
    rows.push_back({fields[0], fields[1].trimmed(), fields[2]});
  }
  return rows;
}

// The level of a code: 1 a section, then NN, NN.N, NN.NN, NN.NN.N, NN.NN.NN.
int Level(const QString& code) {
  switch (code.size()) {
    case 0:
      return 1;
    case 2:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 7:
      return 5;
    default:
      return 6;
  }
}

// A row as its list shows it: the code (a section's letter) beside the name.
QString Entry(const TableRow& row) {
  return (row.Code.isEmpty() ? row.Section : row.Code) + QLatin1Char(' ') + row.Name;
}

// What list `level` offers under the section `section` and the code `under` (empty: the section
// itself): "нет", then every row of that level below it, in file order.
QStringList Descendants(const std::vector<TableRow>& rows, const QString& section,
                        const QString& under, int level) {
  QStringList entries{QStringLiteral("нет")};
  for (const TableRow& row : rows)
    if (row.Section == section && Level(row.Code) == level && row.Code.startsWith(under))
      entries << Entry(row);
  return entries;
}

// Chooses the activity named `name` in `list` as a user would.
void Choose(QComboBox* list, const QString& name) {
  int index = -1;
  for (int i = 1; i < list->count() && index < 0; ++i)
    if (list->itemText(i).endsWith(QLatin1Char(' ') + name)) index = i;
  QVERIFY2(index > 0, qPrintable(name));
  list->setCurrentIndex(index);
}

// The entries chosen in the six lists, "нет" for a level without one.
QStringList Chosen(const TFormOKVED& picker) {
  QStringList chosen;
  for (int level = 1; level <= 6; ++level) chosen << picker.ComboBox(level)->currentText();
  return chosen;
}

}  // namespace

class TestBusinessNew : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;  // the program folder, with the activity-code directory
  QTemporaryDir bare_;    // a program folder without it
  QTemporaryDir files_;   // returns
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::vector<TableRow> table_;

  std::unique_ptr<TFormMain> Start(QStringList arguments = {}) {
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Arguments = std::move(arguments);
    setup.Dialogs = dialogs_;
    return std::make_unique<TFormMain>(std::move(setup));
  }
  // Starts the window over a return with business income whose taxpayer passes the whole-return
  // check, changed by `edit`, and opens the business section.
  std::unique_ptr<TFormMain> StartWith(const std::function<void(mTDeclaration&)>& edit,
                                       bool open = true) {
    mTDeclaration declaration;
    declaration.PrepareNew();
    declaration.InspectionNumber = "7701";
    declaration.TaxpayerKind = 0;
    declaration.SetIncomeFlags(kvor::kIncomeBusiness);
    kvor::mTPersonInformation& p = declaration.PersonInformation;
    p.SurName = "Иванов";
    p.Name = "Иван";
    p.INN = "500100732259";
    p.RegionCode = 77;
    p.RegionName = "г. Москва";
    p.Street = "Тверская";
    p.OKTMO = "45382000";
    edit(declaration);
    const QString path = files_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    auto main = Start({path});
    if (!open) return main;
    main->SectionButton(TSection::kBusinessIncome)->Click();
    if (!qobject_cast<TfrBusinessNew*>(main->CurrentScreen()))
      qFatal("the business screen is not shown");
    return main;
  }
  // The same, shown on the screen so that focus can be seen.
  std::unique_ptr<TFormMain> ShowWith(const std::function<void(mTDeclaration&)>& edit,
                                      bool open = true) {
    auto main = StartWith(edit, open);
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get())) qFatal("the window is not active");
    return main;
  }
  static TfrBusinessNew& Screen(TFormMain& main) {
    auto* screen = qobject_cast<TfrBusinessNew*>(main.CurrentScreen());
    if (!screen) qFatal("the business screen is not shown");
    return *screen;
  }
  static QStringList Rows(const TfrBusinessNew& screen) {
    QStringList rows;
    const auto* model = screen.lvSourseIncomeInfo->RecordModel();
    for (int row = 0; row < model->rowCount(); ++row)
      rows << model->data(model->index(row, 0), Qt::DisplayRole).toString();
    return rows;
  }
  // Adds an activity through the dialog: the kind's button, the code as the picker would leave
  // it, "Да".
  static void Add(TfrBusinessNew& screen, const char* button, const QString& code = {}) {
    WhenModalShows([button, code](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      if (!dialog) {
        modal->close();
        QFAIL("the activity dialog did not come up");
      }
      dialog->findChild<QRadioButton*>(QLatin1String(button))->click();
      if (!code.isNull()) dialog->me1->setText(code);
      dialog->bnYes->click();
    });
    screen.fbAddSourseIncome->Click();
  }
  // The detail fields of the screen, with their expected state.
  static QList<QWidget*> Details(TfrBusinessNew& s) {
    return {s.MaskedEdit1,  s.MaskedEdit2,      s.MaskedEdit3,        s.MaskedEdit4,
            s.MaskedEdit5,  s.MaskedEdit6,      s.MaskedEdit7,        s.meCorIncome,
            s.meCorExpense, s.meNachPrepayment, s.meActualPrepayment, s.chbIsConfirmedExpensies,
            s.cbIsFH,       s.lbIncome,         s.lbCorIncome};
  }

 private slots:
  void initTestCase() {
    kvor::test::WriteRealOkved(folder_.path());
    kvor::ui::SetProgramFolder(folder_.path());
    table_ = TableRows();
  }
  void init() { settings_.Clear(); }

  // A return without activities: the list is empty, the details are closed and the figures of
  // the whole return show 0; building the screen is no change.
  void withoutActivities() {
    auto main = StartWith([](mTDeclaration& d) {
      d.NachPrepayment = M("1000");
      d.IsFH = 1;
    });
    TfrBusinessNew& screen = Screen(*main);
    QCOMPARE(Rows(screen), QStringList());
    QCOMPARE(screen.lvSourseIncomeInfo->RecordModel()
                 ->headerData(0, Qt::Horizontal, Qt::DisplayRole)
                 .toString(),
             QStringLiteral("Виды деятельности"));
    QCOMPARE(screen.lvSourseIncomeInfo->toolTip(), QStringLiteral("Список видов деятельности"));
    QCOMPARE(screen.fbAddSourseIncome->toolTip(), QStringLiteral("Добавить источник выплат"));
    QCOMPARE(screen.fbDeleteSourseIncome->toolTip(), QStringLiteral("Удалить источник выплат"));
    QCOMPARE(screen.fbEditSourseIncome->toolTip(), QStringLiteral("Редактировать источник выплат"));
    for (QWidget* widget : Details(screen))
      QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(!screen.cbIsFH->isChecked());
    QVERIFY(!screen.meBeginninFH->isEnabled() && !screen.meFHSum->isEnabled());
    for (TMaskedEdit* field : {screen.meFHSum, screen.meNachPrepayment, screen.meActualPrepayment,
                               screen.meCorIncome, screen.meCorExpense})
      QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(screen.SelectedActivity(), -1);
    QVERIFY(main->Saved());
  }

  // Every figure of the activities and of the whole return is shown in its field, and storing
  // the screen gives them back unchanged: kopecks beyond two places, sums with kopecks in the
  // fields of whole roubles, and a year the up-down does not reach.
  void storedFiguresComeBack() {
    mTDeclaration stored;
    auto main = StartWith([&](mTDeclaration& d) {
      mTBusinessNew first = Documented(kind::kEntrepreneur, "1500000.1234");
      first.Amortization = M("0.5");
      first.TotalExpense = M("100000.5");
      first.OtherExpense = M("0");
      first.OtherExpenseParts[3] = M("17");  // no screen shows them; they stay as they are
      d.BusinessIncomes = {first, Activity(kind::kFarmHead, "200000", false)};
      d.BusinessIncomes[1].NormExpense = M("40000");
      d.NachPrepayment = M("11500.5");
      d.ActualPrepayment = M("10000");
      d.CorIncome = M("1234.56");
      d.CorExpense = M("160");
      d.IsFH = 1;
      d.FHSum = M("5000.25");
      d.BeginningFH = *Date::FromYMD(1995, 1, 1);
      stored = d;
    });
    TfrBusinessNew& screen = Screen(*main);
    QCOMPARE(Rows(screen),
             (QStringList{QStringLiteral("01.11"), QStringLiteral("Деятельность главы КФХ")}));
    QCOMPARE(screen.SelectedActivity(), 0);  // the section opens on the first activity
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 0);
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("1500000,1234"));
    QVERIFY(screen.chbIsConfirmedExpensies->isChecked());
    QVERIFY(!screen.chbIsConfirmedExpensies->isHidden());
    QVERIFY(!screen.Panel6->isHidden() && screen.Panel4->isHidden());
    QCOMPARE(screen.MaskedEdit2->text(), QStringLiteral("100000,50"));
    QCOMPARE(screen.MaskedEdit3->text(), QStringLiteral("60000,00"));
    QCOMPARE(screen.MaskedEdit4->text(), QStringLiteral("0,50"));
    QCOMPARE(screen.MaskedEdit5->text(), QStringLiteral("40000,00"));
    QCOMPARE(screen.MaskedEdit6->text(), QStringLiteral("40000,00"));
    QCOMPARE(screen.MaskedEdit7->text(), QString());  // 0 shows as nothing
    QCOMPARE(screen.meNachPrepayment->text(), QStringLiteral("11500,5"));
    QCOMPARE(screen.meActualPrepayment->text(), QStringLiteral("10000"));
    QCOMPARE(screen.meCorIncome->text(), QStringLiteral("1234,56"));
    QCOMPARE(screen.meCorExpense->text(), QStringLiteral("160"));
    QVERIFY(screen.cbIsFH->isChecked());
    QCOMPARE(screen.meBeginninFH->text(), QStringLiteral("1995"));
    QCOMPARE(screen.meFHSum->text(), QStringLiteral("5000,25"));
    QVERIFY(screen.meBeginninFH->isEnabled() && screen.meFHSum->isEnabled());
    for (QWidget* widget : Details(screen))
      QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));

    screen.SelectActivity(1);
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("200000,00"));
    QVERIFY(!screen.chbIsConfirmedExpensies->isChecked());
    QVERIFY(screen.Panel6->isHidden() && !screen.Panel4->isHidden());
    QCOMPARE(screen.Panel5->text(), QStringLiteral("40000,00"));
    screen.Store();
    QCOMPARE(main->Declaration().BusinessIncomes, stored.BusinessIncomes);
    for (auto field :
         {&mTDeclaration::NachPrepayment, &mTDeclaration::ActualPrepayment,
          &mTDeclaration::CorIncome, &mTDeclaration::CorExpense, &mTDeclaration::FHSum})
      QCOMPARE(main->Declaration().*field, stored.*field);
    QCOMPARE(main->Declaration().IsFH, uint8_t{1});
    QCOMPARE(main->Declaration().BeginningFH, stored.BeginningFH);
    QVERIFY(main->Saved());  // looking through the activities changes nothing
  }

  // The row caption of each kind: the code of an entrepreneur's activity, the name of the kind
  // for the others, the same whether the activity was read from the file or added.
  void captions_data() {
    QTest::addColumn<QString>("kindCode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("added");
    QTest::newRow("entrepreneur") << "1"
                                  << "rbPredp" << QStringLiteral("01.11")
                                  << QStringLiteral("01.11");
    QTest::newRow("notary") << "2"
                            << "rbNota" << QStringLiteral("Нотариальная деятельность")
                            << QStringLiteral("Нотариальная деятельность");
    QTest::newRow("lawyer") << "3"
                            << "rbAdvokat" << QStringLiteral("Адвокатская деятельность")
                            << QStringLiteral("Адвокатская деятельность");
    QTest::newRow("arbitration manager")
        << "4"
        << "rbArbitr" << QStringLiteral("Деятельность арбитражного управляющего")
        << QStringLiteral("Деятельность арбитражного управляющего");
    QTest::newRow("farm head") << "5"
                               << "rbKFH" << QStringLiteral("Деятельность главы КФХ")
                               << QStringLiteral("Деятельность главы КФХ");
    QTest::newRow("other") << "6"
                           << "rbInaya" << QStringLiteral("Иная деятельность")
                           << QStringLiteral("Иная деятельность");
  }
  void captions() {
    QFETCH(QString, kindCode);
    QFETCH(QString, button);
    QFETCH(QString, loaded);
    QFETCH(QString, added);
    const std::string code = kindCode.toStdString();
    auto main = StartWith(
        [&](mTDeclaration& d) { d.BusinessIncomes = {Activity(code.c_str(), "1000", true)}; });
    TfrBusinessNew& screen = Screen(*main);
    Add(screen, qPrintable(button), QStringLiteral("01.11"));
    QCOMPARE(Rows(screen), (QStringList{loaded, added}));
    const mTBusinessNew& activity = main->Declaration().BusinessIncomes.at(1);
    QCOMPARE(activity.ActivityKind, code);
    QCOMPARE(activity.OKVED, std::string("01.11"));
  }

  // An entrepreneur's activity is not added without a code; the other kinds need none. The
  // entrepreneur and the farm head start on the norm and may choose, the others document their
  // expenses.
  void addingAnActivity_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("mayChoose");
    QTest::newRow("entrepreneur without a code") << "rbPredp" << QString() << false << true;
    QTest::newRow("entrepreneur") << "rbPredp" << QStringLiteral("47.91") << true << true;
    QTest::newRow("notary") << "rbNota" << QString() << true << false;
    QTest::newRow("lawyer") << "rbAdvokat" << QString() << true << false;
    QTest::newRow("arbitration manager") << "rbArbitr" << QString() << true << false;
    QTest::newRow("farm head") << "rbKFH" << QString() << true << true;
    QTest::newRow("other") << "rbInaya" << QString() << true << false;
  }
  void addingAnActivity() {
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(bool, added);
    QFETCH(bool, mayChoose);
    auto main = StartWith([](mTDeclaration&) {});
    TfrBusinessNew& screen = Screen(*main);
    Add(screen, qPrintable(button), code);
    QCOMPARE(main->Declaration().BusinessIncomes.size(), size_t{added});
    QCOMPARE(main->Saved(), !added);
    if (!added) {
      QVERIFY(!screen.MaskedEdit1->isEnabled());
      return;
    }
    const mTBusinessNew& activity = main->Declaration().BusinessIncomes[0];
    QCOMPARE(QString::fromStdString(activity.OKVED), code);
    QCOMPARE(activity.IsConfirmedExpensies, uint8_t{!mayChoose});
    QCOMPARE(screen.SelectedActivity(), 0);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 0);
    for (QWidget* widget : Details(screen))
      QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
    QCOMPARE(screen.chbIsConfirmedExpensies->isHidden(), !mayChoose);
    QCOMPARE(screen.chbIsConfirmedExpensies->isChecked(), !mayChoose);
    QCOMPARE(screen.Panel4->isHidden(), !mayChoose);
    QCOMPARE(screen.Panel6->isHidden(), mayChoose);
  }

  // The norm follows the income as it is typed: 20 %, rounded half up to kopecks; it is what
  // the activity keeps while its expenses are not documented.
  void normFollowsTheIncome_data() {
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("norm");
    QTest::addColumn<QString>("stored");
    QTest::newRow("123 456,78") << "123456,78"
                                << "24691,36"
                                << "24691.36";  // 24 691.356
    QTest::newRow("whole") << "1000"
                           << "200,00"
                           << "200";
    QTest::newRow("three kopecks") << "0,03"
                                   << "0,01"
                                   << "0.01";  // 0.006
    QTest::newRow("two kopecks") << "0,02"
                                 << "0"
                                 << "0";  // 0.004
    QTest::newRow("empty") << ""
                           << "0"
                           << "0";
  }
  void normFollowsTheIncome() {
    QFETCH(QString, income);
    QFETCH(QString, norm);
    QFETCH(QString, stored);
    auto main = StartWith(
        [](mTDeclaration& d) { d.BusinessIncomes = {Activity(kind::kEntrepreneur, "5", false)}; });
    TfrBusinessNew& screen = Screen(*main);
    Type(screen.MaskedEdit1, income);
    QCOMPARE(screen.Panel5->text(), norm);
    QVERIFY(!main->Saved());
    screen.Store();
    const mTBusinessNew& activity = main->Declaration().BusinessIncomes[0];
    QCOMPARE(activity.NormExpense, M(qPrintable(stored)));
    QCOMPARE(activity.IsConfirmedExpensies, uint8_t{0});
  }

  // The box swaps the panels: ticked, the documented expenses; unticked, the norm, worked out
  // again from the income. Storing keeps what the box says.
  void documentedOrNorm() {
    auto main = StartWith([](mTDeclaration& d) {
      mTBusinessNew activity = Activity(kind::kEntrepreneur, "1000", false);
      activity.NormExpense = M("150");  // as some earlier program left it
      d.BusinessIncomes = {activity};
    });
    TfrBusinessNew& screen = Screen(*main);
    QCOMPARE(screen.Panel5->text(), QStringLiteral("150,00"));
    screen.chbIsConfirmedExpensies->click();
    QVERIFY(!main->Saved());
    QVERIFY(!screen.Panel6->isHidden() && screen.Panel4->isHidden());
    Type(screen.MaskedEdit2, QStringLiteral("300"));
    Type(screen.MaskedEdit3, QStringLiteral("300"));
    screen.Store();
    mTBusinessNew& activity = main->Declaration().BusinessIncomes[0];
    QCOMPARE(activity.IsConfirmedExpensies, uint8_t{1});
    QCOMPARE(activity.TotalExpense, M("300"));
    QCOMPARE(activity.MaterialExpense, M("300"));
    QCOMPARE(activity.NormExpense, M("150"));

    screen.chbIsConfirmedExpensies->click();
    QVERIFY(screen.Panel6->isHidden() && !screen.Panel4->isHidden());
    QCOMPARE(screen.Panel5->text(), QStringLiteral("200,00"));
    screen.Store();
    QCOMPARE(activity.IsConfirmedExpensies, uint8_t{0});
    QCOMPARE(activity.NormExpense, M("200"));
  }

  // The figures typed for an activity go into it when another one is selected, and come back
  // when it is selected again; selecting alone changes nothing.
  void selectionWritesFiguresBack() {
    auto main = StartWith([](mTDeclaration& d) {
      d.BusinessIncomes = {Activity(kind::kEntrepreneur, "100", false),
                           Documented(kind::kFarmHead, "200")};
    });
    TfrBusinessNew& screen = Screen(*main);
    screen.SelectActivity(1);
    screen.SelectActivity(0);
    QVERIFY(main->Saved());

    Type(screen.MaskedEdit1, QStringLiteral("700000"));
    screen.chbIsConfirmedExpensies->click();
    Type(screen.MaskedEdit2, QStringLiteral("90"));
    Type(screen.MaskedEdit3, QStringLiteral("30"));
    Type(screen.MaskedEdit4, QStringLiteral("20"));
    Type(screen.MaskedEdit5, QStringLiteral("40"));
    Type(screen.MaskedEdit6, QStringLiteral("50"));
    Type(screen.MaskedEdit7, QStringLiteral("10"));
    // A click on the second row, as the user makes it.
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    const QRect second = screen.lvSourseIncomeInfo->visualRect(
        screen.lvSourseIncomeInfo->RecordModel()->index(1, 0));
    QTest::mouseClick(screen.lvSourseIncomeInfo->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(screen.SelectedActivity(), 1);
    const mTBusinessNew& first = main->Declaration().BusinessIncomes[0];
    QCOMPARE(first.IncomeSum, M("700000"));
    QCOMPARE(first.IsConfirmedExpensies, uint8_t{1});
    QCOMPARE(first.TotalExpense, M("90"));
    QCOMPARE(first.MaterialExpense, M("30"));
    QCOMPARE(first.Amortization, M("20"));
    QCOMPARE(first.LabourExpense, M("40"));
    QCOMPARE(first.LabourContractExpense, M("50"));
    QCOMPARE(first.OtherExpense, M("10"));
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("200,00"));
    QCOMPARE(screen.MaskedEdit2->text(), QStringLiteral("100000,00"));
    screen.SelectActivity(0);
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("700000,00"));
    QCOMPARE(screen.MaskedEdit6->text(), QStringLiteral("50,00"));
  }

  // Leaving the section checks the activities: the choice of documented expenses or the norm
  // made twice, then the contracts beyond the labour costs and the parts beyond the total, in
  // that order. "Исправить" keeps the user on the activity named.
  void leaveCheck() {
    auto main = ShowWith([](mTDeclaration& d) {
      d.BusinessIncomes = {Documented(kind::kEntrepreneur), Documented(kind::kNotary),
                           Activity(kind::kFarmHead, "200000", false)};
    });
    TfrBusinessNew& screen = Screen(*main);
    {
      CheckAnswers answers({"Button1"});
      main->SectionButton(TSection::kInitialData)->Click();
      QCOMPARE(answers.Messages, QStringList{Shown(kMixed)});
    }
    QCOMPARE(main->CurrentScreen(), &screen);
    QVERIFY(main->SectionButton(TSection::kBusinessIncome)->Down());
    QCOMPARE(screen.SelectedActivity(), 2);
    QCOMPARE(main->focusWidget(), screen.lvSourseIncomeInfo);

    // Total 90: material 30, depreciation 20, labour 40 of which 50 under contracts, other 10.
    screen.chbIsConfirmedExpensies->click();
    const std::pair<TMaskedEdit*, const char*> figures[] = {
        {screen.MaskedEdit2, "90"}, {screen.MaskedEdit3, "30"}, {screen.MaskedEdit4, "20"},
        {screen.MaskedEdit5, "40"}, {screen.MaskedEdit6, "50"}, {screen.MaskedEdit7, "10"}};
    for (const auto& [field, text] : figures) Type(field, QLatin1String(text));
    screen.SelectActivity(0);
    {
      CheckAnswers answers({"Button2", "Button1"});
      main->SectionButton(TSection::kInitialData)->Click();
      QCOMPARE(answers.Messages,
               (QStringList{
                   Shown(QStringLiteral("Расходы по оплате трудовых договоров(50) "
                                        "превышают сумму расходов на оплату труда (40)")),
                   Shown(QStringLiteral("Общие расходы (90) не совпадают с суммой расходов "
                                        "материальных, на оплату труда, прочих и амортизационных "
                                        "отчислений (100)"))}));
    }
    QCOMPARE(screen.SelectedActivity(), 2);
    {
      CheckAnswers answers({"Button2", "Button2"});
      main->SectionButton(TSection::kInitialData)->Click();
      QCOMPARE(answers.Messages.size(), 2);
    }
    QVERIFY(qobject_cast<kvor::ui::TfrInitialData*>(main->CurrentScreen()));
  }

  // Deleting the last activity closes the details and sets the advance payments, the corrected
  // figures and the farm's income to 0, which the next save stores.
  void deletingTheLastActivity() {
    auto main = StartWith([](mTDeclaration& d) {
      d.BusinessIncomes = {Documented(kind::kFarmHead)};
      d.NachPrepayment = M("12000");
      d.ActualPrepayment = M("10000");
      d.CorIncome = M("5000");
      d.CorExpense = M("650");
      d.IsFH = 1;
      d.FHSum = M("3000");
    });
    TfrBusinessNew& screen = Screen(*main);
    screen.fbDeleteSourseIncome->Click();
    QVERIFY(!main->Saved());
    QCOMPARE(Rows(screen), QStringList());
    for (QWidget* widget : Details(screen))
      QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(!screen.cbIsFH->isChecked() && !screen.meFHSum->isEnabled());
    for (TMaskedEdit* field : {screen.meFHSum, screen.meNachPrepayment, screen.meActualPrepayment,
                               screen.meCorIncome, screen.meCorExpense})
      QCOMPARE(field->text(), QStringLiteral("0"));
    screen.fbDeleteSourseIncome->Click();  // nothing left to delete
    screen.fbEditSourseIncome->Click();    // nor to edit: no dialog comes up

    main->CommandSave();  // under the name the return was opened with
    QVERIFY(main->Saved());
    mTDeclaration saved;
    saved.LoadFromFile(main->FileName().toStdString());
    QVERIFY(saved.BusinessIncomes.empty());
    for (auto field :
         {&mTDeclaration::NachPrepayment, &mTDeclaration::ActualPrepayment,
          &mTDeclaration::CorIncome, &mTDeclaration::CorExpense, &mTDeclaration::FHSum})
      QCOMPARE(saved.*field, Money());
    QCOMPARE(saved.IsFH, uint8_t{0});
  }

  // Deleting one of several selects the one before it (the first when the first went); the
  // figures typed for the activity deleted go nowhere.
  void deletingOneOfSeveral() {
    auto main = StartWith([](mTDeclaration& d) {
      d.BusinessIncomes = {Documented(kind::kNotary, "100"), Documented(kind::kLawyer, "200"),
                           Documented(kind::kOther, "300")};
    });
    TfrBusinessNew& screen = Screen(*main);
    screen.SelectActivity(1);
    Type(screen.MaskedEdit1, QStringLiteral("999"));
    screen.fbDeleteSourseIncome->Click();
    QCOMPARE(screen.SelectedActivity(), 0);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), 0);
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("100,00"));
    screen.fbDeleteSourseIncome->Click();
    QCOMPARE(screen.SelectedActivity(), 0);
    QCOMPARE(Rows(screen), QStringList{QStringLiteral("Иная деятельность")});
    QCOMPARE(screen.MaskedEdit1->text(), QStringLiteral("300,00"));
    screen.Store();
    QCOMPARE(main->Declaration().BusinessIncomes, (std::vector{Documented(kind::kOther, "300")}));
  }

  // Enter on the list edits the activity: the dialog opens with its kind and code; a kind that
  // may not take the norm documents its expenses; "Нет" changes nothing.
  void editingAnActivity() {
    auto main = ShowWith([](mTDeclaration& d) {
      d.BusinessIncomes = {Activity(kind::kEntrepreneur, "1000", false, "47.91"),
                           Activity(kind::kArbitrationManager, "2000", true)};
    });
    TfrBusinessNew& screen = Screen(*main);
    QVERIFY(main->Saved());
    QString opened;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      opened = dialog->rbPredp->isChecked() ? dialog->me1->text() : QStringLiteral("?");
      dialog->bnCansel->click();
    });
    QTest::keyClick(screen.lvSourseIncomeInfo, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("47.91"));
    QVERIFY(main->Saved());

    WhenModalShows([](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      dialog->rbNota->click();
      QCOMPARE(dialog->me1->text(), QStringLiteral("47.91"));  // the code stays
      QVERIFY(!dialog->bnIncomeCod->isEnabled() && !dialog->Label1->isEnabled());
      dialog->bnYes->click();
    });
    screen.fbEditSourseIncome->Click();
    QVERIFY(!main->Saved());
    QCOMPARE(Rows(screen), (QStringList{QStringLiteral("Нотариальная деятельность"),
                                        QStringLiteral("Деятельность арбитражного управляющего")}));
    QVERIFY(screen.chbIsConfirmedExpensies->isHidden() &&
            screen.chbIsConfirmedExpensies->isChecked());
    QVERIFY(!screen.Panel6->isHidden());
    screen.Store();
    const mTBusinessNew& edited = main->Declaration().BusinessIncomes[0];
    QCOMPARE(edited.ActivityKind, std::string("2"));
    QCOMPARE(edited.IsConfirmedExpensies, uint8_t{1});

    // An arbitration manager becomes a farm head: the documented expenses stay chosen.
    screen.SelectActivity(1);
    WhenModalShows([](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      QVERIFY(dialog->rbArbitr->isChecked());
      dialog->rbKFH->click();
      dialog->bnYes->click();
    });
    screen.lvSourseIncomeInfo->Chosen(1);
    QCOMPARE(Rows(screen).at(1), QStringLiteral("Деятельность главы КФХ"));
    QVERIFY(!screen.chbIsConfirmedExpensies->isHidden() &&
            screen.chbIsConfirmedExpensies->isChecked());
    screen.Store();
    QCOMPARE(main->Declaration().BusinessIncomes[1].IsConfirmedExpensies, uint8_t{1});
  }

  // The farm household: its box opens the year and the income; the up-down steps the year
  // within 1997–2014; a year left empty, or 0, is stored as 2000.
  void farmHousehold_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("year");
    QTest::newRow("typed") << "2012" << 0 << 2012;
    QTest::newRow("stepped up") << "2013" << 3 << 2014;
    QTest::newRow("stepped down from nothing") << "" << -1 << 1997;
    QTest::newRow("empty") << "" << 0 << 2000;
    QTest::newRow("zero") << "0" << 0 << 2000;
  }
  void farmHousehold() {
    QFETCH(QString, typed);
    QFETCH(int, steps);
    QFETCH(int, year);
    auto main =
        StartWith([](mTDeclaration& d) { d.BusinessIncomes = {Documented(kind::kFarmHead)}; });
    TfrBusinessNew& screen = Screen(*main);
    QCOMPARE(screen.meBeginninFH->text(), QStringLiteral("2000"));  // a new return's year
    QVERIFY(!screen.meBeginninFH->isEnabled());
    screen.cbIsFH->click();
    QVERIFY(!main->Saved());
    QVERIFY(screen.meBeginninFH->isEnabled() && screen.meFHSum->isEnabled() &&
            screen.lbBeginninFH->isEnabled() && screen.updBeginningUsePrivilegeDate->isEnabled());
    Type(screen.meBeginninFH, typed);
    if (steps != 0) screen.updBeginningUsePrivilegeDate->StepBy(steps);
    Type(screen.meFHSum, QStringLiteral("15000"));
    screen.Store();
    QCOMPARE(main->Declaration().IsFH, uint8_t{1});
    QCOMPARE(main->Declaration().BeginningFH, *Date::FromYMD(year, 1, 1));
    QCOMPARE(main->Declaration().FHSum, M("15000"));
    screen.cbIsFH->click();
    QVERIFY(!screen.meBeginninFH->isEnabled() && !screen.meFHSum->isEnabled());
    screen.Store();
    QCOMPARE(main->Declaration().IsFH, uint8_t{0});
  }

  // The whole-return check leads to the activity its rule names, or to the figure of the whole
  // return that must be in whole roubles (the first activity stays selected then).
  void wholeReturnCheckJump_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("activity");
    QTest::addColumn<QString>("focused");
    QTest::newRow("norm and documents")
        << 25 << kMixed << 3 << QStringLiteral("lvSourseIncomeInfo");
    QTest::newRow("short code")
        << 26 << QStringLiteral("Длина кода ОКВЭД должна быть не меньше 4 знаков вклячая точку")
        << 2 << QStringLiteral("lvSourseIncomeInfo");
    QTest::newRow("contracts") << 27
                               << QStringLiteral(
                                      "Расходы по оплате трудовых договоров(50000) "
                                      "превышают сумму расходов на оплату труда (40000)")
                               << 2 << QStringLiteral("lvSourseIncomeInfo");
    QTest::newRow("other expenses' parts")
        << 28 << QStringLiteral("Сумма прочих расходов (0) меньше суммы ее составляющих (17)") << 2
        << QStringLiteral("lvSourseIncomeInfo");
    QTest::newRow("parts beyond the total")
        << 29
        << QStringLiteral(
               "Общие расходы (90000) меньше суммы расходов материальных, на оплату "
               "труда, прочих и амортизационных отчислений (100000)")
        << 3 << QStringLiteral("lvSourseIncomeInfo");
    // Beyond the rules of the activities, those of the amounts the exchange file takes in whole
    // roubles.
    QTest::newRow("assessed advances in kopecks")
        << 100
        << QStringLiteral(
               "Сумма начисленных авансовых платежей (11500,5) должна быть в целых рублях")
        << 1 << QStringLiteral("meNachPrepayment");
    QTest::newRow("paid advances in kopecks")
        << 101
        << QStringLiteral(
               "Сумма фактически уплаченных авансовых платежей (500,25) должна быть в целых "
               "рублях")
        << 1 << QStringLiteral("meActualPrepayment");
    QTest::newRow("corrected tax in kopecks")
        << 102
        << QStringLiteral("Сумма скорректированного налога (100,5) должна быть в целых рублях") << 1
        << QStringLiteral("meCorExpense");
  }
  void wholeReturnCheckJump() {
    QFETCH(int, rule);
    QFETCH(QString, message);
    QFETCH(int, activity);
    QFETCH(QString, focused);
    auto main = ShowWith(
        [&](mTDeclaration& d) {
          d.BusinessIncomes = {Documented(kind::kEntrepreneur), Documented(kind::kFarmHead),
                               Documented(kind::kEntrepreneur)};
          if (rule == 25) d.BusinessIncomes[2].IsConfirmedExpensies = 0;
          if (rule == 26) d.BusinessIncomes[1] = Documented(kind::kEntrepreneur);
          if (rule == 26) d.BusinessIncomes[1].OKVED = "01";
          if (rule == 27) d.BusinessIncomes[1].LabourContractExpense = M("50000");
          if (rule == 28) d.BusinessIncomes[1].OtherExpenseParts[12] = M("17");
          if (rule == 29) d.BusinessIncomes[2].TotalExpense = M("90000");
          if (rule == 100) d.NachPrepayment = M("11500.5");
          if (rule == 101) d.ActualPrepayment = M("500.25");
          if (rule == 102) d.CorIncome = M("1000");
          if (rule == 102) d.CorExpense = M("100.5");
        },
        false);
    CheckAnswers answers({"Button1"});
    main->CommandCheck();
    QCOMPARE(answers.Messages,
             QStringList{QStringLiteral("Проверка: Доходы от предпринимательской деятельности: ") +
                         message});
    TfrBusinessNew& screen = Screen(*main);
    QVERIFY(main->SectionButton(TSection::kBusinessIncome)->Down());
    QCOMPARE(screen.SelectedActivity(), activity - 1);
    QCOMPARE(screen.lvSourseIncomeInfo->CurrentRow(), activity - 1);
    QVERIFY(main->focusWidget());
    QCOMPARE(main->focusWidget()->objectName(), focused);
  }

  // The code button of the dialog: an entrepreneur's only, and only with the directory.
  void codeButtonNeedsTheDirectory() {
    for (bool directory : {true, false}) {
      kvor::ui::SetProgramFolder(directory ? folder_.path() : bare_.path());
      auto main = StartWith([](mTDeclaration&) {});
      kvor::ui::SetProgramFolder(folder_.path());
      QCOMPARE(main->Okved() != nullptr, directory);
      TfmInputBusinessIncome dialog(&Screen(*main), main->Okved());
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Вид деятельности"));
      QVERIFY(dialog.rbPredp->isChecked());
      QCOMPARE(dialog.bnIncomeCod->isEnabled(), directory);
      QCOMPARE(dialog.Picker() != nullptr, directory);
      QCOMPARE(dialog.bnIncomeCod->toolTip(), QStringLiteral("Выбрать код из справочника"));
      QVERIFY(dialog.me1->isReadOnly());
      for (QRadioButton* other :
           {dialog.rbNota, dialog.rbAdvokat, dialog.rbArbitr, dialog.rbKFH, dialog.rbInaya}) {
        other->click();
        QVERIFY(!dialog.bnIncomeCod->isEnabled() && !dialog.Label1->isEnabled());
      }
      dialog.rbPredp->click();
      QCOMPARE(dialog.Label1->isEnabled(), true);
      QCOMPARE(dialog.Kind(), std::string("1"));
    }
  }

  // The picker over the statistics authority's table: section A, then 01, then 01.1, each deeper
  // list offering every activity of its level below the one chosen, not only its children; "нет"
  // empties the deeper lists and keeps the code.
  void okvedPickerLevels() {
    const kvor::ActivityDirectory directory = kvor::test::RealOkved();
    TFormOKVED picker(directory);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Код по ОКВЭД"));
    QCOMPARE(picker.edOKV->text(), QStringLiteral("нет"));
    QVERIFY(picker.edOKV->isReadOnly());
    QStringList sections{QStringLiteral("нет")};
    for (const TableRow& row : table_)
      if (row.Code.isEmpty()) sections << Entry(row);
    QCOMPARE(sections.size(), 22);
    QCOMPARE(Entries(picker.ComboBox(1)), sections);
    for (int level = 2; level <= 6; ++level)
      QCOMPARE(Entries(picker.ComboBox(level)), QStringList{QStringLiteral("нет")});

    const QString sectionA = table_.front().Name;
    Choose(picker.ComboBox(1), sectionA);
    QCOMPARE(picker.edOKV->text(), QStringLiteral("A"));
    for (int level = 2; level <= 6; ++level)
      QCOMPARE(Entries(picker.ComboBox(level)),
               Descendants(table_, QStringLiteral("A"), {}, level));

    Choose(picker.ComboBox(2),
           QStringLiteral(
               "Растениеводство и животноводство, охота и предоставление соответствующих услуг "
               "в этих областях"));
    QCOMPARE(picker.edOKV->text(), QStringLiteral("01"));
    QCOMPARE(Entries(picker.ComboBox(2)), Descendants(table_, QStringLiteral("A"), {}, 2));
    for (int level = 3; level <= 6; ++level)
      QCOMPARE(Entries(picker.ComboBox(level)),
               Descendants(table_, QStringLiteral("A"), QStringLiteral("01."), level));

    Choose(picker.ComboBox(3), QStringLiteral("Выращивание однолетних культур"));
    QCOMPARE(picker.edOKV->text(), QStringLiteral("01.1"));
    QCOMPARE(picker.Kod(), QStringLiteral("A01.1"));
    QCOMPARE(picker.Name(), QStringLiteral("Выращивание однолетних культур"));
    for (int level = 4; level <= 6; ++level) {
      const QStringList expected =
          Descendants(table_, QStringLiteral("A"), QStringLiteral("01.1"), level);
      QVERIFY(expected.size() > 2);  // grandchildren too, not only children
      QCOMPARE(Entries(picker.ComboBox(level)), expected);
    }

    picker.ComboBox(2)->setCurrentIndex(0);  // "нет"
    QCOMPARE(picker.edOKV->text(), QStringLiteral("01.1"));
    for (int level = 3; level <= 6; ++level)
      QCOMPARE(Entries(picker.ComboBox(level)), QStringList{QStringLiteral("нет")});
  }

  // "Да" with a code of fewer than four characters asks first: "Исправить" keeps the picker
  // open, "Пропустить" takes the code; "Пропустить все" is not offered.
  void okvedPickerShortCode() {
    const kvor::ActivityDirectory directory = kvor::test::RealOkved();
    TFormOKVED picker(directory);
    picker.show();
    Choose(picker.ComboBox(1), table_.front().Name);
    Choose(picker.ComboBox(2),
           QStringLiteral(
               "Растениеводство и животноводство, охота и предоставление соответствующих услуг "
               "в этих областях"));
    // Answers the question with `button`; what it asked and whether it offered "Пропустить все".
    QString asked;
    bool skipAll = true;
    auto answer = [&](const char* button) {
      WhenModalShows([&asked, &skipAll, button](QWidget* modal) {
        asked = modal->windowTitle() + QStringLiteral(": ") +
                modal->findChild<QLabel*>(QStringLiteral("lbMessage"))->text();
        skipAll = modal->findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled();
        kvor::test::ClickButton(modal, button);
      });
    };
    answer("Button1");
    picker.bnYes->click();
    QCOMPARE(asked, QStringLiteral("Проверка: ОКВЭД: Длина кода ОКВЭД должна быть не меньше 4 "
                                   "знаков вклячая точку"));
    QVERIFY(!skipAll);
    QVERIFY(picker.isVisible());
    QCOMPARE(picker.result(), 0);
    asked.clear();
    answer("Button2");
    picker.bnYes->click();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.Code(), QStringLiteral("01"));

    TFormOKVED confirmed(directory);
    Choose(confirmed.ComboBox(1), table_.front().Name);
    Choose(confirmed.ComboBox(3), QStringLiteral("Животноводство"));
    confirmed.bnYes->click();  // "A01.4": long enough, no question
    QCOMPARE(confirmed.result(), int(QDialog::Accepted));
    QCOMPARE(confirmed.Code(), QStringLiteral("01.4"));
  }

  // "Найти:" searches every level: by the beginning of a code ("31.09", "31") or of any word of
  // a name ("мебел"), and chooses what it finds with every level above it. Activities under the
  // one chosen come first, so a word does not leave the section chosen while the section has it.
  // Down and Up go through what was found; a letter typed in a list goes on with the search.
  void okvedPickerSearch_data() {
    QTest::addColumn<QString>("before");  // a code chosen first, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("chosen");
    const QString none = QStringLiteral("нет");
    const QString sectionA =
        QStringLiteral("A СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО");
    const QString sectionC = QStringLiteral("C ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА");
    const QString furniture = QStringLiteral("31 Производство мебели");
    const QString furniture0 = QStringLiteral("31.0 Производство мебели");
    QTest::newRow("code of a group")
        << QString() << QStringLiteral("31.09")
        << QStringList{sectionC,   furniture,
                       furniture0, QStringLiteral("31.09 Производство прочей мебели"),
                       none,       none};
    QTest::newRow("code of a class") << QString() << QStringLiteral("31")
                                     << QStringList{sectionC, furniture, none, none, none, none};
    QTest::newRow("word of a name") << QString() << QStringLiteral("мебел")
                                    << QStringList{sectionC, furniture, none, none, none, none};
    QTest::newRow("two words") << QString() << QStringLiteral("прочей мебел")
                               << QStringList{sectionC,
                                              furniture,
                                              furniture0,
                                              QStringLiteral("31.09 Производство прочей мебели"),
                                              none,
                                              none};
    QTest::newRow("a word anywhere") << QString() << QStringLiteral("рыб")
                                     << QStringList{sectionA, none, none, none, none, none};
    QTest::newRow("a word inside the section chosen")
        << QStringLiteral("C") << QStringLiteral("рыб")
        << QStringList{sectionC,
                       QStringLiteral("10 Производство пищевых продуктов"),
                       QStringLiteral("10.2 Переработка и консервирование рыбы, ракообразных и "
                                      "моллюсков"),
                       none,
                       none,
                       none};
  }
  void okvedPickerSearch() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, chosen);
    const kvor::ActivityDirectory directory = kvor::test::RealOkved();
    TFormOKVED picker(directory);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    QCOMPARE(picker.focusWidget(), picker.edSearch);
    if (!before.isEmpty()) QVERIFY(picker.SelectCode(before));
    Keys(picker.edSearch, typed);
    QCOMPARE(Chosen(picker), chosen);
  }

  // Typing in a list goes on with the search; Down and Up in the search field go through the
  // activities found; text that finds nothing leaves the choice as it was.
  void okvedPickerSearchKeys() {
    const kvor::ActivityDirectory directory = kvor::test::RealOkved();
    TFormOKVED picker(directory);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    picker.ComboBox(3)->setFocus();
    Keys(picker.ComboBox(3), QStringLiteral("03.1"));
    QCOMPARE(picker.focusWidget(), picker.edSearch);
    QCOMPARE(picker.edOKV->text(), QStringLiteral("03.1"));
    QCOMPARE(picker.ComboBox(2)->currentText(), QStringLiteral("03 Рыболовство и рыбоводство"));
    QTest::keyClick(picker.edSearch, Qt::Key_Down);  // the codes under 03.1, highest first
    QCOMPARE(picker.edOKV->text(), QStringLiteral("03.11"));
    QTest::keyClick(picker.edSearch, Qt::Key_Up);
    QCOMPARE(picker.edOKV->text(), QStringLiteral("03.1"));
    Keys(picker.edSearch, QStringLiteral("zz"));  // nothing: the choice stays
    QCOMPARE(picker.edOKV->text(), QStringLiteral("03.1"));
    QVERIFY(picker.Matches().empty());
    picker.edSearch->clear();
    Keys(picker.edSearch, QStringLiteral("ЛЁС"));  // "ё" finds "е", case does not matter
    QCOMPARE(picker.ComboBox(1)->currentText(),
             QStringLiteral("A СЕЛЬСКОЕ, ЛЕСНОЕ ХОЗЯЙСТВО, ОХОТА, РЫБОЛОВСТВО И РЫБОВОДСТВО"));
  }

  // The activity dialog opens its picker at the code the activity has: every level above it
  // chosen, not "нет" everywhere.
  void okvedPickerOpensAtTheCode() {
    auto main = StartWith([](mTDeclaration& d) {
      kvor::mTBusinessNew activity;
      activity.ActivityKind = kvor::activity_kind::kEntrepreneur;
      activity.OKVED = "31.09";
      d.BusinessIncomes = {activity};
    });
    TfrBusinessNew& screen = Screen(*main);
    screen.lvSourseIncomeInfo->SelectRow(0);
    QStringList shown;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      WhenModalShows([&](QWidget* picker) {
        auto* okved = qobject_cast<TFormOKVED*>(picker);
        shown = Chosen(*okved);
        shown << okved->edOKV->text();
        okved->bnCansel->click();
      });
      dialog->bnIncomeCod->click();
      dialog->bnCansel->click();
    });
    screen.fbEditSourseIncome->Click();
    QCOMPARE(shown,
             (QStringList{QStringLiteral("C ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА"),
                          QStringLiteral("31 Производство мебели"),
                          QStringLiteral("31.0 Производство мебели"),
                          QStringLiteral("31.09 Производство прочей мебели"), QStringLiteral("нет"),
                          QStringLiteral("нет"), QStringLiteral("31.09")}));
  }

  // The code chosen in the picker lands in the dialog, and the activity is added with it; the
  // picker keeps its choices while the dialog is open.
  void codeFromThePicker() {
    auto main = StartWith([](mTDeclaration&) {});
    TfrBusinessNew& screen = Screen(*main);
    WhenModalShows([this](QWidget* modal) {
      auto* dialog = qobject_cast<TfmInputBusinessIncome*>(modal);
      // Confirmed with nothing chosen ("Пропустить" on the length question), the picker gives
      // no code.
      {
        CheckAnswers answers({"Button2"});
        WhenModalShows([](QWidget* picker) { qobject_cast<TFormOKVED*>(picker)->bnYes->click(); });
        dialog->bnIncomeCod->click();
        QCOMPARE(answers.Messages.size(), 1);
      }
      QCOMPARE(dialog->me1->text(), QString());
      WhenModalShows([this](QWidget* picker) {
        auto* okved = qobject_cast<TFormOKVED*>(picker);
        Choose(okved->ComboBox(1), table_.front().Name);
        Choose(okved->ComboBox(3), QStringLiteral("Выращивание однолетних культур"));
        Choose(okved->ComboBox(4),
               QStringLiteral("Выращивание зерновых (кроме риса), зернобобовых культур и "
                              "семян масличных культур"));
        okved->bnYes->click();
      });
      dialog->bnIncomeCod->click();
      QCOMPARE(dialog->me1->text(), QStringLiteral("01.11"));
      QCOMPARE(dialog->Picker()->ComboBox(3)->currentText(),
               QStringLiteral("01.1 Выращивание однолетних культур"));
      // Cancelled, the picker leaves the code alone.
      WhenModalShows([](QWidget* picker) {
        auto* okved = qobject_cast<TFormOKVED*>(picker);
        okved->ComboBox(1)->setCurrentIndex(0);
        okved->bnCansel->click();
      });
      dialog->bnIncomeCod->click();
      QCOMPARE(dialog->me1->text(), QStringLiteral("01.11"));
      dialog->bnYes->click();
    });
    screen.fbAddSourseIncome->Click();
    QCOMPARE(Rows(screen), QStringList{QStringLiteral("01.11")});
    QCOMPARE(main->Declaration().BusinessIncomes.at(0).OKVED, std::string("01.11"));
  }
};

QTEST_MAIN(TestBusinessNew)
#include "test_business_new.moc"
