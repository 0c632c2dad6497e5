// The "Квор" commands: the whole-return check with its jump to the field, the exchange file, the
// preview and the printing; and the help commands.
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

#include "core/directories/directory_set.h"
#include "core/export/explanation.h"
#include "core/export/export_return.h"
#include "core/export/printed_form.h"
#include "core/model/declaration.h"
#include "core/validation/return_check.h"
#include "ui/dialogs/check_all_error.h"
#include "ui/shell/form_main.h"

#include "ui/dialogs/about.h"
#include "ui/shell/explanation_window.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui/shell/thinking_frame.h"

namespace kvor::ui {

namespace {

// Keeps the user from starting another command while the window works for the present one: the
// menu, the tool bar and the client area are disabled until the end of the scope, whatever its
// outcome. Message boxes and choosers over the window stay usable.
class CommandsDisabled {
 public:
  explicit CommandsDisabled(QMainWindow* window)
      : widgets_{window->menuBar(), window->findChild<QToolBar*>(), window->centralWidget()} {
    for (QWidget* widget : widgets_)
      if (widget) widget->setEnabled(false);
  }
  ~CommandsDisabled() {
    for (QWidget* widget : widgets_)
      if (widget) widget->setEnabled(true);
  }

 private:
  std::vector<QWidget*> widgets_;
};

// Where each finding of the check leads (return_check.h): the section and, for the screens with
// pages, the page. The screen receives the finding's field code unchanged.
struct JumpTarget {
  TSection Section;
  int Page;  // -1: the screen has no pages to choose
};

std::optional<JumpTarget> JumpTargetOf(uint16_t sectionCode, uint16_t field) {
  switch (sectionCode) {
    case kSectionConditions:
      return JumpTarget{TSection::kInitialData, -1};
    case kSectionPersonName:
      return JumpTarget{TSection::kPersonData, 0};
    case kSectionPersonAddress:
      return JumpTarget{TSection::kPersonData, 1};
    case kSectionIncome13:
      return JumpTarget{TSection::kRussianIncome, 0};
    case kSectionDividends:
      return JumpTarget{TSection::kRussianIncome, 1};
    case kSectionIncome35:
      return JumpTarget{TSection::kRussianIncome, 2};
    case kSectionIncome13NR:
      return JumpTarget{TSection::kRussianIncome, 3};
    case kSectionCurrency:
      return JumpTarget{TSection::kForeignIncome, -1};
    case kSectionBusiness:
      return JumpTarget{TSection::kBusinessIncome, -1};
    case kSectionDeductions:
      // Social deductions claimed with nothing entered are mended where they are entered, not on
      // the standard deductions page.
      return JumpTarget{TSection::kDeduction, field == kFieldSocialClaimed ? 2 : 0};
    case kSectionPropertyObjects:
      return JumpTarget{TSection::kDeduction, 1};
    case kSectionSocialDeductions:
      return JumpTarget{TSection::kDeduction, 2};
    case kSectionInvestTov:
      return JumpTarget{TSection::kInvestTov, -1};
    default:  // section 1 lines and the schema's complaints: no screen holds them
      return std::nullopt;
  }
}

}  // namespace

// The section code in the low 16 bits, the field code in the high 16: 0 when the return passed,
// 65535 when the user cancelled.
uint32_t TFormMain::CheckDoc() {
  std::optional<TReturnFinding> finding = services_.FirstFinding(*declaration_);
  if (!finding) return 0;
  TfmCheckAllError dialog(this);
  bool fix = dialog.AskFix(QString::fromStdString(finding->Title),
                           QString::fromStdString(finding->Message));
  uint16_t field = fix ? finding->Field : kCheckCancelled;
  return finding->Section | (static_cast<uint32_t>(field) << 16);
}

int TFormMain::CheckAndJump() {
  if (screen_) screen_->Store();
  uint32_t result = CheckDoc();
  uint16_t field = static_cast<uint16_t>(result >> 16);
  if (field == 0) return 0;
  if (field == kCheckCancelled) return 2;
  JumpToField(static_cast<uint16_t>(result & 0xFFFF), field);
  return 1;
}

void TFormMain::JumpToField(uint16_t sectionCode, uint16_t field) {
  std::optional<JumpTarget> target = JumpTargetOf(sectionCode, field);
  if (!target || !screens_.Find(target->Section)) return;
  if (screenSection_ != target->Section) BuildScreen(target->Section);
  if (!screen_) return;
  if (target->Page >= 0)
    screen_->ShowPage(target->Page, field);
  else
    screen_->FocusField(field);
}

void TFormMain::CommandCheck() {
  Guarded([&] {
    if (CheckAndJump() == 0) dialogs_->Information(this, texts::kCheckPassed);
  });
}

void TFormMain::ShowCoreMessages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages)
    dialogs_->Error(this, QString::fromStdString(message));
}

