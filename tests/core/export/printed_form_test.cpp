// The printed form of a return laid out from its exchange document: the sheets and pages, what
// each page shows and carries in its barcode, and where things lie on the sheet.
#include "core/export/printed_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "core/common/codec.h"
#include "support/test_support.h"

namespace kvor {
namespace {

std::string GoldenDocument(const std::string& name) {
  return Cp1251ToUtf8(test::ReadFile(test::FixturePath("export/" + name)));
}

std::vector<std::string> SheetCodes(const TPrintedForm& form) {
  std::vector<std::string> codes;
  for (const TPrintedPage& page : form.Pages) codes.push_back(page.SheetCode);
  return codes;
}

// Every attribute of the document below "Документ" as "path@name" with its value; the file's
// own identification and the form code, which the page header prints, are left out.
std::multimap<std::string, std::string> DocumentValues(const std::string& text) {
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str()));
  std::multimap<std::string, std::string> values;
  std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node node,
                                                                     const std::string& path) {
    for (pugi::xml_attribute attribute : node.attributes())
      if (path != "Документ" || std::string(attribute.name()) != "КНД")
        values.emplace(path + "@" + attribute.name(), attribute.value());
    std::map<std::string, int> seen, counts;
    for (pugi::xml_node child : node.children()) ++counts[child.name()];
    for (pugi::xml_node child : node.children()) {
      std::string step = child.name();
      int position = ++seen[step];
      if (counts[step] > 1) step += "[" + std::to_string(position) + "]";
      walk(child, path + "/" + step);
    }
  };
  walk(xml.child("Файл").child("Документ"), "Документ");
  return values;
}

std::multimap<std::string, std::string> PrintedValues(const TPrintedForm& form) {
  std::multimap<std::string, std::string> values;
  for (const TPrintedPage& page : form.Pages)
    for (const TPrintedRecord& record : page.Records)
      for (const auto& [name, value] : record.Attributes)
        values.emplace(record.Path + "@" + name, value);
  return values;
}

// The characters of a page's cells in their order, "" for an empty cell.
std::string CellText(const TPrintedPage& page) {
  std::string text;
  for (const TPrintedCell& cell : page.Cells) text += cell.Char.empty() ? " " : cell.Char;
  return text;
}

TEST(PrintedFormTest, FullReturnHasOnePageForEachSheetPageItsDocumentFills) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument("full_return.xml"));
  EXPECT_EQ(form.FormName, "3-НДФЛ");
  EXPECT_EQ(form.Knd, "1151020");
  EXPECT_EQ(form.Inn, "500100732259");
  // Two title pages; section 1 holds three of its five payment lines a page; one section 2 per
  // rate (13, 35, 9); sheet А three of its eight sources a page; one rate abroad with two
  // incomes; the business, exempt income, new housing (two objects, then the calculation),
  // standard and social, pension, professional, securities and partnership sheets.
  EXPECT_EQ(SheetCodes(form),
            (std::vector<std::string>{"Т", "Т", "1", "1",  "2",  "2",  "2",  "А", "А", "А",
                                      "Б", "В", "Г", "Д1", "Д1", "Е1", "Е2", "Ж", "З", "И"}));
  for (size_t i = 0; i < form.Pages.size(); ++i) EXPECT_EQ(form.Pages[i].Number, int(i) + 1);
}

TEST(PrintedFormTest, Ndfl4IsOneTitlePage) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument("ndfl4.xml"));
  EXPECT_EQ(form.FormName, "4-НДФЛ");
  EXPECT_EQ(form.Knd, "1151021");
  EXPECT_EQ(form.Inn, "500312345614");
  EXPECT_EQ(SheetCodes(form), std::vector<std::string>{"Т"});
}

// Every value of the document is shown on exactly one page, and that page's barcode carries it
// under its element's path.
class PrintedDocumentTest : public testing::TestWithParam<const char*> {};

TEST_P(PrintedDocumentTest, EveryValueIsOnOnePage) {
  std::string text = GoldenDocument(GetParam());
  EXPECT_EQ(PrintedValues(ReadPrintedForm(text)), DocumentValues(text));
}

