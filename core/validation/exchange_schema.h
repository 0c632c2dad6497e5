#pragma once

// The exchange document held against the schema of its form, as the tax authority's intake holds
// the file: the 3-NDFL schema of format 5.09, and the structure of a 4-NDFL file as this program
// writes it. Both are shipped with the program like its directory files; without them the
// comparison is skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvor {

// The schema files in the program's folder.
inline constexpr const char* kSchema3FileName = "NDFL3_5_09.xsd";
inline constexpr const char* kSchema4FileName = "NDFL4_5_02.xsd";

// The folder the schemas are read from, ending with "/": that of the files shipped with the
// running program (program_files.h) unless another one was set.
std::string SchemaFolder();
// Reads the schemas from `folder` from now on (the window's program folder, tests); an empty
// text goes back to the shipped files' folder.
void SetSchemaFolder(const std::string& folder);

// One complaint of a schema about a document: the element, the attribute (empty when the
// complaint is about the element itself) and the complaint in Russian, naming both with their
// meaning as the schema documents it.
struct SchemaComplaint {
  std::string Element;
  std::string Attribute;
  std::string Message;

  friend bool operator==(const SchemaComplaint&, const SchemaComplaint&) = default;
};

// The complaints of the schema in the file `schemaPath` about a document given as UTF-8 text
// (whatever encoding its declaration names), in document order, each distinct message once.
// None when the schema file is missing or cannot be compiled. A compiled schema is kept for the
// rest of the process.
std::optional<std::vector<SchemaComplaint>> SchemaComplaints(const std::string& schemaPath,
                                                             std::string_view documentUtf8);

}  // namespace kvor
