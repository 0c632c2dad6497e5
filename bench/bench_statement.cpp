#include <benchmark/benchmark.h>

#include <string>

#include "core/common/date.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"

namespace {

// An activity statement of Interactive Brokers with `payments` dividends, each with its tax
// withheld, of 500 securities over the working days of 2014.
std::string IbStatement(int payments) {
  const kvor::Date first = *kvor::Date::FromYMD(2014, 1, 1);
  std::string dividends =
      "Statement,Header,Field Name,Field Value\nStatement,Data,BrokerName,Interactive Brokers\n"
      "Dividends,Header,Currency,Date,Description,Amount\n";
  std::string taxes = "Withholding Tax,Header,Currency,Date,Description,Amount,Code\n";
  for (int i = 0; i < payments; ++i) {
    const int security = i % 500;
    std::string digits = std::to_string(1000000000 + security).substr(1);
    const std::string name = "S" + std::to_string(security) + "(US" + digits + "1)";
    const kvor::Date day{first.Days + (i / 500) * 18 % 365};
    std::string date = day.ToText('-');
    date = date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
    const std::string amount = std::to_string(10 + i % 990) + "." + std::to_string(10 + i % 90);
    dividends += "Dividends,Data,USD," + date + "," + name +
                 " Cash Dividend USD 0.10 per Share (Ordinary Dividend)," + amount + "\n";
    taxes += "Withholding Tax,Data,USD," + date + "," + name +
             " Cash Dividend USD 0.10 per Share - US Tax,-1.00,\n";
  }
  return dividends + "Dividends,Data,Total,,,0\n" + taxes;
}

// The dollar's rate for every day of 2014.
kvor::CurrencyDirectory Rates() {
  kvor::CurrencyDirectory directory;
  std::vector<kvor::NewRate> rates;
  const kvor::Date first = *kvor::Date::FromYMD(2014, 1, 1);
  for (int day = 0; day < 365; ++day)
    rates.push_back({"840", "Доллар США", kvor::Date{first.Days + day},
                     "3" + std::to_string(2 + day % 8) + ".6587", "1"});
  kvor::MergeRates(directory, rates);
  return directory;
}

// The preview of the window and of `kvor import-statement`: the statement read, every payment
// checked against the currency directory and the return, and made into its record.
void BM_PreviewStatement(benchmark::State& state) {
  const std::string statement = IbStatement(static_cast<int>(state.range(0)));
  const kvor::CurrencyDirectory rates = Rates();
  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  for (auto _ : state) {
    kvor::StatementReading reading = kvor::ReadStatement(statement, kvor::StatementFormat::kAuto);
    kvor::ImportPreview preview = kvor::PreviewStatement(reading, {&rates, nullptr}, declaration);
    benchmark::DoNotOptimize(preview);
    if (preview.GoodCount() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("not every payment is good");
  }
}
BENCHMARK(BM_PreviewStatement)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same statement a second time: every payment is found in the return already.
void BM_PreviewStatementImportedBefore(benchmark::State& state) {
  const std::string statement = IbStatement(static_cast<int>(state.range(0)));
  const kvor::CurrencyDirectory rates = Rates();
  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  {
    kvor::ImportPreview preview =
        kvor::PreviewStatement(kvor::ReadStatement(statement, kvor::StatementFormat::kAuto),
                               {&rates, nullptr}, declaration);
    kvor::ApplyStatementImport(declaration, preview, {});
  }
  for (auto _ : state) {
    kvor::ImportPreview preview =
        kvor::PreviewStatement(kvor::ReadStatement(statement, kvor::StatementFormat::kAuto),
                               {&rates, nullptr}, declaration);
    benchmark::DoNotOptimize(preview);
    if (preview.DuplicateCount() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("not every payment is found again");
  }
}
BENCHMARK(BM_PreviewStatementImportedBefore)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
