#include "ui/shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace kvor::ui {

namespace {

// The few texts of Qt's file dialogs that Qt's own Russian translations leave out: the kinds
// of entries in the file list.
class TFileKindTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> kTexts[] = {
        {"Folder", "Папка"},   {"File", "Файл"},       {"%1 File", "Файл %1"},    {"Drive", "Диск"},
        {"Shortcut", "Ярлык"}, {"Alias", "Псевдоним"}, {"Unknown", "Неизвестно"},
    };
    for (const auto& [english, russian] : kTexts)
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(russian);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void UseRussianLocale() {
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

bool InstallRussianTranslations() {
  UseRussianLocale();
  static QTranslator* translator = nullptr;
  if (translator) return true;
  auto* loaded = new QTranslator(QCoreApplication::instance());
  if (!loaded->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete loaded;
    return false;
  }
  QCoreApplication::installTranslator(loaded);
  QCoreApplication::installTranslator(new TFileKindTexts(QCoreApplication::instance()));
  translator = loaded;
  return true;
}

}  // namespace kvor::ui
