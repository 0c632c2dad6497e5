// The program installed into a fresh prefix ("cmake --install build --prefix P"), started from
// P/bin by a user whose home folder is new: the executables, the directory files, the exchange
// file's schemas and the help are where the program looks for them, the inspection directory the
// user imports goes to the user's data folder, and the command-line tool computes and checks a
// return.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>

#include "core/common/program_files.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/load_soun.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/shell/form_main.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::test::ScriptedDialogs;
using kvor::test::WhenModalShows;

namespace {

const QString kPrefix = QStringLiteral(KVOR_INSTALLED_PREFIX);
const QString kShipped = kPrefix + QStringLiteral("/share/kvor2014/");

// The environment of a user with a new home folder and nothing set.
QProcessEnvironment NewUser(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_STATE_HOME"})
    environment.remove(QLatin1String(name));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return environment;
}

}  // namespace

class TestInstalledProgram : public QObject {
  Q_OBJECT

  QTemporaryDir home_;

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // This process is the new user too: its imports go to the home folder above.
    qputenv("HOME", home_.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
  }

  // The executables, the desktop entry and icon, the help, and every directory file the build
  // makes beside the program.
  void filesInPlace() {
    for (const char* program : {"bin/kvor2014", "bin/kvor"}) {
      const QFileInfo file(kPrefix + QLatin1Char('/') + QLatin1String(program));
      QVERIFY2(file.isExecutable(), program);
    }
    for (const char* file :
         {"share/applications/kvor2014.desktop", "share/icons/hicolor/scalable/apps/kvor2014.svg",
          "share/kvor2014/help/runprogramm.htm", "share/kvor2014/help/EditSOUN.htm",
          // the schemas the whole-return check holds the exchange file against
          "share/kvor2014/NDFL3_5_09.xsd", "share/kvor2014/NDFL4_5_02.xsd"})
      QVERIFY2(QFile::exists(kPrefix + QLatin1Char('/') + QLatin1String(file)), file);
    int directories = 0;
    for (QDirIterator built(QStringLiteral(KVOR_BIN_DIR),
                            {QStringLiteral("*.xml"), QStringLiteral("*.xsd")}, QDir::Files);
         built.hasNext();) {
      const QString name = QFileInfo(built.next()).fileName();
      QVERIFY2(QFile::exists(kShipped + name), qPrintable(name));
      ++directories;
    }
    QVERIFY(directories >= 2);  // Oksm.xml and CurrencyRates.xml at least
  }

  // Started from P/bin, the program finds P/share/kvor2014.
  void programFolderFromBin() {
    QCOMPARE(QString::fromStdString(
                 kvor::ShippedFilesFolder((kPrefix + QStringLiteral("/bin/")).toStdString())),
             QDir::cleanPath(kShipped) + QLatin1Char('/'));
  }

  // The installed program starts and keeps running: it read its directories (an unreadable
  // inspection directory would end it) and waits for the user.
  void installedProgramStarts() {
    QProcess program;
    program.setProcessEnvironment(NewUser(home_.path()));
    program.start(kPrefix + QStringLiteral("/bin/kvor2014"), {});
    QVERIFY(program.waitForStarted(5000));
    QVERIFY2(!program.waitForFinished(5000),
             qPrintable(QString::fromLocal8Bit(program.readAllStandardError())));
    program.kill();
    program.waitForFinished(5000);
  }

