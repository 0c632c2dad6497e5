#pragma once

// Helpers of the main window's tests: a scripted stand-in for the message boxes and choosers,
// a section screen that records what the window asks of it, and answering real modal dialogs.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "core/directories/activity_codes.h"
#include "core/directories/soun_import.h"
#include "core/model/declaration.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/thinking_frame.h"
#include "ui/shell/user_dialogs.h"

namespace kvor::test {

// Answers the window's boxes and choosers from queues and keeps a log of what was shown:
// "question: TEXT", "error: TEXT", "information: TEXT", "open", "open files", "open in FOLDER",
// "save", "folder", "printer", "url: ADDRESS".
// A box with no answer queued gets Cancel (and No for a box without Cancel).
class ScriptedDialogs : public ui::TUserDialogs {
 public:
  std::deque<QMessageBox::StandardButton> Answers;
  std::deque<QString> OpenNames;
  std::deque<QString> SaveNames;
  std::deque<QStringList> OpenNameLists;  // the files chosen together, for OpenFileNames
  std::deque<QString> Folders;
  // Printer, copies and page range chosen; none queued = cancelled.
  std::deque<kvor::ui::TPrintChoice> Printers;
  std::vector<int> PrintDialogPages;  // the page count each print dialog was shown for
  QStringList Log;
  QMessageBox::StandardButton LastDefault = QMessageBox::NoButton;  // of the last question

