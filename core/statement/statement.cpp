#include "core/statement/statement.h"

#include "core/common/csv_table.h"
#include "core/common/number_text.h"
#include "core/statement/statement_text.h"

namespace kvor {

StatementFormat DetectStatementFormat(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // The first line that is not blank.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = Trim(bytes.substr(start, end - start));
    if (!line.empty()) {
      std::vector<CsvRecord> records;
      size_t badLine = 0;
      if (SplitCsvTable(line, ',', records, badLine) && !records.empty() &&
          records[0].Fields.size() >= 2) {
        const std::string_view kind = Trim(records[0].Fields[1]);
        if (kind == "Header" || kind == "Data" || kind == "MetaInfo")
          return StatementFormat::kInteractiveBrokers;
      }
      return StatementFormat::kOwnCsv;
    }
    start = end + 1;
  }
  return StatementFormat::kOwnCsv;
}

StatementReading ReadStatement(std::string_view bytes, StatementFormat format) {
  if (format == StatementFormat::kAuto) format = DetectStatementFormat(bytes);
  if (format == StatementFormat::kInteractiveBrokers) return ReadInteractiveBrokersStatement(bytes);
  return ReadOwnCsvStatement(bytes);
}

bool ParseStatementFormat(std::string_view name, StatementFormat& format) {
  if (name.empty()) {
    format = StatementFormat::kAuto;
  } else if (name == "csv") {
    format = StatementFormat::kOwnCsv;
  } else if (name == "ib") {
    format = StatementFormat::kInteractiveBrokers;
  } else {
    return false;
  }
  return true;
}

const char* StatementFormatTitle(StatementFormat format) {
  switch (format) {
    case StatementFormat::kAuto:
      return "определяется по файлу";
    case StatementFormat::kOwnCsv:
      return "таблица выплат (CSV)";
    case StatementFormat::kInteractiveBrokers:
      return "отчёт о деятельности Interactive Brokers (CSV)";
  }
  return "";
}

}  // namespace kvor
