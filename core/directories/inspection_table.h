#pragma once

#include <string>
#include <string_view>

#include "core/common/date.h"
#include "core/directories/directory_files.h"
#include "core/directories/inspections.h"

namespace kvor {

// The inspection directory built from a table of codes and names, such as the list of the tax
// authority's offices the program is delivered with: UTF-8 text, a header line "code;name", then
// one inspection per line, its four-digit code, ";" and its name (the rest of the line); LF or
// CR LF line ends. As the СОУН import does, codes ending in "00" (the regional directorates) are
// left out, except "0400". A code that is not four digits, a line without ";" or without a name,
// a code given twice, and a table that yields no inspection are refused; the error (Russian)
// names the line.
DirectoryResult<InspectionDirectory> InspectionsFromCodeTable(std::string_view bytes);

struct InspectionTableImportResult {
  bool Ok = false;
  // What went wrong, naming the file or the line; empty on success.
  std::string Error;
  size_t Imported = 0;
};

// Reads the table at `tablePath`, stamps the directory with `stamp` (Version "00") and writes it
// to `directoryPath` atomically: a refused table leaves the old directory as it was.
InspectionTableImportResult ImportInspectionTable(const std::string& tablePath,
                                                  const std::string& directoryPath, Date stamp);

// Whether the СОУН import takes an office of this code: four characters, not ending in "00"
// unless it is "0400".
bool InspectionCodeTaken(std::string_view code);

}  // namespace kvor
