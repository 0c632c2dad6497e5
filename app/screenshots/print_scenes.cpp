// The printed form of the full fixture return: its first title page and section 1 as the printer
// draws them, and "Просмотр" over the window that opened the return.
#include <QAction>
#include <QTemporaryDir>

#include "app/screenshots/shots.h"
#include "core/export/export_return.h"
#include "core/export/printed_form.h"
#include "core/model/declaration.h"
#include "ui/print/render/form_render.h"
#include "ui/shell/form_main.h"

namespace {

const QString kFullReturn = QStringLiteral(KVOR_FIXTURES_DIR "/model/full_return.kv4");

// The full return of the fixtures with the faults the tax authority's intake refuses mended (as
// the tests mend it), so that it passes the whole-return check and prints.
kvor::mTDeclaration FullReturn() {
  kvor::mTDeclaration d;
  d.LoadFromFile(kFullReturn.toStdString());
  d.Incomes13.at(0).SourseINN = "7704123450";
  d.Dividends.at(1).SourseKPP = "770801001";
  d.Incomes35.at(1).SourseKPP = "770201001";
  d.InvestTovs.at(1).SourseINN = "7710140686";
  d.InvestTovs.at(1).SourseKPP = "771001001";
  d.NachPrepayment = kvor::Money::Roubles(11500);
  return d;
}

bool PrintedPages(const QString& folder) {
  kvor::mTDeclaration declaration = FullReturn();
  std::string document =
      kvor::ExportReturn(std::string(), declaration, kvor::ExportMode::kPrint).Result;
  kvor::TPrintedForm form = kvor::ReadPrintedForm(document);
  bool ok = kvor::ui::RenderPrintedPageImage(form.Pages[0], 110)
                .save(folder + QStringLiteral("/printed-title.png"));
  return kvor::ui::RenderPrintedPageImage(form.Pages[2], 110)
             .save(folder + QStringLiteral("/printed-section1.png")) &&
         ok;
}

bool Preview(const QString& folder) {
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("full_return.kv4"));
  FullReturn().SaveToFile(file.toStdString());
  kvor::ui::TFormMainSetup setup;
  setup.Arguments = QStringList{file};
  kvor::ui::TFormMain window(std::move(setup));
  kvor::shots::ShowWindow(window);
  return kvor::shots::ShootModalOf(
      [&] { window.findChild<QAction*>(QStringLiteral("miView"))->trigger(); },
      folder + QStringLiteral("/print-preview.png"));
}

[[maybe_unused]] const int kPages = kvor::shots::AddScene(90, PrintedPages);
[[maybe_unused]] const int kPreview = kvor::shots::AddScene(91, Preview);

}  // namespace
