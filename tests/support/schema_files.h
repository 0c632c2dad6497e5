#pragma once

#include <string>

namespace kvor::test {

// What the schema in `schemaPath` says about the file at `filePath`, read from disk as the tax
// authority's intake reads it, one complaint per line as libxml2 words it; "" when it validates.
// The compiled schemas are kept for the test run. Independent of the program's own check.
std::string FileSchemaComplaints(const std::string& schemaPath, const std::string& filePath);

}  // namespace kvor::test
