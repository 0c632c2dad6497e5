#include "core/validation/exchange_schema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "core/common/program_files.h"

namespace kvor {

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::string Text(const xmlChar* text) {
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool Named(xmlNodePtr node, const char* localName) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(localName));
}

std::string Attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = Text(value);
  xmlFree(value);
  return text;
}

// The text with its runs of blanks made one space, and none at the ends.
std::string Tidy(const std::string& text) {
  std::string tidy;
  bool blank = false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') {
      blank = !tidy.empty();
      continue;
    }
    if (blank) tidy += ' ';
    blank = false;
    tidy += c;
  }
  return tidy;
}

// What the schema says each element and attribute means (its documentation).
struct SchemaNames {
  std::map<std::string, std::string> Elements;
  // By the name of the element or type that holds the attribute, and by the attribute alone.
  std::map<std::pair<std::string, std::string>, std::string> Attributes;
  std::map<std::string, std::string> AnyAttributes;

  std::string Element(const std::string& name) const {
    auto found = Elements.find(name);
    return found == Elements.end() ? std::string() : found->second;
  }
  std::string AttributeOf(const std::string& element, const std::string& name) const {
    if (auto found = Attributes.find({element, name}); found != Attributes.end())
      return found->second;
    auto found = AnyAttributes.find(name);
    return found == AnyAttributes.end() ? std::string() : found->second;
  }
};

std::string Documentation(xmlNodePtr node) {
  for (xmlNodePtr annotation = node->children; annotation; annotation = annotation->next) {
    if (!Named(annotation, "annotation")) continue;
    for (xmlNodePtr doc = annotation->children; doc; doc = doc->next) {
      if (!Named(doc, "documentation")) continue;
      xmlChar* content = xmlNodeGetContent(doc);
      std::string text = Tidy(Text(content));
      xmlFree(content);
      return text;
    }
  }
  return std::string();
}

void CollectNames(xmlNodePtr node, const std::string& owner, SchemaNames& names) {
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    std::string name = Attribute(child, "name");
    std::string childOwner = owner;
    if (!name.empty() && Named(child, "element")) {
      names.Elements.emplace(name, Documentation(child));
      childOwner = name;
    } else if (!name.empty() && Named(child, "complexType")) {
      childOwner = name;
    } else if (!name.empty() && Named(child, "attribute")) {
      std::string documentation = Documentation(child);
      names.Attributes.emplace(std::make_pair(owner, name), documentation);
      names.AnyAttributes.emplace(name, documentation);
    }
    CollectNames(child, childOwner, names);
  }
}

struct SchemaDeleter {
  void operator()(xmlSchemaPtr schema) const { xmlSchemaFree(schema); }
};
struct DocumentDeleter {
  void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};

struct CompiledSchema {
  // The schema's own document, which the compiled schema is built from and keeps using.
  std::unique_ptr<xmlDoc, DocumentDeleter> Document;
  std::unique_ptr<xmlSchema, SchemaDeleter> Schema;
  SchemaNames Names;
};

void Quiet(void*, xmlErrorPtr) {}

