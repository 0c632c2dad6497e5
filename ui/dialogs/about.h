#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kvor::ui {

// One directory file as the about box lists it.
struct TDirectoryLine {
  QString Title;     // "Справочник инспекций"
  QString FileName;  // "InspectionNumbers.xml"
  QString Path;      // where it was read from; empty when it was not loaded
  size_t Rows = 0;
};

// "О программе": the program's name and version, where to ask for help, and for each directory
// file in use where it lies, the date of the file and its rows ("не загружен" for a directory
// the program has not got), which exchange rates there are, and the folder that the imports
// write to.
class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  // `rates` says which exchange rates the program has and how to add others.
  TfmAbout(const std::vector<TDirectoryLine>& directories, const QString& rates,
           QWidget* parent = nullptr);

  QLabel* lbProgram;
  QTreeWidget* lvDirectories;  // columns "Справочник", "Файл", "Дата", "Строк"
  QLabel* lbRates;
  QLabel* lbUserFolder;
  QPushButton* bnOk;
};

}  // namespace kvor::ui
