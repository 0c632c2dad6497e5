#include "ui/shell/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/common/program_files.h"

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

QString& StateFolderOverride() {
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

QString UserStateFolder() {
  if (!StateFolderOverride().isEmpty()) return WithSeparator(StateFolderOverride());
  return QString::fromStdString(kvor::UserStateFolder());
}

void SetUserStateFolder(const QString& folder) {
  StateFolderOverride() = folder;
}

QString DirectoryFilePath(const QString& name) {
  const QString own = UserDataFolder() + name;
  if (QFileInfo::exists(own)) return own;
  return ProgramFolder() + name;
}

QString ImportedDirectoryPath(const QString& name) {
  const QString folder = UserDataFolder();
  if (!QDir().mkpath(folder)) return {};
  return folder + name;
}

}  // namespace kvor::ui
