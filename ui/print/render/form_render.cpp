#include "ui/print/render/form_render.h"

#include <QFontMetricsF>
#include <QImage>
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

// Each symbol as a picture of one pixel a module and a row, drawn to its size without smoothing:
// its bars keep sharp edges at any resolution, and a PDF holds a few hundred bytes a symbol.
void PaintBarcode(QPainter& painter, const TPrintedPage& page) {
  TBarcodePlacement placement = PlaceBarcode(
      page.Barcode, QRectF(page.BarcodeX, page.BarcodeY, page.BarcodeWidth, page.BarcodeHeight));
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (size_t i = 0; i < placement.Symbols.size(); ++i) {
    const TBarcodeSymbol& symbol = placement.Symbols[i];
    QImage modules(symbol.Width, symbol.Rows, QImage::Format_Mono);
    modules.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    modules.fill(0);
    for (const QRect& bar : symbol.Bars)
      for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x) modules.setPixel(x, y, 1);
    QRectF place(
        placement.Origins[i] * kUnitsPerMm,
        QSizeF(symbol.Width * placement.Module, symbol.Rows * placement.RowHeight) * kUnitsPerMm);
    painter.drawImage(place, modules);
  }
  painter.restore();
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

void RenderPrintedForm(const TPrintedForm& form, QPagedPaintDevice& device, int first, int last,
                       int copies) {
  int count = static_cast<int>(form.Pages.size());
  first = std::max(first, 1);
  last = last < 0 ? count : std::min(last, count);
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("Не удалось начать печать декларации");
  // Device pixels per millimetre; the painter's origin is the corner of the sheet.
  double scale = static_cast<double>(device.width()) /
                 device.pageLayout().fullRect(QPageLayout::Millimeter).width();
  bool started = false;
  for (int copy = 0; copy < copies; ++copy) {
    for (int number = first; number <= last; ++number) {
      if (started && !device.newPage())
        throw std::runtime_error("Не удалось начать новую страницу");
      started = true;
      painter.save();
      painter.scale(scale, scale);
      PaintPrintedPage(painter, form.Pages[static_cast<size_t>(number - 1)]);
      painter.restore();
    }
  }
  painter.end();
}

QImage RenderPrintedPageImage(const TPrintedPage& page, int dotsPerInch) {
  return RenderPrintedPageImage(page, dotsPerInch / 25.4);
}

QImage RenderPrintedPageImage(const TPrintedPage& page, double pixelsPerMm) {
  QImage image(qRound(kPrintedPageWidth * pixelsPerMm), qRound(kPrintedPageHeight * pixelsPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
  image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(pixelsPerMm, pixelsPerMm);
  PaintPrintedPage(painter, page);
  return image;
}

}  // namespace kvor::ui
