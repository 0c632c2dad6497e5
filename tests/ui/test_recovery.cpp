// The recovery copy of an unsaved return: written while the user types, offered after the window
// was killed, refused when damaged, and gone after a save or a deliberate close.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <iostream>

#include "core/model/declaration.h"
#include "core/storage/recovery_copy.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_person_data.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::mTDeclaration;
using kvor::RecoveryCopy;
using kvor::test::FakeScreen;
using kvor::test::FakeScreens;
using kvor::test::ScreenLog;
using kvor::test::ScriptedDialogs;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrInitialData;
using kvor::ui::TfrPersonData;
using kvor::ui::TfrPersonNaim;
using kvor::ui::TSection;

namespace {

const QString kTypingWindow = QStringLiteral("--typing-window");
// The question, with the copy's date and time.
const QRegularExpression kQuestion(
    QStringLiteral("^question: Восстановить несохраненную декларацию от \\d\\d\\.\\d\\d\\.\\d{4} "
                   "\\d\\d:\\d\\d\\?$"));

void WriteReturn(const QString& path, const std::string& inspection) {
  mTDeclaration declaration;
  declaration.PrepareNew();
  declaration.InspectionNumber = inspection;
  declaration.SaveToFile(QFile::encodeName(path).toStdString());
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The return a copy file holds; a new return when it cannot be read.
mTDeclaration CopiedReturn(const QString& path) {
  mTDeclaration declaration;
  std::optional<RecoveryCopy> copy = kvor::RecoveryCopyFromBytes(Bytes(path).toStdString());
  if (copy) declaration.LoadFromBytes(copy->ReturnBytes);
  return declaration;
}

// The files of the state folder: copies (".kvr") and locks.
QStringList StateFiles() {
  return QDir(kvor::ui::UserStateFolder()).entryList(QDir::Files, QDir::Name);
}

// Types the text key by key, Cyrillic too, as a user would.
void Type(QWidget* field, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// The window of the kill test, in a process of its own: opens the return named, types a
// correction number and a surname into the real screens, waits until its recovery copy holds
// them, says "ready" and waits to be killed.
int RunTypingWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  TFormMainSetup setup;
  setup.Arguments = {QString::fromLocal8Bit(argv[2])};
  setup.Dialogs = std::make_shared<ScriptedDialogs>();
  setup.RecoveryInterval = 100;
  TFormMain main(std::move(setup));
  main.show();
  auto* conditions = qobject_cast<TfrInitialData*>(main.CurrentScreen());
  if (!conditions) return 3;
  conditions->meNumVer->selectAll();
  QTest::keyClicks(conditions->meNumVer, QStringLiteral("7"));
  main.SectionButton(TSection::kPersonData)->Click();
  auto* person = qobject_cast<TfrPersonData*>(main.CurrentScreen());
  auto* naim = person ? qobject_cast<TfrPersonNaim*>(person->CurrentPage()) : nullptr;
  if (!naim) return 4;
  Type(naim->meSurName, QStringLiteral("Смирнова"));
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    QTest::qWait(50);
    const QString copy = main.RecoveryCopyPath();
    if (copy.isEmpty() || !QFile::exists(copy)) continue;
    const mTDeclaration copied = CopiedReturn(copy);
    if (copied.CorrectionNumber == 7 && copied.PersonInformation.SurName == "Смирнова") {
      std::cout << "ready" << std::endl;
      return app.exec();  // until killed
    }
  }
  return 5;
}

}  // namespace

