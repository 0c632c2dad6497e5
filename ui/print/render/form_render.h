#pragma once

// Draws the printed return with QPainter: on a printer or PDF writer page by page, or one page
// into an image.

#include <QImage>

#include "core/export/printed_form.h"

class QPagedPaintDevice;
class QPainter;

namespace kvor::ui {

// Draws one page; the painter's units are millimetres from the sheet's top left corner.
void PaintPrintedPage(QPainter& painter, const TPrintedPage& page);

// Draws every page of the form on the device (a printer or a PDF writer), set to A4 without
// margins, each page on a sheet of its own. Throws std::runtime_error when the device cannot be
// painted on.
void RenderPrintedForm(const TPrintedForm& form, QPagedPaintDevice& device);

// One page as a white image of the given resolution.
QImage RenderPrintedPageImage(const TPrintedPage& page, int dotsPerInch);

}  // namespace kvor::ui
