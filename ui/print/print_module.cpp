#include "ui/print/print_module.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <map>
#include <stdexcept>

#include "core/export/printed_form.h"
#include "ui/print/render/form_render.h"

namespace kvor::ui {

namespace {

// A printer name naming a PDF file: Qt's PDF printer writes that file.
bool IsPdfFile(const QString& printerName) {
  return printerName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) &&
         QFileInfo(printerName).isAbsolute();
}

class TFormPrintModule : public TPrintModule {
 public:
  void SetPrintTiffParam(const QString& name, const QString& value) override {
    parameters_[name] = value;
  }
  void SetPrintTiffFolder(const QString& folder) override { folder_ = folder; }

  void PreviewData(const QString& xmlText, QWidget* owner) override {
    TPrintedForm form = ReadPrintedForm(xmlText.toStdString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QString::fromUtf8(kPreviewTitle) + QStringLiteral(" ") +
                          QString::fromStdString(form.FormName));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&form](QPrinter* target) { RenderPrintedForm(form, *target); });
    // As tall as the screen allows, a sheet's width and a little more.
    QRect screen =
        (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    dialog.resize(std::min(900, screen.width() * 9 / 10), screen.height() * 9 / 10);
    dialog.exec();
  }

  void PrintData(const QString& xmlText, const QString&, const QString& printerName, int) override {
    TPrintedForm form = ReadPrintedForm(xmlText.toStdString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    if (IsPdfFile(printerName)) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printerName);
    } else {
      if (QPrinterInfo::printerInfo(printerName).isNull())
        throw std::runtime_error("Не найден принтер «" + printerName.toStdString() + "»");
      printer.setPrinterName(printerName);
    }
    printer.setDocName(QStringLiteral("Декларация ") + QString::fromStdString(form.FormName));
    RenderPrintedForm(form, printer);
  }

 private:
  std::map<QString, QString> parameters_;
  QString folder_;
};

}  // namespace

std::unique_ptr<TPrintModule> CreatePrintModule() {
  return std::make_unique<TFormPrintModule>();
}

}  // namespace kvor::ui