  // The window, run over the installed folders: directories and help from P/share/kvor2014,
  // and an imported inspection directory written to the user's data folder and used at once.
  void windowOverTheInstalledFiles() {
    kvor::ui::SetProgramFolder(QString::fromStdString(
        kvor::ShippedFilesFolder((kPrefix + QStringLiteral("/bin")).toStdString())));
    const QString userFolder = home_.filePath(QStringLiteral(".local/share/Таливер/Квор 2014/"));
    QCOMPARE(kvor::ui::UserDataFolder(), userFolder);

    auto dialogs = std::make_shared<ScriptedDialogs>();
    kvor::ui::TFormMainSetup setup;
    setup.Dialogs = dialogs;
    kvor::ui::TFormMain main(std::move(setup));
    QVERIFY(main.Countries());
    QVERIFY(main.CurrencyRates());
    QCOMPARE(main.InspectionPicker(), nullptr);

    main.findChild<QAction*>(QStringLiteral("miHelp"))->trigger();
    auto* help = qobject_cast<kvor::ui::THelpWindow*>(main.HelpWindow());
    QVERIFY(help);
    QCOMPARE(help->Page().toLocalFile(), kShipped + QStringLiteral("help/runprogramm.htm"));
    help->close();

    const QString table = home_.filePath(QStringLiteral("soun1.dbf"));
    QVERIFY(kvor::test::WritePublishedSounTable(table));
    WhenModalShows([&](QWidget* modal) {
      auto* window = qobject_cast<kvor::ui::TfmLoadSoun*>(modal);
      dialogs->OpenNames.push_back(table);
      window->Button4->click();
      window->Button1->click();
      window->BitBtn1->click();
    });
    main.findChild<QAction*>(QStringLiteral("miUpdateInspections"))->trigger();
    QVERIFY(QFile::exists(userFolder + QStringLiteral("InspectionNumbers.xml")));
    QVERIFY(!QFile::exists(kShipped + QStringLiteral("InspectionNumbers.xml")));
    QVERIFY(main.InspectionPicker());
    QCOMPARE(main.InspectionPicker()->lvInspections->topLevelItemCount(), 50);
    auto* screen = qobject_cast<kvor::ui::TfrInitialData*>(main.CurrentScreen());
    QVERIFY(screen->bnInspection->isEnabled());
    kvor::ui::SetProgramFolder(QString());
  }

  // The installed command-line tool makes and computes a return.
  void installedToolComputes() {
    const QString kvor = kPrefix + QStringLiteral("/bin/kvor");
    const QString file = home_.filePath(QStringLiteral("new.kv4"));
    QProcess make;
    make.setProcessEnvironment(NewUser(home_.path()));
    make.start(kvor, {QStringLiteral("new"), file});
    QVERIFY(make.waitForFinished(10000));
    QCOMPARE(make.exitCode(), 0);
    QProcess compute;
    compute.setProcessEnvironment(NewUser(home_.path()));
    compute.start(kvor, {QStringLiteral("compute"), file});
    QVERIFY(compute.waitForFinished(10000));
    QCOMPARE(compute.exitCode(), 0);
    QVERIFY(compute.readAllStandardOutput().trimmed().startsWith('{'));
  }

  // The installed check holds the exchange document against the schemas in P/share/kvor2014:
  // what only they refuse (a КПП beginning with "00", an ОКТМО with a letter) is listed.
  void installedCheckReadsTheSchemas_data() {
    QTest::addColumn<bool>("form4");
    QTest::addColumn<QString>("finding");
    QTest::newRow("3-NDFL") << false
                            << QStringLiteral(
                                   "15\t1\tФайл обмена\tЭлемент «ИстЮЛ» (Сведения об источнике "
                                   "выплаты дохода - организации), атрибут «КПП» (КПП): значение "
                                   "«000000000» не соответствует формату файла обмена\n");
    QTest::newRow("4-NDFL") << true
                            << QStringLiteral(
                                   "15\t1\tФайл обмена\tЭлемент «НПФЛ», атрибут «ОКТМО»: "
                                   "значение «4538200A» не соответствует формату файла обмена\n");
  }
  void installedCheckReadsTheSchemas() {
    QFETCH(bool, form4);
    QFETCH(QString, finding);
    kvor::mTDeclaration d;
    d.PrepareNew();
    kvor::test::FillCheckedTaxpayer(d);
    if (form4) {
      d.DeclarationType = kvor::kDeclaration4NDFL;
      d.PersonInformation.OKTMO = "4538200A";
    } else {
      d.PersonInformation.OKTMO = "45382000";
      d.Incomes13.push_back(kvor::test::SalaryPayer({1}, 10000, 1300));
      d.Incomes13[0].SourseKPP = "000000000";
    }
    const QString file = home_.filePath(QStringLiteral("schema.kv4"));
    d.SaveToFile(file.toStdString());
    QProcess check;
    check.setProcessEnvironment(NewUser(home_.path()));
    check.start(kPrefix + QStringLiteral("/bin/kvor"), {QStringLiteral("check"), file});
    QVERIFY(check.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()), finding);
    QCOMPARE(check.exitCode(), 1);
  }
};

QTEST_MAIN(TestInstalledProgram)
#include "test_installed_program.moc"
