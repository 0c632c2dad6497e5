// The command that explains the computation of a return.
#include <ostream>

#include "cli/cli.h"
#include "core/export/explanation.h"
#include "core/model/declaration.h"

namespace kvor::cli {

int CommandExplain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest = args;
  const bool html = TakeOption(rest, kHtmlOption);
  const bool json = TakeOption(rest, kJsonOption);
  if (html && json) {
    err << "Укажите только один вид пояснения: --html или --json\n";
    return kExitError;
  }
  mTDeclaration declaration;
  if (!LoadReturn(rest[0], declaration, err)) return kExitError;
  const TracedComputation computation = ComputeWithTrace(declaration);
  if (!computation.Error.empty()) {
    err << computation.Error << "\n";
    return kExitError;
  }
  if (json) {
    out << ExplanationJsonText(declaration, computation);
    return kExitOk;
  }
  const Explanation explanation = Explain(declaration, computation);
  out << (html ? ExplanationHtml(explanation, false) : ExplanationText(explanation));
  return kExitOk;
}

}  // namespace kvor::cli
