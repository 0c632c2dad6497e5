#pragma once

// The sheets of the paper forms 3-NDFL and 4-NDFL: which element of the exchange document fills
// each sheet, and the lines of each sheet with their codes, captions and cells.

#include <string>
#include <vector>

namespace kvor {

enum class TCellFormat {
  kText,   // characters from the left, a dash in each unused cell
  kMoney,  // roubles from the left, a full stop and two cells of kopecks
  kWhole,  // an amount as the file writes it, from the left
  kDate,   // "DD.MM.YYYY", the full stops printed between the cells
};

// One line of a sheet. `Attribute` names the attribute of the group's element that fills it:
// "Name", "Child@Name" or "Child/Grandchild@Name", with alternatives separated by "|" (the first
// present is shown); empty for a line the file does not fill.
struct TFieldSpec {
  std::string Code;  // the line code printed beside the cells, or empty
  std::string Attribute;
  std::string Caption;
  TCellFormat Format = TCellFormat::kText;
  int Cells = 12;  // cells in a row (roubles only, for kMoney)
  int Rows = 1;    // rows of a text
};

// The lines one element of the document fills: the element is found at `Path` below the sheet's
// element ("" is that element itself, "A/B" a grandchild); each element found gives one block.
struct TGroupSpec {
  std::string Path;
  std::string Heading;
  std::vector<TFieldSpec> Fields;
  bool Inline = false;    // the lines side by side with captions above; else a table
  bool Numbered = false;  // "1. ", "2. " before the heading of each block
  int PerPage = 0;        // the most blocks of a page, 0 as many as fit
};

struct TSheetSpec {
  std::string Element;  // the child of the body that fills the sheet
  std::string Code;     // the sheet's code in the barcode: "1", "2", "А" …
  std::string Title;
  bool PagePerElement = false;  // each such element starts its own pages
  std::vector<TGroupSpec> Groups;
  // An amount attribute of the element that is the sheet's total: a sheet whose total is zero
  // claims nothing and is not printed ("" prints the sheet whenever its element is there).
  std::string Total = {};
};

// The title page: its first page, the signer's block and its second page (for 3-NDFL).
struct TTitleSpec {
  std::string Heading;
  std::vector<TGroupSpec> FirstPage;  // paths below "Документ"
  TFieldSpec SignerMark;              // below "Подписант"
  std::vector<TFieldSpec> SignerName;
  std::vector<TFieldSpec> SignerDocument;
  std::vector<TGroupSpec> SecondPage;
};

struct TFormSpec {
  std::string Name;             // "3-НДФЛ"
  std::string TaxpayerElement;  // below "СвНП"
  std::string NameElement;      // the taxpayer's name, below the taxpayer element
  std::string BodyElement;      // below "Документ"
  TTitleSpec Title;
  std::vector<TSheetSpec> Sheets;  // in the order of the paper form
};

// The form of the given КНД, or null.
const TFormSpec* FormSpecOf(const std::string& knd);

}  // namespace kvor
