// The activity statement of Interactive Brokers in CSV: every record begins with the name of its
// section and the kind of row ("Header", "Data", "Total", "SubTotal", "Notes"); a "Header" row
// names the columns of the section's rows that follow it. Dividends come from the section
// "Dividends", the tax withheld on them from "Withholding Tax", both with the columns
// "Currency", "Date", "Description" and "Amount" (and "Account" in statements of several
// accounts). The description names the security: "AAPL(US0378331005) Cash Dividend USD 0.47 per
// Share (Ordinary Dividend)", "AAPL(US0378331005) Cash Dividend USD 0.47 per Share - US Tax".
// Corrections and reversals are further rows of the same security and date with the opposite
// sign. The section "Financial Instrument Information" gives the securities' names.
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "core/common/codec.h"
#include "core/common/csv_table.h"
#include "core/common/number_text.h"
#include "core/directories/iso_codes.h"
#include "core/export/exchange_values.h"
#include "core/statement/statement.h"
#include "core/statement/statement_text.h"

namespace kvor {

namespace {

constexpr std::string_view kDividends = "Dividends";
constexpr std::string_view kWithholding = "Withholding Tax";
constexpr std::string_view kInstruments = "Financial Instrument Information";
// The longest payer name the foreign-income screen holds.
constexpr size_t kNameLength = 94;

bool IsIdCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The security a description names: its symbol, and the identifier in parentheses after it
// (an ISIN, or a CUSIP in older statements) when there is one.
struct Security {
  std::string Symbol;
  std::string Id;
};

Security SecurityOf(std::string_view description) {
  description = Trim(description);
  Security security;
  const size_t open = description.find('(');
  if (open != std::string_view::npos) {
    const size_t close = description.find(')', open);
    std::string_view id = close == std::string_view::npos
                              ? std::string_view()
                              : description.substr(open + 1, close - open - 1);
    bool plain = id.size() >= 9 && id.size() <= 12;
    for (char c : id) plain = plain && IsIdCharacter(c);
    if (plain) {
      security.Symbol = std::string(Trim(description.substr(0, open)));
      security.Id = std::string(id);
      return security;
    }
  }
  const size_t space = description.find_first_of(" \t");
  security.Symbol = std::string(description.substr(0, space));
  return security;
}

// An amount as the statement writes it: "." before the decimals, "," between thousands.
std::optional<Money> ParseIbAmount(std::string_view text) {
  std::string plain;
  for (char c : Trim(text))
    if (c != ',') plain += c;
  return statement_text::ParseAmount(plain);
}

// The first `length` characters of a UTF-8 text.
std::string Prefix(std::string_view text, size_t length) {
  size_t pos = 0;
  for (size_t n = 0; n < length && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(Trim(text.substr(0, pos)));
}

class Columns {
 public:
  Columns() = default;
  Columns(const CsvRecord& header, size_t line) : line_(line) {
    for (size_t i = 2; i < header.Fields.size(); ++i)
      index_.emplace(std::string(Trim(header.Fields[i])), i);
  }
  size_t Line() const { return line_; }
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  std::string_view Value(const CsvRecord& record, const std::string& name) const {
    auto found = index_.find(name);
    if (found == index_.end() || found->second >= record.Fields.size()) return {};
    return Trim(record.Fields[found->second]);
  }

 private:
  std::map<std::string, size_t> index_;
  size_t line_ = 0;
};

}  // namespace

StatementReading ReadInteractiveBrokersStatement(std::string_view bytes) {
  StatementReading reading;
  reading.Format = StatementFormat::kInteractiveBrokers;
  std::string text;
  if (!statement_text::Decode(bytes, text, reading.Error)) return reading;
  std::vector<CsvRecord> records;
  size_t badLine = 0;
  if (!SplitCsvTable(text, ',', records, badLine)) {
    reading.Error = "Строка " + std::to_string(badLine) + " выписки: не закрыта кавычка";
    return reading;
  }

  std::map<std::string, Columns> headers;
  // The names of the securities, by identifier and by symbol.
  std::map<std::string, std::string> names;
  struct CashLine {
    size_t Line;
    bool Dividend;
    Security Of;
    std::string Currency;
    Date Day;
    Money Amount;
  };
  std::vector<CashLine> lines;
  bool anyCashSection = false;

  for (const CsvRecord& record : records) {
    auto bad = [&](const std::string& reason) {
      reading.BadLines.push_back({record.Line, reason});
    };
    if (record.Fields.size() < 2) {
      bad("строка не похожа на строку выписки Interactive Brokers");
      continue;
    }
    const std::string section(Trim(record.Fields[0]));
    const std::string_view kind = Trim(record.Fields[1]);
    const bool cash = section == kDividends || section == kWithholding;
    if (cash) anyCashSection = true;
    if (!cash && section != kInstruments) continue;
    if (kind == "Header") {
      Columns columns(record, record.Line);
      if (cash) {
        for (const char* required : {"Currency", "Date", "Description", "Amount"}) {
          if (!columns.Has(required)) {
            reading.Error = "Строка " + std::to_string(record.Line) + " выписки: в разделе «" +
                            section + "» нет столбца «" + required + "»";
            reading.BadLines.clear();
            return reading;
          }
        }
      }
      headers[section] = std::move(columns);
      continue;
    }
    if (kind != "Data") continue;  // "Total", "SubTotal", "Notes"
    auto header = headers.find(section);
    if (header == headers.end()) {
      bad("строка раздела «" + section + "» до его заголовка");
      continue;
    }
    const Columns& columns = header->second;
    if (section == kInstruments) {
      const std::string description(columns.Value(record, "Description"));
      if (description.empty()) continue;
      const std::string id(columns.Value(record, "Security ID"));
      const std::string symbol(columns.Value(record, "Symbol"));
      if (!id.empty()) names.emplace(id, description);
      if (!symbol.empty()) names.emplace(symbol, description);
      continue;
    }
    const std::string currency(columns.Value(record, "Currency"));
    // The totals of the section: "Total", "Total in USD", "Total Dividends in USD" in the first
    // column (the currency, or the account in statements of several accounts).
    if (currency.rfind("Total", 0) == 0 ||
        Trim(record.Fields.size() > 2 ? record.Fields[2] : "").rfind("Total", 0) == 0)
      continue;
    if (currency.empty()) {
      bad("не указана валюта");
      continue;
    }
    const std::string_view dateText = columns.Value(record, "Date");
    std::optional<Date> day = statement_text::ParseDate(dateText);
    if (!day) {
      bad("неверная дата «" + std::string(dateText) + "»");
      continue;
    }
    const std::string_view amountText = columns.Value(record, "Amount");
    std::optional<Money> amount = ParseIbAmount(amountText);
    if (!amount) {
      bad("неверная сумма «" + std::string(amountText) + "»");
      continue;
    }
    Security security = SecurityOf(columns.Value(record, "Description"));
    if (security.Symbol.empty() && security.Id.empty()) {
      bad("в описании не названа ценная бумага");
      continue;
    }
    lines.push_back(
        {record.Line, section == kDividends, std::move(security), currency, *day, *amount});
  }
  if (!anyCashSection) {
    reading.Error =
        "В выписке нет разделов «Dividends» и «Withholding Tax»: в ней нет дивидендов и "
        "удержанного с них налога";
    reading.BadLines.clear();
    return reading;
  }

  // One payment per security, date and currency: the dividends and their corrections make the
  // income, the withholdings, their reversals and charges again make the tax.
  statement_text::PaymentSums sums;
  for (const CashLine& line : lines) {
    const std::string key = line.Of.Id.empty() ? line.Of.Symbol : line.Of.Id;
    StatementPayment first;
    first.SecurityId = line.Of.Id;
    first.CurrencyText = line.Currency;
    first.IncomeDate = line.Day;
    first.TaxDate = line.Day;
    first.IncomeCode = kStatementDividendCode;
    std::string name = line.Of.Symbol;
    if (auto known = names.find(line.Of.Id.empty() ? line.Of.Symbol : line.Of.Id);
        known != names.end())
      name = known->second;
    else if (auto bySymbol = names.find(line.Of.Symbol); bySymbol != names.end())
      name = bySymbol->second;
    if (name.empty()) name = line.Of.Id;
    if (!line.Of.Id.empty()) {
      const std::string suffix = " (" + line.Of.Id + ")";
      name = Prefix(name, kNameLength - suffix.size()) + suffix;
    }
    first.Name = name;
    const statement_text::PaymentSums::Key sumKey{
        key, line.Day.Days, line.Day.Days, ToUpperText(line.Currency), "", 0};
    try {
      StatementPayment& payment = sums.Payment(sumKey, first);
      const Money gross = line.Dividend ? payment.Gross + line.Amount : payment.Gross;
      const Money tax = line.Dividend ? payment.Tax : payment.Tax - line.Amount;
      payment.Gross = gross;
      payment.Tax = tax;
      payment.Lines.push_back(line.Line);
      // A payment is withholding only until a dividend line comes.
      if (payment.Lines.size() == 1) payment.WithholdingOnly = true;
      if (line.Dividend) payment.WithholdingOnly = false;
    } catch (const std::overflow_error&) {
      reading.BadLines.push_back({line.Line, "сумма слишком велика"});
    }
  }
  reading.Payments = sums.Take();
  for (StatementPayment& payment : reading.Payments)
    std::sort(payment.Lines.begin(), payment.Lines.end());
  return reading;
}

}  // namespace kvor