  QMessageBox::StandardButton Question(QWidget*, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override {
    Log << QStringLiteral("question: ") + text;
    LastDefault = defaultButton;
    if (!Answers.empty()) return Take(Answers);
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
  }
  void Error(QWidget*, const QString& text) override { Log << QStringLiteral("error: ") + text; }
  void Information(QWidget*, const QString& text) override {
    Log << QStringLiteral("information: ") + text;
  }
  QString OpenFileName(QWidget*, const QString& title, const QString& filters,
                       const QString& suffix) override {
    LastTitle = title;
    LastFilters = filters;
    LastSuffix = suffix;
    Log << QStringLiteral("open");
    return OpenNames.empty() ? QString() : Take(OpenNames);
  }
  QStringList OpenFileNames(QWidget*, const QString& title, const QString& filters) override {
    LastTitle = title;
    LastFilters = filters;
    Log << QStringLiteral("open files");
    return OpenNameLists.empty() ? QStringList() : Take(OpenNameLists);
  }
  QString SaveFileName(QWidget*, const QString& title, const QString& filters,
                       const QString& suffix, const QString& proposed) override {
    LastTitle = title;
    LastFilters = filters;
    LastSuffix = suffix;
    LastProposed = proposed;
    Log << QStringLiteral("save");
    return SaveNames.empty() ? QString() : Take(SaveNames);
  }
  QString FolderName(QWidget*, const QString& title) override {
    Log << QStringLiteral("folder: ") + title;
    return Folders.empty() ? QString() : Take(Folders);
  }
  bool ChoosePrinter(QWidget*, int pageCount, kvor::ui::TPrintChoice& choice) override {
    Log << QStringLiteral("printer");
    PrintDialogPages.push_back(pageCount);
    if (Printers.empty()) return false;
    choice = Take(Printers);
    return true;
  }

  QString OpenFileNameIn(QWidget*, const QString& title, const QString& folder,
                         const QString& filters) override {
    LastTitle = title;
    LastFilters = filters;
    Log << QStringLiteral("open in ") + folder;
    return OpenNames.empty() ? QString() : Take(OpenNames);
  }
  bool OpenUrl(const QUrl& url) override {
    Log << QStringLiteral("url: ") + url.toString();
    return UrlOpens;
  }

  QString LastTitle;
  QString LastFilters;
  QString LastSuffix;
  QString LastProposed;  // the name the save dialog opened with
  bool UrlOpens = true;

 private:
  template <class T>
  static T Take(std::deque<T>& queue) {
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

// What the fake screens were asked to do, in order: "build NAME", "store NAME", "check NAME",
// "focus NAME FIELD", "page NAME PAGE FIELD", "entered NAME", "drop NAME".
struct ScreenLog {
  QStringList Entries;
  // The field code each screen's check returns (0 when not set).
  std::map<QString, uint16_t> CheckResults;
};

// A section screen that logs the window's calls and, like a real screen, sends change notices
// while it fills its controls and writes a mark into the return on store.
class FakeScreen : public ui::TThinkingFrame {
 public:
  FakeScreen(QWidget* owner, std::unique_ptr<mTDeclaration>& declaration, QString name,
             std::shared_ptr<ScreenLog> log)
      : TThinkingFrame(owner, declaration), name_(std::move(name)), log_(std::move(log)) {
    setObjectName(name_);
    log_->Entries << QStringLiteral("build ") + name_;
    NotifyChanged();
  }
  ~FakeScreen() override { log_->Entries << QStringLiteral("drop ") + name_; }

  void Store() override {
    log_->Entries << QStringLiteral("store ") + name_;
    Declaration().TaxAuthorityName = "stored by " + name_.toStdString();
  }
  uint16_t Check() override {
    log_->Entries << QStringLiteral("check ") + name_;
    auto found = log_->CheckResults.find(name_);
    return found == log_->CheckResults.end() ? 0 : found->second;
  }
  void FocusField(uint16_t field) override {
    log_->Entries << QStringLiteral("focus %1 %2").arg(name_).arg(field);
  }
  void ShowPage(int page, uint16_t field) override {
    log_->Entries << QStringLiteral("page %1 %2 %3").arg(name_).arg(page).arg(field);
  }
  void Entered() override { log_->Entries << QStringLiteral("entered ") + name_; }

  // A user's edit on the screen.
  void Edit() { NotifyChanged(); }

 private:
  QString name_;
  std::shared_ptr<ScreenLog> log_;
};

// The names the fake screens go by: the section buttons' names.
inline QString SectionName(ui::TSection section) {
  switch (section) {
    case ui::TSection::kInitialData:
      return QStringLiteral("InitialData");
    case ui::TSection::kPersonData:
      return QStringLiteral("PersonData");
    case ui::TSection::kRussianIncome:
      return QStringLiteral("RussianIncome");
    case ui::TSection::kInvestTov:
      return QStringLiteral("InvestTov");
    case ui::TSection::kForeignIncome:
      return QStringLiteral("ForeignIncome");
    case ui::TSection::kBusinessIncome:
      return QStringLiteral("BusinessIncome");
    case ui::TSection::kDeduction:
      return QStringLiteral("Deduction");
  }
  return {};
}

// A registry with a fake screen for every section in `sections`.
inline ui::TScreenRegistry FakeScreens(std::shared_ptr<ScreenLog> log,
                                       std::initializer_list<ui::TSection> sections) {
  ui::TScreenRegistry registry;
  for (ui::TSection section : sections) {
    registry.Add(section, [log, section](QWidget* owner, ui::TFormMain& main) {
      return new FakeScreen(owner, main.DeclarationPointer(), SectionName(section), log);
    });
  }
  return registry;
}

// Keeps the window's settings, and the user's own directory files, in a temporary folder for
// the whole test run.
class SettingsSandbox {
 public:
  SettingsSandbox() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    ui::SetUserDataFolder(dir_.filePath(QStringLiteral("data")));
    ui::SetUserStateFolder(dir_.filePath(QStringLiteral("state")));
  }
  void Clear() {
    QSettings settings(QStringLiteral("Таливер"), QStringLiteral("Квор 2014"));
    settings.clear();
    settings.sync();
  }

 private:
  QTemporaryDir dir_;
};

// While it lives, this process acts as an ordinary user, one the system does not let write
// everything: as itself when the tests do not run as root, else with the effective user and
// group "nobody" (65534), for which `folder` is opened to everyone.
class OrdinaryUser {
 public:
  explicit OrdinaryUser(const QString& folder) {
    if (::geteuid() != 0) {
      active_ = true;
      return;
    }
    QFile::setPermissions(folder, QFile::Permissions(0x7777));
    if (::setegid(kNobody) != 0) return;
    if (::seteuid(kNobody) != 0) {
      [[maybe_unused]] int back = ::setegid(0);
      return;
    }
    switched_ = active_ = true;
  }
  ~OrdinaryUser() { Leave(); }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  bool Active() const { return active_; }
  // Back to the user the tests run as.
  void Leave() {
    if (!switched_) return;
    [[maybe_unused]] int user = ::seteuid(0);
    [[maybe_unused]] int group = ::setegid(0);
    switched_ = false;
  }

 private:
  static constexpr uid_t kNobody = 65534;
  bool active_ = false;
  bool switched_ = false;
};

// Once a modal dialog comes up, hands it to `answer` (which closes it). Polls, so it can be set
// up before the command that opens the dialog.
inline void WhenModalShows(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

// Clicks the push button named `name` ("Button1", …) of a dialog.
inline void ClickButton(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
  QVERIFY2(button, name);
  button->click();
}

// Answers the check dialogs of a run one after another: the buttons queued ("Button1"
// "Исправить", "Button2" "Пропустить", "Button3" "Пропустить все", or "close" to close the
// dialog without a button), then `otherwise` every time.
// Keeps every dialog's caption and message. A modal window without a message (a picker the jump
// opened) is left to the test.
class CheckAnswers : public QObject {
 public:
  explicit CheckAnswers(std::deque<const char*> buttons = {}, const char* otherwise = "Button2")
      : buttons_(std::move(buttons)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this, otherwise] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      // A check dialog closed but not yet destroyed is still a child of the dialog it checked:
      // only a message shown counts.
      auto* message = modal->findChild<QLabel*>(QStringLiteral("lbMessage"));
      if (!message || !message->isVisible()) return;
      Messages << modal->windowTitle() + QStringLiteral(": ") + message->text();
      const char* button = otherwise;
      if (!buttons_.empty()) {
        button = buttons_.front();
        buttons_.pop_front();
      }
      if (qstrcmp(button, "close") == 0)
        modal->close();
      else
        ClickButton(modal, button);
    });
    timer_.start();
  }

