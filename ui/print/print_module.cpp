#include "ui/print/print_module.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/export/printed_form.h"
#include "ui/print/print_preview.h"
#include "ui/print/render/form_render.h"
#include "ui/print/render/printed_pdf.h"

namespace kvor::ui {

namespace {

// A printer name naming a PDF file: the pages go into that file.
bool IsPdfFile(const QString& printerName) {
  return printerName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) &&
         QFileInfo(printerName).isAbsolute();
}

// The pages "from-to" (or one page "n") of a page range parameter within a form of `count`
// pages; every page when there is no range.
std::pair<int, int> PageRange(const QString& range, int count) {
  if (range.trimmed().isEmpty()) return {1, count};
  QStringList ends = range.split(QLatin1Char('-'));
  bool firstRead = false, lastRead = false;
  int first = ends.value(0).trimmed().toInt(&firstRead);
  int last = ends.size() > 1 ? ends.value(1).trimmed().toInt(&lastRead) : first;
  if (ends.size() == 1) lastRead = firstRead;
  if (!firstRead || !lastRead || ends.size() > 2 || first < 1 || last < first)
    throw std::runtime_error("Неверный диапазон страниц: " + range.toStdString());
  if (first > count)
    throw std::runtime_error("В декларации нет страниц с " + std::to_string(first) + " по " +
                             std::to_string(last) + " (страниц в ней: " + std::to_string(count) +
                             ")");
  return {first, std::min(last, count)};
}

class TFormPrintModule : public TPrintModule {
 public:
  void SetPrintTiffParam(const QString& name, const QString& value) override {
    parameters_[name] = value;
  }
  void SetPrintTiffFolder(const QString& folder) override { folder_ = folder; }

  void PreviewData(const QString& xmlText, QWidget* owner) override {
    auto form = std::make_shared<const TPrintedForm>(ReadPrintedForm(xmlText.toStdString()));
    TPrintPreview* shown = nullptr;
    TPrintPreview preview(
        form,
        [this, form, &shown] {
          // A failure is told where it happens: the preview stays open.
          try {
            PrintFromPreview(*form, shown);
          } catch (const std::exception& error) {
            QMessageBox::critical(shown, QStringLiteral("Квор 2014"),
                                  QString::fromUtf8(error.what()));
          }
        },
        owner);
    shown = &preview;
    preview.setWindowTitle(QString::fromUtf8(kPreviewTitle) + QStringLiteral(" ") +
                           QString::fromStdString(form->FormName));
    // As tall as the screen allows, a sheet's width and a little more.
    QRect screen =
        (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    preview.resize(std::min(900, screen.width() * 9 / 10), screen.height() * 9 / 10);
    preview.exec();
  }

  void PrintData(const QString& xmlText, const QString&, const QString& printerName, int) override {
    TPrintedForm form = ReadPrintedForm(xmlText.toStdString());
    auto [first, last] = PageRange(parameters_[QString::fromUtf8(kPageRangeParameter)],
                                   static_cast<int>(form.Pages.size()));
    if (IsPdfFile(printerName)) {
      // A PDF file holds every copy printed into it by this command: each call adds one.
      int copies = ++pdfCopies_[QFileInfo(printerName).absoluteFilePath()];
      WritePrintedFormPdf(form, QFile::encodeName(printerName).toStdString(), first, last, copies);
      return;
    }
    if (QPrinterInfo::printerInfo(printerName).isNull())
      throw std::runtime_error("Не найден принтер «" + printerName.toStdString() + "»");
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPrinterName(printerName);
    printer.setDocName(QStringLiteral("Декларация ") + QString::fromStdString(form.FormName));
    RenderPrintedForm(form, printer, first, last);
  }

 private:
  // "Печать…" of the preview: the print dialog, then the pages and copies chosen there.
  void PrintFromPreview(const TPrintedForm& form, QWidget* parent) {
    int count = static_cast<int>(form.Pages.size());
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Декларация ") + QString::fromStdString(form.FormName));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, count);
    printer.setFromTo(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return;
    int first = 1, last = count;
    if (printer.printRange() == QPrinter::PageRange) {
      first = printer.fromPage();
      last = printer.toPage();
    }
    int copies = printer.copyCount();
    printer.setCopyCount(1);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      WritePrintedFormPdf(form, QFile::encodeName(printer.outputFileName()).toStdString(), first,
                          last, copies);
      return;
    }
    for (int copy = 0; copy < copies; ++copy) RenderPrintedForm(form, printer, first, last);
  }

  std::map<QString, QString> parameters_;
  QString folder_;
  std::map<QString, int> pdfCopies_;
};

}  // namespace

std::unique_ptr<TPrintModule> CreatePrintModule() {
  return std::make_unique<TFormPrintModule>();
}

}  // namespace kvor::ui
