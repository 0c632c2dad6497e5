#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvor {

// One record of a delimited table, with the number of the line it begins on (1-based).
struct CsvRecord {
  size_t Line = 0;
  std::vector<std::string> Fields;
};

// Splits a delimited text (fields separated by `separator`, records by line ends, CR LF or LF)
// into its records. A field may be quoted: inside quotes the separator and line ends are text
// and "" is a quote. Blank lines are left out. False, with the line the record began on, for a
// quote left open.
bool SplitCsvTable(std::string_view text, char separator, std::vector<CsvRecord>& records,
                   size_t& badLine);

}  // namespace kvor
