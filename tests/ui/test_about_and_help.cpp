// "О программе" with the directory files in use, and the help pages shipped with the program:
// every section screen has its page, reached from the first one, and no link leads nowhere.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

#include "core/directories/countries.h"
#include "core/directories/currency_rates.h"
#include "core/directories/directory_set.h"
#include "core/directories/inspections.h"
#include "ui/dialogs/about.h"
#include "ui/shell/form_main.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::test::ScriptedDialogs;
using kvor::test::WhenModalShows;
using kvor::ui::TfmAbout;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;

namespace {

const QString kShippedHelp = QStringLiteral(KVOR_BIN_DIR "/help/");

void Write(const QString& path, const std::string& bytes, const QDateTime& modified) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  QVERIFY(file.flush());
  QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The local pages a help page links to (web and mail addresses and anchors left out).
QStringList LinkedPages(const QString& page) {
  QFile file(kShippedHelp + page);
  if (!file.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
  QStringList pages;
  for (auto match = link.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
    pages << match.next().captured(1);
  return pages;
}

}  // namespace

class TestAboutAndHelp : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;

 private slots:
  // Each directory: where it was read from, the date of its file and its rows; a directory the
  // program has not got is "не загружен". The user's own inspection directory is the one used.
  void aboutListsTheDirectories() {
    QTemporaryDir program, user;
    kvor::ui::SetProgramFolder(program.path());
    kvor::ui::SetUserDataFolder(user.path());
    const QDateTime december(QDate(2014, 12, 1), QTime(12, 0));
    const QDateTime january(QDate(2015, 1, 20), QTime(9, 30));
    Write(program.filePath(QStringLiteral("Oksm.xml")),
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?><Oksm><Country Code=\"643\">"
          "\xD0\xCE\xD1\xD1\xC8\xDF</Country><Country Code=\"840\">\xD1\xD8\xC0</Country></Oksm>",
          december);
    kvor::CurrencyDirectory currencies;
    currencies.Currencies.push_back({"840", "Доллар США", {}});
    Write(program.filePath(QStringLiteral("CurrencyRates.xml")),
          kvor::CurrencyDirectoryToXml(currencies), december);
    const std::string inspections = kvor::InspectionDirectoryToXml(
        {"00", "20.01.2015", {{"7701", "ИФНС № 1"}, {"7702", "ИФНС № 2"}, {"7703", "ИФНС № 3"}}});
    Write(program.filePath(QStringLiteral("InspectionNumbers.xml")), inspections, december);
    Write(user.filePath(QStringLiteral("InspectionNumbers.xml")),
          kvor::InspectionDirectoryToXml({"00", "20.01.2015", {{"0816", "ИФНС по г.Элисте"}}}),
          january);

    TFormMainSetup setup;
    setup.Dialogs = std::make_shared<ScriptedDialogs>();
    TFormMain main(std::move(setup));
    QStringList rows;
    QString program_, userFolder, rates;
    WhenModalShows([&](QWidget* modal) {
      auto* about = qobject_cast<TfmAbout*>(modal);
      QVERIFY(about);
      QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
      program_ = about->lbProgram->text();
      userFolder = about->lbUserFolder->text();
      rates = about->lbRates->text();
      for (int i = 0; i < about->lvDirectories->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
          cells << about->lvDirectories->topLevelItem(i)->text(column);
        rows << cells.join(QStringLiteral(" | "));
      }
      about->bnOk->click();
    });
    main.findChild<QAction*>(QStringLiteral("miAbout"))->trigger();
    QVERIFY(program_.contains(QStringLiteral("Квор 2014")));
    QVERIFY(program_.contains(QStringLiteral("Версия 14.0")));
    QCOMPARE(rows, (QStringList{
                       QStringLiteral("Справочник инспекций | ") +
                           user.filePath(QStringLiteral("InspectionNumbers.xml")) +
                           QStringLiteral(" | 20.01.2015 | 1"),
                       QStringLiteral("Справочник стран (ОКСМ) | ") +
                           program.filePath(QStringLiteral("Oksm.xml")) +
                           QStringLiteral(" | 01.12.2014 | 2"),
                       QStringLiteral("Справочник ОКВЭД | не загружен |  | "),
                       QStringLiteral("Курсы валют | ") +
                           program.filePath(QStringLiteral("CurrencyRates.xml")) +
                           QStringLiteral(" | 01.12.2014 | 1"),
                   }));
    QVERIFY2(userFolder.contains(user.path()), qPrintable(userFolder));
    // The directory in use has no rate; what the program is delivered with is said all the same.
    QCOMPARE(rates, QStringLiteral("Курсов валют в справочнике нет. ") +
                        QString::fromUtf8(kvor::kShippedRatesNote));
    kvor::ui::SetProgramFolder(QString());
  }

  // The help command opens the first page of the help shipped beside the program.
  void helpOpensTheFirstPage() {
    kvor::ui::SetProgramFolder(QStringLiteral(KVOR_BIN_DIR));
    TFormMainSetup setup;
    auto dialogs = std::make_shared<ScriptedDialogs>();
    setup.Dialogs = dialogs;
    TFormMain main(std::move(setup));
    main.findChild<QAction*>(QStringLiteral("miHelp"))->trigger();
    QCOMPARE(dialogs->Log, QStringList());
    auto* help = qobject_cast<kvor::ui::THelpWindow*>(main.HelpWindow());
    QVERIFY(help);
    QCOMPARE(help->Page(), QUrl::fromLocalFile(kShippedHelp + QStringLiteral("runprogramm.htm")));
    help->close();
    kvor::ui::SetProgramFolder(QString());
  }

  // Each section screen has a page of its own, linked from the first page; so do the
  // directories.
  void everySectionHasItsPage_data() {
    QTest::addColumn<QString>("page");
    for (const char* page : {"EditSOUN.htm", "conditions.htm", "person.htm", "russian_income.htm",
                             "invest_tov.htm", "foreign_income.htm", "statement_import.htm",
                             "business.htm", "deductions.htm", "directories.htm"})
      QTest::newRow(page) << page;
  }
  void everySectionHasItsPage() {
    QFETCH(QString, page);
    QVERIFY2(QFile::exists(kShippedHelp + page), qPrintable(page));
    QVERIFY(LinkedPages(QStringLiteral("runprogramm.htm")).contains(page));
  }

  // No page links to a page that is not there.
  void noLinkLeadsNowhere() {
    const QStringList pages = QDir(kShippedHelp).entryList({QStringLiteral("*.htm")}, QDir::Files);
    QVERIFY(pages.size() >= 10);
    for (const QString& page : pages)
      for (const QString& linked : LinkedPages(page))
        QVERIFY2(QFile::exists(kShippedHelp + linked),
                 qPrintable(page + QStringLiteral(" → ") + linked));
  }
};

QTEST_MAIN(TestAboutAndHelp)
#include "test_about_and_help.moc"
