// The offer of an unsaved return that a window left behind when it ended without closing.
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "core/storage/recovery_copy.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"

namespace {

bool RecoveryScenes(const QString& folder) {
  // A state folder of its own: the windows of the other scenes leave their copies behind.
  QTemporaryDir state;
  const QString others = kvor::ui::UserStateFolder();
  kvor::ui::SetUserStateFolder(state.path());
  // What a window killed while the user typed left in the user's state folder.
  {
    kvor::mTDeclaration unsaved;
    unsaved.PrepareNew();
    unsaved.InspectionNumber = "7701";
    unsaved.PersonInformation.SurName = "Смирнова";
    kvor::RecoveryStore gone(QFile::encodeName(kvor::ui::UserStateFolder()).toStdString());
    const QDateTime written(QDate(2015, 4, 20), QTime(18, 42));
    if (!gone.Write({"/home/olga/Декларации/smirnova.kv4", written.toSecsSinceEpoch(),
                     unsaved.SaveToBytes()})
             .empty())
      return false;
  }
  kvor::ui::TFormMain window;
  kvor::shots::ShowWindow(window);
  const bool ok = kvor::shots::ShootModalOf([&] { window.OfferRecovery(); },
                                            folder + QStringLiteral("/recovery-offer.png"),
                                            [](QDialog* modal) {
                                              auto* box = qobject_cast<QMessageBox*>(modal);
                                              if (box) box->button(QMessageBox::No)->click();
                                            });
  kvor::ui::SetUserStateFolder(others);
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(15, RecoveryScenes);

}  // namespace
