// The program installed into a fresh prefix ("cmake --install build --prefix P"), started from
// P/bin by a user whose home folder is new: the executables, the directory files, the exchange
// file's schemas and the help are where the program looks for them, the inspection directory the
// user imports goes to the user's data folder, and the command-line tool computes and checks a
// return.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>

#include "core/common/program_files.h"
#include "core/model/declaration.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/list_picker.h"
#include "ui/dialogs/load_soun.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_currency.h"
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

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The environment of a user with a new home folder and nothing set.
QProcessEnvironment NewUser(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"})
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
          // every directory
          "share/kvor2014/InspectionNumbers.xml", "share/kvor2014/Oksm.xml",
          "share/kvor2014/Sp_OKVED2.xml", "share/kvor2014/CurrencyRates.xml",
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
    QVERIFY(directories >= 6);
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
    QVERIFY(main.Okved());
    QVERIFY(main.InspectionPicker());
    QCOMPARE(main.InspectionPicker()->lvInspections->topLevelItemCount(), 1196);

    // "О программе" lists every directory as loaded from the installed files, and the rates.
    QStringList rows;
    QString rates;
    WhenModalShows([&](QWidget* modal) {
      auto* about = qobject_cast<kvor::ui::TfmAbout*>(modal);
      QVERIFY(about);
      for (int i = 0; i < about->lvDirectories->topLevelItemCount(); ++i)
        rows << about->lvDirectories->topLevelItem(i)->text(1);
      rates = about->lbRates->text();
      about->bnOk->click();
    });
    main.findChild<QAction*>(QStringLiteral("miAbout"))->trigger();
    QCOMPARE(rows, (QStringList{kShipped + QStringLiteral("InspectionNumbers.xml"),
                                kShipped + QStringLiteral("Oksm.xml"),
                                kShipped + QStringLiteral("Sp_OKVED2.xml"),
                                kShipped + QStringLiteral("CurrencyRates.xml")}));
    QVERIFY2(rates.startsWith(QStringLiteral("Курсы Банка России есть для 14 валют (")),
             qPrintable(rates));
    QVERIFY2(rates.contains(QStringLiteral(") с 25.12.2013 по 15.01.2015. ")), qPrintable(rates));
    QVERIFY2(rates.contains(QStringLiteral("фунта стерлингов, датской кроны и китайского юаня")),
             qPrintable(rates));

    main.findChild<QAction*>(QStringLiteral("miHelp"))->trigger();
    auto* help = qobject_cast<kvor::ui::THelpWindow*>(main.HelpWindow());
    QVERIFY(help);
    QCOMPARE(help->Page().toLocalFile(), kShipped + QStringLiteral("help/runprogramm.htm"));
    help->close();

    const QByteArray shippedInspections =
        ReadAll(kShipped + QStringLiteral("InspectionNumbers.xml"));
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
    QCOMPARE(ReadAll(kShipped + QStringLiteral("InspectionNumbers.xml")), shippedInspections);
    QVERIFY(main.InspectionPicker());
    QCOMPARE(main.InspectionPicker()->lvInspections->topLevelItemCount(), 50);
    auto* screen = qobject_cast<kvor::ui::TfrInitialData*>(main.CurrentScreen());
    QVERIFY(screen->bnInspection->isEnabled());
    kvor::ui::SetProgramFolder(QString());
  }

  // A fresh installation computes a dividend of 1 000 dollars received on 15.03.2014 with the
  // Bank of Russia's rate of that day, which it ships: no rate imported, none typed.
  void freshInstallRatesADollarDividend() {
    // The Bank's rate of the day, from the published table the shipped rates were built from.
    QString published;
    {
      QFile table(QStringLiteral(KVOR_DATA_DIR "/rates/rates_2013-12-25_2015-01-15.csv"));
      QVERIFY(table.open(QIODevice::ReadOnly));
      for (const QByteArray& line : table.readAll().split('\n'))
        if (line.startsWith("2014-03-15,USD,")) published = QString::fromLatin1(line.split(',')[5]);
    }
    QCOMPARE(published, QStringLiteral("36.6391"));

    kvor::ui::SetProgramFolder(QString::fromStdString(
        kvor::ShippedFilesFolder((kPrefix + QStringLiteral("/bin")).toStdString())));
    QVERIFY(!QFile::exists(kvor::ui::UserDataFolder() + QStringLiteral("CurrencyRates.xml")));
    kvor::mTDeclaration d;
    d.PrepareNew();
    kvor::test::FillCheckedTaxpayer(d);
    d.PersonInformation.OKTMO = "45382000";
    d.SetIncomeFlags(kvor::kIncomeForeign);
    kvor::mTCurrencyIncome source;
    source.SourseIncomeName = "Bank of America";
    source.CountryCode = "840";
    d.CurrencyIncomes.push_back(source);
    const QString file = home_.filePath(QStringLiteral("dividend.kv4"));
    d.SaveToFile(file.toStdString());

    kvor::ui::TFormMainSetup setup;
    setup.Arguments = {file};
    setup.Dialogs = std::make_shared<ScriptedDialogs>();
    kvor::ui::TFormMain main(std::move(setup));
    main.SectionButton(kvor::ui::TSection::kForeignIncome)->Click();
    auto* screen = qobject_cast<kvor::ui::TfrCurrency*>(main.CurrentScreen());
    QVERIFY(screen);
    screen->dtIncomeGetDate->SetDay(QDate(2014, 3, 15));
    screen->dtSubtractDate->SetDay(QDate(2014, 3, 15));
    QTest::keyClicks(screen->meCurrencyCode, QStringLiteral("840"));
    QCOMPARE(screen->meCurrencyName->text(), QStringLiteral("Доллар США"));
    QVERIFY(screen->chbAutoExchange->isEnabled());
    screen->chbAutoExchange->click();
    QCOMPARE(screen->meCurrencyUnits->text(), QStringLiteral("1"));
    QCOMPARE(screen->meCurrencyExchange->text(),
             QString(published).replace(QLatin1Char('.'), QLatin1Char(',')));
    WhenModalShows([](QWidget* modal) {
      auto* picker = qobject_cast<kvor::ui::TListPicker*>(modal);
      QVERIFY(picker);
      const auto rows = picker->lvList->findItems(QStringLiteral("1010"), Qt::MatchExactly, 0);
      QVERIFY(!rows.isEmpty());
      picker->lvList->setCurrentItem(rows.front());
      picker->bnYes->click();
    });
    screen->bnIncomeCod->click();
    QTest::keyClicks(screen->meIncomeCurrencySum, QStringLiteral("1000"));
    // 1 000 dollars × 36,6391 roubles for 1 dollar = 36 639,10 roubles.
    QCOMPARE(kvor::Money::ParseEither(screen->pnlIncomeRublSum->text().toStdString()),
             kvor::Money::ParseEither("36639.10"));
    main.findChild<QAction*>(QStringLiteral("miSave"))->trigger();
    QVERIFY(main.Saved());
    kvor::ui::SetProgramFolder(QString());

    // The installed tool computes it: the income in roubles, and the tax of Russia at the 9 % of
    // a dividend, 36 639,10 × 9 % = 3 297,519, rounded half up to whole roubles: 3 298.
    QProcess compute;
    compute.setProcessEnvironment(NewUser(home_.path()));
    compute.start(kPrefix + QStringLiteral("/bin/kvor"), {QStringLiteral("compute"), file});
    QVERIFY(compute.waitForFinished(10000));
    QCOMPARE(compute.exitCode(), 0);
    const QJsonObject summary = QJsonDocument::fromJson(compute.readAllStandardOutput()).object();
    QJsonObject line;
    for (const QJsonValue& sheet : summary.value(QStringLiteral("kTSvodSumPrilB")).toArray())
      for (const QJsonValue& entry : sheet.toObject().value(QStringLiteral("Lines")).toArray())
        if (entry.toObject().value(QStringLiteral("CurrencyCode")).toString() ==
            QStringLiteral("840"))
          line = entry.toObject();
    QCOMPARE(line.value(QStringLiteral("IncomeDate")).toString(), QStringLiteral("15.03.2014"));
    QCOMPARE(line.value(QStringLiteral("IncomeRateText")).toString(), published);
    QCOMPARE(kvor::Money::ParseEither(
                 line.value(QStringLiteral("IncomeRublSum")).toString().toStdString()),
             kvor::Money::ParseEither("36639.10"));
    QCOMPARE(line.value(QStringLiteral("TaxComputedRF")).toString(), QStringLiteral("3298"));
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