class TestRecovery : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir dir_;

  struct Window {
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<ScreenLog> log = std::make_shared<ScreenLog>();
    std::unique_ptr<TFormMain> main;

    // A change the user makes on the screen: a value in the return and the screen's notice.
    void Edit(const std::string& inspection) {
      main->Declaration().InspectionNumber = inspection;
      static_cast<FakeScreen*>(main->CurrentScreen())->Edit();
    }
  };
  Window Start(QStringList arguments = {}, int interval = 30000) {
    Window window;
    TFormMainSetup setup;
    setup.Arguments = std::move(arguments);
    setup.Dialogs = window.dialogs;
    setup.Screens = FakeScreens(window.log, {TSection::kInitialData, TSection::kPersonData});
    setup.RecoveryInterval = interval;
    window.main = std::make_unique<TFormMain>(std::move(setup));
    window.main->show();
    return window;
  }
  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

  // A copy left by a window that is gone, holding `bytes` as the return.
  void LeaveCopy(const std::string& fileName, const std::string& returnBytes) {
    kvor::RecoveryStore gone(QFile::encodeName(kvor::ui::UserStateFolder()).toStdString());
    QVERIFY(gone.Ready());
    QCOMPARE(gone.Write({fileName, QDateTime::currentSecsSinceEpoch(), returnBytes}),
             std::string());
  }

 private slots:
  void init() {
    QDir(kvor::ui::UserStateFolder()).removeRecursively();
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files))
      QFile::remove(dir_.filePath(name));
  }

  // The window process is killed outright after typing; started again, it offers the copy, and
  // "Да" brings back what was typed, unsaved, under the return's own file name.
  void killedWindowIsRecovered() {
    QTemporaryDir home;
    const QString file = Path("a.kv4");
    WriteReturn(file, "7701");
    const QByteArray before = Bytes(file);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kTypingWindow, file});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("ready\n") && child.state() == QProcess::Running &&
           child.waitForReadyRead(90000))
      said += child.readAllStandardOutput();
    QVERIFY2(said.contains("ready\n"), said.constData());
    QCOMPARE(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // The copies never went near the user's file.
    QCOMPARE(Bytes(file), before);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.kv4")});

    // Started again, as the same user: the copy is where XDG_STATE_HOME puts it.
    const QString sandbox = kvor::ui::UserStateFolder();
    kvor::ui::SetUserStateFolder(home.filePath(QStringLiteral("state/Таливер/Квор 2014")));
    auto restarted = std::make_shared<ScriptedDialogs>();
    restarted->Answers = {QMessageBox::Yes};
    TFormMainSetup setup;
    setup.Dialogs = restarted;
    TFormMain main(std::move(setup));
    main.show();
    main.OfferRecovery();
    QCOMPARE(restarted->Log.size(), 1);
    QVERIFY2(kQuestion.match(restarted->Log[0]).hasMatch(), qPrintable(restarted->Log[0]));
    QCOMPARE(main.Declaration().CorrectionNumber, 7);
    QCOMPARE(main.Declaration().PersonInformation.SurName, std::string("Смирнова"));
    QCOMPARE(main.Declaration().InspectionNumber, std::string("7701"));
    QVERIFY(!main.Saved());
    QCOMPARE(main.FileName(), file);
    QCOMPARE(main.windowTitle(), QStringLiteral("a.kv4 - Квор 2014"));
    auto* conditions = qobject_cast<TfrInitialData*>(main.CurrentScreen());
    QVERIFY(conditions);
    QCOMPARE(conditions->meNumVer->text(), QStringLiteral("7"));
    main.SectionButton(TSection::kPersonData)->Click();
    auto* naim = qobject_cast<TfrPersonNaim*>(
        qobject_cast<TfrPersonData*>(main.CurrentScreen())->CurrentPage());
    QCOMPARE(naim->meSurName->text(), QStringLiteral("Смирнова"));

    // The copy is the running window's now: another start finds nothing to offer.
    {
      auto other = std::make_shared<ScriptedDialogs>();
      TFormMainSetup otherSetup;
      otherSetup.Dialogs = other;
      TFormMain second(std::move(otherSetup));
      second.OfferRecovery();
      QCOMPARE(other->Log, QStringList());
    }
    // Saved, the return needs no copy any more.
    main.CommandSave();
    QCOMPARE(restarted->Log.size(), 1);
    QVERIFY(main.Saved());
    mTDeclaration saved;
    saved.LoadFromFile(QFile::encodeName(file).toStdString());
    QCOMPARE(saved.PersonInformation.SurName, std::string("Смирнова"));
    QVERIFY(!QFile::exists(main.RecoveryCopyPath()));
    kvor::ui::SetUserStateFolder(sandbox);
  }

  // "Нет" deletes the copy and keeps the return the window started with.
  void noDeletesTheCopy() {
    mTDeclaration unsaved;
    unsaved.PrepareNew();
    unsaved.InspectionNumber = "7702";
    LeaveCopy("", unsaved.SaveToBytes());
    Window window = Start();
    window.dialogs->Answers = {QMessageBox::No};
    window.main->OfferRecovery();
    QCOMPARE(window.dialogs->Log.size(), 1);
    QVERIFY(kQuestion.match(window.dialogs->Log[0]).hasMatch());
    QCOMPARE(window.main->Declaration().InspectionNumber, std::string());
    QVERIFY(window.main->Saved());
    QCOMPARE(StateFiles(), QStringList());
    // Nothing is offered again.
    window.dialogs->Log.clear();
    window.main->OfferRecovery();
    QCOMPARE(window.dialogs->Log, QStringList());
  }

  // A copy that cannot be read back is refused as a damaged return is, and goes.
  void damagedCopyIsRefused_data() {
    QTest::addColumn<bool>("header");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("damaged return") << true << QByteArray("DLSG  broken");
    QTest::newRow("damaged copy") << false << QByteArray("KVOR2014-RECOVERY-1\nbroken");
  }
  void damagedCopyIsRefused() {
    QFETCH(bool, header);
    QFETCH(QByteArray, bytes);
    LeaveCopy("", "DLSG");
    const QStringList files = StateFiles();
    const QString copy = files.filter(QStringLiteral(".kvr")).value(0);
    QVERIFY(!copy.isEmpty());
    QFile file(kvor::ui::UserStateFolder() + copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray whole = file.readAll();
    file.close();
    whole = header ? whole.left(whole.indexOf("DLSG")) + bytes : bytes;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(whole);
    file.close();

    Window window = Start();
    window.dialogs->Answers = {QMessageBox::Yes};
    window.main->OfferRecovery();
    QCOMPARE(window.dialogs->Log.size(), 1);
    const QRegularExpression expected(
        header ? QStringLiteral("^error: Несохраненную декларацию от \\d\\d\\.\\d\\d\\.\\d{4} "
                                "\\d\\d:\\d\\d восстановить не удалось:\n")
               : QStringLiteral("^error: Несохраненную декларацию восстановить не удалось:\n"));
    QVERIFY2(expected.match(window.dialogs->Log[0]).hasMatch(), qPrintable(window.dialogs->Log[0]));
    QVERIFY(window.dialogs->Log[0].endsWith(
        QStringLiteral("\nНеправильный формат файла декларации, возможно он поврежден.")));
    QVERIFY(window.main->Saved());
    QCOMPARE(StateFiles(), QStringList());
  }

  // A copy is written as soon as the user changes something after a quiet time, then at most
  // once an interval, and only when something changed; it never replaces the user's file.
  void copiesFollowChangesAtMostOnceAnInterval() {
    WriteReturn(Path("a.kv4"), "7701");
    const QByteArray before = Bytes(Path("a.kv4"));
    Window window = Start({Path("a.kv4")}, 1500);
    QCOMPARE(StateFiles(), QStringList());  // nothing changed, nothing kept
    window.Edit("7702");
    QTRY_VERIFY(!window.main->RecoveryCopyPath().isEmpty() &&
                QFile::exists(window.main->RecoveryCopyPath()));
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    const QString copy = window.main->RecoveryCopyPath();
    QVERIFY(!copy.startsWith(dir_.path()));
    QCOMPARE(CopiedReturn(copy).InspectionNumber, std::string("7702"));
    // What the screen shows is in the copy, and storing it was no change of the user's.
    QCOMPARE(CopiedReturn(copy).TaxAuthorityName, std::string("stored by InitialData"));
    QCOMPARE(Bytes(Path("a.kv4")), before);

    window.Edit("7703");
    QTest::qWait(300);
    // Not yet, unless the machine was too slow to look within the interval.
    if (sinceFirst.elapsed() < 1200)
      QCOMPARE(CopiedReturn(copy).InspectionNumber, std::string("7702"));
    QTRY_COMPARE_WITH_TIMEOUT(CopiedReturn(copy).InspectionNumber, std::string("7703"), 10000);
    const QByteArray written = Bytes(copy);
    QTest::qWait(2000);  // an interval without changes: nothing written
    QCOMPARE(Bytes(copy), written);
    QCOMPARE(Bytes(Path("a.kv4")), before);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.kv4")});
  }

  // A clean exit leaves no copy: the return saved, or left unsaved on purpose.
  void cleanExitLeavesNoCopy_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("saved") << int(QMessageBox::Yes);
    QTest::newRow("not saved") << int(QMessageBox::No);
  }
  void cleanExitLeavesNoCopy() {
    QFETCH(int, answer);
    WriteReturn(Path("a.kv4"), "7701");
    Window window = Start({Path("a.kv4")}, 100);
    window.Edit("7702");
    QTRY_VERIFY(!StateFiles().filter(QStringLiteral(".kvr")).isEmpty());
    window.dialogs->Answers = {QMessageBox::StandardButton(answer)};
    QVERIFY(window.main->close());
    window.main.reset();
    QCOMPARE(StateFiles(), QStringList());
    Window next = Start();
    next.main->OfferRecovery();
    QCOMPARE(next.dialogs->Log, QStringList());
  }

  // "Создать" after "Нет", and an opened file, give up the unsaved return on purpose.
  void replacedReturnDropsTheCopy() {
    WriteReturn(Path("a.kv4"), "7701");
    Window window = Start({}, 100);
    window.Edit("7702");
    QTRY_VERIFY(!StateFiles().filter(QStringLiteral(".kvr")).isEmpty());
    window.dialogs->Answers = {QMessageBox::No};
    window.main->CommandNew();
    QCOMPARE(StateFiles().filter(QStringLiteral(".kvr")), QStringList());

    window.Edit("7703");
    QTRY_VERIFY(!StateFiles().filter(QStringLiteral(".kvr")).isEmpty());
    // A cancelled open dialog keeps the return, and so its copy.
    window.dialogs->Answers = {QMessageBox::No};
    window.main->CommandOpen();
    QCOMPARE(StateFiles().filter(QStringLiteral(".kvr")).size(), 1);
    window.dialogs->Answers = {QMessageBox::No};
    window.dialogs->OpenNames = {Path("a.kv4")};
    window.main->CommandOpen();
    QCOMPARE(window.main->Declaration().InspectionNumber, std::string("7701"));
    QCOMPARE(StateFiles().filter(QStringLiteral(".kvr")), QStringList());
  }

  // Two windows at once: neither offers the other's copy.
  void runningWindowsKeepTheirCopies() {
    Window first = Start({}, 100);
    first.Edit("7702");
    QTRY_VERIFY(!StateFiles().filter(QStringLiteral(".kvr")).isEmpty());
    Window second = Start();
    second.main->OfferRecovery();
    QCOMPARE(second.dialogs->Log, QStringList());
    QCOMPARE(StateFiles().filter(QStringLiteral(".kvr")).size(), 1);
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kTypingWindow)
    return RunTypingWindow(argc, argv);
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestRecovery test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_recovery.moc"
