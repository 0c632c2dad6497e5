// The program's own statement table: a header row naming the columns, then one row per payment.
#include <array>
#include <optional>
#include <stdexcept>

#include "core/common/csv_table.h"
#include "core/common/number_text.h"
#include "core/export/exchange_values.h"
#include "core/statement/statement.h"
#include "core/statement/statement_text.h"

namespace kvor {

namespace {

enum Column { kIncomeDate, kTaxDate, kCurrency, kCountry, kName, kIsin, kIncomeCode, kGross, kTax };
constexpr size_t kColumnCount = 9;

struct ColumnNames {
  Column Id;
  bool Required;
  // The Russian name as the documentation gives it, then the other names the header may use.
  std::array<const char*, 4> Names;
};

constexpr ColumnNames kColumns[kColumnCount] = {
    {kIncomeDate, true, {"Дата дохода", "Date", "Income date", nullptr}},
    {kTaxDate, false, {"Дата уплаты налога", "Tax date", nullptr, nullptr}},
    {kCurrency, true, {"Валюта", "Currency", nullptr, nullptr}},
    {kCountry, false, {"Страна", "Country", nullptr, nullptr}},
    {kName, true, {"Источник", "Payer", "Security", "Name"}},
    {kIsin, false, {"ISIN", nullptr, nullptr, nullptr}},
    {kIncomeCode, false, {"Код дохода", "Income code", nullptr, nullptr}},
    {kGross, true, {"Доход", "Gross", "Amount", nullptr}},
    {kTax, false, {"Налог", "Tax", "Withholding tax", nullptr}},
};

std::optional<Column> ColumnOfName(std::string_view name) {
  const std::string wanted = ToUpperText(Trim(name));
  for (const ColumnNames& column : kColumns)
    for (const char* known : column.Names)
      if (known && ToUpperText(known) == wanted) return column.Id;
  return std::nullopt;
}

std::string KnownColumns() {
  std::string text;
  for (const ColumnNames& column : kColumns) {
    if (!text.empty()) text += ", ";
    text += std::string("«") + column.Names[0] + "»";
  }
  return text;
}

// The separator of the table: the one of "," and ";" its header row uses more often outside
// quotes.
char Separator(std::string_view text) {
  size_t commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      if (commas + semicolons > 0) break;
      continue;
    }
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

}  // namespace

StatementReading ReadOwnCsvStatement(std::string_view bytes) {
  StatementReading reading;
  reading.Format = StatementFormat::kOwnCsv;
  std::string text;
  if (!statement_text::Decode(bytes, text, reading.Error)) return reading;
  std::vector<CsvRecord> records;
  size_t badLine = 0;
  if (!SplitCsvTable(text, Separator(text), records, badLine)) {
    reading.Error = "Строка " + std::to_string(badLine) + " выписки: не закрыта кавычка";
    return reading;
  }
  if (records.empty()) {
    reading.Error = "Выписка пуста: в ней нет даже строки заголовка";
    return reading;
  }

  // The header: every column named, none twice, the required ones present.
  const CsvRecord& header = records.front();
  std::array<std::optional<size_t>, kColumnCount> position;
  for (size_t i = 0; i < header.Fields.size(); ++i) {
    std::optional<Column> column = ColumnOfName(header.Fields[i]);
    if (!column) {
      reading.Error = "Строка " + std::to_string(header.Line) + " выписки: столбец «" +
                      std::string(Trim(header.Fields[i])) +
                      "» не известен. Известные столбцы: " + KnownColumns();
      return reading;
    }
    if (position[*column]) {
      reading.Error = "Строка " + std::to_string(header.Line) + " выписки: столбец «" +
                      std::string(Trim(header.Fields[i])) + "» указан дважды";
      return reading;
    }
    position[*column] = i;
  }
  for (const ColumnNames& column : kColumns) {
    if (column.Required && !position[column.Id]) {
      reading.Error =
          "В строке заголовка выписки нет столбца «" + std::string(column.Names[0]) + "»";
      return reading;
    }
  }

  statement_text::PaymentSums sums;
  for (size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    auto bad = [&](const std::string& reason) {
      reading.BadLines.push_back({record.Line, reason});
    };
    if (record.Fields.size() != header.Fields.size()) {
      bad("в строке " + std::to_string(record.Fields.size()) + " полей, а в заголовке " +
          std::to_string(header.Fields.size()));
      continue;
    }
    auto field = [&](Column column) -> std::string_view {
      return position[column] ? Trim(record.Fields[*position[column]]) : std::string_view();
    };
    StatementPayment payment;
    std::optional<Date> incomeDate = statement_text::ParseDate(field(kIncomeDate));
    if (!incomeDate) {
      bad("неверная дата дохода «" + std::string(field(kIncomeDate)) + "»");
      continue;
    }
    payment.IncomeDate = *incomeDate;
    payment.TaxDate = *incomeDate;
    if (!field(kTaxDate).empty()) {
      std::optional<Date> taxDate = statement_text::ParseDate(field(kTaxDate));
      if (!taxDate) {
        bad("неверная дата уплаты налога «" + std::string(field(kTaxDate)) + "»");
        continue;
      }
      payment.TaxDate = *taxDate;
    }
    payment.CurrencyText = std::string(field(kCurrency));
    if (payment.CurrencyText.empty()) {
      bad("не указана валюта");
      continue;
    }
    payment.CountryText = std::string(field(kCountry));
    payment.SecurityId = std::string(field(kIsin));
    if (payment.CountryText.empty() && payment.SecurityId.empty()) {
      bad("не указана страна (или ISIN, по которому она определяется)");
      continue;
    }
    payment.Name = std::string(field(kName));
    if (payment.Name.empty()) {
      bad("не указан источник дохода");
      continue;
    }
    if (!field(kIncomeCode).empty()) {
      std::optional<int64_t> code = ParseInteger(field(kIncomeCode));
      if (!code || *code <= 0 || *code > 9999) {
        bad("неверный код дохода «" + std::string(field(kIncomeCode)) + "»");
        continue;
      }
      payment.IncomeCode = static_cast<int32_t>(*code);
    }
    std::optional<Money> gross = statement_text::ParseAmount(field(kGross));
    if (!gross) {
      bad("неверная сумма дохода «" + std::string(field(kGross)) + "»");
      continue;
    }
    Money tax;
    if (!field(kTax).empty()) {
      std::optional<Money> read = statement_text::ParseAmount(field(kTax));
      if (!read) {
        bad("неверная сумма налога «" + std::string(field(kTax)) + "»");
        continue;
      }
      tax = *read;
    }
    // Rows of one payer, dates, currency, country and income code are one payment; a negative
    // row corrects the ones before it.
    const statement_text::PaymentSums::Key key{
        ToUpperText(payment.Name),
        payment.IncomeDate.Days,
        payment.TaxDate.Days,
        ToUpperText(payment.CurrencyText),
        ToUpperText(payment.CountryText) + "|" + ToUpperText(payment.SecurityId),
        payment.IncomeCode};
    try {
      StatementPayment& sum = sums.Payment(key, payment);
      const Money newGross = sum.Gross + *gross;
      const Money newTax = sum.Tax + tax;
      sum.Gross = newGross;
      sum.Tax = newTax;
      sum.Lines.push_back(record.Line);
    } catch (const std::overflow_error&) {
      bad("сумма слишком велика");
    }
  }
  reading.Payments = sums.Take();
  return reading;
}

}  // namespace kvor
