#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/common/date.h"
#include "core/directories/central_bank_rates.h"
#include "core/directories/currency_rates.h"

namespace {

// Identifiers of the Bank with their numeric codes, the currencies the history files are of.
const char* const kIds[] = {"R01010", "R01035", "R01060", "R01090", "R01100", "R01115", "R01135",
                            "R01200", "R01215", "R01235", "R01239", "R01270", "R01335", "R01350",
                            "R01370", "R01375", "R01405", "R01435", "R01500", "R01535"};
constexpr int kCurrencies = sizeof kIds / sizeof kIds[0];

std::string RateText(int currency, int day) {
  return std::to_string(10 + currency) + "," + std::to_string(1000 + day % 9000);
}

// The rate history of one currency over `days` consecutive days from 01.01.1990.
std::string HistoryFile(int currency, int days) {
  const kvor::Date first = *kvor::Date::FromYMD(1990, 1, 1);
  std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<ValCurs ID=\"" +
                    std::string(kIds[currency]) + "\" name=\"Foreign Currency Market Dynamic\">\n";
  for (int day = 0; day < days; ++day) {
    xml += "<Record Date=\"" + kvor::Date{first.Days + day}.ToText('.') + "\" Id=\"" +
           kIds[currency] + "\">\n<Nominal>1</Nominal>\n<Value>" + RateText(currency, day) +
           "</Value>\n</Record>\n";
  }
  return xml + "</ValCurs>\n";
}

// The directory as it stands before the import: every other day of the same period already
// has its rate, so half the records are new and go between the rates listed.
std::string DirectoryBefore(int days) {
  kvor::CurrencyDirectory directory;
  const kvor::Date first = *kvor::Date::FromYMD(1990, 1, 1);
  for (int c = 0; c < kCurrencies; ++c) {
    kvor::Currency& currency = directory.Currencies.emplace_back();
    currency.Code = kvor::NumericCodeOfCentralBankId(kIds[c]);
    currency.Name = "Валюта " + std::to_string(c);
    for (int day = 0; day < days; day += 2) {
      kvor::CurrencyRate& rate = currency.Rates.emplace_back();
      rate.Day = kvor::Date{first.Days + day};
      rate.DateText = rate.Day.ToText('.');
      rate.RateText = RateText(c, day);
      rate.QuantityText = "1";
    }
  }
  return kvor::CurrencyDirectoryToXml(directory);
}

// What `kvor import-rates` does with the directory and the Bank's files: reads both, merges the
// rates and writes the directory's text. The argument is the number of records imported.
void BM_ImportRates(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0)) / kCurrencies;
  const std::string before = DirectoryBefore(days);
  std::vector<std::string> files;
  for (int c = 0; c < kCurrencies; ++c) files.push_back(HistoryFile(c, days));
  for (auto _ : state) {
    auto directory = kvor::ParseCurrencyDirectory(before);
    std::vector<kvor::CentralBankRate> published;
    for (const std::string& file : files) {
      auto rates = kvor::ParseCentralBankFile(file, "history.xml");
      published.insert(published.end(), rates.Value->begin(), rates.Value->end());
    }
    std::vector<std::string> unknown;
    kvor::RateMergeReport report =
        kvor::MergeRates(*directory.Value, kvor::ToDirectoryRates(published, unknown));
    benchmark::DoNotOptimize(report);
    benchmark::DoNotOptimize(kvor::CurrencyDirectoryToXml(*directory.Value));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Target: 100 000 records in under one second.
BENCHMARK(BM_ImportRates)->Arg(16000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
