// Qt's own dialogs speak Russian whatever the system's language: the open and save dialogs (their
// titles, captions, and the sizes and dates of the files listed), the question boxes, the
// context menus of entry fields and the calendars of the date fields. The test runs under the
// "C" locale.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <cstdlib>

#include "ui/screens/date_field.h"
#include "ui/shell/texts.h"
#include "ui/shell/translations.h"
#include "ui/shell/user_dialogs.h"
#include "ui_test_support.h"

using kvor::test::WhenModalShows;
namespace texts = kvor::ui::texts;

namespace {

// A text the user reads: no mnemonic marks.
QString Shown(QString text) {
  return text.remove(QLatin1Char('&'));
}

bool HasLatinLetters(const QString& text) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  return latin.match(text).hasMatch();
}

// What a file dialog shows: its labels, its buttons and its file type list.
struct FileDialogTexts {
  QString Title;
  QStringList Labels;
  QStringList Buttons;
  QStringList Types;
  QStringList Kinds;  // the "Тип" column of the file list
  QStringList Sizes;  // the "Размер" column
  QStringList Dates;  // the "Дата изменения" column
  // Whether each column of the list is wide enough for what it shows.
  QStringList TooNarrow;
};

FileDialogTexts Read(QFileDialog* dialog) {
  FileDialogTexts seen;
  seen.Title = dialog->windowTitle();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) seen.Labels << Shown(label->text());
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->isVisible()) seen.Buttons << Shown(button->text());
  if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QAbstractItemModel* files = list->model();
    const QModelIndex folder = list->rootIndex();
    // The list is read in the background.
    for (int wait = 0; wait < 100 && files->rowCount(folder) == 0; ++wait) QTest::qWait(20);
    // The sizes and dates are filled in after the names.
    QTest::qWait(100);
    for (int row = 0; row < files->rowCount(folder); ++row) {
      seen.Sizes << files->index(row, 1, folder).data().toString();
      seen.Kinds << files->index(row, 2, folder).data().toString();
      seen.Dates << files->index(row, 3, folder).data().toString();
      for (int column = 1; column <= 3; ++column) {
        const QString text = files->index(row, column, folder).data().toString();
        if (list->header()->sectionSize(column) < list->fontMetrics().horizontalAdvance(text) + 8)
          seen.TooNarrow << text;
      }
    }
  }
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
    for (int i = 0; i < types->count(); ++i) seen.Types << types->itemText(i);
  return seen;
}

}  // namespace

class TestRussianDialogs : public QObject {
  Q_OBJECT

 private slots:
  void systemLanguageIsNotRussian() { QCOMPARE(QLocale::system().name(), QStringLiteral("C")); }

