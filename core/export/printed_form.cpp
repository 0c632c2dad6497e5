#include "core/export/printed_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

#include "core/export/printed_sheets.h"

namespace kvor {

namespace {

// The frame of every page, in millimetres.
constexpr double kLeft = 10;
constexpr double kRight = 200;
// Below the barcode, the header of the page: ИНН, page number and the form's name.
constexpr double kHeaderTop = kPrintedBarcodeTop + kPrintedBarcodeHeight + 3;
// The lines of a sheet, from below the header to above the signer's lines of the page.
constexpr double kContentTop = kHeaderTop + 9;
constexpr double kContentBottom = 281.5;
constexpr double kSignatureTop = 283;
// Nothing is drawn in the last few millimetres of the sheet, where printers cannot print.
constexpr double kPageFootMargin = 5.5;
// The module of the barcode the drawing prefers and the finest it goes to when a page's data
// need it (see ui/print/render/barcode.h), and the least height its place takes.
constexpr double kPreferredModule = 0.35;
constexpr double kFinestModule = 0.3;
constexpr double kSmallestBarcodePlace = 8;

// One field's cell row and the gap to the next.
constexpr double kRowPitch = kPrintedCellHeight + 1.0;
// A caption above inline cells: up to two lines.
constexpr double kInlineCaption = 3.6;
constexpr double kCodeWidth = 7.5;
// Table lines: the caption on the left, the code, then the cells.
constexpr double kTableCaptionWidth = 86;
constexpr double kTableCodeX = kLeft + 88;
constexpr double kTableCellsX = kLeft + 98;
constexpr double kCaptionPoints = 6.5;

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> result;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - i);
    result.emplace_back(text.substr(i, length));
    i += length;
  }
  return result;
}

size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The characters the records add to a page's barcode text (see BarcodeText).
size_t BarcodeCharacters(const std::vector<TPrintedRecord>& records) {
  size_t count = 0;
  for (const TPrintedRecord& record : records) {
    count += CharacterCount(record.Path) + 2;
    for (const auto& [name, value] : record.Attributes)
      count += CharacterCount(name) + CharacterCount(value) + 2;
  }
  return count;
}

// How many cells a field of this format takes in one row.
int SlotCount(const TFieldSpec& field, int perRow) {
  switch (field.Format) {
    case TCellFormat::kMoney:
      return field.Cells + 3;
    case TCellFormat::kDate:
      return 10;
    default:
      return std::min(field.Cells, perRow);
  }
}

// Text fields hold Cells × Rows characters, in rows of at most `perRow` cells.
int RowCount(const TFieldSpec& field, int perRow) {
  if (field.Format != TCellFormat::kText) return 1;
  int inRow = std::max(1, std::min(field.Cells, perRow));
  int total = field.Cells * std::max(field.Rows, 1);
  return std::max(1, (total + inRow - 1) / inRow);
}

// Lays out the pages of one sheet: blocks go down the page and onto a new page of the same
// sheet when they do not fit.
class TSheetWriter {
 public:
  TSheetWriter(TPrintedForm& form, std::string sheetCode, std::string sheetTitle,
               std::string shortName)
      : form_(form),
        sheetCode_(std::move(sheetCode)),
        sheetTitle_(std::move(sheetTitle)),
        shortName_(std::move(shortName)) {}

  TPrintedPage& Page() {
    if (!page_) NewPage();
    return form_.Pages[*page_];
  }

  // Starts a new page of the sheet.
  void NewPage(bool titlePage = false) {
    TPrintedPage page;
    page.Number = static_cast<int>(form_.Pages.size()) + 1;
    page.SheetCode = sheetCode_;
    page.SheetTitle = sheetTitle_;
    form_.Pages.push_back(std::move(page));
    page_ = form_.Pages.size() - 1;
    blocksOnPage_ = 0;
    groupBlocks_ = 0;
    barcodeCharacters_ = kHeaderCharacters;
    y_ = kContentTop;
    if (!titlePage && !shortName_.empty()) {
      AddText(kLeft, y_, 40, 4, "Фамилия И.О.", 7, false);
      AddText(kLeft + 20, y_, 120, 4, shortName_, 8, true);
      y_ += 6;
    }
    if (!sheetTitle_.empty() && !titlePage) {
      double lines = std::ceil(CharacterCount(sheetTitle_) / 95.0);
      AddText(kLeft, y_, kRight - kLeft, lines * 4.2, sheetTitle_, 9, true,
              TPrintedText::TAlign::kCenter, true);
      y_ += lines * 4.2 + 3;
    }
  }

