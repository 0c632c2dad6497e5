#include "core/common/csv_table.h"

#include "core/common/number_text.h"

namespace kvor {

bool SplitCsvTable(std::string_view text, char separator, std::vector<CsvRecord>& records,
                   size_t& badLine) {
  size_t line = 1;
  size_t pos = 0;
  while (pos < text.size()) {
    CsvRecord record;
    record.Line = line;
    std::string field;
    bool quoted = false, wasQuoted = false, endOfRecord = false;
    while (pos < text.size() && !endOfRecord) {
      char c = text[pos++];
      if (quoted) {
        if (c == '"') {
          if (pos < text.size() && text[pos] == '"') {
            field += '"';
            ++pos;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line;
          field += c;
        }
      } else if (c == '"' && !wasQuoted && Trim(field).empty()) {
        field.clear();
        quoted = wasQuoted = true;
      } else if (c == separator) {
        record.Fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
      } else if (c == '\n') {
        ++line;
        endOfRecord = true;
      } else if (c != '\r') {
        field += c;
      }
    }
    if (quoted) {
      badLine = record.Line;
      return false;
    }
    record.Fields.push_back(std::move(field));
    if (record.Fields.size() > 1 || !Trim(record.Fields[0]).empty())
      records.push_back(std::move(record));
  }
  return true;
}

}  // namespace kvor