void TFormMain::CommandExport() {
  Guarded([&] {
    if (CheckAndJump() != 0) return;
    QString folder = dialogs_->FolderName(this, texts::kExportFolderTitle);
    if (folder.isEmpty()) return;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');

    CommandsDisabled disabled(this);
    TExportOutcome outcome =
        services_.ExportToFolder(*declaration_, QFile::encodeName(folder).toStdString());
    if (outcome.NotSaved) {
      // The folder would not take the file: the user can choose another one.
      dialogs_->Information(this, texts::kExportNotWritten);
      return;
    }
    ShowCoreMessages(outcome.Messages);
    QString name = QString::fromStdString(outcome.Result);
    if (outcome.Result == "ERROR")
      dialogs_->Information(this, texts::kExportFailed);
    else if (QFileInfo::exists(folder + name))
      dialogs_->Information(this, texts::kExportWritten + folder + QLatin1Char(' ') + name);
    else
      dialogs_->Information(this, texts::kExportNotWritten);
  });
}

void TFormMain::CommandPreview() {
  PrintOrPreview(true);
}

void TFormMain::CommandPrint() {
  PrintOrPreview(false);
}

void TFormMain::PrintOrPreview(bool preview) {
  Guarded([&] {
    if (CheckAndJump() != 0) return;
    CommandsDisabled disabled(this);
    std::unique_ptr<TPrintModule> module = printModules_ ? printModules_() : nullptr;
    if (!module) {
      dialogs_->Error(this, texts::kNoPrintModule);
      return;
    }
    module->SetPrintTiffParam(texts::kTaxAuthorityParameter,
                              QString::fromStdString(declaration_->TaxAuthorityName));
    module->SetPrintTiffFolder(ProgramFolder());
    TExportOutcome outcome = services_.ExportToText(*declaration_);
    ShowCoreMessages(outcome.Messages);
    // A document that could not be built is not printed: the messages above said why.
    if (outcome.Result == kExportFailedResult) {
      if (outcome.Messages.empty()) dialogs_->Error(this, QString::fromUtf8(kExportFailureMessage));
      return;
    }
    QString xmlText = QString::fromStdString(outcome.Result);
    if (preview) {
      module->PreviewData(xmlText, this);
      return;
    }
    // The range boxes of the print dialog offer the return's pages; a text the form cannot be laid
    // out from leaves them open, and the component says why when it is asked to print.
    int pageCount = 0;
    try {
      pageCount = static_cast<int>(ReadPrintedForm(outcome.Result).Pages.size());
    } catch (const std::runtime_error&) {
    }
    TPrintChoice choice;
    if (!dialogs_->ChoosePrinter(this, pageCount, choice)) return;
    if (choice.FromPage > 0)
      module->SetPrintTiffParam(QString::fromUtf8(kPageRangeParameter),
                                QStringLiteral("%1-%2").arg(choice.FromPage).arg(choice.ToPage));
    for (int copy = 0; copy < choice.Copies; ++copy)
      module->PrintData(xmlText, QString(), choice.Printer, 0);
  });
}

void TFormMain::CommandExplain() {
  Guarded([&] {
    if (!explanationWindow_) {
      explanationWindow_ = new TExplanationWindow(dialogs_, this);
      // A click on a part shows its record, as "Исправить" of the check does.
      connect(explanationWindow_, &TExplanationWindow::JumpRequested, this,
              [this](uint16_t section, uint16_t field) {
                Guarded([&] {
                  if (screen_) screen_->Store();
                  JumpToField(section, field);
                  raise();
                  activateWindow();
                });
              });
      // Back in the window after changing the return: the explanation follows.
      connect(explanationWindow_, &TExplanationWindow::Activated, this,
              [this] { Guarded([&] { RefreshExplanation(); }); });
    }
    RefreshExplanation();
    explanationWindow_->show();
    explanationWindow_->raise();
    explanationWindow_->activateWindow();
  });
}

TExplanationWindow* TFormMain::ExplanationWindow() const {
  return explanationWindow_;
}

void TFormMain::RefreshExplanation() {
  if (!explanationWindow_) return;
  if (screen_) screen_->Store();
  const TracedComputation computation = ComputeWithTrace(*declaration_);
  explanationWindow_->SetExplanation(Explain(*declaration_, computation));
}

void TFormMain::CommandHelp() {
  ShowHelpTopic(QStringLiteral("runprogramm.htm"));
}

void TFormMain::ShowHelpTopic(const QString& topic) {
  QString page = HelpPagePath(topic);
  if (!QFileInfo::exists(page)) {
    dialogs_->Error(this, texts::kNoHelp);
    return;
  }
  if (!helpWindow_) helpWindow_ = new THelpWindow(this);
  auto* window = static_cast<THelpWindow*>(helpWindow_.data());
  window->ShowPage(QUrl::fromLocalFile(page));
  window->showMaximized();
  window->raise();
  window->activateWindow();
}

void TFormMain::CommandAbout() {
  std::vector<TDirectoryLine> lines;
  for (const TDirectoryState& state : DirectoryStates())
    lines.push_back({state.Title, state.FileName, state.Path, state.Rows});
  // The rates the directory in use holds, and what the program is delivered with.
  const QString rates =
      (currencyRates_ ? QString::fromStdString(RateCoverageText(*currencyRates_)) + QLatin1Char('.')
                      : QStringLiteral("Справочник курсов валют не загружен.")) +
      QLatin1Char(' ') + QString::fromUtf8(kShippedRatesNote);
  TfmAbout about(lines, rates, this);
  about.exec();
}

}  // namespace kvor::ui
