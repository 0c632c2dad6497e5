// A directory import never makes a directory worse: a table it must refuse leaves the directory
// file byte for byte as it was (no temporary file left either), and the message names the fault.
#include <gtest/gtest.h>

#include <functional>

#include "core/directories/activity_codes.h"
#include "core/directories/rate_import.h"
#include "core/directories/soun_import.h"
#include "support/test_support.h"

namespace kvor {
namespace {

// A soun1.dbf of one active inspection 7701: the 32-byte header with its record count and
// header length, the end of the field list, the record and the end mark.
std::string SounTable(uint32_t count, uint16_t headerLength, char active = '1') {
  std::string table(33, '\0');
  table[0] = 0x03;
  for (int i = 0; i < 4; ++i) table[4 + i] = static_cast<char>(count >> (8 * i));
  table[8] = static_cast<char>(headerLength & 0xFF);
  table[9] = static_cast<char>(headerLength >> 8);
  table[32] = 0x0D;
  std::string record(soun::kRecordSize, ' ');
  record.replace(soun::kCodeOffset, 4, "7701");
  record.replace(soun::kNameOffset, 4, "\x88\x94\x8D\x91");  // "ИФНС" in code page 866
  record[soun::kActiveOffset] = active;
  return table + record + "\x1A";
}

struct RefusedImport {
  const char* what;
  // The directory that is there before, and the table the user gives.
  std::string directoryName;
  std::string directory;
  std::string tableName;
  std::string table;
  // Runs the import of `table` into `directory` (both paths); returns the error shown.
  std::function<std::string(const std::string& table, const std::string& directory)> import;
  // The message, with "@TABLE@" for the table's path.
  std::string error;
};

std::string Replaced(std::string text, const std::string& path) {
  const std::string mark = "@TABLE@";
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), path);
  return text;
}

std::string RunSoun(const std::string& table, const std::string& directory) {
  SounImportResult result = ImportSoun(table, directory, *Date::FromYMD(2014, 12, 18));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Message, "Импортировать данные не удалось");
  return result.Detail;
}

std::string RunRates(const std::string& table, const std::string& directory) {
  RateImportResult result = ImportCentralBankRates(directory, {table}, directory);
  EXPECT_FALSE(result.Ok());
  return result.Error;
}

std::string RunOkved(const std::string& table, const std::string& directory) {
  OkvedImportResult result = ImportOkvedTable(table, directory);
  EXPECT_FALSE(result.Ok);
  return result.Error;
}

const std::string kInspections = test::Cp1251(
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<Inspections Version=\"00\" Date=\"01.01.2014\">\r\n"
    "\t<Inspection Code=\"0101\">Межрайонная ИФНС № 2 по Республике Адыгея</Inspection>\r\n"
    "</Inspections>\r\n");
const std::string kCurrencies = test::Cp1251(
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<CurrencyRates>\r\n"
    "\t<Currency Code=\"840\" Name=\"Доллар США\">\r\n"
    "\t\t<Rate Date=\"09.01.2014\" Rate=\"32,6587\" Quantity=\"1\"/>\r\n"
    "\t</Currency>\r\n"
    "</CurrencyRates>\r\n");
const std::string kActivities = test::Cp1251(
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<Sp_OKVED2>\r\n"
    "\t<OKVED GRUP=\"1\" Kod=\"C\" OKVED=\"C\" Name=\"ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА\"/>\r\n"
    "</Sp_OKVED2>\r\n");

TEST(RefusedImportTest, LeavesTheDirectoryByteForByte) {
  const RefusedImport cases[] = {
      {"a soun1.dbf whose header says 0 records", "InspectionNumbers.xml", kInspections,
       "soun1.dbf", SounTable(0, 33), RunSoun, "В заголовке файла @TABLE@ указано 0 записей"},
      {"a soun1.dbf whose header length is 0", "InspectionNumbers.xml", kInspections, "soun1.dbf",
       SounTable(1, 0), RunSoun,
       "В заголовке файла @TABLE@ указана длина заголовка 0 байт, а она не может быть меньше 33"},
      {"a soun1.dbf without an active inspection", "InspectionNumbers.xml", kInspections,
       "soun1.dbf", SounTable(1, 33, '0'), RunSoun,
       "В файле @TABLE@ нет ни одной действующей инспекции"},
      {"a Bank file with a rate of 0", "CurrencyRates.xml", kCurrencies, "daily.xml",
       "<ValCurs Date=\"10.01.2014\"><Valute ID=\"R01235\"><NumCode>840</NumCode>"
       "<Nominal>1</Nominal><Name>USD</Name><Value>0,0000</Value></Valute></ValCurs>",
       RunRates, "Файл курсов «@TABLE@» не прочитан: строка 1: курс «0,0000» не больше нуля."},
      {"a Bank history with a rate of 0 among good ones", "CurrencyRates.xml", kCurrencies,
       "dynamic.xml",
       "<ValCurs ID=\"R01235\">"
       "<Record Date=\"10.01.2014\" Id=\"R01235\"><Nominal>1</Nominal><Value>33,1547</Value>"
       "</Record>\n<Record Date=\"11.01.2014\" Id=\"R01235\"><Nominal>1</Nominal><Value>0</Value>"
       "</Record></ValCurs>",
       RunRates, "Файл курсов «@TABLE@» не прочитан: строка 2: курс «0» не больше нуля."},
      {"an ОКВЭД table with one code twice", "Sp_OKVED2.xml", kActivities, "okved.csv",
       test::Cp1251("\"C\";\" \";\"ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА\"\r\n"
                    "\"C\";\"31\";\"Производство мебели\"\r\n"
                    "\"C\";\"31.09\";\"Производство прочей мебели\"\r\n"
                    "\"C\";\"31.09\";\"Производство прочей мебели\"\r\n"),
       RunOkved, "Таблица ОКВЭД2 не прочитана: строка 4: код «31.09» уже был в строке 3."},
      {"an ОКВЭД table with one section twice", "Sp_OKVED2.xml", kActivities, "okved.csv",
       test::Cp1251("\"C\";\" \";\"ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА\"\r\n"
                    "\"C\";\" \";\"ОБРАБАТЫВАЮЩИЕ ПРОИЗВОДСТВА\"\r\n"),
       RunOkved, "Таблица ОКВЭД2 не прочитана: строка 2: раздел «C» уже был в строке 1."},
  };
  for (const RefusedImport& c : cases) {
    test::TempDir dir;
    const std::string directory = dir.File(c.directoryName);
    const std::string table = dir.File(c.tableName);
    test::WriteFile(directory, c.directory);
    test::WriteFile(table, c.table);
    EXPECT_EQ(c.import(table, directory), Replaced(c.error, table)) << c.what;
    EXPECT_EQ(test::ReadFile(directory), c.directory) << c.what;
    EXPECT_EQ(test::ListFolder(dir.Path()), std::min(c.directoryName, c.tableName) + "\n" +
                                                std::max(c.directoryName, c.tableName) + "\n")
        << c.what;
  }
}

}  // namespace
}  // namespace kvor
