// The taxpayer section: its two pages, what they show of a return and store into it, the entry
// limits, the document type, region and country pickers, the leave checks with their jump to the
// field, and the whole-return check's jump to the pages.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <deque>

#include "core/common/codec.h"
#include "core/directories/document_types_regions.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_doc_edit.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_person_data.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Date;
using kvor::mTDeclaration;
using kvor::mTPersonInformation;
using kvor::test::CheckAnswers;
using kvor::test::ScriptedDialogs;
using kvor::test::WhenModalShows;
using kvor::ui::TDateField;
using kvor::ui::TfmDocType;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrPersonAddress;
using kvor::ui::TfrPersonData;
using kvor::ui::TfrPersonNaim;
using kvor::ui::TListPicker;
using kvor::ui::TMaskedDocEdit;
using kvor::ui::TMaskedEdit;
using kvor::ui::TSection;

namespace {

// The result of FromYMD is dereferenced without a check, so every call in this file passes a real
// calendar day; 1980-02-29 is one, being a leap year.
Date Day(int year, int month, int day) {
  return *Date::FromYMD(year, month, day);
}

// Every row that expects the name page to pass uses this ИНН, and the "wrong check digits" row
// differs from it only in its last digit, so it passes the page's check while that row does not.
constexpr const char* kValidInn = "500100732259";

// A taxpayer whose name page passes its check: name and a valid ИНН.
void ValidName(mTPersonInformation& p) {
  // Only the surname, the first name and the ИНН are set. The namePageCheck rows show that with a
  // valid ИНН the page asks for neither birth place nor document.
  p.SurName = "Иванов";
  p.Name = "Иван";
  p.INN = kValidInn;
}

// And whose address page passes too.
void ValidAddress(mTPersonInformation& p) {
  // A region, a street and an eight-digit ОКТМО: one of locality or street is enough for the
  // address check, and an empty postcode is allowed.
  p.RegionCode = 77;
  p.RegionName = "г. Москва";
  p.Street = "Тверская";
  p.OKTMO = "45382000";
}

// The messages as the check dialog shows them.
QStringList Shown(const QStringList& messages) {
  // Every message gets the same prefix, so an empty list gives an empty list, which is what the
  // tests expect when a page passes.
  QStringList shown;
  for (const QString& message : messages)
    shown << QStringLiteral("Проверка: Сведения о декларанте: ") + message;
  return shown;
}

// Answers the next list picker that comes up (other modal windows are left alone): remembers its
// name and the code of its selected row ("-" for none), then selects the row of `choose` and
// confirms, confirms with no row chosen (`choose` "OK"), or cancels (`choose` empty).
class PickerAnswer : public QObject {
 public:
  // The answer is given from a timer and not after the click that opens the picker: the picker
  // runs modally inside that click, and only this timer, firing in the picker's own event loop,
  // can reach it while it is up.
  explicit PickerAnswer(QString choose = {}) : choose_(std::move(choose)) {
    // Polls every 5 ms. Each poll that finds no visible list picker as the active modal widget
    // returns and waits for the next one.
    timer_.setInterval(5);
    // The lambda captures this, so the object must live until the picker has closed. Every test
    // here declares it in the same scope as the click.
    connect(&timer_, &QTimer::timeout, this, [this] {
      auto* picker = qobject_cast<TListPicker*>(QApplication::activeModalWidget());
      // Message boxes and other modal windows are skipped here, so CheckAnswers can answer them
      // while this object waits for a picker.
      if (!picker || !picker->isVisible()) return;
      // Stopping first makes the object answer one picker only. A second picker in the same scope
      // is left open for another PickerAnswer.
      timer_.stop();
      // The object name ("TfmDocType", "TfmRegionName", "TfmGrazhd") is what the tests and
      // kFieldOfMessage compare against.
      Name = picker->objectName();
      Title = picker->windowTitle();
      // Joined as "header0|header1", for example "Код|Наименование документа", so one comparison
      // covers both headers.
      Columns = picker->lvList->headerItem()->text(0) + QLatin1Char('|') +
                picker->lvList->headerItem()->text(1);
      // Only top-level items are counted. The lists are flat, so this is the row count compared
      // with 14, 85 or 3.
      Rows = picker->lvList->topLevelItemCount();
      QList<QTreeWidgetItem*> selected = picker->lvList->selectedItems();
      // Recorded before anything is chosen, so it shows the row the picker opened on. Column 0
      // holds the code as the picker writes it, for example "03" for type 3.
      Selected = selected.isEmpty() ? QStringLiteral("-") : selected.front()->text(0);
      // An empty `choose` means cancel. Every default-built PickerAnswer therefore closes any
      // picker that opens without changing anything.
      if (choose_.isEmpty()) {
        picker->bnCansel->click();
        return;
      }
      if (choose_ != QLatin1String("OK")) {
        // The code is matched exactly in column 0, so "3" would not find the row "03".
        QList<QTreeWidgetItem*> rows = picker->lvList->findItems(choose_, Qt::MatchExactly, 0);
        if (rows.isEmpty()) {
          // A code that is not listed cancels and also marks Name, for example "TfmDocType without
          // 99". The test's comparison of Name then fails and shows which code was missing.
          Name += QStringLiteral(" without ") + choose_;
          picker->bnCansel->click();
          return;
        }
        // setCurrentItem both selects the row and makes it current, so a confirmation takes it.
        // With "OK" nothing is selected here, and the row the picker opened on, if any, is what
        // gets confirmed.
        picker->lvList->setCurrentItem(rows.front());
      }
      // The picker is confirmed with its own button, the same path the user takes with the mouse.
      picker->bnYes->click();
    });
    // Started in the constructor, so the object must be created before the click that opens the
    // picker.
    timer_.start();
  }

  QString Name;  // empty while no picker came up
  QString Title;
  QString Columns;
  // Stays 0 until a picker is seen, like the other fields.
  int Rows = 0;
  // "-" when the picker opened with no row selected, which is how an unlisted or missing code
  // shows.
  QString Selected;

 private:
  // A member, so the timer stops and is destroyed with the object at the end of its scope. A
  // picker that never came up leaves Name empty.
  QTimer timer_;
  // Either a code to select, "OK", or empty; see the class comment.
  QString choose_;
};

// The field each check message of the two pages leads to: the widget that then has the focus,
// or the picker that opens.
const QMap<QString, QString> kFieldOfMessage = {
    {QStringLiteral("Не введена фамилия"), QStringLiteral("meSurName")},
    {QStringLiteral("Не введено имя"), QStringLiteral("meName")},
    {QStringLiteral("Длинна ИНН должна быть равна 12 цифрам"), QStringLiteral("meINN")},
    {QStringLiteral("Номер ИНН введен неверно"), QStringLiteral("meINN")},
    {QStringLiteral("Не указан ИНН"), QStringLiteral("meINN")},
    {QStringLiteral("Не указано место рождения"), QStringLiteral("meMesto")},
    {QStringLiteral("Не указан документ, удостоверяющий личность"), QStringLiteral("TfmDocType")},
    {QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность"),
     QStringLiteral("meSerial")},
    {QStringLiteral("Дата выдачи документа не может быть меньше даты рождения"),
     QStringLiteral("dtRegDate")},
    {QStringLiteral("Дата выдачи документа должна быть больше даты рождения как минимум на 14 "
                    "лет"),
     QStringLiteral("dtRegDate")},
    {QStringLiteral("Не указано, кем выдан документ, удостоверяющий личность"),
     QStringLiteral("meKem")},
    {QStringLiteral("Не введен код ОКТМО(8 или 11 символов)"), QStringLiteral("meOKATO")},
    {QStringLiteral("Не указан регион постоянного местожительства"),
     QStringLiteral("TfmRegionName")},
    {QStringLiteral("Почтовый индекс должен содержать ровно 6 цифр"),
     QStringLiteral("mePostIndex")},
    {QStringLiteral("Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"),
     QStringLiteral("meArea")},
    {QStringLiteral("Код ОКТМО должен содержать 8 или 11 символов"), QStringLiteral("meOKATO")},
    {QStringLiteral("Дата рождения не может быть позже даты подписи декларации"),
     QStringLiteral("dtBirthDate")},
    {QStringLiteral("Дата выдачи документа не может быть позже даты подписи декларации"),
     QStringLiteral("dtRegDate")},
};

// The field codes of the same messages.
const QMap<QString, int> kCodeOfMessage = {
    {QStringLiteral("Не введена фамилия"), 1},
    {QStringLiteral("Не введено имя"), 2},
    {QStringLiteral("Длинна ИНН должна быть равна 12 цифрам"), 4},
    {QStringLiteral("Номер ИНН введен неверно"), 4},
    {QStringLiteral("Не указан ИНН"), 4},
    {QStringLiteral("Не указано место рождения"), 9},
    {QStringLiteral("Не указан документ, удостоверяющий личность"), 5},
    {QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность"), 6},
    {QStringLiteral("Дата выдачи документа не может быть меньше даты рождения"), 7},
    {QStringLiteral("Дата выдачи документа должна быть больше даты рождения как минимум на 14 "
                    "лет"),
     7},
    {QStringLiteral("Не указано, кем выдан документ, удостоверяющий личность"), 8},
    {QStringLiteral("Не введен код ОКТМО(8 или 11 символов)"), 10},
    {QStringLiteral("Дата рождения не может быть позже даты подписи декларации"), 11},
    {QStringLiteral("Дата выдачи документа не может быть позже даты подписи декларации"), 7},
    {QStringLiteral("Не указан регион постоянного местожительства"), 2},
    {QStringLiteral("Почтовый индекс должен содержать ровно 6 цифр"), 6},
    {QStringLiteral("Не указан населенный пункт (село, поселок) или улица (проспект, переулок)"),
     5},
    {QStringLiteral("Код ОКТМО должен содержать 8 или 11 символов"), 4},
};

}  // namespace

// Each test builds its own main window over a return file written into folder_, drives the
// taxpayer screen, and compares the widgets and the stored record.
class TestPersonData : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;  // the program folder
  // Replaced on every Start, so each window gets a fresh set of scripted dialog answers.
  std::shared_ptr<ScriptedDialogs> dialogs_;

