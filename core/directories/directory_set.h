#pragma once

#include <string>
#include <vector>

#include "core/common/date.h"
#include "core/directories/currency_rates.h"
#include "core/directories/directory_files.h"

namespace kvor {

// The directory files the program reads at start-up, as "О программе" and `kvor directories`
// list them: the file's name and the directory's title, in the order they are listed.
struct DirectoryKind {
  const char* FileName;
  const char* Title;
};
inline constexpr DirectoryKind kProgramDirectories[] = {
    {kInspectionFileName, "Справочник инспекций"},
    {kCountryFileName, "Справочник стран (ОКСМ)"},
    {kActivityFileName, "Справочник ОКВЭД"},
    {kCurrencyFileName, "Курсы валют"},
};

// How a directory the program has not got is listed.
inline constexpr const char* kNotLoaded = "не загружен";

// The file of a directory the program reads: the user's own (in `userFolder`, where the imports
// write) when there is one, else the one shipped in `shippedFolder` (which may be missing too).
// Both folders end with "/".
std::string DirectoryFileIn(const std::string& userFolder, const std::string& shippedFolder,
                            const std::string& fileName);

// A directory as the program finds it: where its file lies and how many rows it has, or why it
// is not loaded (missing or broken).
struct DirectoryState {
  std::string Title;
  std::string FileName;
  // The file read; empty when the directory is not loaded.
  std::string Path;
  size_t Rows = 0;
  // Why it is not loaded (the reader's message); empty when it is.
  std::string Error;

  bool Loaded() const { return !Path.empty(); }
};

// Reads the directory's file as the program does at start-up and counts its rows (inspections,
// countries, activities, currencies).
DirectoryState ReadDirectoryState(const DirectoryKind& kind, const std::string& userFolder,
                                  const std::string& shippedFolder);

// Which rates the currency directory holds: the currencies with at least one rate (in file
// order) and the first and last day of those rates.
struct RateCoverage {
  std::vector<const Currency*> Currencies;
  Date First;
  Date Last;
};
RateCoverage CoverageOfRates(const CurrencyDirectory& directory);

// One line for the user: "Курсы Банка России есть для 14 валют (…) с 25.12.2013 по 15.01.2015",
// the currencies named by their names; "Курсов валют в справочнике нет" when there is none.
std::string RateCoverageText(const CurrencyDirectory& directory);

// What the program is delivered with, and how to add other rates: the currencies whose series in
// the published data has gaps are not shipped (an automatic rate must never be a guess).
inline constexpr const char* kShippedRatesNote =
    "С программой поставляются курсы Банка России с 25.12.2013 по 15.01.2015 для 14 валют. "
    "Курсы фунта стерлингов, датской кроны и китайского юаня не поставляются: в опубликованных "
    "данных, из которых построен справочник, пропущены некоторые их курсы за декабрь 2014 и "
    "январь 2015 года, а подставлять вместо пропущенного курса другой программа не должна. "
    "Курс этих валют (и курс на дату, которой в справочнике нет) вводится вручную или "
    "загружается из файлов Банка России: «Настройки» → «Загрузить курсы валют ЦБ…».";

}  // namespace kvor
