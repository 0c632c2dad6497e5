// The preview window of a broker's statement of 10 000 payments: the statement read and checked,
// the window built with its table sized to its contents and painted, as "Файл" → "Импорт выписки
// брокера…" shows it. It is to take well under a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>

#include "bench/statement_samples.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"
#include "ui/dialogs/import_statement.h"
#include "ui/shell/user_dialogs.h"

namespace {

void BM_StatementPreviewWindow(benchmark::State& state) {
  const std::string statement = kvor::bench::IbStatement(static_cast<int>(state.range(0)));
  const kvor::CurrencyDirectory rates = kvor::bench::DollarRates2014();
  kvor::mTDeclaration declaration;
  declaration.PrepareNew();
  const kvor::StatementDirectories directories{&rates, nullptr};
  auto dialogs = std::make_shared<kvor::ui::TUserDialogs>();
  for (auto _ : state) {
    const kvor::StatementReading reading =
        kvor::ReadStatement(statement, kvor::StatementFormat::kAuto);
    kvor::ui::TfmImportStatement window(kvor::PreviewStatement(reading, directories, declaration),
                                        directories, declaration, dialogs,
                                        QStringLiteral("statement.csv"));
    window.show();
    window.lvPayments->scrollToBottom();
    window.lvPayments->viewport()->repaint();
    QApplication::processEvents();
    if (window.Preview().GoodCount() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("not every payment is good");
  }
}
BENCHMARK(BM_StatementPreviewWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
