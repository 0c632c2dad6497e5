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

// The first page of the sheet in the form, drawn into the file; false when there is none.
bool SaveSheet(const kvor::TPrintedForm& form, const std::string& sheet, const QString& path,
               const std::string& line = std::string()) {
  for (const kvor::TPrintedPage& page : form.Pages) {
    if (page.SheetCode != sheet) continue;
    bool shows = line.empty();
    for (const kvor::TPrintedText& text : page.Texts) shows = shows || text.Text == line;
    if (shows) return kvor::ui::RenderPrintedPageImage(page, 110).save(path);
  }
  return false;
}

bool PrintedPages(const QString& folder) {
  kvor::mTDeclaration declaration = FullReturn();
  std::string document =
      kvor::ExportReturn(std::string(), declaration, kvor::ExportMode::kPrint).Result;
  kvor::TPrintedForm form = kvor::ReadPrintedForm(document);
  bool ok = kvor::ui::RenderPrintedPageImage(form.Pages[0], 110)
                .save(folder + QStringLiteral("/printed-title.png"));
  ok = kvor::ui::RenderPrintedPageImage(form.Pages[2], 110)
           .save(folder + QStringLiteral("/printed-section1.png")) &&
       ok;
  ok = SaveSheet(form, "Б", folder + QStringLiteral("/printed-sheet-b.png")) && ok;
  ok = SaveSheet(form, "Г", folder + QStringLiteral("/printed-sheet-g.png")) && ok;
  // Sheet З with the futures parts whose lines the approved form's codes are known for: the
  // full return has none, so they are put into its document here.
  std::string futures =
      "<ДохФИССОргНеЦБ><РасчФинРез ДохСовОпер=\"250000.00\" РасхРеалФИСС=\"180000.00\" "
      "НалБазаОпер=\"70000.00\" УбытРезОпер=\"0.00\"/><РасчДохОбл УбытПрПерУмНБ=\"10000.00\" "
      "УбытУмНБ_4.9=\"5000.00\" ДоходОбл=\"55000.00\"/><РаспрУбыт УбытУмНБ_4.7=\"0.00\" "
      "УбытУмНББуд=\"0.00\"/></ДохФИССОргНеЦБ><ДохФИССНеОрг ДохСовОпер=\"40000.00\" "
      "РасхРеалФИСС=\"25000.00\" ДоходОбл=\"15000.00\"/>";
  size_t at = document.find("<ДохОперЦБ>");
  if (at == std::string::npos) return false;
  document.insert(at + std::string("<ДохОперЦБ>").size(), futures);
  return SaveSheet(kvor::ReadPrintedForm(document), "З",
                   folder + QStringLiteral("/printed-sheet-z.png"), "317") &&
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
