// Reads arbitrary bytes as a broker's statement (the first byte chooses the reader: told from
// the file, the program's own table, the Interactive Brokers statement), previews it against a
// small currency directory, types a rate into the rows that take one and imports what it can.
// Every input must end in a reading, a preview and an import or in a message, never in a crash,
// a leak or a read past the data; and a return the import changed must save and load again.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"

namespace {

const kvor::CurrencyDirectory& Rates() {
  static const kvor::CurrencyDirectory rates = [] {
    kvor::CurrencyDirectory directory;
    std::vector<kvor::NewRate> added = {
        {"840", "Доллар США", *kvor::Date::FromYMD(2014, 3, 15), "36.6391", "1"},
        {"978", "Евро", *kvor::Date::FromYMD(2014, 5, 15), "47.6173", "1"},
        {"392", "Иена", *kvor::Date::FromYMD(2014, 6, 12), "33.5527", "100"},
    };
    kvor::MergeRates(directory, added);
    return directory;
  }();
  return rates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const kvor::StatementFormat formats[] = {kvor::StatementFormat::kAuto,
                                           kvor::StatementFormat::kOwnCsv,
                                           kvor::StatementFormat::kInteractiveBrokers};
  const kvor::StatementReading reading = kvor::ReadStatement(bytes, formats[data[0] % 3]);
  if (!reading.Ok()) return 0;

  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  const kvor::StatementDirectories directories{&Rates(), nullptr};
  kvor::ImportPreview preview = kvor::PreviewStatement(reading, directories, declaration);
  for (kvor::ImportRow& row : preview.Rows)
    if (row.TakesTypedRate())
      kvor::SetTypedRate(row, kvor::ParseTypedRate("12,3456"), directories, declaration);
  const kvor::ImportOutcome outcome =
      kvor::ApplyStatementImport(declaration, preview, {/*SkipBad=*/true, true});
  if (!outcome.Ok()) return 0;
  // What the import added is a return the program can save and open again.
  kvor::mTDeclaration reopened;
  reopened.LoadFromBytes(declaration.SaveToBytes());
  if (reopened.CurrencyIncomes != declaration.CurrencyIncomes) __builtin_trap();
  return 0;
}
