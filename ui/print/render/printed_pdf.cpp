#include "ui/print/render/printed_pdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>
#include <stdexcept>

#include "ui/print/render/form_render.h"

namespace kvor::ui {

namespace {

// Fonts and painting need a Qt Gui application; a tool without a display gets one that draws
// off screen and lives until the program ends.
void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  static int argc = 1;
  static char name[] = "kvor";
  static char* argv[] = {name, nullptr};
  // Its start-up remarks about the desktop session (no runtime folder, say) mean nothing to a
  // user of the tool.
  QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static std::unique_ptr<QGuiApplication> application =
      std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(previous);
}

}  // namespace

void WritePrintedFormPdf(const std::string& xmlText, const std::string& pdfPath) {
  WritePrintedFormPdf(ReadPrintedForm(xmlText), pdfPath);
}

void WritePrintedFormPdf(const TPrintedForm& form, const std::string& pdfPath, int first, int last,
                         int copies) {
  EnsureGuiApplication();
  QString path = QFile::decodeName(pdfPath.c_str());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error("Не удалось записать файл " + pdfPath);
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Квор 2014"));
    writer.setTitle(QStringLiteral("Декларация ") + QString::fromStdString(form.FormName));
    RenderPrintedForm(form, writer, first, last, copies);
  }
  if (!file.commit()) throw std::runtime_error("Не удалось записать файл " + pdfPath);
}

}  // namespace kvor::ui
