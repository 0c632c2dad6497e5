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

// Draws the pages of the form from `first` to `last` (1-based, both included; every page by
// default) on the device (a printer or a PDF writer), set to A4 without margins, each page on a
// sheet of its own, and all of them again for each further copy. Throws std::runtime_error when
// the device cannot be painted on.
void RenderPrintedForm(const TPrintedForm& form, QPagedPaintDevice& device, int first = 1,
                       int last = -1, int copies = 1);

// One page as a white image of the given resolution.
QImage RenderPrintedPageImage(const TPrintedPage& page, int dotsPerInch);
// One page as a white image with `pixelsPerMm` pixels to the millimetre.
QImage RenderPrintedPageImage(const TPrintedPage& page, double pixelsPerMm);

}  // namespace kvor::ui
