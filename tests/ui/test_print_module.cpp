// The program's print component: the return's pages printed through Qt's PDF printer, and its
// refusals, each with the message the window shows as it comes.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "core/common/codec.h"
#include "ui/print/print_module.h"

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
