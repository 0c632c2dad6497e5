// The printed return drawn into a PDF and into the preview's first sheet: the full fixture return
// (20 pages; target under 300 ms) and a long return of 75 pages, 173 payers on sheet А (targets,
// in a Release build: under 1 s to print it, and under 1 s before the preview shows its first
// sheet).
#ifdef KVOR_WITH_PRINT
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <string>

#include "core/export/export_return.h"
#include "core/export/printed_form.h"
#include "core/model/declaration.h"
#include "ui/print/render/form_render.h"

namespace {

void StartGui() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kvor_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  new QGuiApplication(argc, argv);
}

kvor::mTDeclaration FullReturn() {
  kvor::mTDeclaration declaration;
  declaration.LoadFromFile(KVOR_FIXTURES_DIR "/model/full_return.kv4");
  return declaration;
}

std::string Document(kvor::mTDeclaration& declaration) {
  return kvor::ExportReturn(std::string(), declaration, kvor::ExportMode::kPrint).Result;
}

// The full return with 165 more employers, each with a salary: 173 payers on sheet А and 75
// printed pages.
const std::string& LongDocument() {
  static const std::string document = [] {
    kvor::mTDeclaration declaration = FullReturn();
    for (int i = 0; i < 165; ++i) {
      kvor::mTThirteenPercent payer;
      payer.SourseIncomeName = "ООО \"РАБОТОДАТЕЛЬ № " + std::to_string(i + 1) + "\"";
      payer.SourseINN = "7704123456";
      payer.SourseKPP = "770401001";
      payer.SourseOKTMO = "45383000";
      kvor::mTSourseIncome salary;
      salary.IncomeCode = 2000;
      salary.IncomeSum = kvor::Money::Roubles(10000 + i);
      salary.Month = 3;
      payer.AddIncome(salary);
      payer.SetMonth(2, salary.IncomeSum);
      payer.HoldSum = kvor::Money::Roubles(1300);
      declaration.Incomes13.push_back(payer);
    }
    return Document(declaration);
  }();
  return document;
}

const std::string& FullDocument() {
  static const std::string document = [] {
    kvor::mTDeclaration declaration = FullReturn();
    return Document(declaration);
  }();
  return document;
}

// From the document's text to the PDF's bytes: the layout, the barcodes and the drawing.
void PrintToPdf(benchmark::State& state, const std::string& document) {
  StartGui();
  size_t pages = kvor::ReadPrintedForm(document).Pages.size();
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
  state.counters["pages"] = static_cast<double>(pages);
}

void BM_PrintFullReturnToPdf(benchmark::State& state) {
  PrintToPdf(state, FullDocument());
}
BENCHMARK(BM_PrintFullReturnToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintLongReturnToPdf(benchmark::State& state) {
  PrintToPdf(state, LongDocument());
}
BENCHMARK(BM_PrintLongReturnToPdf)->Unit(benchmark::kMillisecond);

// What the preview does before its first sheet shows: the layout of every page, then the first
// sheet drawn at the size a screen of 96 dpi shows it whole in a window 900 pixels tall.
void BM_PreviewFirstSheetOfLongReturn(benchmark::State& state) {
  StartGui();
  const std::string& document = LongDocument();
  for (auto _ : state) {
    kvor::TPrintedForm form = kvor::ReadPrintedForm(document);
    QImage first = kvor::ui::RenderPrintedPageImage(form.Pages.front(), 800.0 / 297);
    benchmark::DoNotOptimize(first.constBits());
  }
}
BENCHMARK(BM_PreviewFirstSheetOfLongReturn)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
