#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/money.h"
#include "core/directories/directory_files.h"
#include "core/model/currency_income.h"
#include "core/statement/statement.h"

namespace kvor {

struct CurrencyDirectory;
struct mTDeclaration;

// The import of a broker's statement into the foreign-income section: a preview of every
// payment with the record it becomes, then the import of the good ones, all at once or none.
//
// Each payment becomes one foreign-income record exactly as the section would make it when the
// user typed it: the payer, country, currency and its directory name, the two dates, the rates
// the section takes by itself from the currency directory (AutomaticRate, "Автоматическое
// определение курса валюты" ticked) or the rate typed in the preview, the income code with its
// rate and name from the dictionary, the amounts in the currency with their rouble amounts
// (mTCurrencyIncome::SetIncome, SetTax), no deduction.

// The directories the preview looks into; either may be missing.
struct StatementDirectories {
  const CurrencyDirectory* Currencies = nullptr;
  // The countries of "Oksm.xml", for countries given by their Russian names.
  const std::vector<CodeName>* Countries = nullptr;
};

// Why a row cannot be imported, in the order the preview looks for it.
enum class ImportProblem {
  kNone,
  kUnreadableLine,        // a line the reader did not understand
  kUnmatchedWithholding,  // tax withheld with no income of the security on its date
  kDateOutsideYear,       // the income was not received in 2014
  kTaxDateOutside,        // the tax date lies outside 2013-2016, which the section takes
  kUnknownCurrency,
  kUnknownCountry,
  kUnknownIncomeCode,
  kBadName,         // too long, or a character Windows-1251 cannot hold
  kNegativeAmount,  // after the reversals: income or tax below zero, or tax above income
  kZeroIncome,
  kBadAmount,  // a fraction of a cent, or too large for the section's fields
  kNoRate,     // no rate in the directory for a date: a rate may be typed in the row
};

struct ImportRow {
  // The lines of the file the row was made of.
  std::vector<size_t> Lines;
  // The payment read; for an unreadable line only its line is set.
  StatementPayment Payment;
  // The codes found (numeric), empty when not found.
  std::string CountryCode;
  std::string CurrencyCode;
  // The rates of the two dates as the record holds them: roubles for `Units` units; 0 units when
  // none was found or typed.
  Money IncomeExchange;
  int32_t IncomeUnits = 0;
  Money TaxExchange;
  int32_t TaxUnits = 0;
  // The rate typed in the preview: roubles for one unit, used for each date the directory has no
  // rate of.
  std::optional<Money> TypedRate;
  // The record the row adds; complete when the row is good.
  mTCurrencyIncome Record;
  ImportProblem Problem = ImportProblem::kNone;
  // The problem as the preview and the command line show it: "нет курса валюты на 15.03.2014".
  std::string Reason;
  // A record of the same payer, date, currency and amount is in the return already.
  bool Duplicate = false;

  bool Good() const { return Problem == ImportProblem::kNone; }
  // A rate may be typed in the row: it has none from the directory for one of its dates.
  bool TakesTypedRate() const { return Problem == ImportProblem::kNoRate || TypedRate.has_value(); }
  // The first line of the file it was made of (0 when none).
  size_t FirstLine() const { return Lines.empty() ? 0 : Lines.front(); }
};

struct ImportPreview {
  StatementFormat Format = StatementFormat::kAuto;
  // The payments in the order of their dates, then of their first lines; the lines that were not
  // understood among them by their line numbers.
  std::vector<ImportRow> Rows;

  size_t GoodCount() const;
  size_t BadCount() const;
  // Good rows that repeat a record of the return.
  size_t DuplicateCount() const;
};

// The preview of a statement read without error: every payment checked and made into its record,
// every line not understood a row of its own.
ImportPreview PreviewStatement(const StatementReading& reading,
                               const StatementDirectories& directories,
                               const mTDeclaration& declaration);

// Reads a rate typed in a row: roubles for one unit of the currency, above zero, with at most
// four digits before the separator ("," or ".") and four after it; nullopt for anything else.
std::optional<Money> ParseTypedRate(std::string_view text);
// Puts a typed rate into a row (nullopt takes it away) and checks the row again.
void SetTypedRate(ImportRow& row, std::optional<Money> rate,
                  const StatementDirectories& directories, const mTDeclaration& declaration);

struct ImportChoice {
  // Import the good rows although some rows are bad.
  bool SkipBad = false;
  // Import also the rows that repeat a record of the return.
  bool WithDuplicates = false;
};

struct ImportOutcome {
  // The position of the first record added and the number added.
  size_t First = 0;
  size_t Added = 0;
  // Non-empty when nothing was imported: why.
  std::string Error;

  bool Ok() const { return Error.empty(); }
};

// Why the return cannot take foreign income (only a resident's 3-NDFL return has the section);
// empty when it can.
std::string ForeignIncomeRefusal(const mTDeclaration& declaration);

// Adds the records of the preview's good rows to the end of the return's foreign-income list,
// all or none: with bad rows only when `choice.SkipBad`, repeated payments only when
// `choice.WithDuplicates`. Turns the return's foreign-income flag on when it was off. Changes
// nothing and says why when the return cannot take them.
ImportOutcome ApplyStatementImport(mTDeclaration& declaration, const ImportPreview& preview,
                                   const ImportChoice& choice);

}  // namespace kvor
