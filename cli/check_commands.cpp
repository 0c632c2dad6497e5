// The whole-return check from the command line.
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "core/model/declaration.h"
#include "core/validation/return_check.h"

namespace kvor::cli {

int CheckBeforeWriting(mTDeclaration& declaration, std::ostream& findings, std::ostream& err) {
  std::vector<ReturnFinding> found;
  try {
    found = AllReturnFindings(declaration);
  } catch (const std::exception& error) {
    err << error.what() << "\n";
    return kExitError;
  }
  for (const ReturnFinding& finding : found)
    findings << finding.Section << '\t' << finding.Field << '\t' << finding.Title << '\t'
             << finding.Message << '\n';
  return found.empty() ? kExitOk : kExitFindings;
}

bool TakeOption(std::vector<std::string>& args, const std::string& option) {
  auto end = std::remove(args.begin(), args.end(), option);
  bool found = end != args.end();
  args.erase(end, args.end());
  return found;
}

int CommandCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  mTDeclaration declaration;
  if (!LoadReturn(args[0], declaration, err)) return kExitError;
  return CheckBeforeWriting(declaration, out, err);
}

}  // namespace kvor::cli
