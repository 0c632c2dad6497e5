#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ui/dialogs/list_picker.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kvor::ui {

class TMaskedEdit;

// The inspection picker "Справочник инспекций": the inspections of the directory read at
// start-up, in file order. The main window builds it once and keeps it, with its rows and its
// last result, for its whole life; the conditions screen shows it modally.
//
//   picker->SelectCode(current);
//   if (picker->exec() == QDialog::Accepted) code = picker->ResultCode();
//
// Confirming without choosing a row returns the code the caller gave, even when the directory
// does not list it. "Пролистал весь справочник, моя инспекция отсутствует..." leads to
// TfmInspectionCode: a code typed there (four digits) is the picker's result, as a chosen one
// is; from there the import window rebuilds the directory.
class TfmInputInspectionNumber : public TListPicker {
  Q_OBJECT

 public:
  // `openImport` shows the import window (button "Пролистал весь справочник, …").
  TfmInputInspectionNumber(const std::vector<CodeName>& rows,
                           std::function<void(QWidget*)> openImport, QWidget* parent = nullptr);

  QTreeWidget* lvInspections;  // the list
  QPushButton* Button1;        // to the import window

 private:
  std::function<void(QWidget*)> openImport_;
};

// "Инспекции нет в справочнике": the four digits of an inspection the directory lacks (the
// offices of Crimea and Sevastopol, 91xx and 92xx, or one set up later), or the way to the
// import window. "Да" is enabled once the code has its four digits.
class TfmInspectionCode : public QDialog {
  Q_OBJECT

 public:
  // `openImport` shows the import window (button "Загрузка СОУН...").
  TfmInspectionCode(std::function<void(QWidget*)> openImport, QWidget* parent = nullptr);

  // The code typed.
  QString Code() const;

  QLabel* lbHint;
  TMaskedEdit* meCode;    // "Код инспекции"
  QPushButton* bnSoun;    // "Загрузка СОУН..."
  QPushButton* bnYes;     // "Да"
  QPushButton* bnCansel;  // "Нет"

 private:
  std::function<void(QWidget*)> openImport_;
};

}  // namespace kvor::ui
