// The printed return read back as a tax office reads it: every page scanned whole, in grey and
// in black and white, at 150, 200 and 300 dpi, gives back its barcode, and the barcode the values
// of the exchange document. The returns have every free-text field as long as the exchange file
// allows, which makes the barcodes as large as they get.
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "core/common/codec.h"
#include "core/export/printed_form.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "ui/print/render/printed_pdf.h"

namespace kvor {
namespace {

// The free-text attributes of the exchange files and the most characters each may hold.
struct LongField {
  const char* Attribute;
  size_t Length;
};
constexpr LongField kLongFields[] = {
    {"Фамилия", 60},    {"Имя", 60},     {"Отчество", 60},     {"ВыдДок", 255},
    {"МестоРожд", 128}, {"АдрИно", 255}, {"Район", 50},        {"Город", 50},
    {"НаселПункт", 50}, {"Улица", 50},   {"НаимДок", 120},     {"НаимОрг", 1000},
    {"Наим", 1000},     {"ФИОИн", 255},  {"НаимИстДох", 1000}, {"НомДогНПО", 40},
};

// Words of the texts people write into such fields, upper case as the file holds them.
constexpr const char* kWords[] = {
    "ОТДЕЛЕНИЕМ",
    "УФМС",
    "РОССИИ",
    "ПО",
    "Г.",
    "МОСКВЕ",
    "В",
    "РАЙОНЕ",
    "ХАМОВНИКИ",
    "ОБЩЕСТВО",
    "С",
    "ОГРАНИЧЕННОЙ",
    "ОТВЕТСТВЕННОСТЬЮ",
    "«СЕВЕРО-ЗАПАДНАЯ",
    "ТОРГОВАЯ",
    "КОМПАНИЯ»",
    "№",
    "17",
    "ДОВЕРЕННОСТЬ",
    "77АБ",
    "1234567",
    "ОТ",
    "01.02.2015",
    "ЁЛКИНО",
    "ДОМ",
    "КОРП.",
    "ЩЕРБАКОВСКАЯ",
    "УЛ.",
    "НАБЕРЕЖНАЯ",
    "ИМ.",
    "ТАРАСА",
    "ШЕВЧЕНКО",
};

// A text of exactly `length` characters made of those words, different for each `seed`.
std::string LongText(size_t length, size_t seed) {
  std::string text;
  size_t characters = 0;
  for (size_t i = seed; characters < length; ++i) {
    std::string word = kWords[(i * 7 + seed) % std::size(kWords)];
    if (characters) word = " " + word;
    for (size_t at = 0; at < word.size() && characters < length;) {
      size_t size = (static_cast<unsigned char>(word[at]) & 0x80) ? 2 : 1;
      text += word.substr(at, size);
      at += size;
      ++characters;
    }
  }
  return text;
}

// The exchange document of a fixture with every free-text field at its longest.
std::string LongTextDocument(const std::string& name) {
  std::string text = Cp1251ToUtf8(test::ReadFile(test::FixturePath("export/" + name)));
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str()));
  size_t seed = 0;
  std::function<void(pugi::xml_node)> lengthen = [&](pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes())
      for (const LongField& field : kLongFields)
        if (std::string(attribute.name()) == field.Attribute)
          attribute.set_value(LongText(field.Length, ++seed).c_str());
    for (pugi::xml_node child : node.children()) lengthen(child);
  };
  lengthen(xml.child("Файл"));
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw);
  return out.str();
}

class WholePageScanTest : public testing::TestWithParam<const char*> {};

TEST_P(WholePageScanTest, EveryPageDecodesWholeAndMatchesTheDocument) {
  std::string document = LongTextDocument(GetParam());
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(document.c_str()));
  std::map<std::string, std::string> values = test::DocumentValues(xml);
  TPrintedForm form = ReadPrintedForm(document);
  test::TempDir dir;
  std::string pdf = dir.File("return.pdf");
  ui::WritePrintedFormPdf(document, pdf);
  for (int dpi : {150, 200, 300}) {
    std::vector<test::PageImage> pages = test::DrawPdfPages(pdf, dpi);
    ASSERT_EQ(pages.size(), form.Pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      for (bool blackAndWhite : {false, true}) {
        SCOPED_TRACE("page " + std::to_string(i + 1) + " at " + std::to_string(dpi) + " dpi" +
                     (blackAndWhite ? " in black and white" : " in grey"));
        std::string decoded =
            test::DecodeBarcodes(blackAndWhite ? test::BlackAndWhite(pages[i]) : pages[i]);
        // The whole text, or how much of it came back.
        EXPECT_TRUE(decoded == form.Pages[i].Barcode)
            << "decoded " << decoded.size() << " of " << form.Pages[i].Barcode.size() << " bytes";
        for (const auto& [key, value] : test::ParseBarcode(decoded).Values)
          EXPECT_TRUE(values[key] == value) << key;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Returns, WholePageScanTest,
                         testing::Values("full_return.xml", "nonresident.xml", "ndfl4.xml"));

}  // namespace
}  // namespace kvor
