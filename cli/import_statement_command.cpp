// The import of a broker's statement into the foreign-income section of a return.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/cli.h"
#include "core/common/codec.h"
#include "core/common/program_files.h"
#include "core/directories/countries.h"
#include "core/directories/currency_rates.h"
#include "core/directories/directory_set.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"
#include "core/storage/file_loader.h"

namespace kvor::cli {

namespace {

struct ImportOptions {
  StatementFormat Format = StatementFormat::kAuto;
  bool DryRun = false;
  bool Json = false;
  bool SkipBad = false;
  bool Duplicates = false;
  std::vector<std::string> Files;
};

// Reads the options among the arguments; false with the message for one it does not know.
bool ReadOptions(const std::vector<std::string>& args, ImportOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dry-run") {
      options.DryRun = true;
    } else if (arg == "--json") {
      options.Json = true;
    } else if (arg == "--skip-bad") {
      options.SkipBad = true;
    } else if (arg == "--duplicates") {
      options.Duplicates = true;
    } else if (arg == "--format" || arg.rfind("--format=", 0) == 0) {
      std::string name;
      if (arg == "--format") {
        if (i + 1 == args.size()) {
          error = "После --format нужно указать формат выписки: csv или ib";
          return false;
        }
        name = args[++i];
      } else {
        name = arg.substr(9);
      }
      if (name.empty() || !ParseStatementFormat(name, options.Format)) {
        error = "Неизвестный формат выписки «" + name + "»: укажите csv или ib";
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      error = "Неизвестный параметр " + arg;
      return false;
    } else {
      options.Files.push_back(arg);
    }
  }
  if (options.Files.size() != 2) {
    error = "Укажите файл декларации и файл выписки";
    return false;
  }
  return true;
}

std::string Amount(Money amount) {
  // Two decimals at least, as the amounts of the statement are written.
  std::string text = amount.ToShortText(',');
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return text + ",00";
  if (text.size() - comma == 2) text += '0';
  return text;
}

std::string RateText(Money exchange, int32_t units) {
  if (units == 0) return {};
  std::string text = exchange.ToShortText(',');
  if (units != 1) text += " за " + std::to_string(units);
  return text;
}

std::string LinesText(const std::vector<size_t>& lines) {
  std::string text;
  for (size_t line : lines) {
    if (!text.empty()) text += ",";
    text += std::to_string(line);
  }
  return text;
}

std::string Remark(const ImportRow& row) {
  if (!row.Good()) return row.Reason;
  if (row.Duplicate) return "уже есть в декларации";
  return {};
}

// The columns of the preview as the window shows them.
std::vector<std::vector<std::string>> TableRows(const ImportPreview& preview) {
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"Строки", "Дата", "Источник", "Страна", "Валюта", "Доход", "Налог", "Курс",
                  "Доход, руб.", "Налог, руб.", "Замечание"});
  for (const ImportRow& row : preview.Rows) {
    if (row.Problem == ImportProblem::kUnreadableLine) {
      rows.push_back({LinesText(row.Lines), "", "", "", "", "", "", "", "", "", Remark(row)});
      continue;
    }
    const StatementPayment& p = row.Payment;
    const bool good = row.Good();
    rows.push_back({LinesText(row.Lines), p.IncomeDate.ToText('.'), p.Name,
                    row.CountryCode.empty() ? p.CountryText : row.CountryCode, p.CurrencyText,
                    Amount(p.Gross), Amount(p.Tax), RateText(row.IncomeExchange, row.IncomeUnits),
                    good ? Amount(row.Record.IncomeRublSum) : std::string(),
                    good ? Amount(row.Record.TaxRoubleSum) : std::string(), Remark(row)});
  }
  return rows;
}

void PrintTable(const ImportPreview& preview, std::ostream& out) {
  const std::vector<std::vector<std::string>> rows = TableRows(preview);
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Utf8Length(row[c]));
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(widths[c] - Utf8Length(row[c]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

nlohmann::ordered_json PreviewJson(const ImportPreview& preview) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const ImportRow& row : preview.Rows) {
    nlohmann::ordered_json item;
    item["lines"] = row.Lines;
    item["good"] = row.Good();
    item["problem"] = row.Reason;
    item["duplicate"] = row.Duplicate;
    if (row.Problem != ImportProblem::kUnreadableLine) {
      const StatementPayment& p = row.Payment;
      item["source"] = p.Name;
      item["securityId"] = p.SecurityId;
      item["incomeDate"] = p.IncomeDate.ToText('.');
      item["taxDate"] = p.TaxDate.ToText('.');
      item["country"] = row.CountryCode.empty() ? p.CountryText : row.CountryCode;
      item["currency"] = p.CurrencyText;
      item["currencyCode"] = row.CurrencyCode;
      item["incomeCode"] = p.IncomeCode;
      item["gross"] = p.Gross.ToShortText('.');
      item["tax"] = p.Tax.ToShortText('.');
      item["rate"] = row.IncomeUnits ? row.IncomeExchange.ToShortText('.') : std::string();
      item["units"] = row.IncomeUnits;
      item["taxRate"] = row.TaxUnits ? row.TaxExchange.ToShortText('.') : std::string();
      item["taxUnits"] = row.TaxUnits;
      item["grossRoubles"] = row.Good() ? row.Record.IncomeRublSum.ToShortText('.') : "";
      item["taxRoubles"] = row.Good() ? row.Record.TaxRoubleSum.ToShortText('.') : "";
    }
    rows.push_back(std::move(item));
  }
  nlohmann::ordered_json json;
  json["format"] = preview.Format == StatementFormat::kInteractiveBrokers ? "ib" : "csv";
  json["rows"] = std::move(rows);
  json["good"] = preview.GoodCount();
  json["bad"] = preview.BadCount();
  json["duplicates"] = preview.DuplicateCount();
  return json;
}

}  // namespace

