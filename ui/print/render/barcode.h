#pragma once

// The PDF417 symbols that carry a printed page's data.

#include <QRectF>
#include <string>
#include <vector>

namespace kvor::ui {

// One symbol: its dark modules as rectangles, in modules from its top left corner.
struct TBarcodeSymbol {
  double Width = 0;  // in modules
  double Height = 0;
  std::vector<QRectF> Bars;
};

// Encodes the text (UTF-8) as PDF417 in Windows-1251 (ECI 22), or in UTF-8 (ECI 26) when the
// text holds a character Windows-1251 lacks. A text too long for one symbol is spread over
// several linked by Macro PDF417 (structured append), to be read together. Throws
// std::runtime_error when the text cannot be encoded.
std::vector<TBarcodeSymbol> EncodePdf417(const std::string& text);

}  // namespace kvor::ui
