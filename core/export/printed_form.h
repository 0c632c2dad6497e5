#pragma once

// The printed return: the pages of the paper form of 3-NDFL or 4-NDFL that an exchange document
// fills, laid out on A4 sheets in millimetres, with the data each page's barcode carries. It is
// read from the document's text alone, so the printed form shows exactly what the file holds.

#include <string>
#include <string_view>
#include <vector>

namespace kvor {

// A4, in millimetres; the origin is the top left corner of the sheet.
inline constexpr double kPrintedPageWidth = 210.0;
inline constexpr double kPrintedPageHeight = 297.0;
// One character cell of the form.
inline constexpr double kPrintedCellWidth = 4.2;
inline constexpr double kPrintedCellHeight = 6.0;

// Every page's barcode lies across the head of the sheet, above everything else: a scanner that
// reads the whole page from the top finds it before any line of the page, and nothing is drawn
// in its place.
inline constexpr double kPrintedBarcodeLeft = 10;
inline constexpr double kPrintedBarcodeTop = 6;
inline constexpr double kPrintedBarcodeWidth = 190;
inline constexpr double kPrintedBarcodeHeight = 42;
// The most characters a page's barcode text is given when the lines of a sheet are laid out: a
// block of lines that would take it further starts a new page. So much fits the barcode's place
// in one symbol with 0.35 mm modules; a single block longer than that (a name of hundreds of
// characters) takes a page of its own, finer modules and linked symbols, and, when its lines
// leave room below, a taller place.
inline constexpr size_t kPrintedBarcodeCapacity = 1000;

// A text of the form: a caption, a title, a line code.
struct TPrintedText {
  double X = 0, Y = 0, Width = 0, Height = 0;
  std::string Text;
  double PointSize = 7;
  bool Bold = false;
  enum class TAlign { kLeft, kCenter, kRight } Align = TAlign::kLeft;
  // Wrapped at word boundaries within the box; otherwise one line.
  bool Wrap = false;
};

// One character cell: a framed box, or a separator without a frame (the full stop of an amount
// or a date), holding one character or nothing.
struct TPrintedCell {
  double X = 0, Y = 0;
  std::string Char;  // one UTF-8 character, or empty
  bool Framed = true;
};

// A horizontal line to sign or write on.
struct TPrintedRule {
  double X = 0, Y = 0, Width = 0;
};

// The data one page carries in its barcode: the elements of the exchange document the page shows,
// each with the attributes shown there.
struct TPrintedRecord {
  // The element's path from the root "Файл" (not included), each step with its position among
  // the siblings of its name when there are several: "Документ/НДФЛ3/СумНалПу[2]".
  std::string Path;
  std::vector<std::pair<std::string, std::string>> Attributes;
};

struct TPrintedPage {
  int Number = 0;          // 1-based, the page number printed in "Стр."
  std::string SheetCode;   // "Т", "1", "2", "А" … "И"; "Т" for both title pages
  std::string SheetTitle;  // the heading of the sheet as the form prints it
  std::vector<TPrintedText> Texts;
  std::vector<TPrintedCell> Cells;
  std::vector<TPrintedRule> Rules;
  std::vector<TPrintedRecord> Records;
  // Where the barcode goes, in millimetres.
  double BarcodeX = 0, BarcodeY = 0, BarcodeWidth = 0, BarcodeHeight = 0;
  // The text the page's PDF417 barcode holds (UTF-8; see BarcodeText).
  std::string Barcode;
};

struct TPrintedForm {
  std::string FormName;       // "3-НДФЛ" or "4-НДФЛ"
  std::string Knd;            // "1151020" or "1151021"
  std::string FormatVersion;  // "5.09" or "5.02"
  std::string Inn;            // the taxpayer's ИНН, empty when the file has none
  std::vector<TPrintedPage> Pages;
};

// Reads the exchange document (UTF-8 text, as the export builds it for printing) and lays out
// its printed form. Throws std::runtime_error with a message for the user when the text is not
// a 3-NDFL or 4-NDFL exchange document.
TPrintedForm ReadPrintedForm(std::string_view xmlText);

// The barcode text of a page: a header line "KVOR2014|<КНД>|<format>|<ИНН>|<page, 3 digits>|
// <sheet code>", then for each record a line "@<path>" followed by one line "<attribute>=<value>"
// per attribute. Lines end with "\n"; a line break inside a value is written as a space.
std::string BarcodeText(const TPrintedForm& form, const TPrintedPage& page);

}  // namespace kvor