  // The file dialogs: Russian captions and buttons, and the file types by their descriptions
  // alone, without the pattern repeated after them.
  void fileDialogs_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("firstType");
    QTest::addColumn<QString>("title");
    QTest::newRow("open") << false << "Открыть"
                          << "Квор 2014"
                          << "Открыть декларацию";
    QTest::newRow("save") << true << "Сохранить"
                          << "Квор 2014 *.kv4"
                          << "Сохранить декларацию как";
  }
  void fileDialogs() {
    QFETCH(bool, save);
    QFETCH(QString, action);
    QFETCH(QString, firstType);
    QFETCH(QString, title);
    // The dialog opens in the current folder: one with a folder in it.
    QTemporaryDir current;
    QVERIFY(QDir(current.path()).mkdir(QStringLiteral("Декларации")));
    const QString before = QDir::currentPath();
    QDir::setCurrent(current.path());
    FileDialogTexts seen;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      seen = Read(dialog);
      dialog->reject();
    });
    kvor::ui::TUserDialogs dialogs;
    const QString chosen =
        save ? dialogs.SaveFileName(nullptr, texts::kSaveAsTitle, texts::kSaveFilters,
                                    texts::kReturnSuffix, QString())
             : dialogs.OpenFileName(nullptr, texts::kOpenTitle, texts::kOpenFilters,
                                    texts::kReturnSuffix);
    QDir::setCurrent(before);
    QCOMPARE(chosen, QString());
    QCOMPARE(seen.Title, title);
    QVERIFY(seen.Buttons.contains(action));
    QVERIFY(seen.Buttons.contains(QStringLiteral("Отмена")));
    QVERIFY(seen.Labels.size() >= 2);  // where, the file's name and its type
    for (const QString& text : seen.Labels + seen.Buttons)
      QVERIFY2(!HasLatinLetters(text), qPrintable(text));
    // The kinds of entries in the list: folders are "Папка".
    QVERIFY2(seen.Kinds.contains(QStringLiteral("Папка")), qPrintable(seen.Kinds.join(u',')));
    QCOMPARE(seen.Types.value(0), firstType);
    for (const QString& type : seen.Types)
      QVERIFY2(!type.contains(QLatin1Char('(')), qPrintable(type));
  }

  // The list of files: a text file's kind, size and date in Russian ("6 байт", not "6 bytes";
  // "28.12.2014 23:58", not "28 Dec 2014 23:58:00"), each column wide enough for its text.
  void fileListInRussian() {
    QTemporaryDir folder;
    {
      QFile text(folder.filePath(QStringLiteral("заметки.txt")));
      QVERIFY(text.open(QIODevice::WriteOnly));
      text.write("hello\n");
      text.close();
      QVERIFY(text.open(QIODevice::ReadWrite));
      QVERIFY(text.setFileTime(QDateTime(QDate(2014, 12, 28), QTime(23, 58)),
                               QFileDevice::FileModificationTime));
    }
    FileDialogTexts seen;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      seen = Read(dialog);
      dialog->reject();
    });
    kvor::ui::TUserDialogs dialogs;
    QCOMPARE(dialogs.OpenFileNameIn(nullptr, texts::kRateFilesTitle, folder.path(),
                                    QStringLiteral("Все файлы (*)")),
             QString());
    QCOMPARE(seen.Title, QStringLiteral("Выберите файлы курсов валют Банка России"));
    QCOMPARE(seen.Kinds, QStringList{QStringLiteral("Текстовый документ")});
    QCOMPARE(seen.Sizes, QStringList{QStringLiteral("6 байт")});
    QCOMPARE(seen.Dates, QStringList{QStringLiteral("28.12.2014 23:58")});
    QVERIFY2(seen.TooNarrow.isEmpty(), qPrintable(seen.TooNarrow.join(u',')));
  }

  // The folder chooser of the export has its own title and Russian captions.
  void folderChooser() {
    QString title;
    QStringList buttons;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dialog);
      title = dialog->windowTitle();
      buttons = Read(dialog).Buttons;
      dialog->reject();
    });
    kvor::ui::TUserDialogs dialogs;
    QCOMPARE(dialogs.FolderName(nullptr, texts::kExportFolderTitle), QString());
    QCOMPARE(title, QStringLiteral("Выберите папку для файла xml"));
    QVERIFY(buttons.contains(QStringLiteral("Отмена")));
    for (const QString& text : buttons) QVERIFY2(!HasLatinLetters(text), qPrintable(text));
  }

  // The calendar of a date field names the months and the days of the week in Russian.
  void calendarOfADateField() {
    kvor::ui::TDateField field;
    field.SetValue(kvor::ui::FromQDate(QDate(1977, 1, 15)));
    QCalendarWidget* calendar = field.calendarWidget();
    QVERIFY(calendar);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("январь"));
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // The first row of the calendar's table names the days of the week.
    QStringList names;
    for (int column = 0; column < days->model()->columnCount(); ++column) {
      const QString name = days->model()->index(0, column).data().toString();
      if (!name.isEmpty()) names << name;
    }
    QCOMPARE(names.size(), 7);
    QCOMPARE(names.value(0), QStringLiteral("пн"));
    for (const QString& name : names) QVERIFY2(!HasLatinLetters(name), qPrintable(name));
  }

  // The question before a return is closed unsaved: "Да", "Нет", "Отмена".
  void saveQuestion() {
    QStringList buttons;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      for (QAbstractButton* button : box->buttons()) buttons << Shown(button->text());
      box->button(QMessageBox::Cancel)->click();
    });
    kvor::ui::TUserDialogs dialogs;
    const auto answer = dialogs.Question(nullptr, texts::kSaveQuestion,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(answer, QMessageBox::Cancel);
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
  }

  // The print dialog of a return of six pages: its page range boxes start at 1 and 6 and go no
  // further; what is chosen there (pages 2 to 3, two copies, into a PDF file) comes back.
  void printDialogRange() {
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("return.pdf"));
    QList<int> shown;
    WhenModalShows([&](QWidget* modal) {
      auto* from = modal->findChild<QSpinBox*>(QStringLiteral("from"));
      auto* to = modal->findChild<QSpinBox*>(QStringLiteral("to"));
      auto* range = modal->findChild<QRadioButton*>(QStringLiteral("printRange"));
      auto* copies = modal->findChild<QSpinBox*>(QStringLiteral("copies"));
      auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
      if (!from || !to || !range || !copies || !file || !printers) {
        qobject_cast<QDialog*>(modal)->reject();
        return;
      }
      shown << from->value() << to->value() << from->minimum() << to->maximum();
      // The last entry of the printer list is Qt's PDF file printer.
      printers->setCurrentIndex(printers->count() - 1);
      file->setText(pdf);
      range->setChecked(true);
      from->setValue(2);
      to->setValue(3);
      copies->setValue(2);
      qobject_cast<QDialog*>(modal)->accept();
    });
    kvor::ui::TUserDialogs dialogs;
    kvor::ui::TPrintChoice choice;
    QVERIFY(dialogs.ChoosePrinter(nullptr, 6, choice));
    QCOMPARE(shown, QList<int>({1, 6, 1, 6}));
    QCOMPARE(choice.Printer, pdf);
    QCOMPARE(choice.Copies, 2);
    QCOMPARE(choice.FromPage, 2);
    QCOMPARE(choice.ToPage, 3);
  }

  // The context menu of an entry field.
  void fieldContextMenu() {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items << Shown(action->text()).section(QLatin1Char('\t'), 0, 0);
    QVERIFY(items.size() >= 5);
    for (const QString& item : items) QVERIFY2(!HasLatinLetters(item), qPrintable(item));
  }
};

int main(int argc, char** argv) {
  // Whatever language the machine has, the test looks at the "C" locale.
  setenv("LC_ALL", "C", 1);
  setenv("LANG", "C", 1);
  unsetenv("LANGUAGE");
  QApplication app(argc, argv);
  if (!kvor::ui::InstallRussianTranslations()) {
    qCritical("Qt's Russian translations are not installed (qt6-translations-l10n)");
    return 1;
  }
  TestRussianDialogs test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_russian_dialogs.moc"
