#include "core/common/program_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kvor {

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string RunningExecutableFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.has_parent_path()) return "./";
  return WithSlash(program.parent_path().string());
}

std::string ShippedFilesFolder(const std::string& executableFolder) {
  const std::filesystem::path installed =
      std::filesystem::path(executableFolder) / ".." / "share" / "kvor2014";
  std::error_code error;
  if (std::filesystem::is_directory(installed, error))
    return WithSlash(installed.lexically_normal().string());
  return WithSlash(executableFolder);
}

std::string UserDataFolder() {
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : ".") + "/.local/share";
  }
  return WithSlash(base) + "Таливер/Квор 2014/";
}

}  // namespace kvor