  // Arguments are what the window would get on its command line; a single path opens that return.
  std::unique_ptr<TFormMain> Start(QStringList arguments = {}) {
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Arguments = std::move(arguments);
    setup.Dialogs = dialogs_;
    return std::make_unique<TFormMain>(std::move(setup));
  }
  // Starts the window over a return with an inspection, changed by `edit`, and opens the
  // taxpayer section.
  std::unique_ptr<TFormMain> StartWith(const std::function<void(mTDeclaration&)>& edit) {
    // PrepareNew gives the defaults of a new return. The test's edit is applied on top of them, so
    // anything it does not set keeps its default.
    mTDeclaration declaration;
    declaration.PrepareNew();
    // A return whose inspection is set, so opening the taxpayer section is not stopped by an
    // earlier section's requirement. Every test built by StartWith shares this.
    declaration.InspectionNumber = "7701";
    // The change is applied before saving, so each value reaches the screen through the file and
    // the window's loading, as it would for the user.
    edit(declaration);
    // The same file name is reused by every test and overwritten each time; the window reads it at
    // start.
    const QString path = folder_.filePath(QStringLiteral("return.kv4"));
    declaration.SaveToFile(path.toStdString());
    auto main = Start({path});
    // Clicking the section button is the user's way in. It builds the screen, and the screen opens
    // on the name page.
    main->SectionButton(TSection::kPersonData)->Click();
    // qFatal ends the whole run, not just this test, because every later helper dereferences the
    // taxpayer screen without a check.
    if (!qobject_cast<TfrPersonData*>(main->CurrentScreen()))
      qFatal("the taxpayer screen is not shown");
    return main;
  }
  // The same, shown on the screen so that focus can be seen.
  std::unique_ptr<TFormMain> ShowWith(const std::function<void(mTDeclaration&)>& edit) {
    auto main = StartWith(edit);
    // Showing and activating the window matters for tests that read focusWidget. An inactive
    // window still reports its focus widget, but typing and clicks need it active.
    main->show();
    main->activateWindow();
    // Waits for activation, since the window manager may not activate it at once.
    if (!QTest::qWaitForWindowActive(main.get())) qFatal("the window is not active");
    return main;
  }
  static TfrPersonData& Screen(TFormMain& main) {
    // Precondition: the current screen is the taxpayer screen. The cast is dereferenced as is, and
    // only StartWith and ShowWith guarantee it.
    return *qobject_cast<TfrPersonData*>(main.CurrentScreen());
  }
  static TfrPersonNaim& Naim(TFormMain& main) {
    // Each page accessor checks which page is current and aborts the run when it is the wrong one,
    // so a test that lands on the wrong page stops here.
    auto* page = qobject_cast<TfrPersonNaim*>(Screen(main).CurrentPage());
    if (!page) qFatal("the name page is not shown");
    return *page;
  }
  static TfrPersonAddress& Address(TFormMain& main) {
    auto* page = qobject_cast<TfrPersonAddress*>(Screen(main).CurrentPage());
    if (!page) qFatal("the address page is not shown");
    return *page;
  }
  // Types the text key by key (any character, Cyrillic too).
  static void Keys(QWidget* field, const QString& text) {
    for (QChar c : text) {
      // ASCII characters get their real key codes, so key handling and validators see a digit or
      // letter key. Other characters, Cyrillic among them, go as Key_unknown carrying the
      // character as text, which line edits still insert.
      const Qt::Key key =
          c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
      // Click sends a press and a release for each character, one at a time. This is how the entry
      // limits are tested: each refused character is dropped as it arrives.
      QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
  }
  // Replaces the field's text by typing.
  static void Type(QLineEdit* field, const QString& text) {
    // Selecting everything first makes the first typed character replace the old text. Without it
    // the text would be appended.
    field->selectAll();
    Keys(field, text);
  }

  // Runs the leave check of the page shown: first answering "Пропустить" to everything (the
  // messages in order), then, for each message in turn, skipping those before it and answering
  // "Исправить": the check gives the message's field code, and leaving the section through a
  // section button keeps the user on the page with that field focused or its picker open.
  void ExpectLeaveCheck(TFormMain& main, const QStringList& messages) {
    // The page index is taken before the checks, to prove later that "Исправить" does not move the
    // user to another page.
    TfrPersonData& screen = Screen(main);
    const int page = screen.CurrentPageIndex();
    {
      // With no scripted answers every message is passed over. Check then runs to the end, shows
      // every message, and returns 0 because no field was chosen to fix.
      CheckAnswers answers;
      QCOMPARE(screen.Check(), uint16_t{0});
      // The exact list in the exact order. An extra or missing message, or a different order,
      // fails here.
      QCOMPARE(answers.Messages, Shown(messages));
    }
    for (int i = 0; i < messages.size(); ++i) {
      // For message i, i answers of "Button2" ("Пропустить") come first and then one "Button1"
      // ("Исправить"). For i = 2 that is Button2, Button2, Button1.
      std::deque<const char*> buttons(static_cast<size_t>(i), "Button2");
      buttons.push_back("Button1");
      {
        CheckAnswers answers(buttons);
        // Cancels any picker the fix opens, so Check can return instead of waiting in the picker's
        // modal loop.
        PickerAnswer picker;
        // The value -1 for a message missing from kCodeOfMessage makes a forgotten table entry
        // fail instead of matching a code of 0.
        QCOMPARE(int(screen.Check()), kCodeOfMessage.value(messages[i], -1));
        // i + 1 messages prove that the check stops at the message being fixed and shows none
        // after it.
        QCOMPARE(answers.Messages.size(), i + 1);
      }
      // A fresh set of the same answers for the same sequence, this time reached by leaving the
      // section instead of calling Check.
      CheckAnswers answers(buttons);
      PickerAnswer picker;
      // Trying to leave for another section runs the same check. The answer "Исправить" must
      // cancel the move.
      main.SectionButton(TSection::kInitialData)->Click();
      QCOMPARE(main.CurrentScreen(), &screen);
      // The taxpayer section button stays down, so the main window does not show a section other
      // than the one on screen.
      QVERIFY(main.SectionButton(TSection::kPersonData)->Down());
      QCOMPARE(screen.CurrentPageIndex(), page);
      const QString field = kFieldOfMessage.value(messages[i]);
      // Messages whose field is a picker have their fix open that picker. The PickerAnswer records
      // its name and cancels it.
      if (field.startsWith(QLatin1String("Tfm"))) {
        QCOMPARE(picker.Name, field);
        continue;
      }
      // For a plain field no picker may come up.
      QCOMPARE(picker.Name, QString());
      // Looked up by object name among the current page's children; a name missing from the page
      // fails with that name shown.
      auto* widget = screen.CurrentPage()->findChild<QWidget*>(field);
      QVERIFY2(widget, qPrintable(field));
      QWidget* focused = main.focusWidget();  // the dialog's closing may leave the window inactive
      // isAncestorOf accepts a focused child of the field, such as the line edit inside a date
      // field. The failure text names the message and the widget that has the focus instead.
      QVERIFY2(focused && (focused == widget || widget->isAncestorOf(focused)),
               qPrintable(messages[i] + QStringLiteral(" -> ") +
                          (focused ? focused->objectName() : QStringLiteral("nothing"))));
    }
  }

 private slots:
  // The program folder points to this test's own empty temporary folder. Only the return files
  // written here land in it, so no country directory is found there; countryWithoutDirectory
  // depends on this, and countryPicker changes it for a moment.
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  // Settings start empty before every test, so no test sees what an earlier one saved.
  void init() { settings_.Clear(); }

  // The section opens on the name page; 4-NDFL has no address page and asks for the ОКТМО and
  // the telephone on the name page instead of the birth data, the document and the citizenship.
  void pagesByFormType_data() {
    // The values are DeclarationType codes; the row names say which form each one is.
    QTest::addColumn<int>("type");
    QTest::newRow("3-NDFL") << 0;
    QTest::newRow("non-resident") << 1;
    QTest::newRow("4-NDFL") << 2;
  }
  void pagesByFormType() {
    QFETCH(int, type);
    auto main = StartWith([&](mTDeclaration& d) {
      d.DeclarationType = static_cast<uint8_t>(type);
      // Every 4-NDFL return built in this file also has its income flags set to 0.
      if (type == 2) d.SetIncomeFlags(0);
    });
    TfrPersonData& screen = Screen(*main);
    const bool four = type == 2;
    QCOMPARE(screen.CurrentPageIndex(), 0);
    // The button of the page shown is the one held down; the page index is 0 for the name page.
    QVERIFY(screen.fbPersonNaim->Down());
    QCOMPARE(screen.fbPersonNaim->Caption(), QStringLiteral("Персональные данные"));
    QCOMPARE(screen.fbPersonNaim->toolTip(),
             QStringLiteral("Сведения о ФИО и документе, удостоверяющем личность"));
    QCOMPARE(screen.fbPersonAddress->Caption(), QStringLiteral("Адрес"));
    QCOMPARE(screen.fbPersonAddress->toolTip(), QStringLiteral("Сведения о месте жительства"));
    // For 4-NDFL only the address page's button is hidden; the name page's button stays.
    QCOMPARE(screen.fbPersonAddress->isHidden(), four);

    TfrPersonNaim& page = Naim(*main);
    // For 4-NDFL the document and citizenship groups, the birth place and the birth date are
    // hidden. In the next loop the ОКТМО field, its caption and the telephone are hidden for every
    // other form.
    for (QWidget* widget :
         {static_cast<QWidget*>(page.gbDoc), static_cast<QWidget*>(page.gbGr),
          static_cast<QWidget*>(page.meMesto), static_cast<QWidget*>(page.dtBirthDate)})
      QCOMPARE(widget->isHidden(), four);
    for (QWidget* widget :
         {static_cast<QWidget*>(page.meOKATO), static_cast<QWidget*>(page.lbOKATO),
          static_cast<QWidget*>(page.meHomePhone)})
      QCOMPARE(widget->isHidden(), !four);
    QCOMPARE(page.lbOKATO->text(), QStringLiteral("ОКТМО"));
    QCOMPARE(page.gbFIO->title(), QStringLiteral("  Ф.И.О."));
    QCOMPARE(page.gbDoc->title(),
             QStringLiteral("  Сведения о документе, удостоверяющем личность"));
    QCOMPARE(page.gbGr->title(), QStringLiteral("  Данные о гражданстве"));
    // Both radio buttons of the citizenship kind are hidden for every form, though they still hold
    // it: newTaxpayer and storedValuesComeBack read their checked state.
    QVERIFY(page.rbGr->isHidden() && page.rbBomzh->isHidden());
    // Filling the widgets from the return must not count as an edit; otherwise every visit would
    // ask to save.
    QVERIFY(main->Saved());  // building the screen is no change
  }

  // Every value of the taxpayer is shown in its field, and storing the pages gives the record
  // back unchanged, hidden fields and the time of day of a date included.
  void storedValuesComeBack_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("3-NDFL") << 0;
    QTest::newRow("4-NDFL") << 2;
  }
  void storedValuesComeBack() {
    QFETCH(int, type);
    // A copy of the record as the edit left it, taken inside the edit before saving, to compare
    // with the record after each page's Store.
    mTPersonInformation stored;
    auto main = StartWith([&](mTDeclaration& d) {
      d.DeclarationType = static_cast<uint8_t>(type);
      if (type == 2) d.SetIncomeFlags(0);
      mTPersonInformation& p = d.PersonInformation;
      p.SurName = "Петров";
      p.Name = "Пётр";
      p.Patronymic = "Петрович";
      p.INN = kValidInn;
      p.DocTypeCode = 21;
      p.DocTypeName = "Паспорт гражданина РФ";
      p.DocSerial = "45 06 123456";
      // Half a day is added to the issue date's day count, so the round trip has to keep the
      // fraction and not only the calendar day, which the date field shows as 14.05.2003.
      p.DocIssueDate = Date{Day(2003, 5, 14).Days + 0.5};
      p.BirthDate = Day(1980, 2, 29);
      p.DocIssuedBy = "ОВД района Арбат г. Москвы";
      p.BirthPlace = "г. Москва";
      // CitizenshipSign "2" is what the page shows as rbBomzh checked; newTaxpayer shows that rbGr
      // stores "1".
      p.CitizenshipSign = "2";
      p.CitizenshipName = "ГЕРМАНИЯ";
      p.CountryCode = "276";
      // AddressKind 1 shows on the address page as rbPreb checked, and 0 as rbReg (see
      // typedValuesAreStored).
      p.AddressKind = 1;
      p.PostIndex = "119002";
      p.RegionCode = 77;
      p.RegionName = "г. Москва";
      p.District = "Центральный";
      p.City = "Москва";
      p.Locality = "пос. Внуково";
      p.Street = "Арбат";
      p.House = "10";
      p.Building = "2";
      p.Flat = "15";
      p.OKTMO = "45374000";
      p.HomePhone = "4951234567";
      // The foreign address and the second work telephone have no field on the name page, and the
      // 4-NDFL row has no address page at all, yet the record must come back equal.
      p.ForeignAddress = "Berlin, Unter den Linden 1";
      p.WorkPhone1 = "84951112233";
      stored = p;
    });
    // A reference into the window's return, so after each Store it reflects what the page wrote.
    const mTPersonInformation& p = main->Declaration().PersonInformation;
    TfrPersonNaim& naim = Naim(*main);
    QCOMPARE(naim.meSurName->text(), QStringLiteral("Петров"));
    QCOMPARE(naim.meName->text(), QStringLiteral("Пётр"));
    QCOMPARE(naim.mePatronymic->text(), QStringLiteral("Петрович"));
    QCOMPARE(naim.meINN->text(), QString::fromLatin1(kValidInn));
    QCOMPARE(naim.meMesto->text(), QStringLiteral("г. Москва"));
    QCOMPARE(naim.meOKATO->text(), QStringLiteral("45374000"));
    QCOMPARE(naim.meHomePhone->text(), QStringLiteral("4951234567"));
    QCOMPARE(naim.pnlDocType->text(), QStringLiteral("Паспорт гражданина РФ"));
    QCOMPARE(naim.meSerial->text(), QStringLiteral("45 06 123456"));
    // A passport, type 21, loaded from the file gets the edt99_ layout for its series;
    // loadedLayout lists the layout of every type.
    QCOMPARE(naim.meSerial->EditType(), TMaskedDocEdit::edt99_);
    QVERIFY(naim.meSerial->isEnabled() && naim.dtRegDate->isEnabled() && naim.meKem->isEnabled());
    QCOMPARE(naim.meKem->text(), QStringLiteral("ОВД района Арбат г. Москвы"));
    QCOMPARE(naim.dtRegDate->date(), QDate(2003, 5, 14));
    QCOMPARE(naim.dtBirthDate->date(), QDate(1980, 2, 29));
    // The latest date the two fields offer is today, whatever the return holds;
    // dateBeyondTheLatestIsShownAsStored shows that a later stored date is still displayed.
    QCOMPARE(naim.dtBirthDate->maximumDate(), QDate::currentDate());
    QCOMPARE(naim.dtRegDate->maximumDate(), QDate::currentDate());
    QCOMPARE(naim.meKodGrazhd->text(), QStringLiteral("276"));
    QCOMPARE(naim.meCitizenship->text(), QStringLiteral("ГЕРМАНИЯ"));
    QVERIFY(naim.rbBomzh->isChecked());
    // Store writes every field of the name page, hidden or not. The full comparison then catches
    // any field that was lost or changed.
    naim.Store();
    QCOMPARE(p, stored);
    // 4-NDFL has no address page to show.
    if (type == 2) return;

    // ShowPage switches pages without the page button's store and check; the 0 is passed as every
    // test here passes it.
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    TfrPersonAddress& address = Address(*main);
    QVERIFY(address.rbPreb->isChecked());
    QCOMPARE(address.mePostIndex->text(), QStringLiteral("119002"));
    QCOMPARE(address.pnlRegion->text(), QStringLiteral("г. Москва"));
    QCOMPARE(address.meDistrict->text(), QStringLiteral("Центральный"));
    QCOMPARE(address.meCity->text(), QStringLiteral("Москва"));
    QCOMPARE(address.meArea->text(), QStringLiteral("пос. Внуково"));
    QCOMPARE(address.meStreet->text(), QStringLiteral("Арбат"));
    // House "10", building "2" and flat "15" joined, so one comparison checks all three fields.
    QCOMPARE(address.meHouse->text() + address.meBuilding->text() + address.meFlat->text(),
             QStringLiteral("10215"));
    QCOMPARE(address.meOKATO->text(), QStringLiteral("45374000"));
    QCOMPARE(address.meHomePhone->text(), QStringLiteral("4951234567"));
    QCOMPARE(address.meAdr->text(), QStringLiteral("Berlin, Unter den Linden 1"));
    QCOMPARE(address.GroupBox1->title(), QStringLiteral("   Адрес за пределами РФ"));
    QCOMPARE(address.GroupBox3->title(), QStringLiteral("  Адрес в Российской Федерации"));
    // The group stays visible in this 3-NDFL return.
    QVERIFY(!address.GroupBox2->isHidden());
    address.Store();
    // After both pages are stored the record still equals the copy, and nothing counts as changed.
    QCOMPARE(p, stored);
    QVERIFY(main->Saved());
  }

