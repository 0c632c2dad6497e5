#include "ui/print/render/barcode.h"

#include <zint.h>

#include <memory>
#include <stdexcept>

namespace kvor::ui {

namespace {

constexpr int kEciWindows1251 = 22;
constexpr int kEciUtf8 = 26;
// Data columns: a wide, low symbol that fits under the lines of a page.
constexpr int kColumns = 16;

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Encodes one symbol; the zint error code, 0 when it worked.
int Encode(const std::string& text, int eci, int index, int count, TBarcodeSymbol& result) {
  SymbolPtr symbol(ZBarcode_Create());
  symbol->symbology = BARCODE_PDF417;
  symbol->input_mode = UNICODE_MODE;
  symbol->eci = eci;
  symbol->option_2 = kColumns;
  symbol->show_hrt = 0;
  symbol->whitespace_width = 0;
  symbol->border_width = 0;
  symbol->scale = 1;
  if (count > 1) {
    symbol->structapp.index = index;
    symbol->structapp.count = count;
  }
  int error = ZBarcode_Encode_and_Buffer_Vector(symbol.get(),
                                                reinterpret_cast<const unsigned char*>(text.data()),
                                                static_cast<int>(text.size()), 0);
  if (error >= ZINT_ERROR) return error;
  const zint_vector* vector = symbol->vector;
  // The vector's units are a fixed multiple of the module.
  double unit = static_cast<double>(symbol->width) / vector->width;
  result.Width = symbol->width;
  result.Height = vector->height * unit;
  result.Bars.clear();
  for (const zint_vector_rect* rect = vector->rectangles; rect; rect = rect->next)
    result.Bars.emplace_back(rect->x * unit, rect->y * unit, rect->width * unit,
                             rect->height * unit);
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
  return pieces;
}

}  // namespace

std::vector<TBarcodeSymbol> EncodePdf417(const std::string& text) {
  int eci = kEciWindows1251;
  for (size_t count = 1; count <= 8; ++count) {
    std::vector<std::string> pieces = Pieces(text, count);
    std::vector<TBarcodeSymbol> symbols(pieces.size());
    int error = 0;
    for (size_t i = 0; i < pieces.size() && !error; ++i) {
      error = Encode(pieces[i], eci, static_cast<int>(i) + 1, static_cast<int>(pieces.size()),
                     symbols[i]);
      if (error == ZINT_ERROR_INVALID_DATA && eci == kEciWindows1251) {
        // A character outside Windows-1251: the whole text goes as UTF-8.
        eci = kEciUtf8;
        error = Encode(pieces[i], eci, static_cast<int>(i) + 1, static_cast<int>(pieces.size()),
                       symbols[i]);
      }
    }
    if (!error) return symbols;
    if (error != ZINT_ERROR_TOO_LONG)
      throw std::runtime_error("Не удалось построить штрих-код страницы (ошибка " +
                               std::to_string(error) + ")");
  }
  throw std::runtime_error("Данные страницы не помещаются в штрих-код");
}

}  // namespace kvor::ui
