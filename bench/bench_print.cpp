// The printed return of the full fixture return drawn into a PDF (target: under 300 ms).
#ifdef KVOR_WITH_PRINT
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <fstream>
#include <sstream>

#include "core/export/export_return.h"
#include "core/export/printed_form.h"
#include "ui/print/render/form_render.h"

namespace {

std::string FullReturnDocument() {
  kvor::mTDeclaration declaration;
  declaration.LoadFromFile(KVOR_FIXTURES_DIR "/model/full_return.kv4");
  return kvor::ExportReturn(std::string(), declaration, kvor::ExportMode::kPrint).Result;
}

// From the document's text to the PDF's bytes: the layout, the barcodes and the drawing.
void BM_PrintFullReturnToPdf(benchmark::State& state) {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "kvor_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    new QGuiApplication(argc, argv);
  }
  std::string document = FullReturnDocument();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setResolution(600);
      kvor::ui::RenderPrintedForm(kvor::ReadPrintedForm(document), writer);
    }
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_PrintFullReturnToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