  // A new return: no document type, so its fields are closed; a citizen of Russia; the address
  // of residence.
  void newTaxpayer() {
    auto main = StartWith([](mTDeclaration&) {});
    TfrPersonNaim& naim = Naim(*main);
    // A new return has no document type: the panel is empty and the series, issue date and issuing
    // authority are closed.
    QCOMPARE(naim.pnlDocType->text(), QString());
    QVERIFY(!naim.meSerial->isEnabled() && !naim.dtRegDate->isEnabled() &&
            !naim.meKem->isEnabled());
    // ...and their captions greyed with them.
    for (const char* caption : {"lbSerial", "lbRegDate", "lbKem"})
      QVERIFY2(!naim.findChild<QLabel*>(QLatin1String(caption))->isEnabled(), caption);
    // The picker button stays enabled, the only way to open the document fields.
    QVERIFY(naim.bnDocType->isEnabled());
    // edtNone1 is the layout used with no type; loadedLayout and choosingADocumentType show the
    // layouts of the real types.
    QCOMPARE(naim.meSerial->EditType(), TMaskedDocEdit::edtNone1);
    // 1977-01-01 is the birth date a new return starts with; the typingIntoAClickedPartReplacesIt
    // rows start from another date.
    QCOMPARE(naim.dtBirthDate->date(), QDate(1977, 1, 1));
    QVERIFY(naim.rbGr->isChecked());
    QCOMPARE(naim.meKodGrazhd->text(), QStringLiteral("643"));
    QCOMPARE(naim.meCitizenship->text(), QStringLiteral("РОССИЯ"));
    naim.Store();
    // rbGr checked is stored as "1", the counterpart of "2" for rbBomzh.
    QCOMPARE(main->Declaration().PersonInformation.CitizenshipSign, std::string("1"));
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    QVERIFY(Address(*main).rbReg->isChecked());
    // No region is chosen in a new return; RegionCode reports 0.
    QCOMPARE(Address(*main).RegionCode(), uint16_t{0});
  }

  // A series stored without a document type name (a file of an earlier year) is kept: the page
  // shows it, closed to editing, and stores it again.
  void seriesWithoutTypeNameIsKept() {
    auto main = StartWith([](mTDeclaration& d) {
      // Code 21 with no DocTypeName: the name, not the code, decides whether the document fields
      // open.
      d.PersonInformation.DocTypeCode = 21;
      d.PersonInformation.DocSerial = "45 06 123456";
    });
    TfrPersonNaim& naim = Naim(*main);
    QVERIFY(!naim.meSerial->isEnabled());
    naim.Store();
    // The closed series is still written back, so storing does not lose what an earlier file held.
    QCOMPARE(main->Declaration().PersonInformation.DocSerial, std::string("45 06 123456"));
    QCOMPARE(main->Declaration().PersonInformation.DocTypeCode, uint16_t{21});
  }

  // A birth date later than today (made from JSON, or in an older file) is shown as it is
  // stored, 01.01.2030, never as another day; it is stored as it was unless the user changes it.
  // The same for the date the document was issued.
  void dateBeyondTheLatestIsShownAsStored() {
    auto main = StartWith([&](mTDeclaration& d) {
      // A date after today, beyond the field's maximum (see storedValuesComeBack), is loaded from
      // the file as it is.
      d.PersonInformation.BirthDate = Day(2030, 1, 1);
      d.PersonInformation.DocTypeCode = 21;
      d.PersonInformation.DocTypeName = "Паспорт гражданина РФ";
      d.PersonInformation.DocIssueDate = Day(2031, 2, 3);
    });
    TfrPersonNaim& naim = Naim(*main);
    QCOMPARE(naim.dtBirthDate->date(), QDate(2030, 1, 1));
    // The text is checked as well as the date, so the field cannot hold the right date while
    // showing another.
    QCOMPARE(naim.dtBirthDate->text(), QStringLiteral("01.01.2030"));
    QCOMPARE(naim.dtRegDate->text(), QStringLiteral("03.02.2031"));
    naim.Store();
    QCOMPARE(main->Declaration().PersonInformation.BirthDate, Day(2030, 1, 1));
    QCOMPARE(main->Declaration().PersonInformation.DocIssueDate, Day(2031, 2, 3));
    // Storing the unchanged page writes the same dates back and does not count as a change.
    QVERIFY(main->Saved());
    // Only a date the user sets replaces the stored one, and then the return counts as changed.
    naim.dtBirthDate->setDate(QDate(1990, 6, 1));
    naim.Store();
    QCOMPARE(main->Declaration().PersonInformation.BirthDate, Day(1990, 6, 1));
    QVERIFY(!main->Saved());
  }

