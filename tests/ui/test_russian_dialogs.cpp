// Qt's own dialogs speak Russian whatever the system's language: the open and save dialogs, the
// question boxes and the context menus of entry fields. The test runs under the "C" locale.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>
#include <cstdlib>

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
  QStringList Labels;
  QStringList Buttons;
  QStringList Types;
  QStringList Kinds;  // the "Тип" column of the file list
};

FileDialogTexts Read(QFileDialog* dialog) {
  FileDialogTexts seen;
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) seen.Labels << Shown(label->text());
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->isVisible()) seen.Buttons << Shown(button->text());
  if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QAbstractItemModel* files = list->model();
    const QModelIndex folder = list->rootIndex();
    // The list is read in the background.
    for (int wait = 0; wait < 100 && files->rowCount(folder) == 0; ++wait) QTest::qWait(20);
    for (int row = 0; row < files->rowCount(folder); ++row)
      seen.Kinds << files->index(row, 2, folder).data().toString();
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
    QTest::newRow("open") << false << "Открыть"
                          << "Квор 2014";
    QTest::newRow("save") << true << "Сохранить"
                          << "Квор 2014 *.kv4";
  }
  void fileDialogs() {
    QFETCH(bool, save);
    QFETCH(QString, action);
    QFETCH(QString, firstType);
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
        save ? dialogs.SaveFileName(nullptr, texts::kSaveFilters, texts::kReturnSuffix)
             : dialogs.OpenFileName(nullptr, texts::kOpenFilters, texts::kReturnSuffix);
    QDir::setCurrent(before);
    QCOMPARE(chosen, QString());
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
