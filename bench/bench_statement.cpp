#include <benchmark/benchmark.h>

#include <string>

#include "bench/statement_samples.h"
#include "core/common/date.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"

namespace {

// The preview of the window and of `kvor import-statement`: the statement read, every payment
// checked against the currency directory and the return, and made into its record.
void BM_PreviewStatement(benchmark::State& state) {
  const std::string statement = kvor::bench::IbStatement(static_cast<int>(state.range(0)));
  const kvor::CurrencyDirectory rates = kvor::bench::DollarRates2014();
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
  const std::string statement = kvor::bench::IbStatement(static_cast<int>(state.range(0)));
  const kvor::CurrencyDirectory rates = kvor::bench::DollarRates2014();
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
