// kvor print: the checked return's printed form as a PDF file, read back as a user and a scanner
// would read it: its text, and the barcode of every page.
#include <gtest/gtest.h>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "support/test_support.h"

#ifdef KVOR_WITH_PRINT
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <pugixml.hpp>

#include "core/common/codec.h"
#include "core/export/export_support.h"
#include "core/model/declaration.h"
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

// Every attribute of the exchange document below "Документ" with its path, as the barcodes name
// them; the form code, which every page prints in its header, is left out.
std::map<std::string, std::string> DocumentValues(const pugi::xml_document& xml) {
  std::map<std::string, std::string> values;
  std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node node,
                                                                     const std::string& path) {
    for (pugi::xml_attribute attribute : node.attributes())
      if (path != "Документ" || std::string(attribute.name()) != "КНД")
        values[path + "@" + attribute.name()] = attribute.value();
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

// The text of a barcode: the header line and "@path" / "name=value" lines.
struct PageData {
  std::string Header;
  std::map<std::string, std::string> Values;  // "path@name" → value
};

PageData ParseBarcode(const std::string& text) {
  PageData data;
  std::string path;
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (first) {
      data.Header = line;
      first = false;
    } else if (!line.empty() && line[0] == '@') {
      path = line.substr(1);
    } else {
      size_t equals = line.find('=');
      data.Values[path + "@" + line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return data;
}

// A gray PGM image (as pdftoppm writes it) decoded with zxing-cpp: the texts of its PDF417
// symbols, those of one structured-append sequence joined in order.
std::string DecodePage(const std::string& pgmPath) {
  std::ifstream in(pgmPath, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  EXPECT_EQ(magic, "P5");
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  ZXing::Results results = ZXing::ReadBarcodes(
      ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
  std::sort(results.begin(), results.end(), [](const ZXing::Result& a, const ZXing::Result& b) {
    return a.sequenceIndex() < b.sequenceIndex();
  });
  std::string text;
  for (const ZXing::Result& result : results) text += result.text();
  return text;
}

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

  // The barcode of every page, decoded from the PDF drawn at 300 dpi (only the strip at the
  // bottom of the sheet where the barcode lies).
  std::vector<PageData> Barcodes() {
    exporttest::CommandOutput drawn =
        RunCommand("pdftoppm -r 300 -gray -x 0 -y 2780 -W 1400 -H 700 " + ShellQuoted(Pdf()) + " " +
                   ShellQuoted(dir_.File("page")));
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    std::vector<PageData> pages;
    std::vector<std::string> files;
    std::string listing = test::ListFolder(dir_.Path());
    for (size_t start = 0; start < listing.size();) {
      size_t end = listing.find('\n', start);
      std::string name = listing.substr(start, end - start);
      if (name.rfind("page-", 0) == 0) files.push_back(name);
      start = end == std::string::npos ? listing.size() : end + 1;
    }
    std::sort(files.begin(), files.end());
    for (const std::string& name : files)
      pages.push_back(ParseBarcode(DecodePage(dir_.File(name))));
    return pages;
  }

  // Every page's barcode decodes; each names its page and form, and carries values that the
  // document holds at the paths it gives; together the pages carry every value of the document.
  void ExpectBarcodesMatch(const pugi::xml_document& xml, const std::string& formHeader,
                           size_t pageCount) {
    std::vector<PageData> pages = Barcodes();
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
