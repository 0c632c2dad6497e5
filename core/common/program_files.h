#pragma once

#include <string>

// Where the program's own files lie. In the build tree the directory files and the help lie
// beside the executables; an installed program keeps them in "share/kvor2014" under its prefix
// ("P/bin/kvor2014" reads "P/share/kvor2014/"). The directory files a user imports are kept in
// the user's own data folder, because an installed program's folder is not writable.
namespace kvor {

// The folder of the running executable, ending with "/"; "./" when it cannot be told.
std::string RunningExecutableFolder();

// The folder of the files shipped with a program whose executable lies in `executableFolder`:
// "<executableFolder>/../share/kvor2014/" when that folder exists, else `executableFolder`
// itself. Ends with "/".
std::string ShippedFilesFolder(const std::string& executableFolder);

// The user's folder of imported directory files: "$XDG_DATA_HOME/Таливер/Квор 2014/", or
// "~/.local/share/Таливер/Квор 2014/" when XDG_DATA_HOME is not set to an absolute path.
// Ends with "/"; it may not exist yet.
std::string UserDataFolder();

// The user's folder of what the program keeps between runs for itself (the recovery copies of
// unsaved returns): "$XDG_STATE_HOME/Таливер/Квор 2014/", or "~/.local/state/Таливер/Квор 2014/".
// Ends with "/"; it may not exist yet.
std::string UserStateFolder();

}  // namespace kvor
