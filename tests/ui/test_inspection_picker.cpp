// The directories read at start-up, the inspection picker of the conditions screen and the
// import window that rebuilds the inspection directory from the tax authority's table.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "core/common/codec.h"
#include "core/directories/activity_codes.h"
#include "core/directories/currency_rates.h"
#include "core/directories/inspections.h"
#include "core/directories/soun_import.h"
#include "core/export/export_return.h"
#include "core/model/declaration.h"
#include "ui/controls/link_label.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/load_soun.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/shell/form_main.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui_test_support.h"

using kvor::mTDeclaration;
using kvor::test::ScriptedDialogs;
using kvor::test::WhenModalShows;
using kvor::ui::TfmInputInspectionNumber;
using kvor::ui::TfmInspectionCode;
using kvor::ui::TfmLoadSoun;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrInitialData;

namespace {

void Write(const QString& path, const std::string& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

std::string InspectionsXml(std::initializer_list<kvor::CodeName> rows) {
  kvor::InspectionDirectory directory{"00", "01.12.2014", rows};
  return kvor::InspectionDirectoryToXml(directory);
}

}  // namespace

class TestInspectionPicker : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  std::unique_ptr<QTemporaryDir> folder_;      // the program folder of one test
  std::unique_ptr<QTemporaryDir> userFolder_;  // the user's folder of imported directories
  std::shared_ptr<ScriptedDialogs> dialogs_;

  QString InFolder(const QString& name) const { return folder_->filePath(name); }
  QString DirectoryPath() const { return InFolder(QStringLiteral("InspectionNumbers.xml")); }
  QString UserFile(const QString& name) const {
    return userFolder_->filePath(QStringLiteral("Квор 2014/") + name);
  }
  // A soun1.dbf made of the inspections of the published address table (57 rows).
  QString PublishedSounTable() {
    const QString path = InFolder(QStringLiteral("soun1.dbf"));
    return kvor::test::WritePublishedSounTable(path) ? path : QString();
  }

  std::unique_ptr<TFormMain> Start(const std::string& inspection = {}) {
    QStringList arguments;
    if (!inspection.empty()) {
      mTDeclaration declaration;
      declaration.PrepareNew();
      declaration.InspectionNumber = inspection;
      arguments << InFolder(QStringLiteral("return.kv4"));
      declaration.SaveToFile(arguments[0].toStdString());
    }
    TFormMainSetup setup;
    setup.Arguments = arguments;
    setup.Dialogs = dialogs_;
    return std::make_unique<TFormMain>(std::move(setup));
  }
  static TfrInitialData& Screen(TFormMain& main) {
    return *qobject_cast<TfrInitialData*>(main.CurrentScreen());
  }
  void WriteThreeInspections() {
    Write(DirectoryPath(), InspectionsXml({{"7701", "Инспекция ФНС России № 1 по г.Москве"},
                                           {"7702", "Инспекция ФНС России № 2 по г.Москве"},
                                           {"7703", "Инспекция ФНС России № 3 по г.Москве"}}));
  }

 private slots:
  void init() {
    settings_.Clear();
    folder_ = std::make_unique<QTemporaryDir>();
    kvor::ui::SetProgramFolder(folder_->path());
    userFolder_ = std::make_unique<QTemporaryDir>();
    kvor::ui::SetUserDataFolder(userFolder_->path() + QStringLiteral("/Квор 2014"));
    dialogs_ = std::make_shared<ScriptedDialogs>();
  }