// Nothing lies off the sheet or on another cell, and nothing but the barcode lies in the
// barcode's place at the head of the sheet or within 2 mm of it (its quiet zone), so that a
// scanner finds the symbols on the whole page.
TEST_P(PrintedDocumentTest, PagesKeepTheirLayout) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument(GetParam()));
  for (const TPrintedPage& page : form.Pages) {
    SCOPED_TRACE("page " + std::to_string(page.Number));
    EXPECT_GE(page.BarcodeX, 5);
    EXPECT_LE(page.BarcodeX + page.BarcodeWidth, kPrintedPageWidth - 5);
    EXPECT_GE(page.BarcodeY, 5);
    EXPECT_GT(page.BarcodeHeight, 0);
    double quietBottom = page.BarcodeY + page.BarcodeHeight + 2;
    std::set<std::pair<long, long>> taken;
    for (const TPrintedCell& cell : page.Cells) {
      EXPECT_GE(cell.X, 5);
      EXPECT_LE(cell.X + kPrintedCellWidth, kPrintedPageWidth - 5);
      EXPECT_GE(cell.Y, quietBottom) << cell.Char;
      EXPECT_LE(cell.Y + kPrintedCellHeight, kPrintedPageHeight - 5) << cell.Char;
      EXPECT_TRUE(taken.insert({std::lround(cell.X * 10), std::lround(cell.Y * 10)}).second)
          << "two cells at " << cell.X << ", " << cell.Y;
    }
    for (const TPrintedText& item : page.Texts) {
      EXPECT_GE(item.X, 5) << item.Text;
      EXPECT_LE(item.X + item.Width, kPrintedPageWidth - 5 + 0.01) << item.Text;
      EXPECT_GE(item.Y, quietBottom) << item.Text;
      EXPECT_LE(item.Y + item.Height, kPrintedPageHeight - 5) << item.Text;
    }
    for (const TPrintedRule& rule : page.Rules) {
      EXPECT_GE(rule.Y, quietBottom);
      EXPECT_LE(rule.Y, kPrintedPageHeight - 5);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintedDocumentTest,
                         testing::Values("full_return.xml", "ndfl4.xml", "no_inn.xml",
                                         "nonresident.xml", "representative.xml"));

TEST(PrintedFormTest, SectionOneCarriesItsLinesInOrder) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument("full_return.xml"));
  const TPrintedPage& page = form.Pages[2];
  ASSERT_EQ(page.Records.size(), 3u);
  EXPECT_EQ(page.Records[0].Path, "Документ/НДФЛ3/СумНалПу[1]");
  EXPECT_EQ(page.Records[0].Attributes,
            (std::vector<std::pair<std::string, std::string>>{{"ПрУплВозв", "2"},
                                                              {"КБК", "18210102020011000110"},
                                                              {"ОКТМО", "45383000"},
                                                              {"ПодлУпл", "0"},
                                                              {"ПодлВозв", "12000"}}));
  EXPECT_EQ(form.Pages[3].Records.size(), 2u);
  // The КБК in its 20 cells, the ОКТМО in 11 with dashes after it, the amount from the left.
  std::string cells = CellText(page);
  EXPECT_NE(cells.find("218210102020011000110"), std::string::npos);
  EXPECT_NE(cells.find("45383000---"), std::string::npos);
  EXPECT_NE(cells.find("12000----------"), std::string::npos);
}

TEST(PrintedFormTest, CellsOfAmountsAndDates) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument("full_return.xml"));
  // Section 2 at 13 %: kopecks after the full stop, whole roubles from the left.
  std::string rate13 = CellText(form.Pages[4]);
  EXPECT_NE(rate13.find("1553299-----.05"), std::string::npos);
  EXPECT_NE(rate13.find("4000--------.00"), std::string::npos);
  EXPECT_NE(rate13.find("63600----------"), std::string::npos);
  // The birth date on the second title page.
  EXPECT_NE(CellText(form.Pages[1]).find("12.04.1975"), std::string::npos);
  // The header: ИНН and page number on every page.
  for (const TPrintedPage& page : form.Pages) {
    char number[4];
    std::snprintf(number, sizeof number, "%03d", page.Number);
    EXPECT_EQ(CellText(page).substr(0, 15), std::string("500100732259") + number);
  }
  // The number of pages on the first.
  EXPECT_NE(CellText(form.Pages[0]).find("020"), std::string::npos);
}

TEST(PrintedFormTest, ReturnWithoutInnHasDashesInItsHeader) {
  TPrintedForm form = ReadPrintedForm(GoldenDocument("no_inn.xml"));
  EXPECT_EQ(form.Inn, "");
  for (const TPrintedPage& page : form.Pages)
    EXPECT_EQ(CellText(page).substr(0, 12), "------------");
}

TEST(PrintedFormTest, BarcodeTextOfAPage) {
  std::string document =
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
      "<Файл ИдФайл=\"X\" ВерсПрог=\"1.1.0\" ВерсФорм=\"5.02\"><Документ КНД=\"1151021\" "
      "ДатаДок=\"01.03.2015\" ОтчетГод=\"2015\" КодНО=\"5003\" НомКорр=\"0\"><СвНП><НПФЛ "
      "ДокПредст=\"000\" ИННФЛ=\"500312345614\" ОКТМО=\"46701000\"><ФИО Фамилия=\"А=Б\" "
      "Имя=\"ВТОРАЯ&#10;СТРОКА\"/></НПФЛ></СвНП><Подписант ПрПодп=\"1\"/><НДФЛ4 "
      "ПредДоход=\"100\"/></Документ></Файл>";
  TPrintedForm form = ReadPrintedForm(document);
  ASSERT_EQ(form.Pages.size(), 1u);
  EXPECT_EQ(form.Pages[0].Barcode,
            "KVOR2014|1151021|5.02|500312345614|001|Т\n"
            "@Документ\nНомКорр=0\nОтчетГод=2015\nКодНО=5003\nДатаДок=01.03.2015\n"
            "@Документ/СвНП/НПФЛ\nДокПредст=000\nОКТМО=46701000\nИННФЛ=500312345614\n"
            "@Документ/СвНП/НПФЛ/ФИО\nФамилия=А=Б\nИмя=ВТОРАЯ СТРОКА\n"
            "@Документ/НДФЛ4\nПредДоход=100\n"
            "@Документ/Подписант\nПрПодп=1\n");
}

TEST(PrintedFormTest, TextThatIsNoReturnIsRefused) {
  for (const char* text :
       {"ERROR", "<Файл><Документ КНД=\"1110018\"/></Файл>", "<Файл><Документ></Файл>", ""}) {
    SCOPED_TRACE(text);
    try {
      ReadPrintedForm(text);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("Печать невозможна: ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace kvor
