#include "ui/shell/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/common/program_files.h"
#include "core/directories/directory_set.h"

namespace kvor::ui {

namespace {

QString& ProgramFolderOverride() {
  static QString folder;
  return folder;
}

QString& UserFolderOverride() {
  static QString folder;
  return folder;
}

QString WithSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

QString ProgramFolder() {
  if (!ProgramFolderOverride().isEmpty()) return WithSeparator(ProgramFolderOverride());
  return QString::fromStdString(
      ShippedFilesFolder(WithSeparator(QCoreApplication::applicationDirPath()).toStdString()));
}

void SetProgramFolder(const QString& folder) {
  ProgramFolderOverride() = folder;
}

QString UserDataFolder() {
  if (!UserFolderOverride().isEmpty()) return WithSeparator(UserFolderOverride());
  return QString::fromStdString(kvor::UserDataFolder());
}

void SetUserDataFolder(const QString& folder) {
  UserFolderOverride() = folder;
}

QString DirectoryFilePath(const QString& name) {
  return QFile::decodeName(DirectoryFileIn(QFile::encodeName(UserDataFolder()).toStdString(),
                                           QFile::encodeName(ProgramFolder()).toStdString(),
                                           QFile::encodeName(name).toStdString())
                               .c_str());
}

QString ImportedDirectoryPath(const QString& name) {
  const QString folder = UserDataFolder();
  if (!QDir().mkpath(folder)) return {};
  return folder + name;
}

}  // namespace kvor::ui