int CommandImportStatement(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
  ImportOptions options;
  std::string error;
  if (!ReadOptions(args, options, error)) {
    err << error << "\n";
    return kExitError;
  }
  const std::string& returnFile = options.Files[0];
  const std::string& statementFile = options.Files[1];

  mTDeclaration declaration;
  if (!LoadReturn(returnFile, declaration, err)) return kExitError;
  if (std::string refusal = ForeignIncomeRefusal(declaration); !refusal.empty()) {
    err << refusal << "\n";
    return kExitError;
  }
  std::string bytes;
  std::string reason;
  if (!ReadWholeFile(statementFile, bytes, &reason)) {
    err << "Не удалось прочитать файл " << statementFile << ": " << reason << "\n";
    return kExitError;
  }
  const StatementReading reading = ReadStatement(bytes, options.Format);
  if (!reading.Ok()) {
    err << reading.Error << "\n";
    return kExitError;
  }

  // The directories the window reads: the user's own copy, else the one shipped.
  const std::string shipped = ShippedFilesFolder(RunningExecutableFolder());
  const std::string own = UserDataFolder();
  std::optional<CurrencyDirectory> rates;
  auto loadedRates = LoadCurrencyDirectory(DirectoryFileIn(own, shipped, kCurrencyFileName));
  if (loadedRates.Ok())
    rates = std::move(*loadedRates.Value);
  else
    err << loadedRates.Error << "\nКурсы валют не определяются: их можно ввести в окне программы\n";
  std::optional<std::vector<CodeName>> countries;
  if (auto loaded = LoadCountryDirectory(DirectoryFileIn(own, shipped, kCountryFileName));
      loaded.Ok())
    countries = std::move(*loaded.Value);
  const StatementDirectories directories{rates ? &*rates : nullptr,
                                         countries ? &*countries : nullptr};
  const ImportPreview preview = PreviewStatement(reading, directories, declaration);

  const size_t bad = preview.BadCount();
  const size_t duplicates = preview.DuplicateCount();
  const bool blocked = bad > 0 && !options.SkipBad;
  size_t added = 0;
  bool written = false;
  int status = bad > 0 ? kExitFindings : kExitOk;
  std::string outcomeText;
  if (blocked) {
    outcomeText = "Декларация не изменена: в выписке есть строки, которые нельзя импортировать (" +
                  std::to_string(bad) + "); --skip-bad добавит остальные";
  } else {
    const size_t toAdd = preview.GoodCount() - (options.Duplicates ? 0 : duplicates);
    if (toAdd == 0) {
      outcomeText = "Декларация не изменена: в выписке нет выплат, которые можно добавить";
    } else {
      ImportOutcome outcome =
          ApplyStatementImport(declaration, preview, {options.SkipBad, options.Duplicates});
      if (!outcome.Ok()) {
        err << outcome.Error << "\n";
        return kExitError;
      }
      added = outcome.Added;
      if (options.DryRun) {
        outcomeText = "Пробный запуск: декларация не изменена, добавилось бы доходов: " +
                      std::to_string(added);
      } else {
        try {
          declaration.SaveToFile(returnFile);
        } catch (const std::exception& saveError) {
          err << saveError.what() << "\n";
          return kExitError;
        }
        written = true;
        outcomeText = "Добавлено доходов в иностранной валюте: " + std::to_string(added);
      }
    }
  }

  if (duplicates > 0 && !options.Duplicates && !blocked)
    err << "Выплаты, которые уже есть в декларации (" << duplicates
        << "), не добавлены: --duplicates добавит их ещё раз\n";
  if (options.Json) {
    nlohmann::ordered_json json = PreviewJson(preview);
    json["added"] = added;
    json["written"] = written;
    json["message"] = outcomeText;
    out << json.dump(2) << "\n";
    if (blocked) err << outcomeText << "\n";
  } else {
    PrintTable(preview, out);
    out << "Можно импортировать: " << preview.GoodCount() << ", с ошибками: " << bad
        << ", уже есть в декларации: " << duplicates << "\n";
    (blocked ? err : out) << outcomeText << "\n";
  }
  return status;
}

}  // namespace kvor::cli