  // Without "InspectionNumbers.xml" (a user removed it) there is no picker: a stored code is
  // still shown, and the field is editable from the start and takes a typed code (four digits at
  // most); "..." says what to do and leads to the field.
  void missingDirectory() {
    auto main = Start("7701");
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QCOMPARE(main->InspectionPicker(), nullptr);
    TfrInitialData& screen = Screen(*main);
    QCOMPARE(screen.meInspection->text(), QStringLiteral("7701"));
    QCOMPARE(dialogs_->Log, QStringList());
    QVERIFY(!main->EndRequested());
    QVERIFY(screen.meInspection->isEnabled());
    QVERIFY(!screen.meInspection->isReadOnly());
    QCOMPARE(screen.meInspection->focusPolicy(), Qt::StrongFocus);

    QVERIFY(screen.bnInspection->isEnabled());
    QCOMPARE(screen.bnInspection->toolTip(), QStringLiteral("Справочник инспекций не загружен"));
    QTest::mouseClick(screen.bnInspection, Qt::LeftButton);
    QCOMPARE(dialogs_->Log,
             QStringList{QStringLiteral(
                 "information: Справочник инспекций не загружен. Введите код своей инспекции — "
                 "четыре цифры — в поле «Номер инспекции».\n\nСправочник можно построить из "
                 "справочника СОУН, который публикует ФНС России: «Настройки» → «Обновить "
                 "справочник инспекций (СОУН)…».")});
    QCOMPARE(QApplication::focusWidget(), screen.meInspection);

    // Typed with the mouse and the keyboard, as a user would.
    QTest::mouseDClick(screen.meInspection, Qt::LeftButton);
    QTest::keyClick(screen.meInspection, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(screen.meInspection, Qt::Key_Delete);
    QTest::keyClicks(screen.meInspection, QStringLiteral("9a1023"));
    QCOMPARE(screen.meInspection->text(), QStringLiteral("9102"));
    screen.Store();
    QCOMPARE(main->Declaration().InspectionNumber, std::string("9102"));
  }

  // Without the directory a code typed short of four digits is no code: the whole-return check
  // stops at it, and "Исправить" leads back to the field.
  void shortTypedCodeIsNotEntered() {
    auto main = Start();
    TfrInitialData& screen = Screen(*main);
    QTest::keyClicks(screen.meInspection, QStringLiteral("770"));
    kvor::test::CheckAnswers fix({"Button1"});
    main->findChild<QAction*>(QStringLiteral("miCheck"))->trigger();
    QCOMPARE(fix.Messages,
             QStringList{QStringLiteral("Проверка: Задание условий: Не введен номер инспекции")});
    QCOMPARE(main->focusWidget(), screen.meInspection);
    QVERIFY(
        !dialogs_->Log.contains(QStringLiteral("information: ") + kvor::ui::texts::kCheckPassed));
  }

  // The picker lists the directory in file order and opens on the return's code; the chosen
  // inspection fills the field and marks the return changed.
  void chooseInspection() {
    WriteThreeInspections();
    auto main = Start("7701");
    TfrInitialData& screen = Screen(*main);
    QVERIFY(screen.bnInspection->isEnabled());
    QString openedOn;
    int rows = 0;
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      QVERIFY(picker);
      QCOMPARE(picker->windowTitle(), QStringLiteral("Справочник инспекций"));
      rows = picker->lvInspections->topLevelItemCount();
      openedOn = picker->lvInspections->currentItem()->text(0);
      picker->lvInspections->setCurrentItem(picker->lvInspections->topLevelItem(2));
      picker->bnYes->click();
    });
    screen.bnInspection->click();
    QCOMPARE(rows, 3);
    QCOMPARE(openedOn, QStringLiteral("7701"));
    QCOMPARE(screen.meInspection->text(), QStringLiteral("7703"));
    QCOMPARE(main->InspectionPicker()->ResultName(),
             QStringLiteral("Инспекция ФНС России № 3 по г.Москве"));
    QVERIFY(!main->Saved());
    screen.Store();
    QCOMPARE(main->Declaration().InspectionNumber, std::string("7703"));
  }

  // A code the directory does not list: no row is selected, and OK keeps the code.
  void unlistedCodeKept() {
    WriteThreeInspections();
    auto main = Start("7799");
    TfrInitialData& screen = Screen(*main);
    bool anySelected = true;
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      anySelected = picker->lvInspections->currentItem() != nullptr ||
                    !picker->lvInspections->selectedItems().isEmpty();
      picker->bnYes->click();
    });
    screen.bnInspection->click();
    QVERIFY(!anySelected);
    QCOMPARE(main->InspectionPicker()->ResultCode(), QStringLiteral("7799"));
    QCOMPARE(screen.meInspection->text(), QStringLiteral("7799"));
    QVERIFY(main->Saved());  // nothing changed
  }

  // The picker keeps its rows between uses, but each use starts from the code it is given:
  // a row chosen before is not chosen again by itself.
  void eachUseStartsFromTheGivenCode() {
    WriteThreeInspections();
    auto main = Start();
    TfrInitialData& screen = Screen(*main);
    WhenModalShows([](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      picker->lvInspections->setCurrentItem(picker->lvInspections->topLevelItem(1));
      picker->bnCansel->click();
    });
    screen.bnInspection->click();
    QCOMPARE(screen.meInspection->text(), QString());
    WhenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    screen.bnInspection->click();
    QCOMPARE(screen.meInspection->text(), QString());
    QVERIFY(main->Saved());
  }

  // A double click on a row confirms it.
  void doubleClickConfirms() {
    WriteThreeInspections();
    auto main = Start();
    TfrInitialData& screen = Screen(*main);
    WhenModalShows([](QWidget* modal) {
      auto* list = qobject_cast<TfmInputInspectionNumber*>(modal)->lvInspections;
      QTreeWidgetItem* item = list->topLevelItem(1);
      const QPoint point = list->visualItemRect(item).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    });
    screen.bnInspection->click();
    QCOMPARE(screen.meInspection->text(), QStringLiteral("7702"));
  }

  // "Исправить" on the missing inspection opens the picker.
  void fixingTheInspectionOpensThePicker() {
    WriteThreeInspections();
    auto main = Start();
    QWidget* shown = nullptr;
    WhenModalShows([&](QWidget* modal) {
      shown = modal;
      static_cast<QDialog*>(modal)->reject();
    });
    Screen(*main).FocusField(1);
    QCOMPARE(shown, main->InspectionPicker());
  }

  // An inspection directory that cannot be read: the message with the support address, and the
  // program ends once start-up is over.
  void unreadableDirectory() {
    Write(DirectoryPath(), "<?xml version=\"1.0\"?><Inspections><Inspection Code=\"77");
    auto main = Start();
    QVERIFY(main->EndRequested());
    QCOMPARE(main->InspectionPicker(), nullptr);
    QCOMPARE(dialogs_->Log.size(), 1);
    QVERIFY2(dialogs_->Log[0].startsWith(QStringLiteral("error: ") +
                                         kvor::ui::texts::kInspectionsUnreadable +
                                         kvor::ui::texts::kSupportEmail),
             qPrintable(dialogs_->Log[0]));
    QVERIFY(dialogs_->Log[0].contains(QStringLiteral("InspectionNumbers.xml")));
  }

  // The other directories: kept when present, simply absent when missing, and absent with a
  // message when they cannot be read.
  void otherDirectories_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readable");
    for (const char* file : {"Oksm.xml", "Sp_OKVED2.xml", "CurrencyRates.xml"}) {
      QTest::addRow("%s present", file) << file << true;
      QTest::addRow("%s broken", file) << file << false;
    }
  }
  void otherDirectories() {
    QFETCH(QString, file);
    QFETCH(bool, readable);
    std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><Root><Row Code=";
    if (readable) {
      if (file == QLatin1String("Oksm.xml")) {
        bytes = kvor::Utf8ToCp1251(
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
            "<Oksm><Country Code=\"643\">РОССИЯ</Country></Oksm>");
      } else if (file == QLatin1String("Sp_OKVED2.xml")) {
        bytes = kvor::ActivityDirectoryToXml({{{1, "A", "A", "СЕЛЬСКОЕ ХОЗЯЙСТВО"}}});
      } else {
        kvor::CurrencyDirectory currencies;
        currencies.Currencies.push_back({"840", "Доллар США", {}});
        bytes = kvor::CurrencyDirectoryToXml(currencies);
      }
    }
    Write(InFolder(file), bytes);
    auto main = Start();
    const bool present = file == QLatin1String("Oksm.xml") ? main->Countries() != nullptr
                         : file == QLatin1String("Sp_OKVED2.xml")
                             ? main->Okved() != nullptr
                             : main->CurrencyRates() != nullptr;
    QCOMPARE(present, readable);
    QCOMPARE(dialogs_->Log.size(), readable ? 0 : 1);
    if (!readable) QVERIFY(dialogs_->Log[0].contains(file));
    QVERIFY(!main->EndRequested());
    if (file == QLatin1String("Oksm.xml") && readable)
      QCOMPARE(main->Countries()->at(0).Name, std::string("РОССИЯ"));
  }

  // "Пролистал весь справочник, …" leads to the code typed by hand, and from there to the import
  // window.
  void pickerLeadsToTheImport() {
    WriteThreeInspections();
    auto main = Start();
    QString typedTitle, importTitle;
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      WhenModalShows([&](QWidget* typed) {
        typedTitle = typed->windowTitle();
        auto* code = qobject_cast<TfmInspectionCode*>(typed);
        QVERIFY(code);
        WhenModalShows([&](QWidget* import) {
          importTitle = import->windowTitle();
          QVERIFY(qobject_cast<TfmLoadSoun*>(import));
          kvor::test::ClickButton(import, "BitBtn1");
        });
        code->bnSoun->click();
        code->bnCansel->click();
      });
      picker->Button1->click();
      QVERIFY(picker->isVisible());  // nothing typed: the picker is still open
      picker->reject();
    });
    Screen(*main).bnInspection->click();
    QCOMPARE(typedTitle, QStringLiteral("Инспекции нет в справочнике"));
    QCOMPARE(importTitle, QStringLiteral("Загрузка СОУН"));
    QCOMPARE(Screen(*main).meInspection->text(), QString());
  }

  // A fresh installation ships its inspection directory: "..." opens the picker over it, the
  // field only shows the code, and the code chosen is the return's.
  void shippedDirectoryOnAFreshStart() {
    kvor::ui::SetProgramFolder(QStringLiteral(KVOR_BIN_DIR));
    auto main = Start();
    QVERIFY(main->InspectionPicker());
    TfrInitialData& screen = Screen(*main);
    QVERIFY(screen.bnInspection->isEnabled());
    QVERIFY(!screen.meInspection->isEnabled());
    int rows = 0;
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      QVERIFY(picker);
      rows = picker->lvInspections->topLevelItemCount();
      const auto found =
          picker->lvInspections->findItems(QStringLiteral("7701"), Qt::MatchExactly, 0);
      QVERIFY(!found.isEmpty());
      picker->lvInspections->setCurrentItem(found.front());
      picker->bnYes->click();
    });
    QTest::mouseClick(screen.bnInspection, Qt::LeftButton);
    QCOMPARE(rows, 1196);
    QCOMPARE(screen.meInspection->text(), QStringLiteral("7701"));
    screen.Store();
    QCOMPARE(main->Declaration().InspectionNumber, std::string("7701"));
    kvor::ui::SetProgramFolder(folder_->path());
  }

  // An inspection the list lacks (Sevastopol's 9102) is typed through "Пролистал весь
  // справочник, …": "Да" waits for the four digits, and the code is kept and exported as a
  // chosen one is.
  void codeTheListLacksIsTyped() {
    kvor::ui::SetProgramFolder(QStringLiteral(KVOR_BIN_DIR));
    auto main = Start();
    TfrInitialData& screen = Screen(*main);
    bool listed = true;
    QStringList yesEnabled;
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      QVERIFY(picker);
      listed =
          !picker->lvInspections->findItems(QStringLiteral("9102"), Qt::MatchExactly, 0).isEmpty();
      WhenModalShows([&](QWidget* typed) {
        auto* code = qobject_cast<TfmInspectionCode*>(typed);
        QVERIFY(code);
        QCOMPARE(code->focusWidget(), code->meCode);  // the dialog opens in the code's field
        yesEnabled << QString::number(code->bnYes->isEnabled());
        QTest::keyClicks(code->meCode, QStringLiteral("91a0"));
        yesEnabled << QString::number(code->bnYes->isEnabled());
        QTest::keyClicks(code->meCode, QStringLiteral("2"));
        yesEnabled << QString::number(code->bnYes->isEnabled());
        QTest::keyClick(code->meCode, Qt::Key_Return);
      });
      QTest::mouseClick(picker->Button1, Qt::LeftButton);
    });
    QTest::mouseClick(screen.bnInspection, Qt::LeftButton);
    QVERIFY(!listed);
    QCOMPARE(yesEnabled,
             (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(screen.meInspection->text(), QStringLiteral("9102"));
    QVERIFY(!main->Saved());
    screen.Store();
    QCOMPARE(main->Declaration().InspectionNumber, std::string("9102"));
    // The exchange file goes to 9102 like any inspection chosen from the list.
    const std::string identifier =
        kvor::ExchangeFileIdentifier(main->Declaration(), kvor::Date::Today(), "GUID");
    QVERIFY2(identifier.starts_with("NO_NDFL3_9102_9102_"), identifier.c_str());
    // The picker opens on the typed code again, which no row has.
    WhenModalShows([&](QWidget* modal) {
      auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
      QVERIFY(picker->lvInspections->selectedItems().isEmpty());
      picker->bnYes->click();
    });
    screen.bnInspection->click();
    QCOMPARE(screen.meInspection->text(), QStringLiteral("9102"));
    kvor::ui::SetProgramFolder(folder_->path());
  }

  // The file chooser offers soun1.dbf from the program folder; whatever comes of it, the import
  // button is enabled and "OK" waits for an import.
  void chooseTheTable() {
    TfmLoadSoun window(dialogs_);
    QVERIFY(!window.Button1->isEnabled());
    QVERIFY(window.BitBtn1->isEnabled());
    QVERIFY(window.edSoun1->isReadOnly());

    window.Button4->click();  // cancelled
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("open in ") + kvor::ui::ProgramFolder()});
    QCOMPARE(dialogs_->LastFilters, QStringLiteral("*.dbf (soun1.dbf)"));
    QCOMPARE(window.edSoun1->text(), QString());
    QVERIFY(window.Button1->isEnabled());
    QVERIFY(!window.BitBtn1->isEnabled());

    window.Button1->click();
    QCOMPARE(dialogs_->Log.last(), QStringLiteral("information: Укажите путь к файлу soun1.dbf"));
    QVERIFY(window.BitBtn1->isEnabled());

    dialogs_->OpenNames.push_back(InFolder(QStringLiteral("soun1.dbf")));
    window.Button4->click();
    QCOMPARE(window.edSoun1->text(), InFolder(QStringLiteral("soun1.dbf")));
  }

  // The import writes the directory into the user's folder (an installed program's folder is not
  // writable) and the picker offers the new rows at once, whether the import window was opened
  // from the picker or from the menu.
  void importReplacesTheDirectoryAtOnce_data() {
    QTest::addColumn<bool>("fromPicker");
    QTest::newRow("from the picker") << true;
    QTest::newRow("from the menu") << false;
  }
  void importReplacesTheDirectoryAtOnce() {
    QFETCH(bool, fromPicker);
    WriteThreeInspections();
    const std::string shipped = Read(DirectoryPath());
    Write(InFolder(QStringLiteral("soun1.dbf")),
          kvor::test::SounTable(
              {{QStringLiteral("7700"), QStringLiteral("УФНС России по г.Москве")},
               {QStringLiteral("7704"), QStringLiteral("ИФНС России № 4 по г.Москве")},
               {QStringLiteral("0400"), QStringLiteral("УФНС по Республике Алтай")}}));
    auto main = Start();
    auto import = [&](QWidget* modal) {
      auto* window = qobject_cast<TfmLoadSoun*>(modal);
      QVERIFY(window);
      dialogs_->OpenNames.push_back(InFolder(QStringLiteral("soun1.dbf")));
      window->Button4->click();
      window->Button1->click();
      window->BitBtn1->click();
    };
    int rowsInPicker = 0;
    if (fromPicker) {
      WhenModalShows([&](QWidget* modal) {
        auto* picker = qobject_cast<TfmInputInspectionNumber*>(modal);
        WhenModalShows([&](QWidget* typed) {
          auto* code = qobject_cast<TfmInspectionCode*>(typed);
          QVERIFY(code);
          WhenModalShows(import);
          code->bnSoun->click();
          code->bnCansel->click();
        });
        picker->Button1->click();
        rowsInPicker = picker->lvInspections->topLevelItemCount();
        picker->reject();
      });
      Screen(*main).bnInspection->click();
    } else {
      WhenModalShows(import);
      main->findChild<QAction*>(QStringLiteral("miUpdateInspections"))->trigger();
      rowsInPicker = main->InspectionPicker()->lvInspections->topLevelItemCount();
    }
    const QString written = UserFile(QStringLiteral("InspectionNumbers.xml"));
    QCOMPARE(dialogs_->Log.last(),
             QStringLiteral("information: ") + kvor::ui::SounImportedText(2, written));
    auto rebuilt = kvor::ParseInspectionDirectory(Read(written));
    QVERIFY2(rebuilt.Ok(), rebuilt.Error.c_str());
    const std::vector<kvor::CodeName> expected = {{"7704", "ИФНС России № 4 по г.Москве"},
                                                  {"0400", "УФНС по Республике Алтай"}};
    QVERIFY(rebuilt.Value->Inspections == expected);
    QCOMPARE(rebuilt.Value->Version, std::string("00"));
    QCOMPARE(rebuilt.Value->Date, kvor::Date::Today().ToText('.'));
    QCOMPARE(Read(DirectoryPath()), shipped);
    QCOMPARE(rowsInPicker, 2);
    QCOMPARE(main->InspectionPicker()->lvInspections->topLevelItem(0)->text(0),
             QStringLiteral("7704"));
  }

  // With no directory at all the import is reached from the menu; the inspection published by
  // the tax authority can then be chosen at once, and is no longer typed.
  void firstDirectoryFromTheMenu() {
    const QString table = PublishedSounTable();
    QVERIFY(!table.isEmpty());
    auto main = Start();
    TfrInitialData& screen = Screen(*main);
    QVERIFY(screen.meInspection->isEnabled());
    QAction* command = main->findChild<QAction*>(QStringLiteral("miUpdateInspections"));
    QCOMPARE(command->text(), QStringLiteral("Обновить справочник инспекций (СОУН)…"));
    QVERIFY(command->isEnabled());
    WhenModalShows([&](QWidget* modal) {
      auto* window = qobject_cast<TfmLoadSoun*>(modal);
      dialogs_->OpenNames.push_back(table);
      window->Button4->click();
      window->Button1->click();
      window->BitBtn1->click();
    });
    command->trigger();
    // 57 rows, of which 7 are the regional offices 0100, 0200, 0300, 0500, 0600, 0700 and 0800
    // (codes ending in "00"), left out; 0400 is kept.
    QVERIFY(main->InspectionPicker());
    QTreeWidget* list = main->InspectionPicker()->lvInspections;
    QCOMPARE(list->topLevelItemCount(), 50);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("0101"));
    QCOMPARE(list->topLevelItem(0)->text(1),
             QStringLiteral("Межрайонная инспекция ФНС России №2 по Республике Адыгея"));
    QVERIFY(screen.bnInspection->isEnabled());
    QVERIFY(!screen.meInspection->isEnabled());
    QVERIFY(QFile::exists(UserFile(QStringLiteral("InspectionNumbers.xml"))));
    QVERIFY(!QFile::exists(DirectoryPath()));
  }

  // A directory in the user's folder is read instead of the one shipped with the program.
  void userDirectoryFirst() {
    WriteThreeInspections();
    QVERIFY(QDir().mkpath(kvor::ui::UserDataFolder()));
    Write(UserFile(QStringLiteral("InspectionNumbers.xml")),
          InspectionsXml({{"0816", "Инспекция ФНС России по г.Элисте"}}));
    auto main = Start();
    QCOMPARE(main->InspectionPicker()->lvInspections->topLevelItemCount(), 1);
    QCOMPARE(kvor::ui::DirectoryFilePath(QStringLiteral("InspectionNumbers.xml")),
             UserFile(QStringLiteral("InspectionNumbers.xml")));
    QCOMPARE(kvor::ui::DirectoryFilePath(QStringLiteral("Oksm.xml")),
             InFolder(QStringLiteral("Oksm.xml")));
  }

  // "Обновить справочник ОКВЭД…" builds the activity directory from the statistics authority's
  // table into the user's folder and uses it at once; a table it cannot read changes nothing.
  void okvedImport() {
    auto main = Start();
    QCOMPARE(main->Okved(), nullptr);
    dialogs_->OpenNames.push_back(
        QStringLiteral(KVOR_DATA_DIR "/okved/okved2_data-20231201-structure-20180402.cp1251.csv"));
    main->findChild<QAction*>(QStringLiteral("miUpdateOkved"))->trigger();
    QCOMPARE(dialogs_->LastFilters, QStringLiteral("Таблица ОКВЭД2 (*.csv)"));
    const QString written = UserFile(QStringLiteral("Sp_OKVED2.xml"));
    auto directory = kvor::LoadActivityDirectory(written.toStdString());
    QVERIFY2(directory.Ok(), directory.Error.c_str());
    const size_t rows = directory.Value->Activities.size();
    QVERIFY(rows > 2000);  // the table has some 2 900 rows
    QCOMPARE(dialogs_->Log,
             (QStringList{QStringLiteral("open"),
                          QStringLiteral("information: ") +
                              kvor::ui::texts::kOkvedImported.arg(rows).arg(written)}));
    QVERIFY(main->Okved());
    QCOMPARE(main->Okved()->Activities.size(), rows);
    QCOMPARE(main->Okved()->Activities[0].Okved, std::string("A"));

    // A broken table: the message, and the directory stays as it was.
    Write(InFolder(QStringLiteral("okved.csv")), "\"A\";\"1\";\"X\"\r\n");
    const std::string before = Read(written);
    dialogs_->OpenNames.push_back(InFolder(QStringLiteral("okved.csv")));
    main->findChild<QAction*>(QStringLiteral("miUpdateOkved"))->trigger();
    QVERIFY2(dialogs_->Log.last().startsWith(QStringLiteral("error: ") +
                                             kvor::ui::texts::kOkvedImportFailed),
             qPrintable(dialogs_->Log.last()));
    QCOMPARE(Read(written), before);
    QCOMPARE(main->Okved()->Activities.size(), rows);
  }

  // A table that cannot be read leaves the directory as it was.
  void failedImportKeepsTheDirectory_data() {
    QTest::addColumn<QByteArray>("table");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("cut short") << QByteArray::fromStdString(
                                      kvor::test::SounTable(
                                          {{QStringLiteral("7704"), QStringLiteral("И")}}))
                                      .left(600);
  }
  void failedImportKeepsTheDirectory() {
    QFETCH(QByteArray, table);
    WriteThreeInspections();
    const std::string before = Read(DirectoryPath());
    if (!table.isEmpty()) Write(InFolder(QStringLiteral("soun1.dbf")), table.toStdString());
    TfmLoadSoun window(dialogs_);
    dialogs_->OpenNames.push_back(InFolder(QStringLiteral("soun1.dbf")));
    window.Button4->click();
    window.Button1->click();
    QVERIFY2(
        dialogs_->Log.last().startsWith(QStringLiteral("error: Импортировать данные не удалось")),
        qPrintable(dialogs_->Log.last()));
    QCOMPARE(Read(DirectoryPath()), before);
    QVERIFY(!QFile::exists(UserFile(QStringLiteral("InspectionNumbers.xml"))));
  }

  // The web link opens the download page in the browser, or says it could not.
  void downloadPage() {
    TfmLoadSoun window(dialogs_);
    QVERIFY(window.Label8->text().contains(TfmLoadSoun::kSounPage.host()));
    QCOMPARE(window.Label8->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(window.Label8, Qt::LeftButton);
    QCOMPARE(dialogs_->Log,
             QStringList{QStringLiteral("url: ") + TfmLoadSoun::kSounPage.toString()});
    dialogs_->UrlOpens = false;
    QTest::mouseClick(window.Label8, Qt::LeftButton);
    QCOMPARE(dialogs_->Log.last(), QStringLiteral("error: Не удалось запустить браузер"));
  }

  // The help link opens the help page on the directory, or says the help is missing.
  void helpPage() {
    TfmLoadSoun window(dialogs_);
    QTest::mouseClick(window.Label6, Qt::LeftButton);
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("error: ") + kvor::ui::texts::kNoHelp});

    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("help")));
    QVERIFY(QFile::copy(QStringLiteral(KVOR_BIN_DIR "/help/EditSOUN.htm"),
                        InFolder(QStringLiteral("help/EditSOUN.htm"))));
    QTest::mouseClick(window.Label6, Qt::LeftButton);
    auto* help = window.findChild<kvor::ui::THelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Page().fileName(), QStringLiteral("EditSOUN.htm"));
    QCOMPARE(dialogs_->Log.size(), 1);
  }
};

QTEST_MAIN(TestInspectionPicker)
#include "test_inspection_picker.moc"
