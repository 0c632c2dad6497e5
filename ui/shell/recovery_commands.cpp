// The recovery copy of an unsaved return: kept in the user's state folder while the window runs,
// offered at the next start when the window ended without closing.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <optional>

#include "core/model/declaration.h"
#include "core/storage/errors.h"
#include "core/storage/recovery_copy.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui/shell/thinking_frame.h"

namespace kvor::ui {

namespace {

// A copy put off while a dialog is open or a screen is built is tried again this much later.
constexpr int kRecoveryRetry = 1000;

std::string StateFolder() {
  return QFile::encodeName(UserStateFolder()).toStdString();
}

}  // namespace

RecoveryStore* TFormMain::Recovery() {
  if (!recovery_) recovery_ = std::make_unique<RecoveryStore>(StateFolder());
  return recovery_->Ready() ? recovery_.get() : nullptr;
}

QString TFormMain::RecoveryCopyPath() const {
  return recovery_ ? QFile::decodeName(QByteArray::fromStdString(recovery_->CopyPath()))
                   : QString();
}

// Due at once after a quiet time, else when the interval since the last copy is over.
void TFormMain::ScheduleRecoveryCopy() {
  copyDue_ = true;
  if (tmRecovery->isActive()) return;
  qint64 wait = 0;
  if (sinceCopy_.isValid()) wait = std::max<qint64>(0, recoveryInterval_ - sinceCopy_.elapsed());
  tmRecovery->start(static_cast<int>(wait));
}

void TFormMain::WriteRecoveryCopy() {
  if (!copyDue_) return;
  if (saved_) {
    copyDue_ = false;  // the file holds it all
    return;
  }
  // A dialog may be halfway through an edit, and a screen being built holds nothing yet.
  if (building_ || QApplication::activeModalWidget()) {
    tmRecovery->start(kRecoveryRetry);
    return;
  }
  RecoveryStore* store = Recovery();
  if (!store) return;
  copyDue_ = false;
  RecoveryCopy copy;
  try {
    // The copy holds what the user sees, as a save would; storing it changes nothing of theirs.
    TLoading storing(*this);
    if (screen_) screen_->Store();
    copy.ReturnBytes = declaration_->SaveToBytes();
  } catch (const std::exception&) {
    return;  // a return no file can hold yet: saving it tells the user why
  }
  copy.FileName = QFile::encodeName(fileName_).toStdString();
  copy.WrittenAt = QDateTime::currentSecsSinceEpoch();
  // A copy that cannot be written is no reason to trouble the user, who is still typing; the
  // previous one stays.
  store->Write(copy);
  sinceCopy_.start();
}

void TFormMain::DropRecoveryCopy() {
  copyDue_ = false;
  tmRecovery->stop();
  if (recovery_) recovery_->Remove();
}

void TFormMain::OfferRecovery() {
  std::vector<LeftRecoveryCopy> copies = TakeLeftCopies(StateFolder());
  for (LeftRecoveryCopy& left : copies) {
    const std::optional<RecoveryCopy> copy = RecoveryCopyFromBytes(left.ReadBytes());
    if (!copy) {
      dialogs_->Error(this, texts::kRecoveryFailed + QLatin1Char('\n') +
                                QString::fromUtf8(messages::kDamagedFile));
      left.Discard();
      continue;
    }
    const QString when =
        QDateTime::fromSecsSinceEpoch(copy->WrittenAt).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    auto recovered = std::make_unique<mTDeclaration>();
    try {
      recovered->LoadFromBytes(copy->ReturnBytes);
    } catch (const std::exception& error) {
      dialogs_->Error(this, texts::kRecoveryFailedFrom.arg(when) + QLatin1Char('\n') +
                                MessageText(LoadErrorMessage(error)));
      left.Discard();
      continue;
    }
    if (dialogs_->Question(this, texts::kRecoveryQuestion.arg(when),
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
      left.Discard();
      continue;
    }
    ReplaceReturn(std::move(recovered));
    fileName_ = QFile::decodeName(QByteArray::fromStdString(copy->FileName));
    UpdateTitle();
    ShowConditionsScreen();
    EnableSectionButtons();
    saved_ = false;
    // The copy stays this window's until the return is saved; the other copies wait for another
    // start.
    if (RecoveryStore* store = Recovery()) {
      store->Adopt(left);
      sinceCopy_.start();
    }
    return;
  }
}

}  // namespace kvor::ui
