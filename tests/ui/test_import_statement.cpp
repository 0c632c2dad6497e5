// "Файл" → "Импорт выписки брокера…": the preview window with its marked rows and a rate typed in
// a row, the questions before bad rows are left out or repeated payments added again, and the
// whole road through the window: imported, saved, opened again and exported, with the exchange
// file's ДоходИстИно carrying the statement's figures and `kvor compute` agreeing.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include "core/common/codec.h"
#include "core/directories/countries.h"
#include "core/directories/currency_rates.h"
#include "core/model/declaration.h"
#include "core/statement/statement_import.h"
#include "support/test_returns.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/import_statement.h"
#include "ui/screens/frame_currency.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui_test_support.h"

using kvor::ImportPreview;
using kvor::mTDeclaration;
using kvor::test::ScriptedDialogs;
using kvor::ui::TfmImportStatement;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrCurrency;
using kvor::ui::TImportPreviewModel;
using kvor::ui::TSection;

namespace {

QString Statement(const char* name) {
  return kvor::test::FixturePath(QStringLiteral("statements/") + QLatin1String(name));
}

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The cells of a row of the preview, joined with "|".
QString RowText(const TImportPreviewModel& model, int row) {
  QStringList cells;
  for (int column = 0; column < model.columnCount(); ++column)
    cells << model.index(row, column).data().toString();
  return cells.join(QLatin1Char('|'));
}

QString ReadCp1251(const QString& path) {
  return QString::fromStdString(kvor::Cp1251ToUtf8(ReadBytes(path)));
}

// The attributes of each element `name` of the XML text, as "A=1 B=2".
QStringList Elements(const QString& xml, const QString& name) {
  QStringList found;
  const QRegularExpression element(QStringLiteral("<%1 ([^>]*?)/?>").arg(name),
                                   QRegularExpression::UseUnicodePropertiesOption);
  for (auto match = element.globalMatch(xml); match.hasNext();)
    found << match.next().captured(1).trimmed().remove(QLatin1Char('"'));
  return found;
}

// An attribute of such an element text ("A=1 B=2").
QString Attribute(const QString& element, const QString& name) {
  for (const QString& pair : element.split(QLatin1Char(' ')))
    if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
  return QStringLiteral("(none)");
}

}  // namespace

