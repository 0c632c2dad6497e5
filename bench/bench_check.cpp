#include <benchmark/benchmark.h>

#include <string>

#include "core/model/declaration.h"
#include "core/validation/exchange_schema.h"
#include "core/validation/return_check.h"

namespace {

using kvor::Money;

// A resident's return that passes every rule, with `payers` employers of twelve monthly incomes.
kvor::mTDeclaration CheckedReturn(int payers) {
  kvor::mTDeclaration d;
  d.PrepareNew();
  d.InspectionNumber = "7701";
  d.PersonInformation.SurName = "Иванов";
  d.PersonInformation.Name = "Пётр";
  d.PersonInformation.INN = "500100732259";
  d.PersonInformation.RegionCode = 77;
  d.PersonInformation.Street = "Тверская";
  d.PersonInformation.OKTMO = "45383000";
  d.StandartDeduct.Claimed = 0;
  for (int p = 0; p < payers; ++p) {
    kvor::mTThirteenPercent& payer = d.Incomes13.emplace_back();
    payer.SourseINN = "7728123459";
    payer.SourseKPP = "772801001";
    payer.SourseOKTMO = std::to_string(45000000 + p);
    payer.SourseIncomeName = "ООО «Ромашка» № " + std::to_string(p);
    for (uint16_t month = 1; month <= 12; ++month) {
      kvor::mTSourseIncome income;
      income.IncomeCode = 2000;
      income.IncomeSum = Money::Roubles(30000);
      income.Month = month;
      payer.AddIncome(income);
    }
    payer.HoldSum = Money::Roubles(46800);
    payer.TaxIsch = Money::Roubles(46800);
  }
  return d;
}

// The whole-return check as the window runs it before every check, export, preview and print:
// the computation, the rules, and the document held against the schema beside the program (the
// schema is compiled once, on the first run). For returns of 10 and 1000 payers.
void BM_WholeReturnCheck(benchmark::State& state) {
  kvor::mTDeclaration d = CheckedReturn(static_cast<int>(state.range(0)));
  if (kvor::FirstReturnFinding(d)) state.SkipWithError("the return does not pass the check");
  for (auto _ : state) benchmark::DoNotOptimize(kvor::FirstReturnFinding(d));
}
BENCHMARK(BM_WholeReturnCheck)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
