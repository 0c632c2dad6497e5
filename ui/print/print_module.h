#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kvor::ui {

// The component that renders the printed form of a return, with its barcode, from the exchange
// document's text. Every operation may fail with an exception whose message is shown as it
// comes.
class TPrintModule {
 public:
  virtual ~TPrintModule() = default;
  // A named rendering parameter.
  virtual void SetPrintTiffParam(const QString& name, const QString& value) = 0;
  // The working folder of the component: the program's folder, ending with the separator.
  virtual void SetPrintTiffFolder(const QString& folder) = 0;
  // Shows the printed form in a preview owned by `owner`.
  virtual void PreviewData(const QString& xmlText, QWidget* owner) = 0;
  // Prints one copy of the form on the named printer, the pages of the range parameter only
  // when it is set. A name that is the path of a ".pdf" file stands for that file: the copies
  // one component prints into a file are all kept in it, one after the other.
  virtual void PrintData(const QString& xmlText, const QString& reserved,
                         const QString& printerName, int flags) = 0;
};

// The rendering parameter that limits printing to a range of pages: "from-to" (1-based, both
// included), set only when the user chose a range in the print dialog.
inline constexpr const char* kPageRangeParameter = "Страницы";

// Creates the print component, or returns null when it is not installed.
using TPrintModuleFactory = std::function<std::unique_ptr<TPrintModule>()>;

// The program's own print component: it lays out the paper form from the document's text and
// draws it, with a PDF417 barcode on every page, in a preview or on a printer.
std::unique_ptr<TPrintModule> CreatePrintModule();

// The title of the preview window, whose object name is "PrintPreview".
inline constexpr const char* kPreviewTitle = "Просмотр декларации";

}  // namespace kvor::ui
