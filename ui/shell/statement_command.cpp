// "Файл" → "Импорт выписки брокера…".
#include <QFile>
#include <QFileInfo>

#include "core/model/declaration.h"
#include "core/statement/statement_import.h"
#include "core/storage/file_loader.h"
#include "ui/dialogs/import_statement.h"
#include "ui/screens/frame_currency.h"
#include "ui/shell/form_main.h"
#include "ui/shell/texts.h"
#include "ui/shell/thinking_frame.h"

namespace kvor::ui {

void TFormMain::CommandImportStatement() {
  Guarded([&] {
    // The return holds what the screen shows, and the screen is left as its section allows.
    if (screen_) {
      screen_->Store();
      if (const uint16_t field = screen_->Check(); field != 0) {
        PressCurrentButton();
        screen_->FocusField(field);
        return;
      }
    }
    if (const std::string refusal = ForeignIncomeRefusal(*declaration_); !refusal.empty()) {
      dialogs_->Error(this, QString::fromStdString(refusal));
      return;
    }
    const QString file = dialogs_->OpenFileName(
        this, texts::kStatementFileTitle, texts::kStatementFileFilters, QStringLiteral("csv"));
    if (file.isEmpty()) return;
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(QFile::encodeName(file).toStdString(), bytes, &reason)) {
      dialogs_->Error(this, QStringLiteral("Не удалось прочитать файл %1: %2")
                                .arg(QFileInfo(file).fileName(), QString::fromStdString(reason)));
      return;
    }
    const StatementReading reading = ReadStatement(bytes, StatementFormat::kAuto);
    if (!reading.Ok()) {
      dialogs_->Error(this, QString::fromStdString(reading.Error));
      return;
    }
    const StatementDirectories directories{currencyRates_.get(), countries_.get()};
    TfmImportStatement preview(PreviewStatement(reading, directories, *declaration_), directories,
                               *declaration_, dialogs_, file, this);
    if (preview.exec() != QDialog::Accepted) return;
    const ImportOutcome outcome =
        ApplyStatementImport(*declaration_, preview.Preview(), preview.Choice());
    if (!outcome.Ok()) {
      dialogs_->Error(this, QString::fromStdString(outcome.Error));
      return;
    }
    // The section was stored above: it is built anew over the return that holds the payments.
    EnableSectionButtons();
    BuildScreen(TSection::kForeignIncome);
    ReceiveChangeNotice();
    if (auto* section = qobject_cast<TfrCurrency*>(screen_))
      section->ShowImported(static_cast<int>(outcome.First), static_cast<int>(outcome.Added));
  });
}

}  // namespace kvor::ui
