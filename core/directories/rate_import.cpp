#include "core/directories/rate_import.h"

#include "core/common/codec.h"
#include "core/directories/central_bank_rates.h"
#include "core/storage/file_loader.h"

namespace kvor {

namespace {

std::string JoinCodes(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : ", ") + code;
  return text;
}

}  // namespace

RateImportResult ImportCentralBankRates(const std::string& directoryPath,
                                        const std::vector<std::string>& files,
                                        const std::string& targetPath) {
  RateImportResult result;
  DirectoryResult<CurrencyDirectory> directory = LoadCurrencyDirectory(directoryPath);
  if (!directory.Ok()) {
    if (!directory.Missing) {
      result.Error = directory.Error;
      return result;
    }
    directory.Value.emplace();
  }
  std::vector<CentralBankRate> published;
  for (const std::string& path : files) {
    std::string bytes, reason;
    if (!ReadWholeFile(path, bytes, &reason)) {
      result.Error = "Не удалось прочитать файл " + path + ": " + reason;
      return result;
    }
    DirectoryResult<std::vector<CentralBankRate>> file = ParseCentralBankFile(bytes, path);
    if (!file.Ok()) {
      result.Error = file.Error;
      return result;
    }
    published.insert(published.end(), file.Value->begin(), file.Value->end());
  }
  std::vector<std::string> unknownIds;
  std::vector<NewRate> rates = ToDirectoryRates(published, unknownIds);
  if (!unknownIds.empty())
    result.Warnings.push_back(
        "Пропущены курсы валют с неизвестным цифровым кодом (добавьте курсы за день, где они "
        "есть): " +
        JoinCodes(unknownIds));
  result.Report = MergeRates(*directory.Value, rates);
  if (!result.Report.SkippedCodes.empty())
    result.Warnings.push_back("Пропущены курсы валют, которых нет в справочнике: " +
                              JoinCodes(result.Report.SkippedCodes));
  std::string bytes;
  try {
    bytes = CurrencyDirectoryToXml(*directory.Value);
  } catch (const EncodingError& error) {
    result.Error = error.what();
    return result;
  }
  if (std::string failure = WriteFileAtomically(targetPath, bytes); !failure.empty())
    result.Error = "Не удалось записать " + targetPath + ": " + failure;
  return result;
}

}  // namespace kvor
