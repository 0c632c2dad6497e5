#pragma once

#include <QString>

namespace kvor::ui {

// The folder of the files shipped with the program, ending with the separator: the help pages
// (in help/) and the directory files delivered with it. Beside the executable in the build
// tree; "share/kvor2014" under the prefix of an installed program.
QString ProgramFolder();
// Puts the program folder elsewhere (tests).
void SetProgramFolder(const QString& folder);

// The user's own folder of directory files, ending with the separator: the imports write there
// (an installed program's folder is not writable), and a file there is read in preference to
// the shipped one. It may not exist yet.
QString UserDataFolder();
// Puts the user's folder elsewhere (tests).
void SetUserDataFolder(const QString& folder);

// The user's folder of what the program keeps for itself between runs (the recovery copies of
// unsaved returns), ending with the separator. It may not exist yet.
QString UserStateFolder();
// Puts it elsewhere (tests).
void SetUserStateFolder(const QString& folder);

// The directory file `name` ("Oksm.xml") the program reads: the user's own when there is one,
// else the shipped one (which may be missing too).
QString DirectoryFilePath(const QString& name);
// Where an import writes the directory file `name`: in the user's folder, which it creates;
// empty when the folder cannot be made.
QString ImportedDirectoryPath(const QString& name);

}  // namespace kvor::ui
