#include "core/directories/directory_set.h"

#include <filesystem>
#include <system_error>

#include "core/directories/activity_codes.h"
#include "core/directories/countries.h"
#include "core/directories/inspections.h"

namespace kvor {

namespace {

template <class T, class Count>
void Take(DirectoryState& state, const std::string& path, const DirectoryResult<T>& result,
          Count count) {
  if (result.Ok()) {
    state.Path = path;
    state.Rows = count(*result.Value);
  } else {
    state.Error = result.Error;
  }
}

}  // namespace

std::string DirectoryFileIn(const std::string& userFolder, const std::string& shippedFolder,
                            const std::string& fileName) {
  const std::string own = userFolder + fileName;
  std::error_code error;
  if (std::filesystem::exists(own, error)) return own;
  return shippedFolder + fileName;
}

DirectoryState ReadDirectoryState(const DirectoryKind& kind, const std::string& userFolder,
                                  const std::string& shippedFolder) {
  DirectoryState state{kind.Title, kind.FileName, {}, 0, {}};
  const std::string path = DirectoryFileIn(userFolder, shippedFolder, kind.FileName);
  const std::string name = kind.FileName;
  if (name == kInspectionFileName)
    Take(state, path, LoadInspectionDirectory(path),
         [](const InspectionDirectory& d) { return d.Inspections.size(); });
  else if (name == kCountryFileName)
    Take(state, path, LoadCountryDirectory(path),
         [](const std::vector<CodeName>& rows) { return rows.size(); });
  else if (name == kActivityFileName)
    Take(state, path, LoadActivityDirectory(path),
         [](const ActivityDirectory& d) { return d.Activities.size(); });
  else if (name == kCurrencyFileName)
    Take(state, path, LoadCurrencyDirectory(path),
         [](const CurrencyDirectory& d) { return d.Currencies.size(); });
  return state;
}

RateCoverage CoverageOfRates(const CurrencyDirectory& directory) {
  RateCoverage coverage;
  for (const Currency& currency : directory.Currencies) {
    if (currency.Rates.empty()) continue;
    for (const CurrencyRate& rate : currency.Rates) {
      if (coverage.Currencies.empty() || rate.Day < coverage.First) coverage.First = rate.Day;
      if (coverage.Currencies.empty() || rate.Day > coverage.Last) coverage.Last = rate.Day;
      if (coverage.Currencies.empty() || coverage.Currencies.back() != &currency)
        coverage.Currencies.push_back(&currency);
    }
  }
  return coverage;
}

std::string RateCoverageText(const CurrencyDirectory& directory) {
  const RateCoverage coverage = CoverageOfRates(directory);
  if (coverage.Currencies.empty()) return "Курсов валют в справочнике нет";
  std::string names;
  for (const Currency* currency : coverage.Currencies)
    names += (names.empty() ? "" : ", ") + currency->Name;
  const size_t count = coverage.Currencies.size();
  // "1 валюты", "2 валют", "21 валюты": the genitive after "для".
  const char* word = (count % 10 == 1 && count % 100 != 11) ? "валюты" : "валют";
  return "Курсы Банка России есть для " + std::to_string(count) + " " + word + " (" + names +
         ") с " + coverage.First.ToText('.') + " по " + coverage.Last.ToText('.');
}

}  // namespace kvor
