// The printed form of a return laid out from its exchange document: the sheets and pages, what
// each page shows and carries in its barcode, and where things lie on the sheet.
#include "core/export/printed_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/common/codec.h"
#include "core/export/export_support.h"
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

// A return that claims no standard or social deduction carries sheet Е1 with zeros only (the
// standard deductions are marked as claimed in a new return): the sheet is not printed. One that
// claims some prints it.
TEST(PrintedFormTest, SheetE1ThatClaimsNothingIsNotPrinted) {
  std::string text = GoldenDocument("full_return.xml");
  size_t start = text.find("<ВычСтандСоц ");
  std::string end = "</ВычСтандСоц>";
  size_t stop = text.find(end, start);
  ASSERT_NE(stop, std::string::npos);
  std::string nothing = text;
  nothing.replace(start, stop + end.size() - start,
                  "<ВычСтандСоц ВычСтандСоц=\"0.00\"><РасчВычСтанд КолМесНеПрев=\"10\" "
                  "ОбщВычСтанд=\"0.00\" /></ВычСтандСоц>");
  std::vector<std::string> codes = SheetCodes(ReadPrintedForm(nothing));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "Е1"), 0);
  EXPECT_EQ(codes.size(), 19u);
  std::string some = nothing, zero = "ВычСтандСоц=\"0.00\"";
  some.replace(some.find(zero), zero.size(), "ВычСтандСоц=\"1400.00\"");
  codes = SheetCodes(ReadPrintedForm(some));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "Е1"), 1);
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

// Each line code of a sheet shows the value of its own line: the cells beside the code hold the
// value of the attribute the form gives that code, not the value of a neighbour. The document
// is the one of every element with every number made different from every other, so that two
// lines that traded places would show.
struct CodedLine {
  const char* Sheet;
  const char* Element;  // below "НДФЛ3"; the n-th code on the sheet's pages is the n-th element
  const char* Code;
  const char* Attribute;  // "Name" or "Child@Name", alternatives separated by "|"
};

// The codes of the approved form (docs/printed-form.md says which source shows each), and those
// of our own layout that stand beside them.
constexpr CodedLine kCodedLines[] = {
    {"1", "СумНалПу", "010", "ПрУплВозв"},
    {"1", "СумНалПу", "020", "КБК"},
    {"1", "СумНалПу", "030", "ОКТМО"},
    {"1", "СумНалПу", "040", "ПодлУпл"},
    {"1", "СумНалПу", "050", "ПодлВозв"},
    {"2", "НалБаза", "001", "Ставка"},
    {"2", "НалБаза/РасчНалБаза", "010", "ДоходОбщ"},
    {"2", "НалБаза/РасчНалБаза", "020", "ДоходОбщНеНал"},
    {"2", "НалБаза/РасчНалБаза", "030", "ДоходОбщНал"},
    {"2", "НалБаза/РасчНалБаза", "040", "СумНалВыч"},
    {"2", "НалБаза/РасчНалБаза", "050", "СумРасхУм"},
    {"2", "НалБаза/РасчНалБаза", "060", "НалБаза"},
    {"2", "НалБаза/РасчНалПУ", "070", "Исчисл"},
    {"2", "НалБаза/РасчНалПУ", "080", "УдержОбщ"},
    {"2", "НалБаза/РасчНалПУ", "130", "ПодлУпл"},
    {"2", "НалБаза/РасчНалПУ", "140", "ПодлВозв"},
    {"А", "ДоходИстРФ", "010", "Ставка"},
    {"А", "ДоходИстРФ", "020", "ВидДоход"},
    {"А", "ДоходИстРФ", "030", "ИстЮЛ@ИННЮЛ|ИстФЛИн@ИННФЛ"},
    {"А", "ДоходИстРФ", "040", "ИстЮЛ@КПП"},
    {"А", "ДоходИстРФ", "050", "ОКТМО"},
    {"А", "ДоходИстРФ", "060", "ИстЮЛ@Наим|ИстФЛИн@ФИОИн"},
    {"А", "ДоходИстРФ", "070", "Доход"},
    {"А", "ДоходИстРФ", "080", "ДоходОбл"},
    {"А", "ДоходИстРФ", "090", "НалИсчисл"},
    {"А", "ДоходИстРФ", "100", "НалУдерж"},
    {"Б", "ДоходИстИно", "001", "Ставка"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "010", "ОКСМ"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "020", "НаимИстДох"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "030", "КодВалют"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "040", "ДатаДох"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "050", "КурсВалютДох"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "060", "ДоходИноВал"},
    {"Б", "ДоходИстИно/РасчДохНалИно", "070", "ДоходИноРуб"},
    {"Г", "ДоходОсвПрев/МатПомРожд", "010", "ДоходВсИст"},
    {"Г", "ДоходОсвПрев/МатПомРожд", "020", "ДоходНеНал"},
    {"Г", "ДоходОсвПрев", "200", "ДохНеНалОбщ"},
    {"Г", "ДоходОсвПрев/ПризРекл", "210", "ДоходВсИст"},
    {"Г", "ДоходОсвПрев/ПризРекл", "220", "ДоходНеНал"},
    {"З", "ДохОперЦБ/ДохФИССОргНеЦБ/РасчДохОбл", "317", "УбытУмНБ_4.9"},
    {"З", "ДохОперЦБ/ДохФИССОргНеЦБ/РасчДохОбл", "318", "ДоходОбл"},
    {"З", "ДохОперЦБ/ДохФИССОргНеЦБ/РаспрУбыт", "320", "УбытУмНББуд"},
    {"З", "ДохОперЦБ/ДохФИССНеОрг", "321", "ДохСовОпер"},
    {"З", "ДохОперЦБ/ДохФИССНеОрг", "322", "РасхРеалФИСС"},
};

