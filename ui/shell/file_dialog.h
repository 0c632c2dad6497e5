#pragma once

#include <QFileDialog>

namespace kvor::ui {

// Qt's own file dialog as the program shows it, whatever the desktop and the system's language:
// never the platform's native one, with its own title, file types by their descriptions alone
// ("Квор 2014", not "Квор 2014 (*.kv4)"), the sizes and dates of the files in Russian ("72,9 кБ",
// "13.12.2014 14:52") and columns wide enough for a file's kind ("Текстовый документ") and a full
// date and time.
class TFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  TFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filters);

 protected:
  void showEvent(QShowEvent* event) override;
};

// How the file dialogs show a file's size: "6 байт" below a kilobyte, else "72,9 кБ", "4,8 МБ".
QString FileSizeText(qint64 bytes);

}  // namespace kvor::ui
