#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/date.h"
#include "core/common/money.h"

namespace kvor {

// A broker's statement of income received abroad, read into payments: one payment per security
// (or payer), date and currency, with the corrections and reversals the statement carries
// already netted out. Two kinds of file are read:
//
// - the program's own table ("Выписка Квор", docs/broker-statement.md): a header row naming the
//   columns, then one row per payment; UTF-8 or Windows-1251, fields separated by "," or ";";
// - the activity statement of Interactive Brokers in CSV: its sections "Dividends" and
//   "Withholding Tax" (rows "Header", "Data", "Total"), and "Financial Instrument Information"
//   for the names of the securities.
//
// Reading never throws for a bad file: a file that cannot be a statement at all gives a message,
// and a line that cannot be understood is kept with its number and the reason, so that the
// preview shows it.

enum class StatementFormat { kAuto, kOwnCsv, kInteractiveBrokers };

// The income code a payment gets when the statement names none: dividends.
inline constexpr int32_t kStatementDividendCode = 1010;

struct StatementPayment {
  // The lines of the file the payment was made of, in ascending order.
  std::vector<size_t> Lines;
  // The name of the payer as the foreign-income record will hold it.
  std::string Name;
  // The security's ISIN (or the identifier the statement gives), empty when none.
  std::string SecurityId;
  // The country as the statement gives it (a code or a name); empty when the statement gives
  // none and the country is to come from the ISIN.
  std::string CountryText;
  // The currency as the statement gives it: letters ("USD") or digits ("840").
  std::string CurrencyText;
  Date IncomeDate;
  Date TaxDate;
  int32_t IncomeCode = kStatementDividendCode;
  // The sums in the currency, reversals and corrections netted out; the tax as a positive amount
  // withheld.
  Money Gross;
  Money Tax;
  // The statement carries a withholding of tax for the payment but no income at all.
  bool WithholdingOnly = false;
};

// A line the reader did not understand.
struct StatementBadLine {
  size_t Line = 0;
  std::string Reason;  // "неверная дата «31.02.2014»"
};

struct StatementReading {
  StatementFormat Format = StatementFormat::kAuto;
  std::vector<StatementPayment> Payments;
  std::vector<StatementBadLine> BadLines;
  // Non-empty when the file cannot be read as a statement at all; nothing else is set then.
  std::string Error;

  bool Ok() const { return Error.empty(); }
};

// The format of a file: the Interactive Brokers statement when its first record is a section
// row ("Statement,Header,…", "Dividends,Data,…"), else the program's own table.
StatementFormat DetectStatementFormat(std::string_view bytes);

// Reads the file's bytes in the given format (kAuto detects it).
StatementReading ReadStatement(std::string_view bytes, StatementFormat format);
StatementReading ReadOwnCsvStatement(std::string_view bytes);
StatementReading ReadInteractiveBrokersStatement(std::string_view bytes);

// "csv" and "ib", the names of the formats on the command line; kAuto for an empty name.
bool ParseStatementFormat(std::string_view name, StatementFormat& format);
const char* StatementFormatTitle(StatementFormat format);

}  // namespace kvor
