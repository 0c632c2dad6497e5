#pragma once

// The printed return as a PDF file, for callers without Qt (the command-line tool).

#include <string>

namespace kvor::ui {

// Lays out the exchange document (UTF-8 text) and writes its printed form into the PDF file,
// replacing it. Starts Qt Gui on the "offscreen" platform when no application is running.
// Throws std::runtime_error with a message for the user on failure; no file is left then.
void WritePrintedFormPdf(const std::string& xmlText, const std::string& pdfPath);

}  // namespace kvor::ui