  double Y() const { return y_; }
  void SetY(double y) { y_ = y; }
  void Skip(double height) { y_ += height; }

  // Makes room for a block of the given height whose values add `characters` to the page's
  // barcode text: a new page when it does not fit, when the barcode would hold more than it is
  // given, or when the page already holds the most blocks of this group the sheet allows.
  void StartBlock(double height, size_t characters, const void* group = nullptr,
                  int blocksPerPage = 0) {
    if (!page_) NewPage();
    if (group != group_) groupBlocks_ = 0;
    group_ = group;
    bool full = blocksPerPage > 0 && groupBlocks_ >= blocksPerPage;
    bool tooLong = barcodeCharacters_ + characters > kPrintedBarcodeCapacity;
    if (blocksOnPage_ > 0 && (full || tooLong || y_ + height > kContentBottom)) NewPage();
    ++blocksOnPage_;
    ++groupBlocks_;
    barcodeCharacters_ += characters;
  }

  void AddText(double x, double y, double width, double height, std::string text, double points,
               bool bold, TPrintedText::TAlign align = TPrintedText::TAlign::kLeft,
               bool wrap = false) {
    TPrintedText item;
    item.X = x;
    item.Y = y;
    item.Width = width;
    item.Height = height;
    item.Text = std::move(text);
    item.PointSize = points;
    item.Bold = bold;
    item.Align = align;
    item.Wrap = wrap;
    Page().Texts.push_back(std::move(item));
  }

  void Heading(const std::string& text) {
    double lines = std::ceil(CharacterCount(text) / 110.0);
    AddText(kLeft, y_, kRight - kLeft, lines * 3.4, text, 7.5, true, TPrintedText::TAlign::kLeft,
            true);
    y_ += lines * 3.4 + 1;
  }

  // The cells of one value from (x, y): returns the height taken.
  double AddCells(double x, double y, const TFieldSpec& field, const std::string& value, int perRow,
                  bool dashes = true) {
    TPrintedPage& page = Page();
    std::string dash = dashes ? "-" : "";
    auto cell = [&](double cx, double cy, std::string character, bool framed = true) {
      page.Cells.push_back(TPrintedCell{cx, cy, std::move(character), framed});
    };
    std::vector<std::string> chars = Characters(value);
    switch (field.Format) {
      case TCellFormat::kMoney: {
        std::string whole = value, kopecks;
        if (size_t dot = value.find('.'); dot != std::string::npos) {
          whole = value.substr(0, dot);
          kopecks = value.substr(dot + 1);
        }
        std::vector<std::string> digits = Characters(whole);
        for (int i = 0; i < field.Cells; ++i)
          cell(x + i * kPrintedCellWidth, y,
               i < static_cast<int>(digits.size()) ? digits[i] : dash);
        cell(x + field.Cells * kPrintedCellWidth, y, ".", false);
        for (int i = 0; i < 2; ++i)
          cell(x + (field.Cells + 1 + i) * kPrintedCellWidth, y,
               i < static_cast<int>(kopecks.size()) ? std::string(1, kopecks[i]) : dash);
        return kPrintedCellHeight;
      }
      case TCellFormat::kDate: {
        for (int i = 0; i < 10; ++i) {
          bool separator = i == 2 || i == 5;
          std::string character = separator ? "." : dash;
          if (!separator && i < static_cast<int>(chars.size())) character = chars[i];
          cell(x + i * kPrintedCellWidth, y, character, !separator);
        }
        return kPrintedCellHeight;
      }
      default: {
        int inRow = std::max(1, std::min(field.Cells, perRow));
        int rows = RowCount(field, perRow);
        int total = field.Format == TCellFormat::kText ? field.Cells * std::max(field.Rows, 1)
                                                       : field.Cells;
        for (int i = 0; i < total; ++i)
          cell(x + (i % inRow) * kPrintedCellWidth, y + (i / inRow) * kRowPitch,
               i < static_cast<int>(chars.size()) ? chars[i] : dash);
        return (rows - 1) * kRowPitch + kPrintedCellHeight;
      }
    }
  }

