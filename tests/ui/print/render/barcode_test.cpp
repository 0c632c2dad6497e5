// Each page's barcode fits its place on the sheet with modules a scanner reads at 150 dpi: 0.35 mm
// when the page's data are within what a page is given, never finer than 0.3 mm; linked symbols
// stand apart, and none leaves its place.
#include "ui/print/render/barcode.h"

#include <gtest/gtest.h>

#include "core/common/codec.h"
#include "core/export/printed_form.h"
#include "support/printed_pages.h"
#include "support/test_support.h"

namespace kvor {
namespace {

struct Document {
  const char* Name;
  bool LongTexts;
};

class BarcodePlaceTest : public testing::TestWithParam<Document> {};

TEST_P(BarcodePlaceTest, EveryPagesBarcodeFitsItsPlace) {
  std::string text = GetParam().LongTexts ? test::LongTextDocument(GetParam().Name)
                                          : Cp1251ToUtf8(test::ReadFile(test::FixturePath(
                                                std::string("export/") + GetParam().Name)));
  TPrintedForm form = ReadPrintedForm(text);
  for (const TPrintedPage& page : form.Pages) {
    SCOPED_TRACE("page " + std::to_string(page.Number));
    QRectF place(page.BarcodeX, page.BarcodeY, page.BarcodeWidth, page.BarcodeHeight);
    ui::TBarcodePlacement placement = ui::PlaceBarcode(page.Barcode, place);
    size_t characters = Utf8ToCp1251(page.Barcode).size();
    EXPECT_GE(placement.Module, characters <= kPrintedBarcodeCapacity
                                    ? ui::kBarcodeModuleMm
                                    : ui::kBarcodeSmallestModuleMm)
        << characters << " characters";
    ASSERT_EQ(placement.Symbols.size(), placement.Origins.size());
    double below = place.top();
    for (size_t i = 0; i < placement.Symbols.size(); ++i) {
      const ui::TBarcodeSymbol& symbol = placement.Symbols[i];
      QRectF drawn(placement.Origins[i],
                   QSizeF(symbol.Width * placement.Module, symbol.Rows * placement.RowHeight));
      EXPECT_TRUE(place.adjusted(-0.01, -0.01, 0.01, 0.01).contains(drawn)) << i;
      if (i > 0) {
        EXPECT_GE(drawn.top() - below, ui::kBarcodeGapMm - 0.01) << i;
      }
      below = drawn.bottom();
      EXPECT_DOUBLE_EQ(placement.RowHeight, placement.Module * ui::kBarcodeRowModules);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BarcodePlaceTest,
    testing::Values(Document{"full_return.xml", false}, Document{"ndfl4.xml", false},
                    Document{"nonresident.xml", false}, Document{"representative.xml", false},
                    Document{"full_return.xml", true}, Document{"ndfl4.xml", true},
                    Document{"nonresident.xml", true}, Document{"representative.xml", true},
                    Document{"no_inn.xml", true}));

// A text too long for one symbol is spread over linked symbols; a text of a character that
// Windows-1251 lacks is still encoded.
TEST(BarcodeTest, LongTextsAreLinkedSymbols) {
  std::string text(2500, 'A');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('0' + i % 10);
  EXPECT_TRUE(ui::EncodePdf417(text, 20, 1).empty());  // too much for one symbol
  std::vector<ui::TBarcodeSymbol> symbols = ui::EncodePdf417(text, 20, 3);
  ASSERT_EQ(symbols.size(), 3u);
  for (const ui::TBarcodeSymbol& symbol : symbols) EXPECT_EQ(symbol.Width, (20 + 4) * 17 + 1);
  EXPECT_EQ(ui::EncodePdf417("ИВАНОВ \xe2\x82\xac", 10).size(), 1u);  // the euro sign
}

}  // namespace
}  // namespace kvor
