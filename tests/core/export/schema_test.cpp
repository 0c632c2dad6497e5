// The exported files against the 3-NDFL schema of format 5.09 that the program ships (data/) and
// the 4-NDFL file against the program's structure of that form. What each file's
// schema says is listed, reviewed, beside its golden file (<name>.schema.txt): every complaint
// there is a fault of the fixture's own data, which the whole-return check refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "core/common/codec.h"
#include "core/common/json_fields.h"
#include "core/export/export_return.h"
#include "core/export/export_support.h"
#include "core/export/xml_names.h"
#include "core/validation/return_check.h"
#include "support/test_support.h"

namespace kvor {
namespace {

using namespace exporttest;

// The schema of format 5.09: that of 5.10 with the structure of 5.09 put back.
const std::string kSchema3 = test::DataPath("NDFL3_5_09.xsd");
const std::string kStructure4 = test::ProgramFilePath("NDFL4_5_02.xsd");

// Exports the return into the folder and returns the file's path.
std::string ExportInto(const test::TempDir& dir, const std::string& fixture) {
  mTDeclaration d = FixtureReturn(fixture);
  ExportResult result = ExportReturn(dir.Path() + "/", d, ExportMode::kFile);
  EXPECT_FALSE(result.Failed()) << result.Reason;
  return dir.File(result.Result);
}

// xmllint's complaints about the file, one per line, without the file name and line number.
std::string SchemaComplaints(const std::string& schema, const std::string& file,
                             int* status = nullptr) {
  CommandOutput run =
      RunCommand("xmllint --noout --schema " + ShellQuoted(schema) + " " + ShellQuoted(file));
  if (status) *status = run.Status;
  std::istringstream lines(run.Err);
  std::string complaints;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(file, 0) == 0) {
      line = line.substr(file.size());
      if (line == " fails to validate" || line == " validates") continue;
      size_t afterNumber = line.find(": ", 1);
      if (line[0] == ':' && afterNumber != std::string::npos) line = line.substr(afterNumber + 2);
    }
    complaints += line + "\n";
  }
  return complaints;
}

struct SchemaCase {
  const char* name;  // complaints in tests/fixtures/export/<name>.schema.txt
  const char* fixture;
};

const SchemaCase kSchemaCases[] = {
    {"full_return", "model/full_return.kv4"},
    {"nonresident", "export/nonresident.json"},
    {"no_inn", "export/no_inn.json"},
    {"representative", "export/representative.json"},
};

class Schema3Test : public testing::TestWithParam<SchemaCase> {};

TEST_P(Schema3Test, ComplaintsAreTheReviewedDisagreements) {
  const SchemaCase& c = GetParam();
  test::TempDir dir;
  std::string file = ExportInto(dir, c.fixture);
  std::string complaints = SchemaComplaints(kSchema3, file);
  std::string expected = test::FixturePath(std::string("export/") + c.name + ".schema.txt");
  if (std::getenv("KVOR_UPDATE_GOLDEN")) {
    test::WriteFile(expected, complaints);
    FAIL() << expected << " rewritten: review it before committing";
  }
  EXPECT_EQ(complaints, test::ReadFile(expected));
}

INSTANTIATE_TEST_SUITE_P(Returns, Schema3Test, testing::ValuesIn(kSchemaCases),
                         [](const testing::TestParamInfo<SchemaCase>& info) {
                           return std::string(info.param.name);
                         });

// A fixture the schema complains about is one the whole-return check refuses: the complaints
// are faults of the fixture's data, not of the program's file.
TEST(Schema3Test, FixturesWithComplaintsAreRefusedByTheCheck) {
  for (const SchemaCase& c : kSchemaCases) {
    std::string complaints =
        test::ReadFile(test::FixturePath(std::string("export/") + c.name + ".schema.txt"));
    mTDeclaration d = FixtureReturn(c.fixture);
    EXPECT_EQ(AllReturnFindings(d).empty(), complaints.empty()) << c.name;
  }
}

TEST(Schema3Test, EveryElementOfTheBody) {
  test::TempDir dir;
  std::string file = dir.File("every_element.xml");
  test::WriteFile(file, Utf8ToCp1251(EveryElementDocument()));
  std::string complaints = SchemaComplaints(kSchema3, file);
  std::string expected = test::FixturePath("export/every_element.schema.txt");
  if (std::getenv("KVOR_UPDATE_GOLDEN")) {
    test::WriteFile(expected, complaints);
    FAIL() << expected << " rewritten: review it before committing";
  }
  EXPECT_EQ(complaints, test::ReadFile(expected));
}

TEST(Schema3Test, EveryNameIsInTheSchemaButThoseOfForm4) {
  std::string schema = Cp1251ToUtf8(test::ReadFile(kSchema3));
  const std::set<std::string> notInSchema = {"НПФЛ", "НДФЛ4", "ПредДоход", "НаимОрг"};
  std::set<std::string> missing;
  for (const char* name : xml_names::kAll) {
    if (schema.find("name=\"" + std::string(name) + "\"") == std::string::npos)
      missing.insert(name);
  }
  EXPECT_EQ(missing, notInSchema);
}

TEST(Schema4Test, FileHasTheStructureOfTheForm) {
  for (const char* fixture : {"export/ndfl4.json"}) {
    test::TempDir dir;
    std::string file = ExportInto(dir, fixture);
    int status = -1;
    std::string complaints = SchemaComplaints(kStructure4, file, &status);
    EXPECT_EQ(status, 0) << complaints;
    EXPECT_EQ(complaints, "");
  }
  // And the structural schema does reject what is not the form: a 3-NDFL file.
  test::TempDir dir;
  int status = -1;
  SchemaComplaints(kStructure4, ExportInto(dir, "export/no_inn.json"), &status);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace kvor
