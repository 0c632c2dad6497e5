#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/export/explanation.h"

class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace kvor::ui {

class TUserDialogs;

// The window "Пояснение к расчету": the explanation of the computed return, section by section,
// each figure with its parts and the rules that applied. A part that came from a record is a
// link: a click on it asks the main window to show that record, as the whole-return check's
// "Исправить" does. The explanation can be printed and saved as PDF or HTML.
class TExplanationWindow : public QWidget {
  Q_OBJECT

 public:
  TExplanationWindow(std::shared_ptr<TUserDialogs> dialogs, QWidget* parent);

  // Shows the explanation; the text keeps its place when only the figures changed.
  void SetExplanation(const Explanation& explanation);
  const Explanation& Shown() const { return explanation_; }

  // The commands of the buttons.
  void Print();
  void SavePdf();
  void SaveHtml();

  QTextBrowser* tbExplanation;
  QPushButton* bnPrint;
  QPushButton* bnSavePdf;
  QPushButton* bnSaveHtml;
  QPushButton* bnClose;

 signals:
  // A line from a record was clicked: show the record (the check's section and field codes).
  void JumpRequested(uint16_t section, uint16_t field);
  // The window became the active window: the explanation may be out of date.
  void Activated();

 protected:
  bool event(QEvent* event) override;

 private:
  // The explanation as a document to print, without links.
  std::unique_ptr<QTextDocument> PrintedDocument() const;

  std::shared_ptr<TUserDialogs> dialogs_;
  Explanation explanation_;
  QString html_;
};

}  // namespace kvor::ui
