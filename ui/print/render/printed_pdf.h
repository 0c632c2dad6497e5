#pragma once

// The printed return as a PDF file, for callers without Qt (the command-line tool).

#include <string>

#include "core/export/printed_form.h"

namespace kvor::ui {

// Lays out the exchange document (UTF-8 text) and writes its printed form into the PDF file,
// replacing it. Starts Qt Gui on the "offscreen" platform when no application is running.
// Throws std::runtime_error with a message for the user on failure; no file is left then.
void WritePrintedFormPdf(const std::string& xmlText, const std::string& pdfPath);

// Writes the pages from `first` to `last` of the laid out form (see RenderPrintedForm),
// `copies` times over, into the PDF file, replacing it only when the whole file is written.
void WritePrintedFormPdf(const TPrintedForm& form, const std::string& pdfPath, int first = 1,
                         int last = -1, int copies = 1);

}  // namespace kvor::ui
