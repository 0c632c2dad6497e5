#include "core/directories/inspection_table.h"

#include <unordered_map>

#include "core/common/codec.h"
#include "core/common/number_text.h"
#include "core/storage/file_loader.h"

namespace kvor {

namespace {

constexpr std::string_view kHeader = "code;name";

bool FourDigits(std::string_view code) {
  if (code.size() != 4) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool InspectionCodeTaken(std::string_view code) {
  return code.size() == 4 && (code.substr(2, 2) != "00" || code == "0400");
}

DirectoryResult<InspectionDirectory> InspectionsFromCodeTable(std::string_view bytes) {
  using Result = DirectoryResult<InspectionDirectory>;
  auto failure = [](size_t line, const std::string& what) {
    return Result::Failure("Таблица инспекций не прочитана: строка " + std::to_string(line) + ": " +
                           what + ".");
  };
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  InspectionDirectory directory;
  directory.Version = "00";
  std::unordered_map<std::string, size_t> lineOfCode;
  size_t number = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kHeader) return failure(number, "первая строка должна быть «code;name»");
      continue;
    }
    if (Trim(line).empty()) continue;
    size_t separator = line.find(';');
    if (separator == std::string_view::npos)
      return failure(number, "нет точки с запятой между кодом и наименованием");
    std::string code(Trim(line.substr(0, separator)));
    std::string name(Trim(line.substr(separator + 1)));
    if (!FourDigits(code)) return failure(number, "код «" + code + "» не из четырёх цифр");
    if (name.empty()) return failure(number, "нет наименования");
    if (FirstNonCp1251(name))
      return failure(number, "в наименовании знак, которого нет в кодировке Windows-1251");
    if (auto [found, added] = lineOfCode.emplace(code, number); !added)
      return failure(number,
                     "код «" + code + "» уже был в строке " + std::to_string(found->second));
    if (InspectionCodeTaken(code)) directory.Inspections.push_back({code, name});
  }
  if (directory.Inspections.empty())
    return Result::Failure("Таблица инспекций не прочитана: в ней нет ни одной инспекции.");
  return Result::Success(std::move(directory));
}

InspectionTableImportResult ImportInspectionTable(const std::string& tablePath,
                                                  const std::string& directoryPath, Date stamp) {
  InspectionTableImportResult result;
  std::string table, reason;
  if (!ReadWholeFile(tablePath, table, &reason)) {
    result.Error = "Не удалось прочитать файл " + tablePath + ": " + reason;
    return result;
  }
  DirectoryResult<InspectionDirectory> directory = InspectionsFromCodeTable(table);
  if (!directory.Ok()) {
    result.Error = directory.Error;
    return result;
  }
  directory.Value->Date = stamp.ToText('.');
  std::string bytes;
  try {
    bytes = InspectionDirectoryToXml(*directory.Value);
  } catch (const EncodingError& error) {
    result.Error = error.what();
    return result;
  }
  if (std::string failure = WriteFileAtomically(directoryPath, bytes); !failure.empty()) {
    result.Error = "Не удалось записать " + directoryPath + ": " + failure;
    return result;
  }
  result.Ok = true;
  result.Imported = directory.Value->Inspections.size();
  return result;
}

}  // namespace kvor
