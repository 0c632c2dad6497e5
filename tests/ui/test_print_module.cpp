// The program's print component: the return's pages printed through Qt's PDF printer, and its
// refusals, each with the message the window shows as it comes.
// The tables below are easier to read with plain UTF-8 literals as texts.
#undef QT_NO_CAST_FROM_ASCII

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "core/common/codec.h"
#include "ui/print/print_module.h"
#include "ui/print/print_preview.h"
#include "ui_test_support.h"

class TestPrintModule : public QObject {
  Q_OBJECT

  static QString Golden(const char* name) {
    QFile file(QStringLiteral(KVOR_FIXTURES_DIR "/export/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromStdString(kvor::Cp1251ToUtf8(file.readAll().toStdString()));
  }

  static QString FailureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& error) {
      return QString::fromUtf8(error.what());
    }
    return {};
  }

 private slots:
  // A printer name that is a PDF file's path prints into that file, one sheet per page.
  void printsIntoPdfFile_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("pages");
    QTest::newRow("3-NDFL") << "full_return.xml" << 20;
    QTest::newRow("4-NDFL") << "ndfl4.xml" << 1;
  }
  void printsIntoPdfFile() {
    QFETCH(QString, document);
    QFETCH(int, pages);
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("copy.pdf"));
    auto module = kvor::ui::CreatePrintModule();
    module->PrintData(Golden(document.toLatin1().constData()), QString(), pdf, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), qsizetype(pages));
  }

  // The copies one component prints into a PDF file are all in it, one after the other, and a
  // page range set before printing limits every copy to those pages.
  void copiesAndRangeIntoOnePdf_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("numbers");  // the page numbers on the sheets, in order
    QTest::newRow("three copies of 4-NDFL") << "ndfl4.xml"
                                            << "" << 3 << 3 << QStringList{"001", "001", "001"};
    QTest::newRow("pages 2-3, once") << "full_return.xml"
                                     << "2-3" << 1 << 2 << QStringList{"002", "003"};
    QTest::newRow("pages 2-3, twice") << "full_return.xml"
                                      << "2-3" << 2 << 4 << QStringList{"002", "003", "002", "003"};
    QTest::newRow("page 20 alone") << "full_return.xml"
                                   << "20-20" << 1 << 1 << QStringList{"020"};
    QTest::newRow("range past the end") << "full_return.xml"
                                        << "19-25" << 1 << 2 << QStringList{"019", "020"};
  }
  void copiesAndRangeIntoOnePdf() {
    QFETCH(QString, document);
    QFETCH(QString, range);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QFETCH(QStringList, numbers);
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    auto module = kvor::ui::CreatePrintModule();
    if (!range.isEmpty())
      module->SetPrintTiffParam(QString::fromUtf8(kvor::ui::kPageRangeParameter), range);
    QString xml = Golden(document.toLatin1().constData());
    for (int copy = 0; copy < copies; ++copy) module->PrintData(xml, QString(), pdf, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), qsizetype(pages));
    // The page numbers printed on the sheets, in the file's order.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QString out = QString::fromUtf8(text.readAllStandardOutput());
    QStringList printed;
    for (const QString& sheet : out.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
      QRegularExpressionMatch number =
          QRegularExpression(QStringLiteral("Стр\\.\\s+(\\d)\\s*(\\d)\\s*(\\d)")).match(sheet);
      printed << (number.hasMatch() ? number.captured(1) + number.captured(2) + number.captured(3)
                                    : QStringLiteral("?"));
    }
    QCOMPARE(printed, numbers);
  }

  // A second print command (a new component) replaces the file with its own copies.
  void newCommandReplacesThePdf() {
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    QString text = Golden("ndfl4.xml");
    auto first = kvor::ui::CreatePrintModule();
    for (int copy = 0; copy < 3; ++copy) first->PrintData(text, QString(), pdf, 0);
    auto second = kvor::ui::CreatePrintModule();
    second->PrintData(text, QString(), pdf, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("/Type /Page\n"), qsizetype(1));
  }

  // The preview draws a sheet when it comes into view, not the whole return at once: opened, it
  // shows the first sheet whole; paging to the last one draws that one.
  void previewDrawsSheetsWhenTheyComeIntoView() {
    int drawnAtFirst = -1, drawnAtLast = -1, pageShown = 0;
    QString title;
    kvor::test::WhenModalShows([&](QWidget* modal) {
      auto* preview = qobject_cast<kvor::ui::TPrintPreview*>(modal);
      if (!preview) return;
      title = preview->windowTitle();
      QApplication::processEvents();
      preview->repaint();
      drawnAtFirst = preview->PagesDrawn();
      preview->findChild<QAction*>(QStringLiteral("acLastPage"))->trigger();
      QApplication::processEvents();
      preview->repaint();
      drawnAtLast = preview->PagesDrawn();
      pageShown = preview->findChild<QSpinBox*>(QStringLiteral("sbPage"))->value();
      preview->reject();
    });
    kvor::ui::CreatePrintModule()->PreviewData(Golden("full_return.xml"), nullptr);
    QCOMPARE(title, QStringLiteral("Просмотр декларации 3-НДФЛ"));
    QVERIFY2(drawnAtFirst >= 1 && drawnAtFirst <= 2, qPrintable(QString::number(drawnAtFirst)));
    QVERIFY2(drawnAtLast > drawnAtFirst && drawnAtLast <= drawnAtFirst + 2,
             qPrintable(QString::number(drawnAtLast)));
    QCOMPARE(pageShown, 20);
  }

  void refusals_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("message");
    QTest::newRow("no printer") << "full_return.xml"
                                << "Нет такого принтера"
                                << "Не найден принтер «Нет такого принтера»";
    QTest::newRow("not a document")
        << ""
        << ""
        << "Печать невозможна: текст не является файлом обмена декларации";
  }
  // A page range the return does not have.
  void rangeRefusals_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("message");
    QTest::newRow("past the last page")
        << "21-22"
        << "В декларации нет страниц с 21 по 22 (страниц в ней: 20)";
    QTest::newRow("not a range") << "две"
                                 << "Неверный диапазон страниц: две";
    QTest::newRow("backwards") << "3-2"
                               << "Неверный диапазон страниц: 3-2";
  }
  void rangeRefusals() {
    QFETCH(QString, range);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    auto module = kvor::ui::CreatePrintModule();
    module->SetPrintTiffParam(QString::fromUtf8(kvor::ui::kPageRangeParameter), range);
    QCOMPARE(FailureOf([&] { module->PrintData(Golden("full_return.xml"), QString(), pdf, 0); }),
             message);
    QVERIFY(!QFile::exists(pdf));
  }
  void refusals() {
    QFETCH(QString, document);
    QFETCH(QString, printer);
    QFETCH(QString, message);
    auto module = kvor::ui::CreatePrintModule();
    QString text = document.isEmpty() ? QStringLiteral("ERROR") : Golden("full_return.xml");
    QCOMPARE(FailureOf([&] { module->PrintData(text, QString(), printer, 0); }), message);
    if (document.isEmpty())
      QCOMPARE(FailureOf([&] { module->PreviewData(text, nullptr); }), message);
  }
};

QTEST_MAIN(TestPrintModule)
#include "test_print_module.moc"
