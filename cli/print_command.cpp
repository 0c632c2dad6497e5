// The printed form of a return as a PDF file.
#include <ostream>

#include "cli/cli.h"
#include "core/export/export_return.h"
#include "core/model/declaration.h"
#ifdef KVOR_WITH_PRINT
#include "ui/print/render/printed_pdf.h"
#endif

namespace kvor::cli {

int CommandPrint(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
#ifndef KVOR_WITH_PRINT
  (void)args;
  err << "Печать недоступна в этой сборке программы (она собрана без Qt)\n";
  return kExitError;
#else
  mTDeclaration declaration;
  if (!LoadReturn(args[0], declaration, err)) return kExitError;
  // Only a return that passes the whole check is printed, as in the window.
  if (int status = CheckBeforeWriting(declaration, err, err); status != kExitOk) return status;
  try {
    ExportResult result = ExportReturn(std::string(), declaration, ExportMode::kPrint);
    if (result.Failed()) {
      for (const std::string& message : result.Messages) {
        err << message;
        if (!result.Reason.empty()) err << " (" << result.Reason << ")";
        err << "\n";
      }
      return kExitError;
    }
    ui::WritePrintedFormPdf(result.Result, args[1]);
  } catch (const std::exception& error) {
    err << error.what() << "\n";
    return kExitError;
  }
  return kExitOk;
#endif
}

}  // namespace kvor::cli
