#include "ui/print/render/barcode.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace kvor::ui {

namespace {

constexpr int kEciWindows1251 = 22;
constexpr int kEciUtf8 = 26;
// The most data columns and linked symbols the symbology allows and this program uses.
constexpr int kMostColumns = 30;
constexpr int kMostPieces = 8;

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

bool ModuleIsDark(const zint_symbol& symbol, int row, int column) {
  return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

// Encodes one symbol; the zint error code, 0 when it worked.
int Encode(const std::string& text, int eci, int columns, int index, int count,
           TBarcodeSymbol& result) {
  SymbolPtr symbol(ZBarcode_Create());
  symbol->symbology = BARCODE_PDF417;
  symbol->input_mode = UNICODE_MODE;
  symbol->eci = eci;
  symbol->option_1 = -1;  // the error correction level the symbology recommends for the size
  symbol->option_2 = columns;
  if (count > 1) {
    symbol->structapp.index = index;
    symbol->structapp.count = count;
  }
  int error = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size()));
  if (error >= ZINT_ERROR) return error;
  result.Width = symbol->width;
  result.Rows = symbol->rows;
  result.Bars.clear();
  // Runs of dark modules in a row, joined with the same run of the rows below.
  std::map<std::pair<int, int>, size_t> open;
  for (int row = 0; row < symbol->rows; ++row) {
    std::map<std::pair<int, int>, size_t> next;
    for (int x = 0; x < symbol->width;) {
      if (!ModuleIsDark(*symbol, row, x)) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < symbol->width && ModuleIsDark(*symbol, row, end)) ++end;
      std::pair<int, int> run{x, end - x};
      auto above = open.find(run);
      if (above != open.end()) {
        result.Bars[above->second].setHeight(result.Bars[above->second].height() + 1);
        next[run] = above->second;
      } else {
        result.Bars.emplace_back(x, row, end - x, 1);
        next[run] = result.Bars.size() - 1;
      }
      x = end;
    }
    open = std::move(next);
  }
  return 0;
}

// The text cut into `count` pieces at character boundaries.
std::vector<std::string> Pieces(const std::string& text, size_t count) {
  std::vector<std::string> pieces;
  size_t size = (text.size() + count - 1) / count, start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + size);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  if (pieces.empty()) pieces.emplace_back();
  return pieces;
}

}  // namespace

std::vector<TBarcodeSymbol> EncodePdf417(const std::string& text, int columns, int pieces) {
  std::vector<std::string> parts = Pieces(text, static_cast<size_t>(std::max(1, pieces)));
  std::vector<TBarcodeSymbol> symbols(parts.size());
  int count = static_cast<int>(parts.size());
  int error = 0;
  // A character outside Windows-1251 sends the whole text as UTF-8.
  for (int eci : {kEciWindows1251, kEciUtf8}) {
    error = 0;
    for (int i = 0; i < count && !error; ++i)
      error = Encode(parts[i], eci, columns, i + 1, count, symbols[i]);
    if (error != ZINT_ERROR_INVALID_DATA) break;
  }
  if (error == ZINT_ERROR_TOO_LONG) return {};
  if (error)
    throw std::runtime_error("Не удалось построить штрих-код страницы (ошибка " +
                             std::to_string(error) + ")");
  return symbols;
}

TBarcodePlacement PlaceBarcode(const std::string& text, const QRectF& placeMm) {
  // The module the page's place takes, narrower only when the data need it.
  std::vector<double> modules{kBarcodeModuleMm, 0.33, kBarcodeSmallestModuleMm};
  for (double module = kBarcodeSmallestModuleMm * 0.9; module > 0.1; module *= 0.9)
    modules.push_back(module);
  for (double module : modules) {
    // A symbol of c data columns is (c + 4) × 17 + 1 modules wide.
    int columns = std::min(kMostColumns,
                           static_cast<int>(std::floor((placeMm.width() / module - 1) / 17)) - 4);
    if (columns < 1) continue;
    double rowHeight = module * kBarcodeRowModules;
    for (int pieces = 1; pieces <= kMostPieces; ++pieces) {
      std::vector<TBarcodeSymbol> symbols = EncodePdf417(text, columns, pieces);
      if (symbols.empty()) continue;  // too much for symbols of this shape: more of them
      double height = kBarcodeGapMm * static_cast<double>(symbols.size() - 1);
      for (const TBarcodeSymbol& symbol : symbols) height += symbol.Rows * rowHeight;
      if (height > placeMm.height() + 1e-9) break;  // more symbols would only be taller
      TBarcodePlacement placement;
      placement.Module = module;
      placement.RowHeight = rowHeight;
      double y = placeMm.top();
      for (TBarcodeSymbol& symbol : symbols) {
        placement.Origins.emplace_back(placeMm.left(), y);
        y += symbol.Rows * rowHeight + kBarcodeGapMm;
        placement.Symbols.push_back(std::move(symbol));
      }
      return placement;
    }
  }
  throw std::runtime_error("Данные страницы не помещаются в штрих-код");
}

}  // namespace kvor::ui
