#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace kvor::ui {

// What the print dialog chose: the printer (the file's path when printing to a PDF file), the
// number of copies and the pages, 1-based and both included (0 and 0 for every page).
struct TPrintChoice {
  QString Printer;
  int Copies = 1;
  int FromPage = 0;
  int ToPage = 0;
};

// The standard boxes and file choosers of the main window. The program uses the platform's own;
// tests put a script in their place.
class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;

  // A question box titled "Квор 2014" with the given buttons, `defaultButton` taking Enter; the
  // answer is the button pressed (Cancel, or No when there is no Cancel, when the box was closed).
  virtual QMessageBox::StandardButton Question(
      QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
      QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
  // An error box titled "Квор 2014".
  virtual void Error(QWidget* parent, const QString& text);
  // An information box titled "Квор 2014".
  virtual void Information(QWidget* parent, const QString& text);

  // The file choosers are Qt's own dialogs, each with its own title, in Russian whatever the
  // system's language: their captions, and the sizes and dates of the files listed (see
  // translations.h); the columns are wide enough for a file's kind ("Текстовый документ") and
  // a full date.
  //
  // The open dialog: a file name, or empty when cancelled. `filters` in the chooser's own form
  // ("Квор 2014 (*.kv4);;…"); `defaultSuffix` without the dot.
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& filters,
                               const QString& defaultSuffix);
  // The open dialog for several existing files at once: their names, none when cancelled.
  virtual QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& filters);
  // The save dialog: an existing file is replaced without a question; the folder must exist.
  // `proposedName` (a path) is the name it opens with; empty for none.
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filters,
                               const QString& defaultSuffix, const QString& proposedName);
  // The folder chooser with the given title: a folder, or empty when cancelled.
  virtual QString FolderName(QWidget* parent, const QString& title);
  // The print dialog for a return of `pageCount` pages (0 when unknown), its page range boxes
  // set to all of them: the printer, copies and pages chosen; false when cancelled.
  virtual bool ChoosePrinter(QWidget* parent, int pageCount, TPrintChoice& choice);
  // The open dialog starting in `folder`: an existing file, or empty when cancelled.
  virtual QString OpenFileNameIn(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filters);
  // Opens a web page in the user's default browser; false when that failed.
  virtual bool OpenUrl(const QUrl& url);
};

}  // namespace kvor::ui
