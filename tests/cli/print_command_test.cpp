// kvor print: the checked return's printed form as a PDF file, read back as a user and a scanner
// would read it: its text, and the barcode of every page.
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "support/test_support.h"

#ifdef KVOR_WITH_PRINT
#include <algorithm>
#include <map>
#include <pugixml.hpp>

#include "core/common/codec.h"
#include "core/export/export_support.h"
#include "core/model/declaration.h"
#include "support/printed_pages.h"
#include "support/test_returns.h"
#endif

namespace kvor {
namespace {

using Result = test::CliResult;

#ifndef KVOR_WITH_PRINT

TEST(PrintCommandTest, BuildWithoutQtCannotPrint) {
  test::TempDir dir;
  Result r =
      test::RunKvor({"print", test::FixturePath("model/full_return.kv4"), dir.File("return.pdf")});
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err, "Печать недоступна в этой сборке программы (она собрана без Qt)\n");
  EXPECT_FALSE(test::FileExists(dir.File("return.pdf")));
}

#else

using exporttest::RunCommand;
using exporttest::ShellQuoted;

using test::BarcodeData;
using test::DocumentValues;
using test::ParseBarcode;

// The text pdftotext reads, without spaces, line ends and the dashes of empty cells.
std::string Squeezed(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char c) { return c == ' ' || c == '\n' || c == '-' || c == '\f'; }),
             text.end());
  return text;
}

class PrintCommandTest : public testing::Test {
 protected:
  test::TempDir dir_;

  // Prints the return file and reads the exchange document the PDF was made from.
  void Print(const std::string& file, pugi::xml_document& xml) {
    Result r = test::RunKvor({"print", file, Pdf()});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    Result exported = test::RunKvor({"export", file, "-"});
    ASSERT_EQ(exported.status, cli::kExitOk);
    ASSERT_TRUE(xml.load_string(Cp1251ToUtf8(exported.out).c_str()));
  }

  std::string Pdf() const { return dir_.File("return.pdf"); }

  // The full return of the fixtures, mended so that it passes the whole-return check.
  std::string FullReturn() const {
    mTDeclaration d;
    d.LoadFromFile(test::FixturePath("model/full_return.kv4"));
    test::MendFullReturn(d);
    std::string path = dir_.File("full_return.kv4");
    d.SaveToFile(path);
    return path;
  }

  std::string PdfText() {
    exporttest::CommandOutput text = RunCommand("pdftotext " + ShellQuoted(Pdf()) + " -");
    EXPECT_EQ(text.Status, 0) << text.Err;
    return text.Out;
  }

  // The barcode of every page, decoded from the PDF drawn at 300 dpi (only the head of the sheet,
  // where the barcode lies).
  std::vector<BarcodeData> Barcodes() {
    std::vector<BarcodeData> pages;
    for (const test::PageImage& image : test::DrawPdfPages(Pdf(), 300, 56))
      pages.push_back(ParseBarcode(test::DecodeBarcodes(image)));
    return pages;
  }

  // Every page's barcode decodes; each names its page and form, and carries values that the
  // document holds at the paths it gives; together the pages carry every value of the document.
  void ExpectBarcodesMatch(const pugi::xml_document& xml, const std::string& formHeader,
                           size_t pageCount) {
    std::vector<BarcodeData> pages = Barcodes();
    ASSERT_EQ(pages.size(), pageCount);
    std::map<std::string, std::string> expected = DocumentValues(xml), carried;
    std::string inn = formHeader.substr(formHeader.rfind('|') + 1);
    for (size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      std::string number = std::to_string(i + 1);
      number.insert(0, 3 - std::min<size_t>(3, number.size()), '0');
      EXPECT_EQ(pages[i].Header.rfind(formHeader + "|" + number + "|", 0), 0u) << pages[i].Header;
      EXPECT_FALSE(pages[i].Values.empty());
      for (const auto& [key, value] : pages[i].Values) {
        EXPECT_EQ(expected.count(key), 1u) << key;
        EXPECT_EQ(expected[key], value) << key;
        EXPECT_TRUE(carried.emplace(key, value).second) << key << " on two pages";
      }
    }
    EXPECT_EQ(carried, expected);
  }
};

TEST_F(PrintCommandTest, FullReturnPrintsEverySheetWithItsValuesAndBarcodes) {
  pugi::xml_document xml;
  Print(FullReturn(), xml);
  std::string text = PdfText();
  // One page for each page of the sheets the document fills (see the layout's own tests).
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 20);
  std::string squeezed = Squeezed(text);
  for (const char* expected :
       {"ИВАНОВ", "ПЁТР", "СЕРГЕЕВИЧ", "500100732259", "18210102020011000110",
        "18210102010011000110", "18210102030011000110", "45383000", "46701000", "45382000",
        "Раздел1.Сведенияосуммахналога", "ЛистА.Доходыотисточников", "ЛистИ.Расчет"}) {
    EXPECT_NE(squeezed.find(expected), std::string::npos) << expected;
  }
  // Every value of the document is printed, each in its cells.
  for (const auto& [key, value] : DocumentValues(xml)) {
    std::string wanted = Squeezed(value);
    if (wanted.empty()) continue;
    EXPECT_NE(squeezed.find(wanted), std::string::npos) << key << " = " << value;
  }
  ExpectBarcodesMatch(xml, "KVOR2014|1151020|5.09|500100732259", 20);
}

TEST_F(PrintCommandTest, Ndfl4ReturnPrintsItsTitlePage) {
  Result loaded =
      test::RunKvor({"load", test::FixturePath("export/ndfl4.json"), dir_.File("ndfl4.kv4")});
  ASSERT_EQ(loaded.status, cli::kExitOk) << loaded.err;
  pugi::xml_document xml;
  Print(dir_.File("ndfl4.kv4"), xml);
  std::string squeezed = Squeezed(PdfText());
  for (const char* expected :
       {"4НДФЛ", "СЕМЁНОВА", "АЛЁНА", "500312345614", "46701000", "250000.75", "ООО«КОНСУЛЬТАНТ»"})
    EXPECT_NE(squeezed.find(expected), std::string::npos) << expected;
  ExpectBarcodesMatch(xml, "KVOR2014|1151021|5.02|500312345614", 1);
}

TEST_F(PrintCommandTest, ReturnThatFailsTheCheckIsNotPrinted) {
  Result created = test::RunKvor({"new", dir_.File("new.kv4")});
  ASSERT_EQ(created.status, cli::kExitOk);
  Result r = test::RunKvor({"print", dir_.File("new.kv4"), Pdf()});
  EXPECT_EQ(r.status, cli::kExitFindings);
  Result check = test::RunKvor({"check", dir_.File("new.kv4")});
  EXPECT_EQ(r.err, check.out);
  EXPECT_FALSE(test::FileExists(Pdf()));
}

TEST_F(PrintCommandTest, Errors) {
  Result r = test::RunKvor({"print", dir_.File("absent.kv4"), Pdf()});
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err, "Ошибка чтения файла: " + dir_.File("absent.kv4") + "\n");

  r = test::RunKvor({"print", FullReturn(), dir_.File("absent/return.pdf")});
  EXPECT_EQ(r.status, cli::kExitError);
  EXPECT_EQ(r.err, "Не удалось записать файл " + dir_.File("absent/return.pdf") + "\n");
}

#endif

}  // namespace
}  // namespace kvor
