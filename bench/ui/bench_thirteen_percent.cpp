// The 13 % page of a return with 20 payers of 1 000 incomes each: building the section (the page
// lists its payers and shows the first one) and selecting a payer (its incomes filled, scrolled
// to the end and painted). A selection is to take well under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/user_dialogs.h"

namespace {

constexpr int kPayers = 20;
constexpr int kIncomes = 1000;

// The window over a saved return of kPayers payers with kIncomes incomes each.
class LargeReturnWindow {
 public:
  LargeReturnWindow() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    kvor::mTDeclaration d;
    d.PrepareNew();
    d.InspectionNumber = "7701";
    static const int32_t kCodes[] = {2000, 2010, 2720, 1400, 2202};
    for (int p = 0; p < kPayers; ++p) {
      kvor::mTThirteenPercent& payer = d.Incomes13.emplace_back();
      payer.SourseIncomeName = "Плательщик " + std::to_string(p + 1);
      payer.SourseOKTMO = "45382000";
      for (int i = 0; i < kIncomes; ++i) {
        kvor::mTSourseIncome income;
        income.IncomeCode = kCodes[i % 5];
        income.IncomeSum = kvor::Money::Kopecks(1000000 + i * 7 + p);
        income.SubtractCode = income.IncomeCode == 2720 ? 501 : 0;
        income.SubtractSum = kvor::Money::Roubles(income.SubtractCode ? 4000 : 0);
        income.Month = static_cast<uint16_t>(i % 12 + 1);
        payer.AddIncome(income);
      }
      payer.HoldSum = kvor::Money::Roubles(1000 + p);
    }
    const QString path = folder_.filePath(QStringLiteral("large.kv4"));
    d.SaveToFile(path.toStdString());
    kvor::ui::TFormMainSetup setup;
    setup.Arguments = {path};
    main_ = std::make_unique<kvor::ui::TFormMain>(std::move(setup));
    main_->resize(1000, 760);
    main_->show();
    QApplication::processEvents();
  }

  kvor::ui::TFormMain& Main() { return *main_; }

  // Opens the section of income in the country (its 13 % page first).
  kvor::ui::TfrThirteenPercent& OpenSection() {
    main_->SectionButton(kvor::ui::TSection::kInitialData)->Click();
    main_->SectionButton(kvor::ui::TSection::kRussianIncome)->Click();
    QApplication::processEvents();
    auto* section = qobject_cast<kvor::ui::TfrRussianIncome*>(main_->CurrentScreen());
    return *qobject_cast<kvor::ui::TfrThirteenPercent*>(section->CurrentPage());
  }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<kvor::ui::TFormMain> main_;
};

LargeReturnWindow& Window() {
  static LargeReturnWindow window;
  return window;
}

void BM_BuildThirteenPercentPage(benchmark::State& state) {
  LargeReturnWindow& window = Window();
  for (auto _ : state) {
    kvor::ui::TfrThirteenPercent& page = window.OpenSection();
    page.lvIncome->viewport()->repaint();
    benchmark::DoNotOptimize(&page);
  }
}
BENCHMARK(BM_BuildThirteenPercentPage)->Unit(benchmark::kMillisecond);

// One selection: the payer's incomes listed, scrolled to the last and painted.
void BM_SelectPayer(benchmark::State& state) {
  LargeReturnWindow& window = Window();
  kvor::ui::TfrThirteenPercent& page = window.OpenSection();
  int payer = 0;
  for (auto _ : state) {
    payer = (payer + 1) % kPayers;
    page.lvSourseIncomeInfo->SelectRow(payer);
    page.lvIncome->scrollToBottom();
    page.lvIncome->viewport()->repaint();
    QApplication::processEvents();
    if (page.SelectedSourse() != payer || page.lvIncome->model()->rowCount() != kIncomes)
      state.SkipWithError("the payer was not shown");
  }
  state.counters["incomes"] = kIncomes;
}
BENCHMARK(BM_SelectPayer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The windows are drawn off screen unless a display is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