  // A click into a part of a date (the day, the month, the year) and typing replace that part:
  // the year of "Дата рождения" clicked and 1980 typed is 1980.
  void typingIntoAClickedPartReplacesIt_data() {
    // The column number picks the part by its place in "dd.mm.yyyy".
    QTest::addColumn<int>("part");  // 0 the day, 1 the month, 2 the year
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    // Only the clicked part changes. Year 1977 → 1980 leaves 15.03; month 03 → 11 leaves 15 and
    // 1977; day 15 → 02 leaves 03.1977.
    QTest::newRow("year") << 2 << "1980" << QDate(1980, 3, 15);
    QTest::newRow("month") << 1 << "11" << QDate(1977, 11, 15);
    QTest::newRow("day") << 0 << "02" << QDate(1977, 3, 2);
  }
  void typingIntoAClickedPartReplacesIt() {
    QFETCH(int, part);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    // ShowWith, because mouse clicks and typing need the window on screen and active.
    auto main = ShowWith([&](mTDeclaration& d) {
      ValidName(d.PersonInformation);
      d.PersonInformation.BirthDate = Day(1977, 3, 15);
    });
    TfrPersonNaim& naim = Naim(*main);
    kvor::ui::TDateField* field = naim.dtBirthDate;
    QCOMPARE(field->text(), QStringLiteral("15.03.1977"));
    // A point inside the part's digits in "dd.mm.yyyy", where the user's eye puts the pointer:
    // the first place the caret would go after the part's first digit.
    auto* edit = field->findChild<QLineEdit*>();
    QVERIFY(edit);
    // The first character of each part in "dd.mm.yyyy": the day starts at 0, the month at 3, the
    // year at 6.
    const int from = part == 0 ? 0 : part == 1 ? 3 : 6;
    // Walks x to the right until the caret position under x is past the part's first character.
    // For the year, from = 6, the loop stops where the caret would be 7, that is after the first
    // year digit.
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, edit->height() / 2)) <= from) ++x;
    // Fails if the part lies beyond the edit's width.
    QVERIFY(x < edit->width());
    // One pixel further, to land inside the digits and not on the border between two characters.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, edit->height() / 2));
    // Typed into the date field itself. The expected date proves the typing replaced the clicked
    // part and not the whole text.
    QTest::keyClicks(field, typed);
    QCOMPARE(field->date(), expected);
    naim.Store();
    // The stored birth date must be the edited one, after conversion with FromQDate.
    QCOMPARE(main->Declaration().PersonInformation.BirthDate, kvor::ui::FromQDate(expected));
  }

  // What the user may type in each field.
  void entryLimits_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Forty letters, more than the 33 allowed in a name field and as many as the address fields
    // take; "ж" is a non-ASCII character, so it goes through Key_unknown in Keys.
    const QString letters40 = QString(40, QChar(u'ж'));
    const QString digits25 = QStringLiteral("1234567890123456789012345");
    QTest::newRow("surname 33") << 0 << "meSurName" << letters40 << QString(33, QChar(u'ж'));
    QTest::newRow("name 33") << 0 << "meName" << letters40 << QString(33, QChar(u'ж'));
    QTest::newRow("patronymic 33") << 0 << "mePatronymic" << letters40 << QString(33, QChar(u'ж'));
    // Non-digits are dropped as they come: "12a345678901234" loses the "a" and is cut at 12
    // digits, "123456789012".
    QTest::newRow("ИНН digits 12")
        << 0 << "meINN" << QStringLiteral("12a345678901234") << QStringLiteral("123456789012");
    QTest::newRow("birth place 128")
        << 0 << "meMesto" << QString(130, QChar(u'м')) << QString(128, QChar(u'м'));
    QTest::newRow("issued by 128")
        << 0 << "meKem" << QString(130, QChar(u'к')) << QString(128, QChar(u'к'));
    // Page 1 is the address page; ShowPage takes the page number from this column.
    QTest::newRow("postcode digits 6")
        << 1 << "mePostIndex" << QStringLiteral("1190025") << QStringLiteral("119002");
    // 41 letters are typed, and the 41st is refused.
    QTest::newRow("district 40") << 1 << "meDistrict" << letters40 + QStringLiteral("ж")
                                 << letters40;
    QTest::newRow("city 40") << 1 << "meCity" << letters40 + QStringLiteral("ж") << letters40;
    QTest::newRow("locality 40") << 1 << "meArea" << letters40 + QStringLiteral("ж") << letters40;
    QTest::newRow("street 40") << 1 << "meStreet" << letters40 + QStringLiteral("ж") << letters40;
    QTest::newRow("house 20") << 1 << "meHouse" << digits25 << digits25.left(20);
    QTest::newRow("building 20") << 1 << "meBuilding" << digits25 << digits25.left(20);
    QTest::newRow("flat 20") << 1 << "meFlat" << digits25 << digits25.left(20);
    // The space is dropped and the digits are cut at 11: "45 3830001234" → "45383000123".
    QTest::newRow("ОКТМО digits 11")
        << 1 << "meOKATO" << QStringLiteral("45 3830001234") << QStringLiteral("45383000123");
    // The "+" is refused like any other non-digit, then the digits are cut at 20.
    QTest::newRow("telephone digits 20")
        << 1 << "meHomePhone" << QStringLiteral("+") + digits25 << digits25.left(20);
    QTest::newRow("address abroad 140")
        << 1 << "meAdr" << QString(150, QChar(u'a')) << QString(140, QChar(u'a'));
  }
  void entryLimits() {
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto main = StartWith([](mTDeclaration& d) {
      // An existing document type and name open the document fields, so meKem takes input in its
      // row.
      d.PersonInformation.DocTypeCode = 91;
      d.PersonInformation.DocTypeName = "Иные документы";
    });
    Screen(*main).ShowPage(page, 0);
    auto* edit = Screen(*main).CurrentPage()->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // Typed without selecting first: each field starts empty in this return, so the whole text is
    // what was typed and kept.
    Keys(edit, typed);
    QCOMPARE(edit->text(), shown);
    // Any typed text counts as a change of the return.
    QVERIFY(!main->Saved());
  }

  // The country fields are shown only: the picker sets them.
  void countryFieldsAreReadOnly() {
    auto main = StartWith([](mTDeclaration&) {});
    TfrPersonNaim& naim = Naim(*main);
    // Typing into either country field changes neither the field nor the return.
    Keys(naim.meKodGrazhd, QStringLiteral("276"));
    Keys(naim.meCitizenship, QStringLiteral("X"));
    QCOMPARE(naim.meKodGrazhd->text(), QStringLiteral("643"));
    QCOMPARE(naim.meCitizenship->text(), QStringLiteral("РОССИЯ"));
    QVERIFY(main->Saved());
  }

  // The leave check of the name page: its messages in order, the field code of each, and
  // "Исправить" on each leaving the user on the page with that field focused (or its picker
  // open).
  void namePageCheck_data() {
    // 0 for 3-NDFL and 2 for 4-NDFL, as in pagesByFormType.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("place");
    // 0 means no document type; any other code is given the name "документ" so the document fields
    // open.
    QTest::addColumn<int>("docType");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("issuedBy");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<QDate>("issued");
    QTest::addColumn<QString>("oktmo");
    QTest::addColumn<QStringList>("messages");
    const QString inn = QString::fromLatin1(kValidInn);
    const QDate born(1980, 2, 29);
    const QDate issued(1994, 2, 28);
    const QString place = QStringLiteral("Не указано место рождения");
    const QString document = QStringLiteral("Не указан документ, удостоверяющий личность");
    // With a valid ИНН the page asks for neither the birth place nor the document. Compare
    // "nothing" and "short ИНН", which have no valid ИНН and so report both.
    QTest::newRow("name and ИНН") << 0 << "Иванов"
                                  << "Иван" << inn << "" << 0 << ""
                                  << "" << born << issued << "" << QStringList{};
    // All five messages appear, in the order they are checked: surname, first name, ИНН, birth
    // place, document.
    QTest::newRow("nothing") << 0 << ""
                             << ""
                             << ""
                             << "" << 0 << ""
                             << "" << born << issued << ""
                             << QStringList{QStringLiteral("Не введена фамилия"),
                                            QStringLiteral("Не введено имя"),
                                            QStringLiteral("Не указан ИНН"), place, document};
    // Eleven digits give the length message, not the "Не указан ИНН" one.
    QTest::newRow("short ИНН") << 0 << "Иванов"
                               << "Иван"
                               << "50010073225"
                               << "" << 0 << ""
                               << "" << born << issued << ""
                               << QStringList{
                                      QStringLiteral("Длинна ИНН должна быть равна 12 цифрам"),
                                      place, document};
    QTest::newRow("wrong check digits")
        << 0 << "Иванов"
        << "Иван"
        << "500100732258"
        << "" << 0 << ""
        << "" << born << issued << ""
        << QStringList{QStringLiteral("Номер ИНН введен неверно"), place, document};
    // A birth place and a complete document make up for the missing ИНН, leaving only the ИНН
    // itself.
    QTest::newRow("no ИНН, place and document")
        << 0 << "Иванов"
        << "Иван"
        << ""
        << "г. Тула" << 21 << "45 06 123456"
        << "ОВД" << born << issued << "" << QStringList{QStringLiteral("Не указан ИНН")};
    // A place of three spaces counts as none. Type 10 has no fourteen-year rule (see
    // fourteenYears), so the issue date raises nothing here.
    QTest::newRow("blank place") << 0 << "Иванов"
                                 << "Иван"
                                 << ""
                                 << "   " << 10 << "X1"
                                 << "ОВД" << born << issued << ""
                                 << QStringList{QStringLiteral("Не указан ИНН"), place};
    // Type 21 with no series or issuing authority, issued at 13 (1977-01-01 to 1990-01-01), gives
    // three messages in the order serial, age, issuer.
    QTest::newRow("document without details")
        << 0 << "Иванов"
        << "Иван" << inn << "" << 21 << ""
        << "" << QDate(1977, 1, 1) << QDate(1990, 1, 1) << ""
        << QStringList{
               QStringLiteral("Не указаны серия и номер документа, удостоверяющего личность"),
               QStringLiteral(
                   "Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет"),
               QStringLiteral("Не указано, кем выдан документ, удостоверяющий личность")};
    // A day before birth gives the "меньше даты рождения" message; type 10 keeps the fourteen-year
    // message out.
    QTest::newRow("issued before birth")
        << 0 << "Иванов"
        << "Иван" << inn << "" << 10 << "X1"
        << "ОВД" << QDate(1980, 5, 5) << QDate(1980, 5, 4) << ""
        << QStringList{QStringLiteral("Дата выдачи документа не может быть меньше даты рождения")};
    // For 4-NDFL the ОКТМО is checked on the name page: 7 characters and none both give the same
    // message.
    QTest::newRow("4-NDFL short ОКТМО")
        << 2 << "Иванов"
        << "Иван" << inn << "" << 0 << ""
        << "" << born << issued << "1234567"
        << QStringList{QStringLiteral("Не введен код ОКТМО(8 или 11 символов)")};
    QTest::newRow("4-NDFL no ОКТМО")
        << 2 << "Иванов"
        << "Иван" << inn << "" << 0 << ""
        << "" << born << issued << ""
        << QStringList{QStringLiteral("Не введен код ОКТМО(8 или 11 символов)")};
    // The return is signed today (a new return): a birth date or an issue date of 2030 is
    // later.
    QTest::newRow("born after signing")
        << 0 << "Иванов"
        << "Иван" << inn << "" << 0 << ""
        << "" << QDate(2030, 1, 1) << issued << ""
        << QStringList{QStringLiteral("Дата рождения не может быть позже даты подписи декларации")};
    // Type 10 again, so that only the signing date is at fault.
    QTest::newRow("issued after signing")
        << 0 << "Иванов"
        << "Иван" << inn << "" << 10 << "X1"
        << "ОВД" << born << QDate(2030, 1, 1) << ""
        << QStringList{
               QStringLiteral("Дата выдачи документа не может быть позже даты подписи декларации")};
    // An ОКТМО of 11 characters passes as well as one of 8.
    QTest::newRow("4-NDFL ОКТМО of 11") << 2 << "Иванов"
                                        << "Иван" << inn << "" << 0 << ""
                                        << "" << born << issued << "45383000001" << QStringList{};
  }
  void namePageCheck() {
    QFETCH(int, form);
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, inn);
    QFETCH(QString, place);
    QFETCH(int, docType);
    QFETCH(QString, serial);
    QFETCH(QString, issuedBy);
    QFETCH(QDate, born);
    QFETCH(QDate, issued);
    QFETCH(QString, oktmo);
    QFETCH(QStringList, messages);
    // ShowWith, because ExpectLeaveCheck checks which widget has the focus.
    auto main = ShowWith([&](mTDeclaration& d) {
      d.DeclarationType = static_cast<uint8_t>(form);
      if (form == 2) d.SetIncomeFlags(0);
      mTPersonInformation& p = d.PersonInformation;
      p.SurName = surname.toStdString();
      p.Name = name.toStdString();
      p.INN = inn.toStdString();
      p.BirthPlace = place.toStdString();
      p.DocTypeCode = static_cast<uint16_t>(docType);
      // A type with no name keeps the document fields closed (seriesWithoutTypeNameIsKept), so
      // every listed type is given one.
      if (docType != 0) p.DocTypeName = "документ";
      p.DocSerial = serial.toStdString();
      p.DocIssuedBy = issuedBy.toStdString();
      p.BirthDate = kvor::ui::FromQDate(born);
      p.DocIssueDate = kvor::ui::FromQDate(issued);
      p.OKTMO = oktmo.toStdString();
    });
    // The messages are checked in order, then each one is fixed in turn through both Check and the
    // section button.
    ExpectLeaveCheck(*main, messages);
  }

  // The fourteen-year rule of the documents a person gets at fourteen: the fourteenth birthday
  // of someone born on the 29th of February is the 28th.
  void fourteenYears_data() {
    QTest::addColumn<int>("docType");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<QDate>("issued");
    QTest::addColumn<bool>("reported");
    // Born 1980-02-29: 1994 has no 29 February, so the fourteenth birthday counts as 1994-02-28
    // and that day passes, while 1994-02-27 does not.
    QTest::newRow("passport on the 28th")
        << 21 << QDate(1980, 2, 29) << QDate(1994, 2, 28) << false;
    QTest::newRow("passport a day early") << 21 << QDate(1980, 2, 29) << QDate(1994, 2, 27) << true;
    QTest::newRow("passport on the birthday")
        << 21 << QDate(1980, 6, 15) << QDate(1994, 6, 15) << false;
    // An issue date equal to the birth date is not "меньше" than it, so only the fourteen-year
    // message appears.
    QTest::newRow("passport on the day of birth")
        << 21 << QDate(1980, 6, 15) << QDate(1980, 6, 15) << true;
    // Types 7, 8, 24 and 21 have the rule; in 1990-01-01 the holder born 1977-01-02 is not yet 13.
    // Types 10 and 3 have no such rule at the same dates.
    QTest::newRow("military card") << 7 << QDate(1977, 1, 2) << QDate(1990, 1, 1) << true;
    QTest::newRow("temporary card") << 8 << QDate(1977, 1, 2) << QDate(1990, 1, 1) << true;
    QTest::newRow("serviceman's card") << 24 << QDate(1977, 1, 2) << QDate(1990, 1, 1) << true;
    QTest::newRow("foreign passport") << 10 << QDate(1977, 1, 2) << QDate(1990, 1, 1) << false;
    QTest::newRow("birth certificate") << 3 << QDate(1977, 1, 2) << QDate(1977, 2, 1) << false;
  }
  void fourteenYears() {
    QFETCH(int, docType);
    QFETCH(QDate, born);
    QFETCH(QDate, issued);
    QFETCH(bool, reported);
    auto main = StartWith([&](mTDeclaration& d) {
      mTPersonInformation& p = d.PersonInformation;
      ValidName(p);
      p.DocTypeCode = static_cast<uint16_t>(docType);
      p.DocTypeName = "документ";
      p.DocSerial = "1";
      p.DocIssuedBy = "ОВД";
      p.BirthDate = kvor::ui::FromQDate(born);
      p.DocIssueDate = kvor::ui::FromQDate(issued);
    });
    // No scripted answers: every message is passed over and Check returns 0, so the list holds all
    // that were found.
    CheckAnswers answers;
    QCOMPARE(Screen(*main).Check(), uint16_t{0});
    QStringList expected;
    // Only the fourteen-year message may appear: ValidName and the complete document leave nothing
    // else to report.
    if (reported)
      expected << QStringLiteral(
          "Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет");
    QCOMPARE(answers.Messages, Shown(expected));
  }

  // The leave check of the address page, as the name page's.
  void addressPageCheck_data() {
    // A RegionCode; 0 means none, and any other is given the name "регион".
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QString>("locality");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("oktmo");
    QTest::addColumn<QStringList>("messages");
    const QString region = QStringLiteral("Не указан регион постоянного местожительства");
    const QString postcode = QStringLiteral("Почтовый индекс должен содержать ровно 6 цифр");
    const QString locality =
        QStringLiteral("Не указан населенный пункт (село, поселок) или улица (проспект, переулок)");
    const QString oktmo = QStringLiteral("Код ОКТМО должен содержать 8 или 11 символов");
    // All four checks pass: region set, six-digit postcode, a street, eight-digit ОКТМО.
    QTest::newRow("complete") << 77 << "119002"
                              << ""
                              << "Арбат"
                              << "45374000" << QStringList{};
    // Locality alone is enough, and an empty postcode and ОКТМО raise nothing; only a wrong length
    // is reported.
    QTest::newRow("locality only, no ОКТМО") << 5 << ""
                                             << "Внуково"
                                             << ""
                                             << "" << QStringList{};
    // With everything empty only the region and the locality-or-street are missing.
    QTest::newRow("nothing") << 0 << ""
                             << ""
                             << ""
                             << "" << QStringList{region, locality};
    QTest::newRow("postcode of five") << 77 << "12345"
                                      << ""
                                      << "Арбат"
                                      << "" << QStringList{postcode};
    QTest::newRow("ОКТМО of seven") << 77 << ""
                                    << ""
                                    << "Арбат"
                                    << "1234567" << QStringList{oktmo};
    // All four in the order region, postcode, locality-or-street, ОКТМО.
    QTest::newRow("everything wrong") << 0 << "1"
                                      << ""
                                      << ""
                                      << "123" << QStringList{region, postcode, locality, oktmo};
  }
  void addressPageCheck() {
    QFETCH(int, region);
    QFETCH(QString, postcode);
    QFETCH(QString, locality);
    QFETCH(QString, street);
    QFETCH(QString, oktmo);
    QFETCH(QStringList, messages);
    // ValidName keeps the name page quiet, though only the address page is checked here.
    auto main = ShowWith([&](mTDeclaration& d) {
      mTPersonInformation& p = d.PersonInformation;
      ValidName(p);
      p.RegionCode = static_cast<uint16_t>(region);
      // A region with no name would not match how the page fills its panel, so each set region is
      // given one.
      p.RegionName = region ? "регион" : "";
      p.PostIndex = postcode.toStdString();
      p.Locality = locality.toStdString();
      p.Street = street.toStdString();
      p.OKTMO = oktmo.toStdString();
    });
    // The check runs on the page shown, so the address page must be brought up first.
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    ExpectLeaveCheck(*main, messages);
  }

  // "Пропустить все" lets the user leave at once.
  void skipAllLeaves() {
    auto main = StartWith([](mTDeclaration&) {});
    // "Button3" ("Пропустить все") ends the check at the first message, so the rest are never
    // shown.
    CheckAnswers answers({"Button3"});
    main->SectionButton(TSection::kInitialData)->Click();
    QCOMPARE(answers.Messages, Shown({QStringLiteral("Не введена фамилия")}));
    // The move to the start section goes ahead, as with a page that passed.
    QCOMPARE(main->CurrentSection(), std::optional(TSection::kInitialData));
  }

  // The page buttons: leaving a page stores it and checks it; a problem answered "Исправить"
  // keeps the page and its button; the page shown anew is filled from the return.
  void pageButtons() {
    // Only the address is valid, so the name page reports its problems when left; ShowWith because
    // focus is checked.
    auto main = ShowWith([](mTDeclaration& d) { ValidAddress(d.PersonInformation); });
    TfrPersonData& screen = Screen(*main);
    {
      // The button of the page shown does nothing: no store, no check.
      CheckAnswers answers;
      // A click on the button of the page shown neither stores nor checks, so no message comes up.
      screen.fbPersonNaim->Click();
      QCOMPARE(answers.Messages, QStringList());
      QCOMPARE(screen.CurrentPageIndex(), 0);
      QVERIFY(screen.fbPersonNaim->Down());
    }
    {
      // The surname is passed over and the first name is fixed: the check stops there, at two
      // messages, and the page does not change.
      CheckAnswers answers({"Button2", "Button1"});  // skip the surname, fix the first name
      screen.fbPersonAddress->Click();
      QCOMPARE(answers.Messages.size(), 2);
      QCOMPARE(screen.CurrentPageIndex(), 0);
      QVERIFY(screen.fbPersonNaim->Down() && !screen.fbPersonAddress->Down());
      // The fix puts the focus into the first-name field, as kFieldOfMessage says for "Не введено
      // имя".
      QCOMPARE(main->focusWidget(), Naim(*main).meName);
    }
    Type(Naim(*main).meSurName, QStringLiteral("Сидоров"));
    Type(Naim(*main).meName, QStringLiteral("Семён"));
    Type(Naim(*main).meINN, QString::fromLatin1(kValidInn));
    // Typing marks the return changed even before the page is stored.
    QVERIFY(!main->Saved());
    {
      CheckAnswers answers;
      // Now the name page passes with no message, and the move goes ahead.
      screen.fbPersonAddress->Click();
      QCOMPARE(answers.Messages, QStringList());
    }
    QCOMPARE(screen.CurrentPageIndex(), 1);
    QVERIFY(screen.fbPersonAddress->Down() && !screen.fbPersonNaim->Down());
    // The surname reached the return, so leaving a page through its button stores the page.
    QCOMPARE(main->Declaration().PersonInformation.SurName, std::string("Сидоров"));
    Type(Address(*main).meStreet, QStringLiteral("Ленина"));
    {
      CheckAnswers answers;
      // Leaving the address page through its button stores it the same way.
      screen.fbPersonNaim->Click();
      QCOMPARE(answers.Messages, QStringList());
    }
    QCOMPARE(main->Declaration().PersonInformation.Street, std::string("Ленина"));
    // The name page shown again is filled from the return, which now holds what was typed.
    QCOMPARE(Naim(*main).meName->text(), QStringLiteral("Семён"));
  }

  // Switching pages is no change; the main window's building of the section is none either.
  void switchingPagesIsNoChange() {
    auto main = StartWith([](mTDeclaration& d) {
      ValidName(d.PersonInformation);
      ValidAddress(d.PersonInformation);
    });
    TfrPersonData& screen = Screen(*main);
    CheckAnswers answers;
    // Both page buttons, then ShowPage: no message and no change, since both pages are valid and
    // filling them is no edit.
    screen.fbPersonAddress->Click();
    screen.fbPersonNaim->Click();
    screen.ShowPage(TfrPersonData::kAddressPage, 0);
    QCOMPARE(answers.Messages, QStringList());
    QVERIFY(main->Saved());
  }

  // The document type picker opens on the current type: none for a return without one.
  void documentPickerOpensOnTheType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("selected");
    // The picker shows the code as "03" for type 3, with a leading zero.
    QTest::newRow("none yet") << 0 << "-";
    QTest::newRow("passport") << 21 << "21";
    QTest::newRow("birth certificate") << 3 << "03";
    // A type that is not in the directory leaves no row selected.
    QTest::newRow("not listed") << 1 << "-";
  }
  void documentPickerOpensOnTheType() {
    QFETCH(int, type);
    QFETCH(QString, selected);
    auto main = StartWith([&](mTDeclaration& d) {
      d.PersonInformation.DocTypeCode = static_cast<uint16_t>(type);
      if (type) d.PersonInformation.DocTypeName = "документ";
    });
    PickerAnswer picker;
    Naim(*main).bnDocType->click();
    QCOMPARE(picker.Name, QStringLiteral("TfmDocType"));
    QCOMPARE(picker.Title, QStringLiteral("Справочник видов документов"));
    QCOMPARE(picker.Columns, QStringLiteral("Код|Наименование документа"));
    // Fourteen document types are listed.
    QCOMPARE(picker.Rows, 14);
    QCOMPARE(picker.Selected, selected);
  }

  // Choosing a type: a new, empty series in the type's layout, an empty issuing authority, the
  // issue date 01.01.1990, the document's fields open; the return has changed.
  void choosingADocumentType_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("layout");
    // Each row starts from the passport layout of type 21, except the last two, so a layout that
    // stays edt99_ is kept from the previous type.
    QTest::newRow("03") << 21 << "03" << int(TMaskedDocEdit::edtNone1);
    QTest::newRow("07") << 21 << "07" << int(TMaskedDocEdit::edtBB0);
    // Type 08 picked keeps the previous layout edt99_, while 08 loaded from a file gets edtNone1
    // (loadedLayout). Likewise 03 and 24 differ between picking and loading.
    QTest::newRow("08 keeps the layout") << 21 << "08" << int(TMaskedDocEdit::edt99_);
    QTest::newRow("10") << 21 << "10" << int(TMaskedDocEdit::edtNone1);
    QTest::newRow("12") << 21 << "12" << int(TMaskedDocEdit::edtNone1);
    QTest::newRow("15") << 21 << "15" << int(TMaskedDocEdit::edtNone1);
    QTest::newRow("23") << 21 << "23" << int(TMaskedDocEdit::edtNone1);
    QTest::newRow("24") << 21 << "24" << int(TMaskedDocEdit::edtBB0);
    QTest::newRow("91") << 21 << "91" << int(TMaskedDocEdit::edtNone1);
    // From "Иные документы" (91) to the passport: the series takes the passport layout.
    QTest::newRow("21") << 91 << "21" << int(TMaskedDocEdit::edt99_);
    // From no type at all, which leaves the fields closed (newTaxpayer), to the first type.
    QTest::newRow("first type") << 0 << "21" << int(TMaskedDocEdit::edt99_);
  }
  void choosingADocumentType() {
    QFETCH(int, from);
    QFETCH(QString, chosen);
    QFETCH(int, layout);
    auto main = StartWith([&](mTDeclaration& d) {
      mTPersonInformation& p = d.PersonInformation;
      p.DocTypeCode = static_cast<uint16_t>(from);
      // Any type other than 21 is named "Иные документы"; no type is given no name.
      if (from) p.DocTypeName = from == 21 ? "Паспорт гражданина РФ" : "Иные документы";
      p.DocSerial = "45 06 123456";
      p.DocIssuedBy = "ОВД";
      p.DocIssueDate = Day(2005, 7, 1);
    });
    TfrPersonNaim& naim = Naim(*main);
    // The picker answer must exist before the click, which opens the picker modally.
    PickerAnswer picker(chosen);
    naim.bnDocType->click();
    QCOMPARE(picker.Name, QStringLiteral("TfmDocType"));
    // Choosing a different type counts as a change of the return at once, before Store.
    QVERIFY(!main->Saved());
    QCOMPARE(naim.DocTypeCode(), uint16_t(chosen.toInt()));
    QCOMPARE(
        naim.pnlDocType->text(),
        QString::fromStdString(
            kvor::DocumentTypes()[*kvor::FindCodeRow(kvor::DocumentTypes(), chosen.toStdString())]
                .Name));
    // The previous series, authority and date are replaced: series and authority emptied, the date
    // set to 1990-01-01.
    QCOMPARE(naim.meSerial->text(), QString());
    QCOMPARE(naim.meKem->text(), QString());
    QCOMPARE(naim.dtRegDate->date(), QDate(1990, 1, 1));
    QVERIFY(naim.meSerial->isEnabled() && naim.dtRegDate->isEnabled() && naim.meKem->isEnabled());
    QCOMPARE(int(naim.meSerial->EditType()), layout);
    naim.Store();
    const mTPersonInformation& p = main->Declaration().PersonInformation;
    QCOMPARE(p.DocTypeCode, uint16_t(chosen.toInt()));
    QCOMPARE(QString::fromStdString(p.DocTypeName), naim.pnlDocType->text());
    // Only Store brings the reset date into the return, replacing the 2005-07-01 of the file.
    QCOMPARE(p.DocIssueDate, Day(1990, 1, 1));
  }

  // Type 03 picked gives free entry of up to 20 characters; the same return shown again has the
  // series in the Roman-numeral layout of a stored birth certificate.
  void birthCertificateLayouts() {
    auto main = StartWith([](mTDeclaration&) {});
    PickerAnswer picker(QStringLiteral("03"));
    Naim(*main).bnDocType->click();
    // 21 characters in free entry are cut to 20.
    Type(Naim(*main).meSerial, QStringLiteral("123456789012345678901"));
    QCOMPARE(Naim(*main).meSerial->text(), QStringLiteral("12345678901234567890"));
    // ShowPage does not store the name page, so the type just picked never reached the return.
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);  // the name page is not stored
    Screen(*main).ShowPage(TfrPersonData::kNaimPage, 0);
    // The name page is filled again from the return, which still has no type, so the panel is
    // empty.
    QCOMPARE(Naim(*main).pnlDocType->text(), QString());
    PickerAnswer again(QStringLiteral("03"));
    Naim(*main).bnDocType->click();
    // Typed into the free layout the Roman numeral, the letters and the space are all taken as
    // they are.
    Type(Naim(*main).meSerial, QStringLiteral("IV-АБ 123456"));
    Naim(*main).Store();
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    Screen(*main).ShowPage(TfrPersonData::kNaimPage, 0);
    // Loaded from the return, type 03 takes the edtR_BB layout, and the text typed in the free
    // layout fits it unchanged.
    QCOMPARE(Naim(*main).meSerial->EditType(), TMaskedDocEdit::edtR_BB);
    QCOMPARE(Naim(*main).meSerial->text(), QStringLiteral("IV-АБ 123456"));
  }

  // The layout of the series of a stored return, by its document type.
  void loadedLayout_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layout");
    const QList<std::pair<int, TMaskedDocEdit::TDocumentMaskEnum>> rows = {
        {1, TMaskedDocEdit::edtR_BB},   {2, TMaskedDocEdit::edt99},
        {3, TMaskedDocEdit::edtR_BB},   {4, TMaskedDocEdit::edtBB},
        {5, TMaskedDocEdit::edtNone2},  {6, TMaskedDocEdit::edtBB},
        {7, TMaskedDocEdit::edtBB0},    {8, TMaskedDocEdit::edtNone1},
        {9, TMaskedDocEdit::edt99},     {10, TMaskedDocEdit::edtNone1},
        {11, TMaskedDocEdit::edtNone2}, {14, TMaskedDocEdit::edtNone2},
        {15, TMaskedDocEdit::edtNone1}, {18, TMaskedDocEdit::edtNone1},
        {21, TMaskedDocEdit::edt99_},   {22, TMaskedDocEdit::edt99},
        {23, TMaskedDocEdit::edtNone1}, {24, TMaskedDocEdit::edtNone1},
        {26, TMaskedDocEdit::edtBB0},   {27, TMaskedDocEdit::edtBB0},
        {91, TMaskedDocEdit::edtNone2}};
    // Each row is named by the type code, for example "21".
    for (auto [type, layout] : rows) QTest::addRow("%d", type) << type << int(layout);
  }
  void loadedLayout() {
    QFETCH(int, type);
    QFETCH(int, layout);
    auto main = StartWith([&](mTDeclaration& d) {
      d.PersonInformation.DocTypeCode = static_cast<uint16_t>(type);
      // A name is needed for the fields to open; the layout is checked either way.
      d.PersonInformation.DocTypeName = "документ";
    });
    QCOMPARE(int(Naim(*main).meSerial->EditType()), layout);
  }

  // Cancelling the picker, or choosing the type already shown, changes nothing; confirming with
  // no row chosen counts as cancelling.
  void documentPickerWithoutChange_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer");
    // An empty answer cancels the picker.
    QTest::newRow("cancelled") << 21 << "";
    QTest::newRow("same type") << 21 << "21";
    // "OK" confirms with no row chosen: with type 0 nothing is selected when the picker opens, and
    // with the unlisted type 2 neither.
    QTest::newRow("no row, type 0") << 0 << "OK";
    QTest::newRow("no row, unlisted type") << 2 << "OK";
  }
  void documentPickerWithoutChange() {
    QFETCH(int, type);
    QFETCH(QString, answer);
    auto main = StartWith([&](mTDeclaration& d) {
      mTPersonInformation& p = d.PersonInformation;
      p.DocTypeCode = static_cast<uint16_t>(type);
      // Type 21 gets the passport name; the unlisted type 2 keeps a name of its own; no type gets
      // no name.
      p.DocTypeName = type == 21 ? "Паспорт гражданина РФ" : type ? "Паспорт моряка" : "";
      p.DocSerial = "45 06 123456";
      p.DocIssuedBy = "ОВД";
      p.CitizenshipSign = "1";
    });
    // A copy from before the picker opens, to compare the whole record after Store.
    const mTPersonInformation before = main->Declaration().PersonInformation;
    PickerAnswer picker(answer);
    Naim(*main).bnDocType->click();
    QCOMPARE(picker.Name, QStringLiteral("TfmDocType"));
    // Nothing counts as changed, so the dialog answer changed no field.
    QVERIFY(main->Saved());
    Naim(*main).Store();
    // Store writes the same record back: type, name, series and authority kept.
    QCOMPARE(main->Declaration().PersonInformation, before);
  }

  // The region picker opens on the current region ("01" for none yet), and the chosen region
  // is kept by the page and stored.
  void regionPicker_data() {
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("name");
    QTest::newRow("5 opens on 05") << 5 << "05"
                                   << "78" << 78 << "г. Санкт - Петербург";
    // With no region the picker opens on the first row, "01", and "OK" confirms that row, so
    // region 1 is stored.
    QTest::newRow("0 opens on 01") << 0 << "01"
                                   << "OK" << 1 << "Республика Адыгея (Адыгея)";
    QTest::newRow("99") << 99 << "99"
                        << "92" << 92 << "г. Севастополь";
    // Cancelling keeps region 5 and its name.
    QTest::newRow("cancelled") << 5 << "05"
                               << "" << 5 << "Республика Дагестан";
    QTest::newRow("same region") << 5 << "05"
                                 << "05" << 5 << "Республика Дагестан";
    // A region the list does not contain opens with nothing selected; "OK" with no row keeps 85
    // and the name stored for it.
    QTest::newRow("not listed") << 85 << "-"
                                << "OK" << 85 << "регион";
  }
  void regionPicker() {
    QFETCH(int, region);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(int, stored);
    QFETCH(QString, name);
    auto main = StartWith([&](mTDeclaration& d) {
      d.PersonInformation.RegionCode = static_cast<uint16_t>(region);
      // Region 5 gets the list's own name, so choosing 05 again leaves the panel text as it was.
      d.PersonInformation.RegionName = region == 5 ? "Республика Дагестан" : region ? "регион" : "";
    });
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    TfrPersonAddress& address = Address(*main);
    PickerAnswer picker(answer);
    address.bnRegion->click();
    QCOMPARE(picker.Name, QStringLiteral("TfmRegionName"));
    QCOMPARE(picker.Title, QStringLiteral("Справочник регионов"));
    QCOMPARE(picker.Columns, QStringLiteral("Код|Наименование региона"));
    // The region list has 85 rows.
    QCOMPARE(picker.Rows, 85);
    QCOMPARE(picker.Selected, selected);
    QCOMPARE(address.pnlRegion->text(), name);
    // The return counts as changed exactly when a different region was stored.
    QCOMPARE(main->Saved(), stored == region);
    address.Store();
    // The page keeps the chosen region until Store writes it, code and name together.
    QCOMPARE(int(main->Declaration().PersonInformation.RegionCode), stored);
    QCOMPARE(QString::fromStdString(main->Declaration().PersonInformation.RegionName), name);
  }

  // Typed values and the address kind go into the return.
  void typedValuesAreStored() {
    auto main = StartWith([](mTDeclaration&) {});
    TfrPersonNaim& naim = Naim(*main);
    Type(naim.meSurName, QStringLiteral("Кузнецова"));
    Type(naim.meName, QStringLiteral("Анна"));
    Type(naim.mePatronymic, QStringLiteral("Сергеевна"));
    Type(naim.meINN, QString::fromLatin1(kValidInn));
    Type(naim.meMesto, QStringLiteral("г. Омск"));
    naim.dtBirthDate->setDate(QDate(1985, 3, 8));
    naim.Store();
    // A reference into the return, read again after the address page's Store below.
    const mTPersonInformation& p = main->Declaration().PersonInformation;
    QCOMPARE(p.SurName + " " + p.Name + " " + p.Patronymic,
             std::string("Кузнецова Анна Сергеевна"));
    QCOMPARE(p.INN, std::string(kValidInn));
    QCOMPARE(p.BirthPlace, std::string("г. Омск"));
    QCOMPARE(p.BirthDate, Day(1985, 3, 8));

    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    TfrPersonAddress& address = Address(*main);
    // rbPreb gives AddressKind 1, rbReg gives 0.
    address.rbPreb->click();
    Type(address.mePostIndex, QStringLiteral("644000"));
    Type(address.meArea, QStringLiteral("Омск"));
    Type(address.meOKATO, QStringLiteral("52701000"));
    Type(address.meHomePhone, QStringLiteral("3812000000"));
    Type(address.meAdr, QStringLiteral("Astana"));
    address.Store();
    QCOMPARE(p.AddressKind, uint8_t{1});
    QCOMPARE(p.PostIndex + p.Locality + p.OKTMO + p.HomePhone + p.ForeignAddress,
             std::string("644000Омск527010003812000000Astana"));
    address.rbReg->click();
    // Switching back and storing again turns the kind back to 0.
    address.Store();
    QCOMPARE(p.AddressKind, uint8_t{0});
  }

  // Without the country directory the country cannot be changed; the stored one is still shown
  // and stored.
  void countryWithoutDirectory() {
    auto main = StartWith([](mTDeclaration& d) {
      d.PersonInformation.CountryCode = "276";
      d.PersonInformation.CitizenshipName = "ГЕРМАНИЯ";
    });
    // The program folder set in initTestCase has no country directory, so the window builds no
    // country picker.
    QCOMPARE(main->CountryPicker(), nullptr);
    TfrPersonNaim& naim = Naim(*main);
    // With no picker the country button is closed; the stored country is still shown and stored.
    QVERIFY(!naim.bnGrazhd->isEnabled());
    naim.Store();
    QCOMPARE(main->Declaration().PersonInformation.CountryCode, std::string("276"));
    QCOMPARE(main->Declaration().PersonInformation.CitizenshipName, std::string("ГЕРМАНИЯ"));
  }

  // The country picker of the directory read at start-up opens on the current code; a new code
  // brings its name; the same picker serves every visit.
  void countryPicker_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("to Germany") << "643"
                                << "643"
                                << "276"
                                << "276 ГЕРМАНИЯ";
    QTest::newRow("cancelled") << "643"
                               << "643"
                               << ""
                               << "643 РОССИЯ";
    QTest::newRow("same country") << "643"
                                  << "643"
                                  << "643"
                                  << "643 РОССИЯ";
    QTest::newRow("not listed") << "999"
                                << "-"
                                << "OK"
                                << "999 НЕИЗВЕСТНО";
    QTest::newRow("from an unlisted one") << "999"
                                          << "-"
                                          << "040"
                                          << "040 АВСТРИЯ";
  }
  void countryPicker() {
    QFETCH(QString, code);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    // A country directory of three countries, written in the encoding its XML header names.
    QFile oksm(folder.filePath(QStringLiteral("Oksm.xml")));
    QVERIFY(oksm.open(QIODevice::WriteOnly));
    oksm.write(QByteArray::fromStdString(kvor::Utf8ToCp1251(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Oksm>\n"
        "<Country Code=\"040\">АВСТРИЯ</Country>\n<Country Code=\"276\">ГЕРМАНИЯ</Country>\n"
        "<Country Code=\"643\">РОССИЯ</Country>\n</Oksm>\n")));
    oksm.close();
    // The directory is read when the window starts, so the program folder points to it only during
    // StartWith.
    kvor::ui::SetProgramFolder(folder.path());
    auto main = StartWith([&](mTDeclaration& d) {
      d.PersonInformation.CountryCode = code.toStdString();
      d.PersonInformation.CitizenshipName = code == QLatin1String("643") ? "РОССИЯ" : "НЕИЗВЕСТНО";
    });
    // Set back at once, so the other tests start without a country directory. The picker read at
    // start-up is kept by the window.
    kvor::ui::SetProgramFolder(folder_.path());
    QVERIFY(main->CountryPicker());
    TfrPersonNaim& naim = Naim(*main);
    QVERIFY(naim.bnGrazhd->isEnabled());
    {
      // Inside a block so that this answer is gone before the second visit's picker opens.
      PickerAnswer picker(answer);
      naim.bnGrazhd->click();
      QCOMPARE(picker.Name, QStringLiteral("TfmGrazhd"));
      QCOMPARE(picker.Title, QStringLiteral("Справочник стран"));
      QCOMPARE(picker.Columns, QStringLiteral("Код|Наименование государства"));
      // The three countries of the directory written above.
      QCOMPARE(picker.Rows, 3);
      QCOMPARE(picker.Selected, selected);
    }
    QCOMPARE(naim.meKodGrazhd->text() + QLatin1Char(' ') + naim.meCitizenship->text(), shown);
    // A code shown that differs from the stored one means a change: "276 ГЕРМАНИЯ" after "643", or
    // "040 АВСТРИЯ" after "999".
    const bool changed = !shown.startsWith(code);
    QCOMPARE(main->Saved(), !changed);
    naim.Store();
    // The first three characters of "shown" are the code now stored.
    QCOMPARE(QString::fromStdString(main->Declaration().PersonInformation.CountryCode),
             shown.left(3));

    // The next visit's picker is the same one, opened on the code now shown.
    Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
    Screen(*main).ShowPage(TfrPersonData::kNaimPage, 0);
    // A default answer records the row the picker opens on and cancels.
    PickerAnswer again;
    Naim(*main).bnGrazhd->click();
    QCOMPARE(again.Selected,
             shown.left(3) == QLatin1String("999") ? QStringLiteral("-") : shown.left(3));
  }

  // "Проверить" finds a problem of the taxpayer and "Исправить" leads to its page and field, from
  // the conditions screen or from the other page of the section (which is then neither stored nor
  // checked).
  void wholeReturnCheckJumps_data() {
    // Which value of the otherwise valid taxpayer is spoiled: the if chain in the test below.
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("fromNamePage");
    // The whole-return check's wording is not always the page check's: the ОКТМО messages differ,
    // so the message is given in full here.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    // Without a region the check opens the region picker on the address page.
    QTest::newRow("missing region")
        << "region" << false << "Не указан регион постоянного местожительства" << 1
        << "TfmRegionName";
    QTest::newRow("missing region, from the name page")
        << "region" << true << "Не указан регион постоянного местожительства" << 1
        << "TfmRegionName";
    QTest::newRow("no locality or street")
        << "street" << false
        << "Не указан населенный пункт (село, поселок) или улица (проспект, переулок)" << 1
        << "meArea";
    QTest::newRow("postcode") << "postcode" << false
                              << "Почтовый индекс должен содержать ровно 6 цифр" << 1
                              << "mePostIndex";
    QTest::newRow("ОКТМО of the address")
        << "oktmo" << false << "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов"
        << 1 << "meOKATO";
    QTest::newRow("no identity document")
        << "document" << false << "Не указан документ, удостоверяющий личность" << 0
        << "TfmDocType";
    QTest::newRow("ОКТМО of 4-NDFL")
        << "4-NDFL" << false << "Не введен код ОКТМО(8 или 11 симв.)" << 0 << "meOKATO";
    QTest::newRow("no surname, from the address page")
        << "surname" << false << "Не введена фамилия" << 0 << "meSurName";
    QTest::newRow("born after signing, from the address page")
        << "born" << false << "Дата рождения не может быть позже даты подписи декларации" << 0
        << "dtBirthDate";
    QTest::newRow("issued after signing")
        << "issued" << false << "Дата выдачи документа не может быть позже даты подписи декларации"
        << 0 << "dtRegDate";
  }
  void wholeReturnCheckJumps() {
    QFETCH(QString, problem);
    QFETCH(bool, fromNamePage);
    QFETCH(QString, message);
    QFETCH(int, page);
    QFETCH(QString, field);
    // Built here and not with StartWith, so that in most rows the window stays on its first
    // section until the check.
    mTDeclaration declaration;
    declaration.PrepareNew();
    declaration.InspectionNumber = "7701";
    mTPersonInformation& p = declaration.PersonInformation;
    ValidName(p);
    ValidAddress(p);
    if (problem == QLatin1String("region")) p.RegionCode = 0;
    if (problem == QLatin1String("street")) p.Street.clear();
    if (problem == QLatin1String("postcode")) p.PostIndex = "1190";
    if (problem == QLatin1String("oktmo")) p.OKTMO = "4538";
    if (problem == QLatin1String("surname")) p.SurName.clear();
    if (problem == QLatin1String("born")) p.BirthDate = Day(2030, 1, 1);
    if (problem == QLatin1String("issued")) {
      p.DocTypeCode = 10;
      p.DocTypeName = "Паспорт иностранного гражданина";
      p.DocSerial = "X1";
      p.DocIssuedBy = "ОВД";
      p.DocIssueDate = Day(2030, 1, 1);
    }
    // Without ИНН a document is demanded, and with a birth place given the document is the only
    // thing missing.
    if (problem == QLatin1String("document")) {
      p.INN.clear();
      p.BirthPlace = "г. Тула";
    }
    // The fromNamePage row opens the section on the name page, whose own check would stop the jump
    // if it ran.
    if (fromNamePage) {
      // No ИНН, which the name page's own check reports and the whole check does not.
      p.INN.clear();
      p.BirthPlace = "г. Тула";
      p.DocTypeCode = 21;
      p.DocTypeName = "Паспорт гражданина РФ";
      p.DocSerial = "45 06 123456";
      p.DocIssuedBy = "ОВД";
      p.DocIssueDate = Day(2000, 1, 1);
    }
    // 4-NDFL with no ОКТМО: the ОКТМО field is on the name page, since there is no address page.
    if (problem == QLatin1String("4-NDFL")) {
      declaration.DeclarationType = kvor::kDeclaration4NDFL;
      declaration.SetIncomeFlags(0);
      p.OKTMO.clear();
    }
    const QString path = folder_.filePath(QStringLiteral("check.kv4"));
    declaration.SaveToFile(path.toStdString());
    auto main = Start({path});
    main->show();
    // Exposed is enough, since focus can be read from the window even when it is not active.
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    if (fromNamePage) {
      main->SectionButton(TSection::kPersonData)->Click();
    } else if (problem == QLatin1String("surname") || problem == QLatin1String("born")) {
      main->SectionButton(TSection::kPersonData)->Click();
      Screen(*main).ShowPage(TfrPersonData::kAddressPage, 0);
      // Stored into the return by the check itself.
      Type(Address(*main).meCity, QStringLiteral("Москва"));
    }

    // The first and only message is answered "Исправить".
    CheckAnswers answers({"Button1"});
    // Cancels the picker the jump opens, recording its name and selected row.
    PickerAnswer picker;
    main->CommandCheck();
    // Exactly one message: the first problem stops the check.
    QCOMPARE(answers.Messages, Shown({message}));
    // The jump switches to the taxpayer section and its section button, even from another section.
    QCOMPARE(main->CurrentSection(), std::optional(TSection::kPersonData));
    QVERIFY(main->SectionButton(TSection::kPersonData)->Down());
    TfrPersonData& screen = Screen(*main);
    QCOMPARE(screen.CurrentPageIndex(), page);
    // The target page's button is down and the other's is up.
    QVERIFY((page == 0 ? screen.fbPersonNaim : screen.fbPersonAddress)->Down());
    QVERIFY(!(page == 0 ? screen.fbPersonAddress : screen.fbPersonNaim)->Down());
    if (field.startsWith(QLatin1String("Tfm"))) {
      QCOMPARE(picker.Name, field);
      // Region 0 opens the picker on "01", as in regionPicker.
      if (field == QLatin1String("TfmRegionName")) QCOMPARE(picker.Selected, QStringLiteral("01"));
    } else {
      QCOMPARE(picker.Name, QString());
      // The field given is the one focused, not a child, since these are plain line edits or a
      // date field taking the focus itself.
      QCOMPARE(main->focusWidget(), screen.CurrentPage()->findChild<QWidget*>(field));
    }
    if (problem == QLatin1String("surname"))
      QCOMPARE(main->Declaration().PersonInformation.City, std::string("Москва"));
  }

  // The pickers answer the keyboard and the mouse: Enter and a double click confirm the row,
  // Escape cancels.
  void pickerKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("result");
    // Down moves from 05 to the next row; Enter confirms it, giving 6.
    QTest::newRow("Enter") << "enter" << true << 6;
    QTest::newRow("double click") << "double click" << true << 7;
    // Escape rejects the picker, so the result number is not checked.
    QTest::newRow("Escape") << "escape" << false << 5;
  }
  void pickerKeys() {
    QFETCH(QString, action);
    QFETCH(bool, accepted);
    QFETCH(int, result);
    // The picker is built on its own, not through the window, opened on region 5.
    kvor::ui::TfmRegionName picker(5);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    QCOMPARE(picker.lvList->currentItem()->text(0), QStringLiteral("05"));
    QTest::keyClick(picker.lvList, Qt::Key_Down);
    if (action == QLatin1String("enter")) {
      QTest::keyClick(picker.lvList, Qt::Key_Return);
    } else if (action == QLatin1String("escape")) {
      QTest::keyClick(picker.lvList, Qt::Key_Escape);
    } else {
      // Row 6 counted from zero, which the expected result 7 shows holds region 07; the single
      // click selects it before the double click.
      QTreeWidgetItem* row = picker.lvList->topLevelItem(6);
      const QPoint at = picker.lvList->visualItemRect(row).center();
      QTest::mouseClick(picker.lvList->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(picker.lvList->viewport(), Qt::LeftButton, {}, at);
    }
    // All three actions close the picker.
    QVERIFY(!picker.isVisible());
    QCOMPARE(picker.result() == QDialog::Accepted, accepted);
    if (accepted) QCOMPARE(picker.ResultNumber(), result);
  }

  // No name is cut short: the name column is as wide as the longest name (the list scrolls
  // sideways when the picker is narrower), and it fills the list when the picker is wider.
  void pickersShowWholeNames_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("width");
    // Each picker at a width narrower, near to and wider than its names.
    for (const char* picker : {"documents", "regions"})
      for (int width : {400, 560, 1600})
        QTest::addRow("%s at %d", picker, width) << picker << width;
  }
  void pickersShowWholeNames() {
    QFETCH(QString, picker);
    QFETCH(int, width);
    std::unique_ptr<kvor::ui::TListPicker> shown;
    if (picker == QLatin1String("documents"))
      shown = std::make_unique<kvor::ui::TfmDocType>(21);
    else
      shown = std::make_unique<kvor::ui::TfmRegionName>(5);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    shown->resize(width, 420);
    // Lets the resize take effect before the columns are measured.
    QCoreApplication::processEvents();
    QTreeWidget* list = shown->lvList;
    int longest = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      longest = std::max(longest, list->sizeHintForIndex(list->model()->index(row, 1)).width());
    QVERIFY2(list->columnWidth(1) >= longest,
             qPrintable(QStringLiteral("%1 < %2").arg(list->columnWidth(1)).arg(longest)));
    // The two columns together cover the visible width, so no empty strip is left at the right.
    QVERIFY(list->columnWidth(0) + list->columnWidth(1) >= list->viewport()->width());
  }
};

// QTEST_MAIN builds the QApplication the widgets need; the moc file included below is generated
// for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestPersonData)
#include "test_person_data.moc"