class TestImportStatement : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir program_;  // the program folder
  QTemporaryDir output_;
  kvor::CurrencyDirectory rates_;
  std::vector<kvor::CodeName> countries_;
  std::shared_ptr<ScriptedDialogs> dialogs_;

  kvor::StatementDirectories Directories() { return {&rates_, &countries_}; }

  // The preview window of a statement over `declaration`, as the menu command opens it.
  std::unique_ptr<TfmImportStatement> PreviewWindow(const std::string& bytes,
                                                    const mTDeclaration& declaration) {
    const kvor::StatementReading reading = kvor::ReadStatement(bytes, kvor::StatementFormat::kAuto);
    if (!reading.Ok()) qFatal("%s", reading.Error.c_str());
    auto window = std::make_unique<TfmImportStatement>(
        kvor::PreviewStatement(reading, Directories(), declaration), Directories(), declaration,
        dialogs_, QStringLiteral("/tmp/statement.csv"));
    window->show();
    return window;
  }

  // A resident's return that passes the whole-return check, saved and opened in the window.
  std::unique_ptr<TFormMain> StartWith(uint8_t declarationType = kvor::kDeclaration3NDFL) {
    mTDeclaration declaration;
    declaration.PrepareNew();
    kvor::test::FillCheckedTaxpayer(declaration);
    declaration.PersonInformation.OKTMO = "45383000";
    declaration.DeclarationType = declarationType;
    const QString path = output_.filePath(QStringLiteral("start.kv4"));
    declaration.SaveToFile(path.toStdString());
    TFormMainSetup setup;
    setup.Arguments = {path};
    setup.Dialogs = dialogs_;
    auto main = std::make_unique<TFormMain>(std::move(setup));
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get())) qFatal("the window is not shown");
    return main;
  }

 private slots:
  void initTestCase() {
    WriteBytes(program_.filePath(QStringLiteral("CurrencyRates.xml")),
               ReadBytes(Statement("rates_2014.xml")));
    QVERIFY(QFile::copy(QStringLiteral(KVOR_BIN_DIR "/Oksm.xml"),
                        program_.filePath(QStringLiteral("Oksm.xml"))));
    kvor::ui::SetProgramFolder(program_.path());
    auto rates = kvor::LoadCurrencyDirectory(Statement("rates_2014.xml").toStdString());
    QVERIFY(rates.Ok());
    rates_ = *rates.Value;
    auto countries = kvor::LoadCountryDirectory(KVOR_BIN_DIR "/Oksm.xml");
    QVERIFY(countries.Ok());
    countries_ = *countries.Value;
  }
  void init() {
    settings_.Clear();
    dialogs_ = std::make_shared<ScriptedDialogs>();
    QDir(output_.path()).removeRecursively();
    QDir().mkpath(output_.path());
  }

  // The bad row stays in the table, marked with its reason; "Импортировать" asks before the
  // rest is imported, and "Нет" keeps the window open with nothing chosen.
  void badRowIsMarkedAndTheRestImportedOnlyOnRequest() {
    mTDeclaration declaration;
    declaration.PrepareNew();
    auto window = PreviewWindow(ReadBytes(Statement("ib_one_bad_row.csv")), declaration);
    QCOMPARE(window->windowTitle(), QStringLiteral("Импорт выписки брокера"));
    QCOMPARE(window->lbFile->text(),
             QStringLiteral("Выписка: statement.csv (отчёт о деятельности Interactive Brokers "
                            "(CSV))"));
    const TImportPreviewModel& model = *window->Model();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Строки"));
    // 50 USD at 36.4865 = 1 824.325 → 1 824,33; 5 USD → 182,4325 → 182,43.
    QCOMPARE(RowText(model, 0),
             QStringLiteral("7, 11|13.03.2014|ACME CORP (US0045671234)|840|USD|50,00|5,00|"
                            "36,4865|1\u00A0824,33|182,43|"));
    QCOMPARE(RowText(model, 2),
             QStringLiteral("13|14.08.2014|GLOBEX PLC (GB0000000036)||USD|0,00|3,00||||"
                            "удержан налог, но дивиденда этой бумаги на эту дату в выписке нет"));
    QVERIFY(model.index(2, 0).data(Qt::BackgroundRole).isValid());
    // The reason of the row the user is on, whole, beneath the table.
    QCOMPARE(window->lbRemark->text(), QStringLiteral(" "));
    window->lvPayments->selectRow(2);
    QCOMPARE(window->lbRemark->text(),
             QStringLiteral("Строка файла (13): удержан налог, но дивиденда этой бумаги на эту "
                            "дату в выписке нет"));
    QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(window->lbSummary->text(),
             QStringLiteral("Можно импортировать выплат: 2; строк с ошибками: 1 (они не будут "
                            "добавлены)"));
    QVERIFY(window->bnImport->isEnabled());

    dialogs_->Answers.push_back(QMessageBox::No);
    window->bnImport->click();
    QCOMPARE(dialogs_->Log,
             QStringList{QStringLiteral("question: Строк, которые нельзя импортировать: 1. Они "
                                        "отмечены в таблице.\n\nИмпортировать остальные выплаты "
                                        "(2)?")});
    QVERIFY(window->isVisible());
    QCOMPARE(window->result(), 0);

    dialogs_->Answers.push_back(QMessageBox::Yes);
    window->bnImport->click();
    QCOMPARE(window->result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(window->Choice().SkipBad);
    QVERIFY(!window->Choice().WithDuplicates);
  }

  // A row without a rate of its date takes one typed in its rate cell, in a field that refuses
  // what the section's rate field refuses.
  void rateTypedInTheRow() {
    mTDeclaration declaration;
    declaration.PrepareNew();
    auto window = PreviewWindow(
        "Дата дохода;Валюта;Страна;Источник;Доход;Налог\n15.03.2014;GBP;GB;GLOBEX PLC;100;10\n",
        declaration);
    TImportPreviewModel& model = *window->Model();
    const QModelIndex rate = model.index(0, TImportPreviewModel::kRate);
    QCOMPARE(rate.data().toString(), QStringLiteral("введите курс"));
    QCOMPARE(model.index(0, TImportPreviewModel::kRemark).data().toString(),
             QStringLiteral("нет курса валюты на 15.03.2014: курс можно ввести в строке"));
    QVERIFY(model.flags(rate) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, TImportPreviewModel::kGross)) & Qt::ItemIsEditable));
    QVERIFY(!window->bnImport->isEnabled());

    window->lvPayments->setCurrentIndex(rate);
    window->lvPayments->edit(rate);
    auto* editor =
        window->lvPayments->findChild<kvor::ui::TMaskedEdit*>(QStringLiteral("meTypedRate"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("60,83567"));  // the fifth decimal is refused
    QCOMPARE(editor->text(), QStringLiteral("60,8356"));
    QTest::keyClick(editor, Qt::Key_Return);
    // 100 GBP at 60.8356 = 6 083,56; 10 GBP = 608.356 → 608,36.
    QTRY_COMPARE(
        RowText(model, 0),
        QStringLiteral("2|15.03.2014|GLOBEX PLC|826|GBP|100,00|10,00|60,8356|6\u00A0083,56|"
                       "608,36|курс введён"));
    QVERIFY(window->bnImport->isEnabled());
    QCOMPARE(window->lbSummary->text(), QStringLiteral("Можно импортировать выплат: 1"));
    const kvor::mTCurrencyIncome& record = window->Preview().Rows[0].Record;
    QCOMPARE(record.AutoExchange, static_cast<uint8_t>(0));
    QCOMPARE(record.CurrencyName, std::string("Фунт стерлингов"));
  }

  // Payments the return has already: added again only when the user says so.
  void repeatedPaymentsAreAddedAgainOnlyWhenAsked() {
    mTDeclaration declaration;
    declaration.PrepareNew();
    const std::string bytes = ReadBytes(Statement("ib_reversals.csv"));
    {
      const ImportPreview first = kvor::PreviewStatement(
          kvor::ReadStatement(bytes, kvor::StatementFormat::kAuto), Directories(), declaration);
      QVERIFY(kvor::ApplyStatementImport(declaration, first, {}).Ok());
    }
    auto window = PreviewWindow(bytes, declaration);
    QCOMPARE(window->Model()->index(0, TImportPreviewModel::kRemark).data().toString(),
             QStringLiteral("уже есть в декларации"));
    const QString question = QStringLiteral(
        "question: Выплаты из этой выписки уже есть в декларации (тот же источник, дата и "
        "сумма): 2.\n\nДобавить их ещё раз?");
    // "Отмена": back to the table.
    window->bnImport->click();
    QCOMPARE(dialogs_->Log, QStringList{question});
    QCOMPARE(window->result(), 0);
    // "Нет": nothing would be left to add.
    dialogs_->Log.clear();
    dialogs_->Answers.push_back(QMessageBox::No);
    window->bnImport->click();
    QCOMPARE(dialogs_->Log,
             (QStringList{question, QStringLiteral("information: Все выплаты выписки уже есть в "
                                                   "декларации: добавлять нечего.")}));
    QCOMPARE(window->result(), 0);
    // "Да".
    dialogs_->Answers.push_back(QMessageBox::Yes);
    window->bnImport->click();
    QCOMPARE(window->result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(window->Choice().WithDuplicates);
  }

  // "Отмена" changes nothing; a non-resident's return is told why it cannot take the payments.
  void cancelAndRefusalChangeNothing() {
    auto main = StartWith();
    QAction* command = main->findChild<QAction*>(QStringLiteral("miImportStatement"));
    QVERIFY(command);
    QCOMPARE(command->text(), QStringLiteral("Импорт выписки брокера…"));
    dialogs_->OpenNames.push_back(Statement("ib_us_dividend.csv"));
    kvor::test::WhenModalShows([](QWidget* modal) {
      auto* window = qobject_cast<TfmImportStatement*>(modal);
      QVERIFY(window);
      window->bnCansel->click();
    });
    command->trigger();
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("open")});
    QCOMPARE(dialogs_->LastFilters, kvor::ui::texts::kStatementFileFilters);
    QVERIFY(main->Saved());
    QVERIFY(main->Declaration().CurrencyIncomes.empty());
    QVERIFY(!main->Declaration().HasIncome(kvor::kIncomeForeign));

    // A file that is no statement.
    dialogs_->Log.clear();
    const QString notStatement = output_.filePath(QStringLiteral("notes.csv"));
    WriteBytes(notStatement, "Заметки;о;дивидендах\n");
    dialogs_->OpenNames.push_back(notStatement);
    command->trigger();
    QCOMPARE(dialogs_->Log.size(), 2);
    QVERIFY(dialogs_->Log[1].startsWith(
        QStringLiteral("error: Строка 1 выписки: столбец «Заметки» не известен.")));
    QVERIFY(main->Saved());

    auto nonResident = StartWith(kvor::kDeclaration3NDFLNonResident);
    dialogs_->Log.clear();
    nonResident->findChild<QAction*>(QStringLiteral("miImportStatement"))->trigger();
    QCOMPARE(dialogs_->Log,
             QStringList{QStringLiteral("error: Доходы, полученные за пределами РФ, указываются "
                                        "только в декларации 3-НДФЛ налогового резидента. "
                                        "Выберите форму 3-НДФЛ в разделе «Задание условий».")});
  }

  // The whole road: the statement imported through the menu into a return without foreign
  // income, the section shown with the new records selected, saved, opened again, exported.
  // Figures (ib_reversals.csv, rates of the Bank of Russia):
  //   INITECH NV 15.05.2014: 200 EUR × 47.6173 = 9 523.46; tax 30 − 30 + 10 = 10 EUR = 476.17;
  //     in the country 9 523.46 × 9 % = 857.1114 → 857; credited min(857, 476.17) → 476.
  //   ACME CORP 14.08.2014: 40 − 40 + 42 = 42 USD × 36.2222 = 1 521.33; tax 4.20 USD = 152.13;
  //     in the country 136.9197 → 137; credited min(137, 152.13) → 137.
  //   ДоходИстИно at 09: income 11 044.79, tax abroad 628.30, computed 994 (11 044.79 × 9 % =
  //   994.0311), credited 476 + 137 = 613; section 1: 994 − 613 = 381 to pay.
  void importSaveReopenExport() {
    auto main = StartWith();
    // The conditions screen is shown: it must not take the flag back when it is left.
    dialogs_->OpenNames.push_back(Statement("ib_reversals.csv"));
    kvor::test::WhenModalShows([](QWidget* modal) {
      auto* window = qobject_cast<TfmImportStatement*>(modal);
      QVERIFY(window);
      QCOMPARE(window->Model()->rowCount(), 2);
      window->bnImport->click();
    });
    main->findChild<QAction*>(QStringLiteral("miImportStatement"))->trigger();
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("open")});
    QVERIFY(!main->Saved());
    QVERIFY(main->Declaration().HasIncome(kvor::kIncomeForeign));
    QVERIFY(main->SectionButton(TSection::kForeignIncome)->isEnabled());
    auto* screen = qobject_cast<TfrCurrency*>(main->CurrentScreen());
    QVERIFY(screen);
    QCOMPARE(screen->CurrentSourse(), 0);
    const QModelIndexList selected = screen->lvSourseIncomeInfo->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(screen->lvSourseIncomeInfo->model()->index(1, 0).data().toString(),
             QStringLiteral("ACME CORP (US0045671234)"));
    QVERIFY(screen->chbAutoExchange->isChecked());
    QCOMPARE(screen->meCurrencyExchange->text(), QStringLiteral("47,6173"));
    QCOMPARE(screen->pnlIncomeRublSum->text(), QStringLiteral("9523,46"));

    // Saved, the return replaced by a new one and the file opened again.
    const QString path = main->FileName();
    QCOMPARE(path, output_.filePath(QStringLiteral("start.kv4")));
    main->findChild<kvor::ui::TFlashButton*>(QStringLiteral("fbSave"))->Click();
    QVERIFY(main->Saved());
    main->findChild<kvor::ui::TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    QVERIFY(main->Declaration().CurrencyIncomes.empty());
    dialogs_->OpenNames.push_back(path);
    main->findChild<kvor::ui::TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    QCOMPARE(main->Declaration().CurrencyIncomes.size(), static_cast<size_t>(2));

    dialogs_->Log.clear();
    dialogs_->Folders.push_back(output_.path());
    main->findChild<kvor::ui::TFlashButton*>(QStringLiteral("fbExsport"))->Click();
    const QString written = QStringLiteral("information: ") + kvor::ui::texts::kExportWritten +
                            output_.path() + QLatin1Char('/');
    QCOMPARE(dialogs_->Log.size(), 2);
    QVERIFY2(dialogs_->Log[1].startsWith(written), qPrintable(dialogs_->Log.join(u'\n')));
    const QString xml = ReadCp1251(output_.filePath(dialogs_->Log[1].mid(written.size() + 1)));
    const QStringList sheets = Elements(xml, QStringLiteral("ДоходИстИно"));
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(Attribute(sheets[0], QStringLiteral("Ставка")), QStringLiteral("09"));
    QCOMPARE(Attribute(sheets[0], QStringLiteral("ДоходИноРубОбщ")), QStringLiteral("11044.79"));
    QCOMPARE(Attribute(sheets[0], QStringLiteral("НалУплИноРубОбщ")), QStringLiteral("628.30"));
    QCOMPARE(Attribute(sheets[0], QStringLiteral("НалИсчислРФОбщ")), QStringLiteral("994"));
    QCOMPARE(Attribute(sheets[0], QStringLiteral("НалЗачРФОбщ")), QStringLiteral("613"));
    const QStringList lines = Elements(xml, QStringLiteral("РасчДохНалИно"));
    QCOMPARE(lines.size(), 2);
    const QStringList names = {QStringLiteral("ОКСМ"),         QStringLiteral("КодВалют"),
                               QStringLiteral("ДатаДох"),      QStringLiteral("КурсВалютДох"),
                               QStringLiteral("ДоходИноВал"),  QStringLiteral("ДоходИноРуб"),
                               QStringLiteral("НалУплИноВал"), QStringLiteral("НалУплИноРуб"),
                               QStringLiteral("НалЗачРФОбщ"),  QStringLiteral("НалогЗачРФОбщ")};
    auto values = [&](const QString& line) {
      QStringList found;
      for (const QString& name : names) found << Attribute(line, name);
      return found.join(QLatin1Char(' '));
    };
    QCOMPARE(values(lines[0]), QStringLiteral("528 978 15.05.2014 47.6173 200.00 9523.46 10.00 "
                                              "476.17 857 476"));
    QCOMPARE(values(lines[1]), QStringLiteral("840 840 14.08.2014 36.2222 42.00 1521.33 4.20 "
                                              "152.13 137 137"));
    QVERIFY(xml.contains(QStringLiteral("НаимИстДох=\"INITECH NV (NL0000000018)\"")));

    // `kvor compute` of the saved file agrees.
    QProcess run;
    run.start(QStringLiteral(KVOR_BIN_DIR "/kvor"), {QStringLiteral("compute"), path});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QJsonObject sum = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
    const QJsonObject nine = sum.value(QStringLiteral("kTSvodSumList4")).toObject();
    QCOMPARE(nine.value(QStringLiteral("TaxComputed")).toString(), QStringLiteral("994"));
    QCOMPARE(nine.value(QStringLiteral("ForeignTaxCredited")).toString(), QStringLiteral("613"));
    QCOMPARE(nine.value(QStringLiteral("TaxPayable")).toString(), QStringLiteral("381"));
    const QJsonArray section1 = sum.value(QStringLiteral("kTSvodSumList6")).toArray();
    QCOMPARE(section1.size(), 1);
    QCOMPARE(section1[0].toObject().value(QStringLiteral("Amount")).toString(),
             QStringLiteral("381"));
    QCOMPARE(section1[0].toObject().value(QStringLiteral("PayOrRefund")).toString(),
             QStringLiteral("1"));
    QVERIFY(xml.contains(QStringLiteral("ПодлУпл=\"381\"")));
  }
};

QTEST_MAIN(TestImportStatement)
#include "test_import_statement.moc"
