#pragma once

#include <string>
#include <vector>

#include "core/directories/currency_rates.h"

namespace kvor {

// The outcome of adding the Central Bank's rate files to the currency directory.
struct RateImportResult {
  // Why nothing was written; empty when the directory was written.
  std::string Error;
  RateMergeReport Report;
  // What the user should know although the directory was written: rates left out.
  std::vector<std::string> Warnings;

  bool Ok() const { return Error.empty(); }
};

// Adds the rates of the Central Bank's daily-rate and rate-history files `files` to the currency
// directory read from `directoryPath` (a directory not there yet starts empty) and writes the
// result atomically to `targetPath` (which may be the same file). A rate file that cannot be
// read, a broken directory or a directory that cannot be written leaves everything as it was.
RateImportResult ImportCentralBankRates(const std::string& directoryPath,
                                        const std::vector<std::string>& files,
                                        const std::string& targetPath);

}  // namespace kvor
