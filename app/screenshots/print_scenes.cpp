// The printed form of the full fixture return: its first title page and section 1 as the printer
// draws them, and "Просмотр" over the window that opened the return.
#include <QAction>

#include "app/screenshots/shots.h"
#include "core/export/export_return.h"
#include "core/export/printed_form.h"
#include "core/model/declaration.h"
#include "ui/print/render/form_render.h"
#include "ui/shell/form_main.h"

namespace {

const QString kFullReturn = QStringLiteral(KVOR_FIXTURES_DIR "/model/full_return.kv4");

bool PrintedPages(const QString& folder) {
  kvor::mTDeclaration declaration;
  declaration.LoadFromFile(kFullReturn.toStdString());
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
  kvor::ui::TFormMainSetup setup;
  setup.Arguments = QStringList{kFullReturn};
  kvor::ui::TFormMain window(std::move(setup));
  kvor::shots::ShowWindow(window);
  return kvor::shots::ShootModalOf(
      [&] { window.findChild<QAction*>(QStringLiteral("miView"))->trigger(); },
      folder + QStringLiteral("/print-preview.png"));
}

[[maybe_unused]] const int kPages = kvor::shots::AddScene(90, PrintedPages);
[[maybe_unused]] const int kPreview = kvor::shots::AddScene(91, Preview);

}  // namespace