  // One line of a table: the caption on the left, the code, the cells on the right.
  double TableFieldHeight(const TFieldSpec& field) const {
    double lines = std::ceil(CharacterCount(field.Caption) / 56.0);
    return std::max(lines * 2.9, RowCount(field, TableCellsPerRow()) * kRowPitch) + 1.2;
  }
  static int TableCellsPerRow() {
    return static_cast<int>((kRight - kTableCellsX) / kPrintedCellWidth);
  }
  void TableField(const TFieldSpec& field, const std::string& value) {
    double height = TableFieldHeight(field);
    AddText(kLeft, y_, kTableCaptionWidth, height - 1.2, field.Caption, kCaptionPoints, false,
            TPrintedText::TAlign::kLeft, true);
    if (field.Code[0])
      AddText(kTableCodeX, y_, 9, kPrintedCellHeight, field.Code, 8, true,
              TPrintedText::TAlign::kCenter);
    AddCells(kTableCellsX, y_, field, value, TableCellsPerRow());
    y_ += height;
  }

  // A row of fields side by side, each with its caption above its cells; a field that does not
  // fit in the row starts the next one. Returns the height the fields take.
  // A field is as wide as its cells, or as its caption in one line when that is wider.
  static double InlineWidth(const TFieldSpec& field, double width) {
    int perRow = static_cast<int>((width - kCodeWidth) / kPrintedCellWidth);
    double cells = (field.Code[0] ? kCodeWidth : 0) + SlotCount(field, perRow) * kPrintedCellWidth;
    double caption = static_cast<double>(CharacterCount(field.Caption)) * 1.2;
    return std::min(std::max(cells, caption), width);
  }
  static double InlineHeight(const std::vector<const TFieldSpec*>& fields, double left,
                             double right) {
    double height = 0, rowHeight = 0, x = left;
    for (const TFieldSpec* field : fields) {
      double width = InlineWidth(*field, right - left);
      if (x > left && x + width > right + 0.01) {
        height += rowHeight;
        rowHeight = 0;
        x = left;
      }
      int perRow = static_cast<int>((right - left - kCodeWidth) / kPrintedCellWidth);
      rowHeight = std::max(rowHeight, kInlineCaption + RowCount(*field, perRow) * kRowPitch + 0.6);
      x += width + 3;
    }
    return height + rowHeight;
  }
  void InlineFields(const std::vector<const TFieldSpec*>& fields,
                    const std::vector<std::string>& values, double left = kLeft,
                    double right = kRight, bool dashes = true) {
    double x = left, rowHeight = 0;
    int perRow = static_cast<int>((right - left - kCodeWidth) / kPrintedCellWidth);
    for (size_t i = 0; i < fields.size(); ++i) {
      const TFieldSpec& field = *fields[i];
      double width = InlineWidth(field, right - left);
      if (x > left && x + width > right + 0.01) {
        y_ += rowHeight;
        rowHeight = 0;
        x = left;
      }
      AddText(x, y_, width, kInlineCaption - 0.4, field.Caption, kCaptionPoints, false,
              TPrintedText::TAlign::kLeft, true);
      double cellsX = x;
      if (field.Code[0]) {
        AddText(x, y_ + kInlineCaption, kCodeWidth - 0.5, kPrintedCellHeight, field.Code, 8, true);
        cellsX += kCodeWidth;
      }
      AddCells(cellsX, y_ + kInlineCaption, field, values[i], perRow, dashes);
      rowHeight = std::max(rowHeight, kInlineCaption + RowCount(field, perRow) * kRowPitch + 0.6);
      x += width + 3;
    }
    y_ += rowHeight;
  }

  void Record(TPrintedRecord record) {
    if (!record.Attributes.empty()) Page().Records.push_back(std::move(record));
  }

 private:
  TPrintedForm& form_;
  std::string sheetCode_;
  std::string sheetTitle_;
  std::string shortName_;
  std::optional<size_t> page_;
  int blocksOnPage_ = 0;
  const void* group_ = nullptr;
  int groupBlocks_ = 0;
  size_t barcodeCharacters_ = 0;
  double y_ = 0;
  // The header line of a barcode text: "KVOR2014|1151020|5.09|<ИНН>|001|Д1" and its line feed.
  static constexpr size_t kHeaderCharacters = 40;
};

// The path of an element from the root, with positions where siblings share its name.
std::string PathOf(pugi::xml_node node) {
  std::string path;
  for (; node && node.parent() && node.parent().type() == pugi::node_element;
       node = node.parent()) {
    std::string step = node.name();
    int position = 0, count = 0;
    for (pugi::xml_node sibling : node.parent().children(node.name())) {
      ++count;
      if (sibling == node) position = count;
    }
    if (count > 1) step += "[" + std::to_string(position) + "]";
    path = path.empty() ? step : step + "/" + path;
  }
  return path;
}

