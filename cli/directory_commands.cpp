// Commands that build the directory files beside the program.
#include <ostream>

#include "cli/cli.h"
#include "core/common/date.h"
#include "core/directories/activity_codes.h"
#include "core/directories/rate_import.h"
#include "core/directories/soun_import.h"

namespace kvor::cli {

int CommandImportRates(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string& directoryPath = args[0];
  const std::vector<std::string> files(args.begin() + 1, args.end());
  RateImportResult result = ImportCentralBankRates(directoryPath, files, directoryPath);
  for (const std::string& warning : result.Warnings) err << warning << "\n";
  if (!result.Ok()) {
    err << result.Error << "\n";
    return kExitError;
  }
  out << "Добавлено курсов: " << result.Report.Added
      << "; уже были в справочнике: " << result.Report.AlreadyPresent << "\n";
  return kExitOk;
}

int CommandImportOkved(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const OkvedImportResult result = ImportOkvedTable(args[0], args[1]);
  if (!result.Ok) {
    err << result.Error << "\n";
    return kExitError;
  }
  out << "Записано видов деятельности: " << result.Imported << "\n";
  return kExitOk;
}

int CommandImportSoun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SounImportResult result = ImportSoun(args[0], args[1], Date::Today());
  if (!result.Ok) {
    err << result.Message;
    if (!result.Detail.empty()) err << ": " << result.Detail;
    err << "\n";
    return kExitError;
  }
  out << result.Message << "\nИнспекций: " << result.Imported << "\n";
  return kExitOk;
}

}  // namespace kvor::cli
