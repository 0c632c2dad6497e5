// The exchange document held against its schema: the complaints in Russian, and the check's last
// net, which lists what no rule explains and is left out quietly without the schema.
#include "core/validation/exchange_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computation/svod_sum.h"
#include "core/export/export_return.h"
#include "core/model/declaration.h"
#include "core/validation/return_check.h"
#include "support/test_returns.h"
#include "support/test_support.h"

namespace kvor {
namespace {

const std::string kSchema3 = test::DataPath("NDFL3_5_09.xsd");

constexpr const char* kSourceElement =
    "Элемент «ИстЮЛ» (Сведения об источнике выплаты дохода - организации)";

// A return that passes every rule, with one employer.
mTDeclaration SoundReturn() {
  mTDeclaration d;
  d.PrepareNew();
  test::FillCheckedTaxpayer(d);
  d.PersonInformation.OKTMO = "45382000";
  d.StandartDeduct.Claimed = 0;
  d.Incomes13.push_back(test::SalaryPayer({1}, 10000, 1300));
  return d;
}

std::string Document(mTDeclaration d) {
  kTSvodSum sum;
  sum.Run(d);
  return BuildExchangeDocument(d, sum,
                               "NO_NDFL3_7701_7701_123456789047_20150320_"
                               "8F3C2A10-0000-4000-8000-00000000ABCD",
                               *Date::FromYMD(2015, 3, 20));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> Messages(const std::string& schema, const std::string& document) {
  std::optional<std::vector<SchemaComplaint>> complaints = SchemaComplaints(schema, document);
  EXPECT_TRUE(complaints.has_value());
  std::vector<std::string> messages;
  if (complaints)
    for (const SchemaComplaint& complaint : *complaints) messages.push_back(complaint.Message);
  return messages;
}

TEST(ExchangeSchemaTest, SoundDocumentHasNoComplaint) {
  EXPECT_EQ(Messages(kSchema3, Document(SoundReturn())), std::vector<std::string>());
}

struct ComplaintCase {
  const char* name;
  const char* from;
  const char* to;
  std::string message;
};

class ExchangeSchemaComplaintTest : public testing::TestWithParam<ComplaintCase> {};

TEST_P(ExchangeSchemaComplaintTest, NamesElementAndAttributeInRussian) {
  const ComplaintCase& c = GetParam();
  EXPECT_EQ(Messages(kSchema3, Replaced(Document(SoundReturn()), c.from, c.to)),
            std::vector<std::string>{c.message});
}

const ComplaintCase kComplaintCases[] = {
    // The length and the pattern of the КПП both fail: one complaint.
    {"Value", "КПП=\"123456789\"", "КПП=\"0000\"",
     std::string(kSourceElement) +
         ", атрибут «КПП» (КПП): значение «0000» не соответствует формату файла обмена"},
    {"RequiredAttribute", " ИННЮЛ=\"1234567894\"", "",
     std::string(kSourceElement) + ": не заполнен обязательный атрибут «ИННЮЛ» (ИНН организации)"},
    {"UnknownAttribute", "<ИстЮЛ ", "<ИстЮЛ Лишний=\"1\" ",
     std::string(kSourceElement) + ": атрибут «Лишний» не предусмотрен форматом файла обмена"},
    {"UnexpectedElement", "<НалБаза ", "<Лишний/><НалБаза ",
     "Элемент «Лишний» не предусмотрен форматом файла обмена в этом месте"},
    {"MissingElement", "<АдрРФ КодРегион=\"77\" Улица=\"ТВЕРСКАЯ\" />", "",
     "Элемент «СвАдрРФ» (Сведения об адресе места жительства (места пребывания) "
     "налогоплательщика в Российской Федерации): не хватает вложенного элемента «АдрРФ» (Адрес "
     "налогоплательщика в Российской Федерации)"},
};
INSTANTIATE_TEST_SUITE_P(Complaints, ExchangeSchemaComplaintTest,
                         testing::ValuesIn(kComplaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeSchemaTest, RepeatedComplaintIsListedOnce) {
  mTDeclaration d = SoundReturn();
  d.Incomes13.push_back(d.Incomes13[0]);
  std::string document = Document(d);
  for (int i = 0; i < 2; ++i) document = Replaced(document, "КПП=\"123456789\"", "КПП=\"0\"");
  EXPECT_EQ(Messages(kSchema3, document),
            std::vector<std::string>{
                std::string(kSourceElement) +
                ", атрибут «КПП» (КПП): значение «0» не соответствует формату файла обмена"});
}

TEST(ExchangeSchemaTest, TextThatIsNoXml) {
  EXPECT_EQ(Messages(kSchema3, "<Файл>"),
            std::vector<std::string>{"Файл обмена не является правильным документом XML"});
}

TEST(ExchangeSchemaTest, NoSchemaNoComplaints) {
  test::TempDir dir;
  EXPECT_EQ(SchemaComplaints(dir.File("none.xsd"), Document(SoundReturn())), std::nullopt);
  test::WriteFile(dir.File("broken.xsd"), "<xs:schema");
  EXPECT_EQ(SchemaComplaints(dir.File("broken.xsd"), Document(SoundReturn())), std::nullopt);
}

// Sets the schema folder for one test and goes back to the program's folder afterwards.
class SchemaFolderScope {
 public:
  explicit SchemaFolderScope(const std::string& folder) { SetSchemaFolder(folder); }
  ~SchemaFolderScope() { SetSchemaFolder(std::string()); }
};

// A КПП of nine digits passes its rule, but no КПП begins with "00": only the schema knows.
mTDeclaration ReturnOnlyTheSchemaRefuses() {
  mTDeclaration d = SoundReturn();
  d.Incomes13[0].SourseKPP = "000000000";
  return d;
}

TEST(ExchangeSchemaCheckTest, CheckListsWhatOnlyTheSchemaFinds) {
  SchemaFolderScope folder{std::string()};
  ASSERT_TRUE(test::FileExists(SchemaFolder() + kSchema3FileName));
  mTDeclaration d = ReturnOnlyTheSchemaRefuses();
  EXPECT_EQ(AllReturnFindings(d),
            (std::vector<ReturnFinding>{{kSectionExchangeFile, 1, "Файл обмена",
                                         std::string(kSourceElement) +
                                             ", атрибут «КПП» (КПП): значение «000000000» не "
                                             "соответствует формату файла обмена"}}));
}

TEST(ExchangeSchemaCheckTest, WithoutSchemaTheCheckLeavesItOut) {
  test::TempDir empty;
  SchemaFolderScope folder{empty.Path()};
  EXPECT_EQ(SchemaFolder(), empty.Path() + "/");
  mTDeclaration d = ReturnOnlyTheSchemaRefuses();
  EXPECT_TRUE(AllReturnFindings(d).empty());
  // The rules still run.
  d.Incomes13[0].SourseKPP = "";
  EXPECT_EQ(AllReturnFindings(d).size(), 1u);
}

// The schema is consulted only when no rule found anything: its complaints would repeat them.
TEST(ExchangeSchemaCheckTest, RulesComeFirst) {
  mTDeclaration d = ReturnOnlyTheSchemaRefuses();
  d.Incomes13.push_back(test::SalaryPayer({2}, 10000, 1300));
  d.Incomes13[1].SourseKPP = "";
  std::vector<ReturnFinding> findings = AllReturnFindings(d);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].Section, kSectionIncome13);
}

// A 4-NDFL document is held against the structure of that form.
TEST(ExchangeSchemaCheckTest, Form4AgainstItsStructure) {
  mTDeclaration d;
  d.PrepareNew();
  test::FillCheckedTaxpayer(d);
  d.DeclarationType = kDeclaration4NDFL;
  d.PersonInformation.OKTMO = "4538200A";
  EXPECT_EQ(AllReturnFindings(d),
            (std::vector<ReturnFinding>{
                {kSectionExchangeFile, 1, "Файл обмена",
                 "Элемент «НПФЛ», атрибут «ОКТМО»: значение «4538200A» не соответствует формату "
                 "файла обмена"}}));
  d.PersonInformation.OKTMO = "45382000";
  EXPECT_TRUE(AllReturnFindings(d).empty());
}

}  // namespace
}  // namespace kvor
