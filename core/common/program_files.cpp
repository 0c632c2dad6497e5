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

namespace {

// The program's folder under the XDG base folder named by `variable`, or under `fallback` in the
// home folder when the variable is not an absolute path.
std::string XdgFolder(const char* variable, const char* fallback) {
  std::string base;
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') {
    base = value;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && home[0] ? home : ".") + fallback;
  }
  return WithSlash(base) + "Таливер/Квор 2014/";
}

}  // namespace

std::string UserDataFolder() {
  return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserStateFolder() {
  return XdgFolder("XDG_STATE_HOME", "/.local/state");
}

}  // namespace kvor
