// The screenshot tool's frame: the program folder, the settings, and the scenes in order.
#include "app/screenshots/shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <map>

#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/translations.h"

namespace kvor::shots {

namespace {

std::multimap<int, Scene>& Scenes() {
  static std::multimap<int, Scene> scenes;
  return scenes;
}

// The directory files of the program beside this tool, as a fresh installation has them.
bool PrepareProgramFolder(const QString& folder) {
  const QDir shipped(QCoreApplication::applicationDirPath());
  for (const QString& name :
       shipped.entryList({QStringLiteral("*.xml"), QStringLiteral("*.xsd")}, QDir::Files)) {
    if (!QFile::copy(shipped.filePath(name), folder + QLatin1Char('/') + name)) return false;
  }
  // The help pages, which the build puts beside the program too.
  const QDir help(shipped.filePath(QStringLiteral("help")));
  if (!QDir(folder).mkdir(QStringLiteral("help"))) return false;
  for (const QString& name : help.entryList(QDir::Files)) {
    if (!QFile::copy(help.filePath(name), folder + QStringLiteral("/help/") + name)) return false;
  }
  for (const char* name :
       {"InspectionNumbers.xml", "Oksm.xml", "Sp_OKVED2.xml", "CurrencyRates.xml"}) {
    if (!QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) {
      std::fprintf(stderr, "%s is missing beside the program\n", name);
      return false;
    }
  }
  kvor::ui::SetProgramFolder(folder);
  return true;
}

}  // namespace

int AddScene(int order, Scene scene) {
  Scenes().emplace(order, std::move(scene));
  return order;
}

void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Shoot(QWidget& window, const QString& path) {
  Wait(500);
  QScreen* screen = window.screen();
  QPixmap picture =
      QGuiApplication::platformName() == QLatin1String("xcb")
          ? screen->grabWindow(0, window.frameGeometry().x(), window.frameGeometry().y(),
                               window.frameGeometry().width(), window.frameGeometry().height())
          : window.grab();
  return picture.save(path);
}

bool ShootModalOf(const std::function<void()>& open, const QString& path,
                  const std::function<void(QDialog*)>& answer) {
  bool ok = false;
  QTimer::singleShot(0, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    ok = path.isEmpty() || Shoot(*modal, path);
    if (answer)
      answer(modal);
    else
      modal->reject();
  });
  open();
  return ok;
}

bool ShootModal(QAbstractButton* button, const QString& path,
                const std::function<void(QDialog*)>& answer) {
  return ShootModalOf([button] { button->click(); }, path, answer);
}

void ShowWindow(ui::TFormMain& window) {
  window.move(0, 0);
  window.resize(1000, 760);
  window.show();
  window.activateWindow();
}

}  // namespace kvor::shots

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvor2014_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);

  kvor::ui::InstallRussianTranslations();
  // The screenshots start from a fresh installation's settings and leave the user's alone,
  // directories included.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  kvor::ui::SetUserDataFolder(settings.filePath(QStringLiteral("data")));
  kvor::ui::SetUserStateFolder(settings.filePath(QStringLiteral("state")));
  QTemporaryDir programFolder;
  if (!kvor::shots::PrepareProgramFolder(programFolder.path())) return 1;

  bool ok = true;
  for (auto& [order, scene] : kvor::shots::Scenes()) ok = scene(folder) && ok;
  return ok ? 0 : 1;
}
