#include "ui/print/render/form_render.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <stdexcept>

#include "ui/print/render/barcode.h"

namespace kvor::ui {

namespace {

// The painter works in hundredths of a millimetre, so that font sizes, which Qt keeps in whole
// pixels, come out exact enough.
constexpr double kUnitsPerMm = 100;
constexpr double kPointMm = 25.4 / 72;
// The height of the monospaced letters of the cells (their em).
constexpr double kCellLetterMm = 5.6;

QFont SansFont(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, qRound(points * kPointMm * kUnitsPerMm)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFont CellFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(qRound(kCellLetterMm * kUnitsPerMm));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QRectF Units(double x, double y, double width, double height) {
  return QRectF(x * kUnitsPerMm, y * kUnitsPerMm, width * kUnitsPerMm, height * kUnitsPerMm);
}

void PaintText(QPainter& painter, const TPrintedText& item) {
  QString text = QString::fromStdString(item.Text);
  QRectF box = Units(item.X, item.Y, item.Width, item.Height);
  int flags = Qt::AlignTop;
  switch (item.Align) {
    case TPrintedText::TAlign::kLeft:
      flags |= Qt::AlignLeft;
      break;
    case TPrintedText::TAlign::kCenter:
      flags |= Qt::AlignHCenter;
      break;
    case TPrintedText::TAlign::kRight:
      flags |= Qt::AlignRight;
      break;
  }
  if (item.Wrap) flags |= Qt::TextWordWrap;
  // A text too long for its box is made smaller until it fits.
  double points = item.PointSize;
  QFont font = SansFont(points, item.Bold);
  for (int attempt = 0; attempt < 8; ++attempt) {
    QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
    if (needed.width() <= box.width() + 1 && needed.height() <= box.height() + 30) break;
    points *= 0.9;
    font = SansFont(points, item.Bold);
  }
  painter.setFont(font);
  painter.drawText(box, flags, text);
}

// The cells: the frames first, then the characters of each row of adjacent cells as one text,
// each character in the middle of its cell.
void PaintCells(QPainter& painter, const std::vector<TPrintedCell>& cells) {
  QPen frame(QColor(60, 60, 60));
  frame.setWidthF(0.15 * kUnitsPerMm);
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  std::vector<QRectF> frames;
  for (const TPrintedCell& cell : cells)
    if (cell.Framed) frames.push_back(Units(cell.X, cell.Y, kPrintedCellWidth, kPrintedCellHeight));
  painter.drawRects(frames.data(), static_cast<int>(frames.size()));

  // The letters are stretched to the cell's width: a value then reads as one word in the PDF's
  // text, as on the sheet.
  QFont font = CellFont();
  double cellWidth = kPrintedCellWidth * kUnitsPerMm;
  double natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  font.setStretch(qRound(100 * cellWidth / natural));
  QFontMetricsF metrics(font);
  double advance = metrics.horizontalAdvance(QLatin1Char('0'));
  // The capitals sit in the middle of the cell's height.
  double baseline = (kPrintedCellHeight * kUnitsPerMm + metrics.capHeight()) / 2;
  painter.setFont(font);
  painter.setPen(Qt::black);
  size_t i = 0;
  while (i < cells.size()) {
    size_t end = i + 1;
    while (end < cells.size() && cells[end].Y == cells[i].Y &&
           std::abs(cells[end].X - cells[end - 1].X - kPrintedCellWidth) < 0.01)
      ++end;
    QString run;
    bool any = false;
    for (size_t k = i; k < end; ++k) {
      if (cells[k].Char.empty()) {
        run += QLatin1Char(' ');
      } else {
        run += QString::fromStdString(cells[k].Char);
        any = true;
      }
    }
    if (any)
      painter.drawText(QPointF(cells[i].X * kUnitsPerMm + (cellWidth - advance) / 2,
                               cells[i].Y * kUnitsPerMm + baseline),
                       run);
    i = end;
  }
}

void PaintBarcode(QPainter& painter, const TPrintedPage& page) {
  std::vector<TBarcodeSymbol> symbols = EncodePdf417(page.Barcode);
  constexpr double kGap = 6;  // modules between linked symbols
  double width = 0, height = 0;
  for (const TBarcodeSymbol& symbol : symbols) {
    width += symbol.Width;
    height = std::max(height, symbol.Height);
  }
  width += kGap * static_cast<double>(symbols.size() - 1);
  // The module is at most 0.35 mm: a scanner reads that well, and a short page's barcode stays
  // small.
  double module =
      std::min({page.BarcodeWidth / width, page.BarcodeHeight / height, 0.35}) * kUnitsPerMm;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  double x = page.BarcodeX * kUnitsPerMm;
  for (const TBarcodeSymbol& symbol : symbols) {
    for (const QRectF& bar : symbol.Bars)
      painter.drawRect(QRectF(x + bar.x() * module, page.BarcodeY * kUnitsPerMm + bar.y() * module,
                              bar.width() * module, bar.height() * module));
    x += (symbol.Width + kGap) * module;
  }
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

void PaintPrintedPage(QPainter& painter, const TPrintedPage& page) {
  painter.save();
  painter.scale(1 / kUnitsPerMm, 1 / kUnitsPerMm);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintCells(painter, page.Cells);
  painter.setPen(Qt::black);
  for (const TPrintedText& text : page.Texts) PaintText(painter, text);
  QPen rule(Qt::black);
  rule.setWidthF(0.2 * kUnitsPerMm);
  painter.setPen(rule);
  for (const TPrintedRule& line : page.Rules)
    painter.drawLine(QPointF(line.X * kUnitsPerMm, line.Y * kUnitsPerMm),
                     QPointF((line.X + line.Width) * kUnitsPerMm, line.Y * kUnitsPerMm));
  PaintBarcode(painter, page);
  painter.restore();
}

void RenderPrintedForm(const TPrintedForm& form, QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("Не удалось начать печать декларации");
  // Device pixels per millimetre; the painter's origin is the corner of the sheet.
  double scale = static_cast<double>(device.width()) /
                 device.pageLayout().fullRect(QPageLayout::Millimeter).width();
  for (size_t i = 0; i < form.Pages.size(); ++i) {
    if (i > 0 && !device.newPage()) throw std::runtime_error("Не удалось начать новую страницу");
    painter.save();
    painter.scale(scale, scale);
    PaintPrintedPage(painter, form.Pages[i]);
    painter.restore();
  }
  painter.end();
}

QImage RenderPrintedPageImage(const TPrintedPage& page, int dotsPerInch) {
  double perMm = dotsPerInch / 25.4;
  QImage image(qRound(kPrintedPageWidth * perMm), qRound(kPrintedPageHeight * perMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(perMm * 1000));
  image.setDotsPerMeterY(qRound(perMm * 1000));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(perMm, perMm);
  PaintPrintedPage(painter, page);
  return image;
}

}  // namespace kvor::ui