// The document with every whole number and amount of its body replaced by one of the same length
// that no other value has (dates, texts and one-character flags stay).
std::string DistinctNumbers(const std::string& text) {
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str()));
  std::map<size_t, long long> next;  // by length of the whole part
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
      std::string value = attribute.value();
      size_t dot = value.find('.');
      std::string whole = value.substr(0, dot);
      bool amount = dot == std::string::npos || value.size() - dot == 3;
      // Longer digit strings (identifiers) are no amounts and would not fit the counter.
      if (whole.size() < 2 || whole.size() > 18 || !amount ||
          whole.find_first_not_of("0123456789") != std::string::npos ||
          (dot != std::string::npos &&
           value.substr(dot + 1).find_first_not_of("0123456789") != std::string::npos))
        continue;
      long long& counter = next[whole.size()];
      if (counter == 0) counter = static_cast<long long>(std::pow(10, whole.size() - 1)) + 1;
      std::string number = std::to_string(counter++);
      if (number.size() != whole.size()) continue;  // none left of that length
      if (dot != std::string::npos) number += "." + std::to_string(10 + counter % 90);
      attribute.set_value(number.c_str());
    }
    for (pugi::xml_node child : node.children()) walk(child);
  };
  walk(xml.child("Файл").child("Документ").child("НДФЛ3"));
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw);
  return out.str();
}

// The characters of the cells beside a line code: the first row of cells right of it.
std::string CellsBeside(const TPrintedPage& page, const TPrintedText& code) {
  std::vector<const TPrintedCell*> row;
  for (const TPrintedCell& cell : page.Cells)
    if (std::abs(cell.Y - code.Y) < 0.01 && cell.X > code.X) row.push_back(&cell);
  std::sort(row.begin(), row.end(),
            [](const TPrintedCell* a, const TPrintedCell* b) { return a->X < b->X; });
  std::string text;
  for (size_t i = 0; i < row.size(); ++i) {
    if (i == 0 && row[i]->X > code.X + 12) break;  // no cells of its own
    if (i > 0 && row[i]->X - row[i - 1]->X > kPrintedCellWidth + 0.01) break;
    text += row[i]->Char.empty() ? " " : row[i]->Char;
  }
  return text;
}

TEST(PrintedFormTest, EachLineCodeShowsItsOwnValue) {
  std::string document = DistinctNumbers(exporttest::EveryElementDocument());
  TPrintedForm form = ReadPrintedForm(document);
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(document.c_str()));
  pugi::xml_node body = xml.child("Файл").child("Документ").child("НДФЛ3");
  for (const CodedLine& line : kCodedLines) {
    SCOPED_TRACE(std::string("Лист ") + line.Sheet + ", строка " + line.Code);
    // The elements in the document's order, each with the value its line shows.
    std::vector<std::string> expected;
    std::vector<pugi::xml_node> nodes{body};
    std::string path = line.Element;
    for (size_t from = 0; from <= path.size();) {
      size_t slash = std::min(path.find('/', from), path.size());
      std::string step = path.substr(from, slash - from);
      std::vector<pugi::xml_node> children;
      for (pugi::xml_node node : nodes)
        for (pugi::xml_node child : node.children(step.c_str())) children.push_back(child);
      nodes = children;
      from = slash + 1;
    }
    for (pugi::xml_node node : nodes) {
      std::string value, alternatives = line.Attribute;
      for (size_t from = 0; from <= alternatives.size() && value.empty();) {
        size_t bar = std::min(alternatives.find('|', from), alternatives.size());
        std::string attribute = alternatives.substr(from, bar - from);
        pugi::xml_node holder = node;
        if (size_t at = attribute.find('@'); at != std::string::npos)
          holder = node.child(attribute.substr(0, at).c_str());
        value = holder.attribute(attribute.substr(attribute.find('@') + 1).c_str()).value();
        from = bar + 1;
      }
      expected.push_back(value);
    }
    ASSERT_FALSE(expected.empty()) << "the document has no " << line.Element;
    std::vector<std::string> shown;
    for (const TPrintedPage& page : form.Pages) {
      if (page.SheetCode != line.Sheet) continue;
      for (const TPrintedText& text : page.Texts)
        if (text.Text == line.Code && text.Bold) shown.push_back(CellsBeside(page, text));
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      std::string cells = shown[i];
      // The value from the first cell on, the unused cells dashes; a text longer than its row
      // continues below.
      cells.erase(std::remove(cells.begin(), cells.end(), '-'), cells.end());
      std::string value = expected[i];
      value.erase(std::remove(value.begin(), value.end(), '-'), value.end());
      while (!cells.empty() && cells.back() == ' ') cells.pop_back();
      EXPECT_EQ(cells, value.substr(0, cells.size())) << "element " << i + 1;
      EXPECT_GE(cells.size(), std::min<size_t>(value.size(), 20)) << "element " << i + 1;
    }
  }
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
