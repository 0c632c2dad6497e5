// The printed return read back as a tax office reads it: every page scanned whole, in grey and
// in black and white, at 150, 200 and 300 dpi, gives back its barcode, and the barcode the values
// of the exchange document. The returns have every free-text field as long as the exchange file
// allows, which makes the barcodes as large as they get.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/export/printed_form.h"
#include "support/printed_pages.h"
#include "support/test_support.h"
#include "ui/print/render/printed_pdf.h"

namespace kvor {
namespace {

class WholePageScanTest : public testing::TestWithParam<const char*> {};

TEST_P(WholePageScanTest, EveryPageDecodesWholeAndMatchesTheDocument) {
  std::string document = test::LongTextDocument(GetParam());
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
