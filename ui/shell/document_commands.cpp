// The "Файл" commands: new, open, save, save as, and the save query before a return is replaced
// or the window closes.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/model/declaration.h"
#include "core/storage/errors.h"
#include "ui/shell/form_main.h"
#include "ui/shell/texts.h"
#include "ui/shell/thinking_frame.h"

namespace kvor::ui {

namespace {

std::string LocalPath(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

// A return is always saved with an extension ending in "4": a file opened from an earlier year's
// x.kv3 is saved as x.kv4 beside it.
QString NormalisedReturnName(const QString& fileName) {
  if (fileName.isEmpty() || fileName.endsWith(QLatin1Char('4'))) return fileName;
  return fileName.left(fileName.size() - 1) + QLatin1Char('4');
}

// A name beside an earlier year's file for the return made from it, that no file has yet:
// old.kv3 → old.kv4, and earlier_2012.kv4 → "earlier_2012 (2014).kv4" (then "(2014, 2)", …).
QString ProposedNameBeside(const QString& source) {
  const QFileInfo info(source);
  const QString stem = info.dir().filePath(info.completeBaseName());
  const QString plain = stem + QStringLiteral(".kv4");
  if (QFileInfo(plain).absoluteFilePath() != info.absoluteFilePath() && !QFileInfo::exists(plain))
    return plain;
  for (int n = 1;; ++n) {
    const QString candidate =
        stem + (n == 1 ? QStringLiteral(" (2014)") : QStringLiteral(" (2014, %1)").arg(n)) +
        QStringLiteral(".kv4");
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

}  // namespace

std::unique_ptr<mTDeclaration> TFormMain::NewReturn() {
  auto declaration = std::make_unique<mTDeclaration>();
  declaration->PrepareNew();
  return declaration;
}

// Loads a return file into a fresh return. A file that cannot be read is reported and a new
// return takes its place, without a file name.
void TFormMain::LoadOrStartNew(const QString& fileName) {
  auto loaded = std::make_unique<mTDeclaration>();
  try {
    loaded->LoadFromFile(LocalPath(fileName));
    declaration_ = std::move(loaded);
    fileName_ = fileName;
    NoteEarlierYear();
  } catch (const std::exception& error) {
    dialogs_->Error(this, MessageText(LoadErrorMessage(error)));
    declaration_ = NewReturn();
    fileName_.clear();
  }
}

void TFormMain::ReplaceReturn(std::unique_ptr<mTDeclaration> next) {
  DropScreen();
  declaration_ = std::move(next);
}

bool TFormMain::SaveQuery() {
  if (saved_) return true;
  QMessageBox::StandardButton answer = dialogs_->Question(
      this, texts::kSaveQuestion, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return SaveUnderCurrentName();
  return answer == QMessageBox::No;
}

// A file of an earlier year gives only its taxpayer: the user hears so, and the first save of
// the return made from it never writes over it (SaveUnderCurrentName asks for a name).
void TFormMain::NoteEarlierYear() {
  const std::optional<int> year = mTDeclaration::EarlierYearOfFile(LocalPath(fileName_));
  earlierYearFile_ = year ? fileName_ : QString();
  if (!year) return;
  dialogs_->Information(
      this, *year > 0 ? texts::kEarlierYearTaken.arg(*year) : texts::kEarlierUnknownYearTaken);
}

// Saves under the file name, normalised, asking for one when the return has none, or when it
// still has the name of the earlier year's file it was made from. False when nothing was saved:
// the user cancelled or the save failed.
bool TFormMain::SaveUnderCurrentName() {
  QString name = fileName_;
  if (!earlierYearFile_.isEmpty() && earlierYearFile_ == fileName_) {
    name = dialogs_->SaveFileName(this, texts::kSaveAsTitle, texts::kSaveFilters,
                                  texts::kReturnSuffix, ProposedNameBeside(fileName_));
    if (name.isEmpty()) return false;
    return WriteReturn(name);
  }
  if (name.isEmpty()) {
    name = dialogs_->SaveFileName(this, texts::kSaveAsTitle, texts::kSaveFilters,
                                  texts::kReturnSuffix, QString());
    if (name.isEmpty()) return false;
  }
  QString normalised = NormalisedReturnName(name);
  if (normalised != name && QFileInfo::exists(normalised)) {
    QMessageBox::StandardButton answer =
        dialogs_->Question(this, texts::kReplaceQuestion.arg(QFileInfo(normalised).fileName()),
                           QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
  }
  return WriteReturn(normalised);
}

// The screen stores what the user sees, then the whole return goes into the file. A failed save
// is reported; the file name stays what it was and the return counts as unsaved.
bool TFormMain::WriteReturn(const QString& fileName) {
  try {
    if (screen_) screen_->Store();
    declaration_->SaveToFile(LocalPath(fileName));
  } catch (const std::exception& error) {
    saved_ = false;
    dialogs_->Error(this, MessageText(error.what()));
    return false;
  }
  fileName_ = fileName;
  UpdateTitle();
  saved_ = true;
  DropRecoveryCopy();
  return true;
}

void TFormMain::CommandNew() {
  Guarded([&] {
    if (!SaveQuery()) return;
    ReplaceReturn(NewReturn());
    fileName_.clear();
    ShowConditionsScreen();
    saved_ = true;
    DropRecoveryCopy();
    UpdateTitle();
    EnableSectionButtons();
  });
}

// The current return, its screen and its unsaved changes stay until a file has been chosen and
// read: cancelling the open dialog, or a file that cannot be read, leaves everything as it was.
void TFormMain::CommandOpen() {
  Guarded([&] {
    if (!SaveQuery()) return;
    QString name =
        dialogs_->OpenFileName(this, texts::kOpenTitle, texts::kOpenFilters, texts::kReturnSuffix);
    if (name.isEmpty()) return;
    auto loaded = std::make_unique<mTDeclaration>();
    try {
      loaded->LoadFromFile(LocalPath(name));
    } catch (const std::exception& error) {
      dialogs_->Error(this, MessageText(LoadErrorMessage(error)));
      return;
    }
    ReplaceReturn(std::move(loaded));
    fileName_ = name;
    NoteEarlierYear();
    UpdateTitle();
    ShowConditionsScreen();
    saved_ = true;
    DropRecoveryCopy();
    EnableSectionButtons();
  });
}

void TFormMain::CommandSave() {
  Guarded([&] { SaveUnderCurrentName(); });
}

void TFormMain::CommandSaveAs() {
  Guarded([&] {
    // Proposed: the return's own file, or for one made from an earlier year's file a new name
    // beside that.
    const QString proposed = !earlierYearFile_.isEmpty() && earlierYearFile_ == fileName_
                                 ? ProposedNameBeside(fileName_)
                                 : fileName_;
    QString name = dialogs_->SaveFileName(this, texts::kSaveAsTitle, texts::kSaveFilters,
                                          texts::kReturnSuffix, proposed);
    if (!name.isEmpty()) WriteReturn(name);
  });
}

}  // namespace kvor::ui
