// Reading the JSON form of a return (what `kvor load` takes) grows with the text, not with its
// square: 65 535 payers take about ten times as long as 6 553, at most twelve times.
#include <benchmark/benchmark.h>

#include "core/model/declaration.h"
#include "core/model/json_io.h"

namespace {

std::string ReturnWithPayers(int count) {
  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  for (int i = 0; i < count; ++i) {
    kvor::mTThirteenPercent& payer = declaration.Incomes13.emplace_back();
    payer.SourseINN = "7707083893";
    payer.SourseKPP = "773601001";
    payer.SourseOKTMO = "45381000";
    payer.SourseIncomeName = "ООО «Плательщик " + std::to_string(i) + "»";
    kvor::mTSourseIncome income;
    income.IncomeCode = 2000;
    income.IncomeSum = kvor::Money::Kopecks(5000000 + i);
    income.Month = static_cast<uint16_t>(1 + i % 12);
    payer.AddIncome(income);
  }
  return kvor::DeclarationToJsonText(declaration);
}

void BM_ReadJsonReturn(benchmark::State& state) {
  const std::string text = ReturnWithPayers(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(kvor::DeclarationFromJsonText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadJsonReturn)->Arg(6553)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
