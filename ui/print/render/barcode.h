#pragma once

// The PDF417 symbols that carry a printed page's data, and where they go on the sheet.

#include <QRectF>
#include <string>
#include <vector>

namespace kvor::ui {

// One symbol: its dark modules as rectangles, in modules from its top left corner (a row of
// the symbol is one module high here; the drawing gives it its height).
struct TBarcodeSymbol {
  int Width = 0;  // in modules
  int Rows = 0;
  std::vector<QRect> Bars;  // x and width in modules, y and height in rows
};

// The module of a printed symbol: 0.35 mm wide, so that a scan at 150 dpi still gives two
// pixels a module; the rows are three modules high, as the symbology recommends.
inline constexpr double kBarcodeModuleMm = 0.35;
inline constexpr int kBarcodeRowModules = 3;
// A narrower module is used only when a page's data would not fit its place otherwise.
inline constexpr double kBarcodeSmallestModuleMm = 0.3;
// The blank space between linked symbols, in millimetres.
inline constexpr double kBarcodeGapMm = 5;

// Encodes the text (UTF-8) as PDF417 in Windows-1251 (ECI 22), or in UTF-8 (ECI 26) when the
// text holds a character Windows-1251 lacks, with `columns` data columns (1…30) and the error
// correction level the symbology recommends for the symbol's size. With `pieces` above one the
// text is cut into that many symbols linked by Macro PDF417 (structured append), to be read
// together in order. Returns no symbols when the text does not fit symbols of that shape;
// throws std::runtime_error when it cannot be encoded at all.
std::vector<TBarcodeSymbol> EncodePdf417(const std::string& text, int columns, int pieces = 1);

// The symbols of a page's barcode placed in their place on the sheet: one symbol, or several
// linked ones stacked, as wide as the place allows with the module above, narrower only when
// nothing else fits.
struct TBarcodePlacement {
  double Module = 0;  // millimetres
  double RowHeight = 0;
  std::vector<TBarcodeSymbol> Symbols;
  std::vector<QPointF> Origins;  // the top left corner of each symbol, in millimetres
};
TBarcodePlacement PlaceBarcode(const std::string& text, const QRectF& placeMm);

}  // namespace kvor::ui