  QStringList Messages;

 private:
  QTimer timer_;
  std::deque<const char*> buttons_;
};

// Code page 866 for the names of the tax authority's table (capitals, small letters, ASCII).
inline std::string Cp866(const QString& text) {
  std::string bytes;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80)
      bytes += static_cast<char>(u);
    else if (u >= u'А' && u <= u'Я')
      bytes += static_cast<char>(0x80 + (u - u'А'));
    else if (u >= u'а' && u <= u'п')
      bytes += static_cast<char>(0xA0 + (u - u'а'));
    else if (u >= u'р' && u <= u'я')
      bytes += static_cast<char>(0xE0 + (u - u'р'));
    else if (u == u'№')
      bytes += '\xFC';
  }
  return bytes;
}

// A soun1.dbf with records of a code and a name, every record active and current.
inline std::string SounTable(const QList<std::pair<QString, QString>>& records) {
  std::string bytes(soun::kHeaderSize + 1, '\0');
  bytes[0] = 0x03;
  bytes[soun::kCountOffset] = static_cast<char>(records.size());
  bytes[soun::kHeaderLengthOffset] = static_cast<char>(bytes.size());
  bytes.back() = 0x0D;
  for (const auto& [code, name] : records) {
    std::string record(soun::kRecordSize, ' ');
    record.replace(soun::kCodeOffset, soun::kCodeLength, code.toStdString());
    std::string encoded = Cp866(name);
    record.replace(soun::kNameOffset, encoded.size(), encoded);
    record[soun::kActiveOffset] = '1';
    bytes += record;
  }
  return bytes + '\x1A';
}

// Writes at `path` a soun1.dbf of the inspections of the tax authority's published address table
// in the project's data (57 rows of regions 01 to 08); false when the table cannot be read.
inline bool WritePublishedSounTable(const QString& path) {
  QFile csv(QStringLiteral(KVOR_DATA_DIR "/inspections/inspections_partial_codes_names.csv"));
  if (!csv.open(QIODevice::ReadOnly)) return false;
  QList<std::pair<QString, QString>> records;
  const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
  for (const QString& line : lines.mid(1)) {
    const QStringList fields = line.trimmed().split(QLatin1Char(';'));
    if (fields.size() == 2) records.append({fields[0], fields[1]});
  }
  const std::string bytes = SounTable(records);
  QFile table(path);
  return table.open(QIODevice::WriteOnly) &&
         table.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

inline QString FixturePath(const QString& relative) {
  return QStringLiteral(KVOR_FIXTURES_DIR "/") + relative;
}

// The statistics authority's ОКВЭД2 table of the project's data, as the file's raw bytes.
inline QByteArray OkvedTable() {
  QFile table(
      QStringLiteral(KVOR_DATA_DIR "/okved/okved2_data-20231201-structure-20180402.cp1251.csv"));
  if (!table.open(QIODevice::ReadOnly)) qFatal("the ОКВЭД2 table of the project's data is missing");
  return table.readAll();
}

// The activity-code directory built from that table, as the program's build makes it.
inline ActivityDirectory RealOkved() {
  DirectoryResult<ActivityDirectory> directory =
      ActivitiesFromOkvedTable(OkvedTable().toStdString());
  if (!directory.Ok()) qFatal("the ОКВЭД2 table of the project's data cannot be read");
  return std::move(*directory.Value);
}

// Writes "Sp_OKVED2.xml" of that directory into the program folder `folder`.
inline void WriteRealOkved(const QString& folder) {
  QFile file(folder + QStringLiteral("/") + QString::fromLatin1(kActivityFileName));
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write Sp_OKVED2.xml");
  file.write(QByteArray::fromStdString(ActivityDirectoryToXml(RealOkved())));
}

}  // namespace kvor::test
