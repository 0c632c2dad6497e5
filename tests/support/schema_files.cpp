#include "support/schema_files.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <map>

namespace kvor::test {

namespace {

void Append(void* data, xmlErrorPtr error) {
  if (error && error->message) *static_cast<std::string*>(data) += error->message;
}

xmlSchemaPtr Compiled(const std::string& path) {
  static auto* schemas = new std::map<std::string, xmlSchemaPtr>();  // kept for the whole run
  auto found = schemas->find(path);
  if (found != schemas->end()) return found->second;
  std::string errors;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.c_str());
  xmlSchemaSetParserStructuredErrors(parser, Append, &errors);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  return schemas->emplace(path, schema).first->second;
}

}  // namespace

std::string FileSchemaComplaints(const std::string& schemaPath, const std::string& filePath) {
  xmlSchemaPtr schema = Compiled(schemaPath);
  if (!schema) return "the schema " + schemaPath + " does not compile\n";
  std::string complaints;
  xmlDocPtr document = xmlReadFile(filePath.c_str(), nullptr, XML_PARSE_NONET);
  if (!document) return "the file " + filePath + " is not XML\n";
  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(validator, Append, &complaints);
  int result = xmlSchemaValidateDoc(validator, document);
  xmlSchemaFreeValidCtxt(validator);
  xmlFreeDoc(document);
  if (result != 0 && complaints.empty()) complaints = "fails to validate\n";
  return complaints;
}

}  // namespace kvor::test