// The value of "Attr", "Child@Attr" or alternatives "A|B" of an element; `source` is set to the
// element that holds it.
std::string ValueOf(pugi::xml_node node, std::string_view spec, pugi::xml_node* source,
                    std::string* attributeName) {
  size_t start = 0;
  while (start <= spec.size()) {
    size_t bar = spec.find('|', start);
    std::string_view one =
        spec.substr(start, bar == std::string_view::npos ? spec.size() - start : bar - start);
    pugi::xml_node holder = node;
    std::string_view attribute = one;
    if (size_t at = one.find('@'); at != std::string_view::npos) {
      holder = node;
      std::string_view path = one.substr(0, at);
      size_t from = 0;
      while (holder && from <= path.size()) {
        size_t slash = path.find('/', from);
        std::string step(
            path.substr(from, slash == std::string_view::npos ? path.size() - from : slash - from));
        holder = holder.child(step.c_str());
        if (slash == std::string_view::npos) break;
        from = slash + 1;
      }
      attribute = one.substr(at + 1);
    }
    if (holder) {
      std::string name(attribute);
      if (pugi::xml_attribute value = holder.attribute(name.c_str())) {
        if (source) *source = holder;
        if (attributeName) *attributeName = name;
        return value.value();
      }
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return std::string();
}

// Adds an attribute shown on the page to the record of its element.
void AddToRecords(std::vector<TPrintedRecord>& records, pugi::xml_node holder,
                  const std::string& name, const std::string& value) {
  std::string path = PathOf(holder);
  auto record = std::find_if(records.begin(), records.end(),
                             [&](const TPrintedRecord& one) { return one.Path == path; });
  if (record == records.end()) record = records.insert(records.end(), TPrintedRecord{path, {}});
  record->Attributes.emplace_back(name, value);
}

// The values of the fields, and the records of the attributes they show.
std::vector<std::string> FieldValues(pugi::xml_node node,
                                     const std::vector<const TFieldSpec*>& fields,
                                     std::vector<TPrintedRecord>& records) {
  std::vector<std::string> values;
  for (const TFieldSpec* field : fields) {
    pugi::xml_node holder;
    std::string name;
    std::string value = field->Attribute[0] ? ValueOf(node, field->Attribute, &holder, &name) : "";
    if (holder) AddToRecords(records, holder, name, value);
    values.push_back(std::move(value));
  }
  return values;
}

std::vector<const TFieldSpec*> Pointers(const std::vector<TFieldSpec>& fields) {
  std::vector<const TFieldSpec*> result;
  for (const TFieldSpec& field : fields) result.push_back(&field);
  return result;
}

void WriteRecords(TSheetWriter& writer, std::vector<TPrintedRecord>& records) {
  for (TPrintedRecord& record : records) writer.Record(std::move(record));
  records.clear();
}

// The nodes a group path names below `root`: "" is the root itself.
std::vector<pugi::xml_node> NodesAt(pugi::xml_node root, std::string_view path) {
  std::vector<pugi::xml_node> nodes{root};
  size_t from = 0;
  while (!path.empty() && from <= path.size()) {
    size_t slash = path.find('/', from);
    std::string step(
        path.substr(from, slash == std::string_view::npos ? path.size() - from : slash - from));
    std::vector<pugi::xml_node> next;
    for (pugi::xml_node node : nodes)
      for (pugi::xml_node child : node.children(step.c_str())) next.push_back(child);
    nodes = std::move(next);
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  return nodes;
}

// A sheet made of groups of lines, each group for one element of the document.
void WriteSheet(TPrintedForm& form, pugi::xml_node root, const TSheetSpec& sheet,
                const std::string& shortName) {
  TSheetWriter writer(form, sheet.Code, sheet.Title, shortName);
  writer.NewPage();
  std::vector<TPrintedRecord> records;
  for (const TGroupSpec& group : sheet.Groups) {
    std::vector<pugi::xml_node> nodes = NodesAt(root, group.Path);
    int number = 0;
    for (pugi::xml_node node : nodes) {
      ++number;
      std::vector<const TFieldSpec*> fields = Pointers(group.Fields);
      std::string heading = group.Heading;
      if (group.Numbered) heading = std::to_string(number) + ". " + heading;
      double headingHeight = heading.empty() ? 0 : 4.4;
      double height =
          headingHeight + (group.Inline ? TSheetWriter::InlineHeight(fields, kLeft, kRight) : 0);
      if (!group.Inline)
        for (const TFieldSpec* field : fields) height += writer.TableFieldHeight(*field);
      std::vector<std::string> values = FieldValues(node, fields, records);
      writer.StartBlock(height + 2, BarcodeCharacters(records), &group, group.PerPage);
      if (!heading.empty()) writer.Heading(heading);
      if (group.Inline) {
        writer.InlineFields(fields, values);
      } else {
        for (size_t i = 0; i < fields.size(); ++i) writer.TableField(*fields[i], values[i]);
      }
      writer.Skip(2);
      WriteRecords(writer, records);
    }
  }
}

// A sheet whose total is zero: the document carries it only because a deduction is marked as
// claimed (the standard deductions are, in a new return), and it shows nothing but zeros.
bool ClaimsNothing(pugi::xml_node element, const TSheetSpec& sheet) {
  if (sheet.Total.empty()) return false;
  std::string total = element.attribute(sheet.Total.c_str()).value();
  return !total.empty() && total.find_first_not_of("0.") == std::string::npos;
}

// "ИВАНОВ П. С."
std::string ShortName(pugi::xml_node person) {
  std::string result = person.attribute("Фамилия").value();
  for (const char* part : {"Имя", "Отчество"}) {
    std::vector<std::string> chars = Characters(person.attribute(part).value());
    if (!chars.empty() && chars[0] != " ") result += " " + chars[0] + ".";
  }
  return result;
}

// The signer's block of the first title page, in the left half from `y`.
void WriteSigner(TSheetWriter& writer, pugi::xml_node document, const TTitleSpec& spec, double top,
                 std::vector<TPrintedRecord>& records) {
  constexpr double kMiddle = kLeft + 96;
  writer.SetY(top);
  writer.AddText(kLeft, top, kMiddle - kLeft - 3, 7,
                 "Достоверность и полноту сведений, указанных в настоящей декларации, "
                 "подтверждаю:",
                 7, true, TPrintedText::TAlign::kLeft, true);
  writer.Skip(8);
  pugi::xml_node signer = document.child("Подписант");
  std::vector<const TFieldSpec*> mark{&spec.SignerMark};
  writer.InlineFields(mark, FieldValues(signer, mark, records), kLeft, kMiddle - 3);
  std::vector<const TFieldSpec*> names = Pointers(spec.SignerName);
  writer.InlineFields(names, FieldValues(signer, names, records), kLeft, kMiddle - 3);
  double y = writer.Y() + 1;
  writer.AddText(kLeft, y + 1, 14, 5, "Подпись", 7, false);
  writer.Page().Rules.push_back(TPrintedRule{kLeft + 14, y + 6, 26});
  writer.AddText(kLeft + 43, y + 1, 9, 5, "Дата", 7, false);
  TFieldSpec date{"", "ДатаДок", "", TCellFormat::kDate, 10, 1};
  writer.AddCells(kLeft + 52, y, date, document.attribute("ДатаДок").value(), 10);
  if (pugi::xml_attribute filed = document.attribute("ДатаДок"))
    AddToRecords(records, document, filed.name(), filed.value());
  writer.SetY(y + kRowPitch + 1);
  std::vector<const TFieldSpec*> proxy = Pointers(spec.SignerDocument);
  writer.InlineFields(proxy, FieldValues(signer, proxy, records), kLeft, kMiddle - 3);
  double leftBottom = writer.Y();

  // The tax authority's part stays empty.
  double x = kMiddle + 2;
  writer.AddText(x, top, kRight - x, 4, "Заполняется работником налогового органа", 7, true,
                 TPrintedText::TAlign::kCenter);
  writer.AddText(x, top + 5, kRight - x, 4, "Сведения о представлении декларации", 7, false);
  writer.SetY(top + 10);
  TFieldSpec code{"", "", "Данная декларация представлена (код)", TCellFormat::kText, 2, 1};
  TFieldSpec pages{"", "", "на страницах", TCellFormat::kText, 3, 1};
  TFieldSpec sheets{
      "", "", "с приложением подтверждающих документов или их копий на листах", TCellFormat::kText,
      3,  1};
  TFieldSpec filed{"", "", "Дата представления декларации", TCellFormat::kDate, 10, 1};
  TFieldSpec number{"", "", "Зарегистрирована за №", TCellFormat::kText, 13, 1};
  std::vector<const TFieldSpec*> office{&code, &pages, &sheets, &filed, &number};
  writer.InlineFields(office, std::vector<std::string>(office.size()), x, kRight, false);
  double y2 = writer.Y() + 2;
  writer.AddText(x, y2, 30, 5, "Фамилия, И.О.", 7, false);
  writer.Page().Rules.push_back(TPrintedRule{x + 20, y2 + 5, 30});
  writer.AddText(x + 54, y2, 14, 5, "Подпись", 7, false);
  writer.Page().Rules.push_back(TPrintedRule{x + 67, y2 + 5, kRight - x - 67});
  writer.SetY(std::max(leftBottom, y2 + 7));
}

void WriteTitle(TPrintedForm& form, pugi::xml_node document, pugi::xml_node taxpayer,
                const TTitleSpec& spec, const std::string& shortName) {
  TSheetWriter writer(form, "Т", "Титульный лист", shortName);
  writer.NewPage(true);
  writer.AddText(kLeft, kContentTop + 1, kRight - kLeft, 9, spec.Heading, 10.5, true,
                 TPrintedText::TAlign::kCenter, true);
  writer.SetY(kContentTop + 13);
  std::vector<TPrintedRecord> records;
  for (const TGroupSpec& group : spec.FirstPage) {
    std::vector<pugi::xml_node> nodes = NodesAt(document, group.Path);
    pugi::xml_node node = nodes.empty() ? pugi::xml_node() : nodes.front();
    if (!group.Heading.empty()) writer.Heading(group.Heading);
    std::vector<const TFieldSpec*> fields = Pointers(group.Fields);
    writer.InlineFields(fields, FieldValues(node, fields, records));
    writer.Skip(1);
  }
  // The ИНН is printed in the header of every page; the title page's barcode carries it.
  for (pugi::xml_node holder : {taxpayer, taxpayer.child("СведФЛ1")})
    if (pugi::xml_attribute inn = holder.attribute("ИННФЛ"))
      AddToRecords(records, holder, inn.name(), inn.value());
  // "Декларация составлена на … страницах": filled in once the pages are counted.
  double pagesY = writer.Y();
  writer.AddText(kLeft, pagesY + 1, 40, 5, "Декларация составлена на", 7, false);
  writer.AddText(kLeft + 56, pagesY + 1, 100, 5,
                 "страницах с приложением подтверждающих документов или их копий на", 7, false);
  writer.AddText(kLeft + 171, pagesY + 1, 12, 5, "листах", 7, false);
  writer.Skip(kRowPitch + 3);
  WriteSigner(writer, document, spec, writer.Y(), records);
  WriteRecords(writer, records);
  // The page count is known at the end; the attachments are counted by hand.
  form.Pages[0].Texts.push_back(TPrintedText{kLeft + 41, pagesY, 0, 0, "@PAGES@", 0});
  for (int i = 0; i < 3; ++i)
    form.Pages[0].Cells.push_back(
        TPrintedCell{kLeft + 157 + i * kPrintedCellWidth, pagesY, "", true});

  if (spec.SecondPage.empty()) return;
  writer.NewPage();
  for (const TGroupSpec& group : spec.SecondPage) {
    std::vector<pugi::xml_node> nodes = NodesAt(document, group.Path);
    pugi::xml_node node = nodes.empty() ? pugi::xml_node() : nodes.front();
    if (!group.Heading.empty()) writer.Heading(group.Heading);
    std::vector<const TFieldSpec*> fields = Pointers(group.Fields);
    writer.InlineFields(fields, FieldValues(node, fields, records));
    writer.Skip(1.5);
  }
  WriteRecords(writer, records);
}

// The number of pages in the three cells of the first page.
void FillPageCount(TPrintedForm& form) {
  TPrintedPage& first = form.Pages.front();
  auto marker = std::find_if(first.Texts.begin(), first.Texts.end(),
                             [](const TPrintedText& text) { return text.Text == "@PAGES@"; });
  if (marker == first.Texts.end()) return;
  double x = marker->X, y = marker->Y;
  first.Texts.erase(marker);
  std::string count = std::to_string(form.Pages.size());
  while (count.size() < 3) count = "0" + count;
  for (int i = 0; i < 3; ++i)
    first.Cells.push_back(TPrintedCell{x + i * kPrintedCellWidth, y, count.substr(i, 1), true});
}

// The frame every page carries: the barcode's place at the head of the sheet, below it the ИНН,
// the page number and the form's name and КНД, and at the foot (except on the first page, which
// has the signer's block) the lines for the signer's hand.
void FramePage(const TPrintedForm& form, TPrintedPage& page) {
  std::vector<TPrintedText> texts;
  std::vector<TPrintedCell> cells;
  constexpr double y = kHeaderTop;
  texts.push_back(TPrintedText{kLeft, y, 10, kPrintedCellHeight, "ИНН", 8, true});
  std::vector<std::string> inn = Characters(form.Inn);
  for (int i = 0; i < 12; ++i)
    cells.push_back(TPrintedCell{kLeft + 10 + i * kPrintedCellWidth, y,
                                 i < static_cast<int>(inn.size()) ? inn[i] : "-", true});
  texts.push_back(TPrintedText{kLeft + 66, y, 9, kPrintedCellHeight, "Стр.", 8, true});
  char number[8];
  std::snprintf(number, sizeof number, "%03d", page.Number % 1000);
  for (int i = 0; i < 3; ++i)
    cells.push_back(
        TPrintedCell{kLeft + 75 + i * kPrintedCellWidth, y, std::string(1, number[i]), true});
  page.Cells.insert(page.Cells.begin(), cells.begin(), cells.end());
  texts.push_back(TPrintedText{kRight - 60, y - 1, 60, 4, "Форма " + form.FormName, 7.5, true,
                               TPrintedText::TAlign::kRight});
  texts.push_back(TPrintedText{kRight - 60, y + 3, 60, 4, "Форма по КНД " + form.Knd, 7, false,
                               TPrintedText::TAlign::kRight});
  page.Texts.insert(page.Texts.begin(), texts.begin(), texts.end());

  page.BarcodeX = kPrintedBarcodeLeft;
  page.BarcodeY = kPrintedBarcodeTop;
  page.BarcodeWidth = kPrintedBarcodeWidth;
  page.BarcodeHeight = kPrintedBarcodeHeight;
  if (page.Number == 1) return;
  // The signer's lines of the page, above the barcode.
  double bottom = kSignatureTop;
  page.Texts.push_back(TPrintedText{
      kLeft, bottom, 72, 7,
      "Достоверность и полноту сведений, указанных на данной странице, подтверждаю:", 7, false,
      TPrintedText::TAlign::kLeft, true});
  double x = kLeft + 76;
  page.Texts.push_back(TPrintedText{x, bottom + 2, 14, 5, "Подпись", 7, false});
  page.Rules.push_back(TPrintedRule{x + 14, bottom + 7, 36});
  x += 56;
  page.Texts.push_back(TPrintedText{x, bottom + 2, 9, 5, "Дата", 7, false});
  for (int i = 0; i < 10; ++i) {
    bool separator = i == 2 || i == 5;
    page.Cells.push_back(TPrintedCell{x + 9 + i * kPrintedCellWidth, bottom + 1.5,
                                      separator ? "." : "", !separator});
  }
}

// How tall the barcode of a text of so many characters is at most, laid out as the drawing lays
// it (ui/print/render/barcode.h): symbols as wide as the barcode's place allows with modules of
// `module` mm, rows three modules high; one symbol up to about 850 code words of data, then
// linked symbols 5 mm apart. A character takes a code word at most (the encoder mixes byte,
// text and number compaction, and its changes of mode cost code words); each symbol adds the
// error correction the symbology recommends for its size and a few code words of its own.
double BarcodeHeight(size_t characters, double module) {
  constexpr double kGap = 5;
  double columns = std::min(30.0, std::floor((kPrintedBarcodeWidth / module - 1) / 17) - 4);
  double data = static_cast<double>(characters) + 4;
  double pieces = std::ceil(data / 850);
  double each = std::ceil(data / pieces);
  double correction = each <= 40 ? 8 : each <= 160 ? 16 : each <= 320 ? 32 : 64;
  double rows = std::ceil((each + correction + 10) / columns);
  return pieces * rows * module * 3 + (pieces - 1) * kGap;
}

// Moves every line of the page below the barcode by `delta` millimetres (down when positive),
// but the signer's lines at the foot of every page after the first.
void MoveLines(TPrintedPage& page, double delta) {
  bool first = page.Number == 1;
  auto moves = [&](double y) { return first || y < kSignatureTop; };
  for (TPrintedText& text : page.Texts)
    if (moves(text.Y)) text.Y += delta;
  for (TPrintedCell& cell : page.Cells)
    if (moves(cell.Y)) cell.Y += delta;
  for (TPrintedRule& rule : page.Rules)
    if (moves(rule.Y)) rule.Y += delta;
}

// The lowest point of the lines that move with MoveLines.
double LinesBottom(const TPrintedPage& page) {
  bool first = page.Number == 1;
  auto moves = [&](double y) { return first || y < kSignatureTop; };
  double bottom = 0;
  for (const TPrintedText& text : page.Texts)
    if (moves(text.Y)) bottom = std::max(bottom, text.Y + text.Height);
  for (const TPrintedCell& cell : page.Cells)
    if (moves(cell.Y)) bottom = std::max(bottom, cell.Y + kPrintedCellHeight);
  for (const TPrintedRule& rule : page.Rules)
    if (moves(rule.Y)) bottom = std::max(bottom, rule.Y);
  return bottom;
}

// Fits the barcode's place to the page's barcode. A barcode the place holds with the module the
// drawing prefers takes only the height it needs, and the lines of the page move up under it. A
// longer one (a name of hundreds of characters) takes the room the lines leave free below, the
// lines moving down, so that its modules need not be finer than 0.3 mm.
void FitBarcodePlace(TPrintedPage& page) {
  size_t characters = CharacterCount(page.Barcode);
  double preferred = BarcodeHeight(characters, kPreferredModule);
  if (preferred <= page.BarcodeHeight) {
    double spare = page.BarcodeHeight - std::max(preferred + 1, kSmallestBarcodePlace);
    if (spare <= 0) return;
    page.BarcodeHeight -= spare;
    MoveLines(page, -spare);
    return;
  }
  double limit = page.Number == 1 ? kPrintedPageHeight - kPageFootMargin : kSignatureTop - 1.5;
  double extra = std::min(BarcodeHeight(characters, kFinestModule) - page.BarcodeHeight,
                          limit - LinesBottom(page));
  if (extra <= 0) return;
  page.BarcodeHeight += extra;
  MoveLines(page, extra);
}

}  // namespace

std::string BarcodeText(const TPrintedForm& form, const TPrintedPage& page) {
  auto clean = [](std::string value) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::replace(value.begin(), value.end(), '\r', ' ');
    return value;
  };
  char number[8];
  std::snprintf(number, sizeof number, "%03d", page.Number % 1000);
  std::string text = "KVOR2014|" + form.Knd + "|" + form.FormatVersion + "|" + form.Inn + "|" +
                     number + "|" + page.SheetCode + "\n";
  for (const TPrintedRecord& record : page.Records) {
    text += "@" + record.Path + "\n";
    for (const auto& [name, value] : record.Attributes) text += name + "=" + clean(value) + "\n";
  }
  return text;
}

TPrintedForm ReadPrintedForm(std::string_view xmlText) {
  pugi::xml_document xml;
  pugi::xml_parse_result parsed =
      xml.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_utf8);
  pugi::xml_node document = xml.child("Файл").child("Документ");
  if (!parsed || !document)
    throw std::runtime_error("Печать невозможна: текст не является файлом обмена декларации");

  TPrintedForm form;
  form.Knd = document.attribute("КНД").value();
  form.FormatVersion = xml.child("Файл").attribute("ВерсФорм").value();
  const TFormSpec* spec = FormSpecOf(form.Knd);
  if (!spec)
    throw std::runtime_error("Печать невозможна: неизвестная форма декларации (КНД " + form.Knd +
                             ")");
  form.FormName = spec->Name;
  pugi::xml_node taxpayer = document.child("СвНП").child(spec->TaxpayerElement.c_str());
  form.Inn = taxpayer.attribute("ИННФЛ").value();
  if (form.Inn.empty()) form.Inn = taxpayer.child("СведФЛ1").attribute("ИННФЛ").value();
  std::string shortName = ShortName(taxpayer.child(spec->NameElement.c_str()));

  WriteTitle(form, document, taxpayer, spec->Title, shortName);
  pugi::xml_node body = document.child(spec->BodyElement.c_str());
  for (const TSheetSpec& sheet : spec->Sheets) {
    if (sheet.PagePerElement) {
      for (pugi::xml_node root : body.children(sheet.Element.c_str()))
        WriteSheet(form, root, sheet, shortName);
      continue;
    }
    pugi::xml_node element = body.child(sheet.Element.c_str());
    if (!element || ClaimsNothing(element, sheet)) continue;
    WriteSheet(form, body, sheet, shortName);
  }
  FillPageCount(form);
  for (TPrintedPage& page : form.Pages) {
    FramePage(form, page);
    page.Barcode = BarcodeText(form, page);
    FitBarcodePlace(page);
  }
  return form;
}

}  // namespace kvor
