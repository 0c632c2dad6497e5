#pragma once

// Reading a printed return back as a scanner and the tax office would: the PDF drawn into page
// images with poppler's pdftoppm, each image's PDF417 symbols decoded with zxing-cpp, and the
// barcode texts held against the exchange document. Only in builds with printing.

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace kvor::test {

// The exchange document of an export fixture (tests/fixtures/export/<name>, UTF-8) with every
// free-text field (names, places, addresses, the issuing office, document and source names) as
// long as the exchange file allows, made of the words people write there.
std::string LongTextDocument(const std::string& name);

// A grey page image: one byte a pixel, 0 black.
struct PageImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
};

// Draws pages of the PDF at `dpi` in grey, whole or (with `headMm` > 0) only the head of the
// sheet down to that height; the images in page order. Fails the test on error.
std::vector<PageImage> DrawPdfPages(const std::string& pdf, int dpi, double headMm = 0);

// The image as a scanner in black and white mode gives it: each pixel black or white.
PageImage BlackAndWhite(PageImage image);

// The texts of the PDF417 symbols found on the image, those of one structured-append sequence
// joined in their order; "" when none decodes.
std::string DecodeBarcodes(const PageImage& image);

// A barcode text: its header line and the values it carries, "path@name" → value.
struct BarcodeData {
  std::string Header;
  std::map<std::string, std::string> Values;
  // The values in the order the text gives them, "path@name" = value.
  std::vector<std::pair<std::string, std::string>> Ordered;
};
BarcodeData ParseBarcode(const std::string& text);

// Every attribute of the exchange document below "Документ" with its path, as the barcodes name
// them ("Документ/НДФЛ3/СумНалПу[2]@КБК"); the form code, which every page prints in its header,
// is left out.
std::map<std::string, std::string> DocumentValues(const pugi::xml_document& xml);

}  // namespace kvor::test
