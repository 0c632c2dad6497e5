#include "ui/shell/user_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/shell/file_dialog.h"
#include "ui/shell/texts.h"

namespace kvor::ui {

QMessageBox::StandardButton TUserDialogs::Question(QWidget* parent, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Question, texts::kAppTitle, text, buttons, parent);
  box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void TUserDialogs::Error(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, texts::kAppTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

void TUserDialogs::Information(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, texts::kAppTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

QString TUserDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& filters,
                                   const QString& defaultSuffix) {
  TFileDialog dialog(parent, title, QString(), filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QStringList TUserDialogs::OpenFileNames(QWidget* parent, const QString& title,
                                        const QString& filters) {
  TFileDialog dialog(parent, title, QString(), filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

QString TUserDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                   const QString& defaultSuffix, const QString& proposedName) {
  TFileDialog dialog(parent, title, QString(), filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString TUserDialogs::FolderName(QWidget* parent, const QString& title) {
  TFileDialog dialog(parent, title, QString(), QString());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool TUserDialogs::ChoosePrinter(QWidget* parent, int pageCount, TPrintChoice& choice) {
  QPrinter printer;
  QPrintDialog dialog(&printer, parent);
  if (pageCount > 0) {
    dialog.setMinMax(1, pageCount);
    printer.setFromTo(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  // Printing to a PDF file: the file stands for the printer.
  choice.Printer = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                 : printer.printerName();
  choice.Copies = printer.copyCount();
  choice.FromPage = choice.ToPage = 0;
  if (printer.printRange() == QPrinter::PageRange) {
    choice.FromPage = printer.fromPage();
    choice.ToPage = printer.toPage();
  }
  return true;
}

QString TUserDialogs::OpenFileNameIn(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filters) {
  TFileDialog dialog(parent, title, folder, filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool TUserDialogs::OpenUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace kvor::ui