// Compiles the schema file; null when it cannot be read or compiled. Nothing is printed.
std::unique_ptr<CompiledSchema> Compile(const std::string& path) {
  auto compiled = std::make_unique<CompiledSchema>();
  compiled->Document.reset(xmlReadFile(path.c_str(), nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!compiled->Document) return nullptr;
  CollectNames(xmlDocGetRootElement(compiled->Document.get()), std::string(), compiled->Names);
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(compiled->Document.get());
  if (!parser) return nullptr;
  xmlSchemaSetParserStructuredErrors(parser, Quiet, nullptr);
  compiled->Schema.reset(xmlSchemaParse(parser));
  xmlSchemaFreeParserCtxt(parser);
  if (!compiled->Schema) return nullptr;
  return compiled;
}

// The compiled schema of the file, compiled once for the process. A missing file is looked for
// again on the next call; a file that would not compile is not tried again.
const CompiledSchema* SchemaOf(const std::string& path) {
  // Kept until the process ends, never destroyed: libxml2's own state outlives any destructor.
  static auto* compiled = new std::map<std::string, std::unique_ptr<CompiledSchema>>();
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  if (auto found = compiled->find(path); found != compiled->end()) return found->second.get();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return compiled->emplace(path, Compile(path)).first->second.get();
}

// "«ИстЮЛ» (Сведения об источнике выплаты дохода - организации)".
std::string Quoted(const std::string& name, const std::string& meaning) {
  std::string text = "«" + name + "»";
  if (!meaning.empty()) text += " (" + meaning + ")";
  return text;
}

// The text between the first `open` after `from` and the next quote.
std::string QuotedAfter(const std::string& text, const std::string& open, size_t from = 0) {
  size_t start = text.find(open, from);
  if (start == std::string::npos) return std::string();
  start += open.size();
  size_t end = text.find('\'', start);
  return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

// The names in "Expected is ( A )" or "Expected is one of ( A, B )".
std::vector<std::string> ExpectedNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = text.find("Expected is");
  if (start == std::string::npos) return names;
  start = text.find("( ", start);
  size_t end = text.find(" )", start);
  if (start == std::string::npos || end == std::string::npos) return names;
  std::string list = text.substr(start + 2, end - start - 2);
  size_t pos = 0;
  while (pos <= list.size()) {
    size_t comma = list.find(", ", pos);
    std::string name =
        list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    if (!name.empty() && name[0] != '#') names.push_back(name);
    if (comma == std::string::npos) break;
    pos = comma + 2;
  }
  return names;
}

// The complaint in Russian, from libxml2's message about the node.
SchemaComplaint ComplaintOf(const SchemaNames& names, xmlNodePtr node, const std::string& message) {
  SchemaComplaint complaint;
  // "Element 'E', attribute 'A': what" or "Element 'E': what".
  complaint.Element = QuotedAfter(message, "Element '");
  size_t afterElement = message.find("Element '") == std::string::npos
                            ? 0
                            : message.find('\'', message.find("Element '") + 9) + 1;
  if (message.compare(afterElement, 13, ", attribute '") == 0)
    complaint.Attribute = QuotedAfter(message, ", attribute '", afterElement);
  size_t colon = message.find(": ", afterElement);
  std::string what = colon == std::string::npos ? message : message.substr(colon + 2);

  const std::string& element = complaint.Element;
  std::string subject = "Элемент " + Quoted(element, names.Element(element));
  auto attribute = [&](const std::string& name) {
    return Quoted(name, names.AttributeOf(element, name));
  };
  if (what.find("is required but missing") != std::string::npos) {
    complaint.Attribute = QuotedAfter(what, "The attribute '");
    complaint.Message =
        subject + ": не заполнен обязательный атрибут " + attribute(complaint.Attribute);
  } else if (!complaint.Attribute.empty() && what.find("is not allowed") != std::string::npos) {
    complaint.Message = subject + ": атрибут " + attribute(complaint.Attribute) +
                        " не предусмотрен форматом файла обмена";
  } else if (!complaint.Attribute.empty()) {
    std::string value;
    if (node && node->type == XML_ELEMENT_NODE)
      value = Attribute(node, complaint.Attribute.c_str());
    complaint.Message = subject + ", атрибут " + attribute(complaint.Attribute) + ": значение «" +
                        value + "» не соответствует формату файла обмена";
  } else if (what.find("This element is not expected") != std::string::npos) {
    complaint.Message = subject + " не предусмотрен форматом файла обмена в этом месте";
  } else if (what.find("Missing child element") != std::string::npos) {
    std::vector<std::string> expected = ExpectedNames(what);
    complaint.Message = subject + ": не хватает вложенного элемента";
    for (size_t i = 0; i < expected.size(); ++i)
      complaint.Message +=
          (i == 0 ? " " : " или ") + Quoted(expected[i], names.Element(expected[i]));
  } else {
    complaint.Message = subject + " не соответствует формату файла обмена";
  }
  return complaint;
}

struct Collector {
  const SchemaNames* Names;
  std::vector<SchemaComplaint> Complaints;
  std::set<std::string> Seen;
};

void Collect(void* data, xmlErrorPtr error) {
  auto* collector = static_cast<Collector*>(data);
  if (!error || error->level < XML_ERR_ERROR) return;
  std::string message = Text(reinterpret_cast<const xmlChar*>(error->message));
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  SchemaComplaint complaint =
      ComplaintOf(*collector->Names, static_cast<xmlNodePtr>(error->node), message);
  if (collector->Seen.insert(complaint.Message).second)
    collector->Complaints.push_back(std::move(complaint));
}

}  // namespace

std::string SchemaFolder() {
  std::lock_guard<std::mutex> guard(Lock());
  if (FolderOverride().empty()) return ShippedFilesFolder(RunningExecutableFolder());
  const std::string& folder = FolderOverride();
  return folder.ends_with('/') ? folder : folder + "/";
}

void SetSchemaFolder(const std::string& folder) {
  std::lock_guard<std::mutex> guard(Lock());
  FolderOverride() = folder;
}

std::optional<std::vector<SchemaComplaint>> SchemaComplaints(const std::string& schemaPath,
                                                             std::string_view documentUtf8) {
  std::lock_guard<std::mutex> guard(Lock());
  const CompiledSchema* schema = SchemaOf(schemaPath);
  if (!schema) return std::nullopt;

  Collector collector{&schema->Names, {}, {}};
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  if (!parser) return std::nullopt;
  xmlDocPtr document = xmlCtxtReadMemory(
      parser, documentUtf8.data(), static_cast<int>(documentUtf8.size()), "exchange.xml", "UTF-8",
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlFreeParserCtxt(parser);
  if (!document) {
    collector.Complaints.push_back(
        {std::string(), std::string(), "Файл обмена не является правильным документом XML"});
    return collector.Complaints;
  }
  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema->Schema.get());
  if (!validator) {
    xmlFreeDoc(document);
    return std::nullopt;
  }
  xmlSchemaSetValidStructuredErrors(validator, Collect, &collector);
  int result = xmlSchemaValidateDoc(validator, document);
  xmlSchemaFreeValidCtxt(validator);
  xmlFreeDoc(document);
  if (result < 0 && collector.Complaints.empty()) return std::nullopt;  // the validator failed
  if (result > 0 && collector.Complaints.empty())
    collector.Complaints.push_back(
        {std::string(), std::string(), "Файл обмена не соответствует формату"});
  return collector.Complaints;
}

}  // namespace kvor
