// Commands that build the directory files beside the program.
#include <cstdlib>
#include <ostream>

#include "cli/cli.h"
#include "core/common/date.h"
#include "core/common/program_files.h"
#include "core/directories/activity_codes.h"
#include "core/directories/directory_set.h"
#include "core/directories/inspection_table.h"
#include "core/directories/rate_import.h"
#include "core/directories/soun_import.h"

namespace kvor::cli {

namespace {

// The date an import stamps its directory with: today, or the day of SOURCE_DATE_EPOCH (seconds
// since 1970) when that is set, so that a build makes the same directory file every time.
Date StampDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return Date::Today();
  char* end = nullptr;
  long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return Date::Today();
  constexpr double kUnixEpochDays = 25569;  // 01.01.1970
  return Date::FromDays(kUnixEpochDays + static_cast<double>(seconds / 86400));
}

}  // namespace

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
  SounImportResult result = ImportSoun(args[0], args[1], StampDate());
  if (!result.Ok) {
    err << result.Message;
    if (!result.Detail.empty()) err << ": " << result.Detail;
    err << "\n";
    return kExitError;
  }
  out << result.Message << "\nИнспекций: " << result.Imported << "\n";
  return kExitOk;
}

int CommandDirectories(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  const std::string shipped = ShippedFilesFolder(RunningExecutableFolder());
  const std::string own = UserDataFolder();
  bool allLoaded = true;
  for (const DirectoryKind& kind : kProgramDirectories) {
    const DirectoryState state = ReadDirectoryState(kind, own, shipped);
    out << state.Title << '\t';
    if (state.Loaded()) {
      out << state.Path << '\t' << state.Rows << '\n';
    } else {
      out << kNotLoaded << '\t' << state.Error << '\n';
      allLoaded = false;
    }
  }
  DirectoryResult<CurrencyDirectory> rates =
      LoadCurrencyDirectory(DirectoryFileIn(own, shipped, kCurrencyFileName));
  if (rates.Ok()) out << RateCoverageText(*rates.Value) << '\n';
  return allLoaded ? kExitOk : kExitFindings;
}

int CommandImportInspections(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  const InspectionTableImportResult result = ImportInspectionTable(args[0], args[1], StampDate());
  if (!result.Ok) {
    err << result.Error << "\n";
    return kExitError;
  }
  out << "Инспекций: " << result.Imported << "\n";
  return kExitOk;
}

}  // namespace kvor::cli
