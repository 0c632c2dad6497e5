#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kvor {
struct mTDeclaration;
}

namespace kvor::cli {

// Exit statuses of the command-line tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitError = 2;

// Runs the command-line tool on its arguments (without the program name). Output goes to `out`,
// messages in Russian to `err`.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Loads the return file named `file` into `declaration`; on failure writes the user's message
// to `err` and returns false.
bool LoadReturn(const std::string& file, mTDeclaration& declaration, std::ostream& err);

// The whole-return check `kvor check` runs, and every command runs before it writes anything made
// from the return (the exchange file, a printout), as the window does: kExitOk when the return
// passes. Otherwise the command must write nothing and exit with the result: kExitFindings after
// the findings went to `findings` one per line (section code, field code, section title and
// message, tab-separated), kExitError after the check's own failure went to `err`. A command
// whose standard output carries what it writes passes its `err` for both.
int CheckBeforeWriting(mTDeclaration& declaration, std::ostream& findings, std::ostream& err);

// The option of such a command that writes without the check.
inline constexpr const char* kNoCheckOption = "--no-check";

// Removes every `option` from `args`; true when it was there.
bool TakeOption(std::vector<std::string>& args, const std::string& option);

// The commands, one per file; each returns an exit status.
int CommandNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandLoad(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandCompute(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImportRates(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImportOkved(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImportSoun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandDirectories(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImportInspections(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);
int CommandExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandPrint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CommandImportStatement(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);

}  // namespace kvor::cli
