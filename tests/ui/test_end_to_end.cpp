// A return made in the window alone, from a new return to the exchange file: the conditions, the
// taxpayer, "Проверить" and "Экспорт в xml", and the file written checked with xmllint; and the
// same return saved and opened again through the real screens.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include "core/common/codec.h"
#include "core/directories/inspections.h"
#include "core/validation/exchange_schema.h"
#include "domestic_income_support.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/code_pickers.h"
#include "ui/dialogs/currency_picker.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/list_picker.h"
#include "ui/dialogs/okved_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_business_new.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_currency.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_person_data.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/explanation_window.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui_test_support.h"

using kvor::test::ScriptedDialogs;
using kvor::ui::TFlashButton;
using kvor::ui::TfmInput13Income;
using kvor::ui::TfmInput13SourseIncome;
using kvor::ui::TfmInputBusinessIncome;
using kvor::ui::TfmInputCurrencySourseIncome;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TFormOKVED;
using kvor::ui::TfrBusinessNew;
using kvor::ui::TfrCurrency;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrFramePensDeduct;
using kvor::ui::TfrInitialData;
using kvor::ui::TfrMultyConstructionDeduct;
using kvor::ui::TfrPersonAddress;
using kvor::ui::TfrPersonData;
using kvor::ui::TfrPersonNaim;
using kvor::ui::TfrRussianIncome;
using kvor::ui::TfrThirteenPercent;
using kvor::ui::TMaskedEdit;
using kvor::ui::TSection;

namespace {

constexpr const char* kInn = "500100732259";

// The shape of a 4-NDFL file as the program writes it (there is no published schema of that
// form), and the 3-NDFL schema of format 5.09 the program ships.
const QString kStructure4 = QStringLiteral(KVOR_BIN_DIR "/NDFL4_5_02.xsd");
const QString kSchema3 = QStringLiteral(KVOR_DATA_DIR "/NDFL3_5_09.xsd");

// Types the text key by key (any character, Cyrillic too), as a user would.
void Type(QWidget* field, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Once a modal window of the class `T` comes up, hands it to `answer`.
template <class T>
void WhenShows(std::function<void(T*)> answer) {
  kvor::test::WhenModalShows([answer](QWidget* modal) {
    T* window = qobject_cast<T*>(modal);
    if (!window) {
      modal->close();
      QFAIL(qPrintable(QStringLiteral("unexpected window ") + modal->windowTitle()));
    }
    answer(window);
  });
}

// Selects the row with `code` in a picker's list and confirms.
void Choose(QTreeWidget* list, QPushButton* yes, const QString& code) {
  const QList<QTreeWidgetItem*> rows = list->findItems(code, Qt::MatchExactly, 0);
  QVERIFY2(!rows.isEmpty(), qPrintable(code));
  list->setCurrentItem(rows.front());
  yes->click();
}

struct Xmllint {
  int Status = -1;
  QString Output;
};

// xmllint's verdict on the file against the schema.
Xmllint Validate(const QString& schema, const QString& file) {
  QProcess run;
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
  if (!run.waitForFinished(60000)) return {};
  return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
          QString::fromLocal8Bit(run.readAll())};
}

// The attributes of every element `name` of the document, in document order.
QList<QMap<QString, QString>> Elements(const QString& xml, const QString& name) {
  QList<QMap<QString, QString>> found;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != name) continue;
    QMap<QString, QString> attributes;
    for (const QXmlStreamAttribute& attribute : reader.attributes())
      attributes[attribute.name().toString()] = attribute.value().toString();
    found << attributes;
  }
  return found;
}

using Attributes = QMap<QString, QString>;

// The file read against the 3-NDFL schema of format 5.09: the check the export ran held the
// document against the same schema, so it has no complaint at all.
void ExpectValid(const QString& file) {
  const Xmllint verdict = Validate(kSchema3, file);
  QVERIFY2(verdict.Output.contains(file), "xmllint did not read the file");
  QVERIFY2(verdict.Status == 0, qPrintable(verdict.Output));
}

// The attributes of the first element `name` of an exchange file's text, by name.
QMap<QString, QString> ElementAttributes(const QString& text, const QString& name) {
  QMap<QString, QString> attributes;
  const qsizetype start = text.indexOf(QLatin1Char('<') + name + QLatin1Char(' '));
  if (start < 0) return attributes;
  const qsizetype end = text.indexOf(QLatin1Char('>'), start);
  const QString element = text.mid(start, end - start);
  static const QRegularExpression attribute(QStringLiteral("([^\\s=]+)=\"([^\"]*)\""));
  for (auto match = attribute.globalMatch(element); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    attributes.insert(found.captured(1), found.captured(2));
  }
  return attributes;
}

QString ReadCp1251(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromStdString(kvor::Cp1251ToUtf8(file.readAll().toStdString()));
}

}  // namespace

class TestEndToEnd : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir program_;  // the program folder, with an inspection directory
  QTemporaryDir output_;   // where the exchange files go
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TFormMain> main_;

  TFormMain& Main() { return *main_; }
  template <class Screen>
  Screen& Shown() {
    auto* screen = qobject_cast<Screen*>(Main().CurrentScreen());
    if (!screen) qFatal("another screen is shown");
    return *screen;
  }

  // The conditions: the inspection from the picker and the form type.
  void FillConditions(const char* formButton) {
    auto& conditions = Shown<TfrInitialData>();
    QVERIFY(conditions.bnInspection->isEnabled());
    WhenShows<kvor::ui::TfmInputInspectionNumber>([](kvor::ui::TfmInputInspectionNumber* picker) {
      Choose(picker->lvInspections, picker->bnYes, QStringLiteral("7701"));
    });
    conditions.bnInspection->click();
    QCOMPARE(conditions.meInspection->text(), QStringLiteral("7701"));
    conditions.findChild<QRadioButton*>(QLatin1String(formButton))->click();
  }

  // The name page: name and ИНН.
  TfrPersonNaim& FillName() {
    Main().SectionButton(TSection::kPersonData)->Click();
    auto& naim = *qobject_cast<TfrPersonNaim*>(Shown<TfrPersonData>().CurrentPage());
    Type(naim.meSurName, QStringLiteral("Смирнова"));
    Type(naim.meName, QStringLiteral("Ольга"));
    Type(naim.mePatronymic, QStringLiteral("Ивановна"));
    Type(naim.meINN, QString::fromLatin1(kInn));
    return naim;
  }

  // "Проверить" passes; "Экспорт в xml" into the output folder; the file's path.
  QString CheckAndExport() {
    dialogs_->Log.clear();
    Main().CommandCheck();
    if (dialogs_->Log !=
        QStringList{QStringLiteral("information: ") + kvor::ui::texts::kCheckPassed}) {
      qWarning() << dialogs_->Log;
      return {};
    }
    dialogs_->Log.clear();
    dialogs_->Folders.push_back(output_.path());
    Main().findChild<TFlashButton*>(QStringLiteral("fbExsport"))->Click();
    const QString written = QStringLiteral("information: ") + kvor::ui::texts::kExportWritten +
                            output_.path() + QLatin1Char('/');
    if (dialogs_->Log.size() != 2 || !dialogs_->Log[1].startsWith(written)) {
      qWarning() << dialogs_->Log;
      return {};
    }
    return output_.filePath(dialogs_->Log[1].mid(written.size() + 1));
  }

  // The address page: region 77 from the picker, the street and the ОКТМО.
  void FillAddress() {
    auto& screen = Shown<TfrPersonData>();
    screen.fbPersonAddress->Click();
    auto& address = *qobject_cast<TfrPersonAddress*>(screen.CurrentPage());
    WhenShows<kvor::ui::TfmRegionName>([](kvor::ui::TfmRegionName* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("77"));
    });
    address.bnRegion->click();
    Type(address.meStreet, QStringLiteral("Мясницкая"));
    Type(address.meOKATO, QStringLiteral("45375000"));
  }

  // A resident's return with the taxpayer and a salary of 50 000 a month from one employer,
  // 600 000 in the year, with 78 000 withheld: the employer and its twelve salaries entered on
  // the 13 % page through their dialogs, the code from the income picker.
  void FillSalaryReturn() {
    FillConditions("rbSimple");
    Main().SectionButton(TSection::kRussianIncome)->Click();
    auto* page = qobject_cast<TfrThirteenPercent*>(Shown<TfrRussianIncome>().CurrentPage());
    QVERIFY(page);
    kvor::test::WhenDialogShows<TfmInput13SourseIncome>([](TfmInput13SourseIncome* dialog) {
      kvor::test::Keys(dialog->meSourseName, QStringLiteral("ООО Ромашка"));
      kvor::test::Keys(dialog->meINN, QStringLiteral("1234567894"));
      kvor::test::Keys(dialog->meKPP, QStringLiteral("123456789"));
      kvor::test::Keys(dialog->meOKATO, QStringLiteral("45382000"));
      dialog->bnYes->click();
    });
    page->fbAddSourseIncome->Click();
    for (int month = 1; month <= 12; ++month) {
      kvor::test::WhenDialogShows<TfmInput13Income>([month](TfmInput13Income* dialog) {
        auto code = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2000"));
        kvor::test::Keys(dialog->meIncomeSum, QStringLiteral("50000"));
        kvor::test::Keys(dialog->mePropSale, QString::number(month));
        dialog->bnYes->click();
      });
      page->fbAddIncome->Click();
    }
    kvor::test::Type(page->meHoldSum, QStringLiteral("78000"));
    kvor::test::Type(page->meObl, QStringLiteral("600000,00"));
    kvor::test::Type(page->meTaxIsch, QStringLiteral("78000"));
    QCOMPARE(page->pnlItogIncomeSum->text(), QStringLiteral("600000,00"));
    FillName();
    FillAddress();
  }

  // The explanation of the return as "Квор" → "Пояснение к расчету" shows it, its amounts with
  // plain spaces; the window is closed again.
  QString Explained() {
    Main().findChild<QAction*>(QStringLiteral("miExplain"))->trigger();
    kvor::ui::TExplanationWindow* window = Main().ExplanationWindow();
    if (!window) return {};
    QString text = window->tbExplanation->toPlainText();
    window->close();
    return text.replace(QChar(0xA0), QLatin1Char(' '));
  }

  // The deductions section on `page`.
  template <class Page>
  Page& DeductionPage(int page) {
    Main().SectionButton(TSection::kDeduction)->Click();
    auto& screen = Shown<TfrFrameDeductData>();
    screen.PageButton(page)->Click();
    auto* shown = qobject_cast<Page*>(screen.CurrentPage());
    if (!shown) qFatal("another deductions page is shown");
    return *shown;
  }

 private slots:
  void initTestCase() {
    QFile directory(program_.filePath(QString::fromLatin1(kvor::kInspectionFileName)));
    QVERIFY(directory.open(QIODevice::WriteOnly));
    const std::string xml = kvor::InspectionDirectoryToXml(kvor::InspectionDirectory{
        "00", "01.12.2014", {{"7701", "Инспекция ФНС России № 1 по г.Москве"}}});
    directory.write(xml.data(), static_cast<qint64>(xml.size()));
    directory.close();
    // The program's folder holds the schemas the check holds the exchange file against.
    for (const char* schema : {kvor::kSchema3FileName, kvor::kSchema4FileName})
      QVERIFY(QFile::copy(QStringLiteral(KVOR_BIN_DIR "/") + QString::fromLatin1(schema),
                          program_.filePath(QString::fromLatin1(schema))));
    kvor::test::WriteRealOkved(program_.path());
    kvor::ui::SetProgramFolder(program_.path());
  }
  void init() {
    settings_.Clear();
    QDir(output_.path()).removeRecursively();
    QDir().mkpath(output_.path());
    dialogs_ = std::make_shared<ScriptedDialogs>();
    TFormMainSetup setup;
    setup.Dialogs = dialogs_;
    main_ = std::make_unique<TFormMain>(std::move(setup));
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }
  void cleanup() { main_.reset(); }

  // 4-NDFL: the inspection, the form, the taxpayer's name, ИНН and ОКТМО; the file has the
  // shape of the form.
  void fourNdfl() {
    FillConditions("rb4ndfl");
    TfrPersonNaim& naim = FillName();
    QVERIFY(Shown<TfrPersonData>().fbPersonAddress->isHidden());
    Type(naim.meOKATO, QStringLiteral("45383000"));

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("NO_NDFL4_7701_7701_") +
                                                  QString::fromLatin1(kInn) + QLatin1Char('_')));
    QVERIFY(file.endsWith(QLatin1String(".xml")));
    const QString text = ReadCp1251(file);
    QVERIFY(text.contains(QStringLiteral("ВерсФорм=\"5.02\"")));
    QVERIFY(
        text.contains(QStringLiteral("ИННФЛ=\"") + QString::fromLatin1(kInn) + QLatin1Char('"')));
    QVERIFY(text.contains(QStringLiteral("ОКТМО=\"45383000\"")));
    QVERIFY(text.contains(QStringLiteral("Фамилия=\"СМИРНОВА\"")) ||
            text.contains(QStringLiteral("Фамилия=\"Смирнова\"")));
    const Xmllint verdict = Validate(kStructure4, file);
    QVERIFY2(verdict.Status == 0, qPrintable(verdict.Output));
  }

  // The return made on the real screens is saved, looked through without a change, replaced by
  // a new one without a question, opened again with every value in its field, and a change to it
  // is asked about when the window closes.
  void saveAndOpenThroughTheScreens() {
    const QString path = output_.filePath(QStringLiteral("smirnova.kv4"));
    FillConditions("rbSimple");
    FillName();
    Shown<TfrPersonData>().fbPersonAddress->Click();
    auto& address = *qobject_cast<TfrPersonAddress*>(Shown<TfrPersonData>().CurrentPage());
    WhenShows<kvor::ui::TfmRegionName>([](kvor::ui::TfmRegionName* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("77"));
    });
    address.bnRegion->click();
    Type(address.meStreet, QStringLiteral("Мясницкая"));
    Type(address.meOKATO, QStringLiteral("45383000"));
    QVERIFY(!Main().Saved());
    dialogs_->SaveNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbSave"))->Click();
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("save")});
    QCOMPARE(Main().windowTitle(), QStringLiteral("smirnova.kv4 - Квор 2014"));
    QVERIFY(Main().Saved());

    // Looking through the screens and pages changes nothing.
    Main().SectionButton(TSection::kInitialData)->Click();
    Main().SectionButton(TSection::kPersonData)->Click();
    Shown<TfrPersonData>().fbPersonAddress->Click();
    Shown<TfrPersonData>().fbPersonNaim->Click();
    QVERIFY(Main().Saved());
    dialogs_->Log.clear();
    Main().findChild<TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    QCOMPARE(dialogs_->Log, QStringList());
    QCOMPARE(Main().windowTitle(), QStringLiteral("Без имени - Квор 2014"));
    QCOMPARE(Shown<TfrInitialData>().meInspection->text(), QString());

    dialogs_->OpenNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    QCOMPARE(dialogs_->Log, QStringList{QStringLiteral("open")});
    QCOMPARE(Main().windowTitle(), QStringLiteral("smirnova.kv4 - Квор 2014"));
    auto& conditions = Shown<TfrInitialData>();
    QCOMPARE(conditions.meInspection->text(), QStringLiteral("7701"));
    QVERIFY(conditions.rbSimple->isChecked());
    Main().SectionButton(TSection::kPersonData)->Click();
    auto* opened = qobject_cast<TfrPersonNaim*>(Shown<TfrPersonData>().CurrentPage());
    QVERIFY(opened);
    QCOMPARE(opened->meSurName->text(), QStringLiteral("Смирнова"));
    QCOMPARE(opened->meName->text(), QStringLiteral("Ольга"));
    QCOMPARE(opened->mePatronymic->text(), QStringLiteral("Ивановна"));
    QCOMPARE(opened->meINN->text(), QString::fromLatin1(kInn));
    Shown<TfrPersonData>().fbPersonAddress->Click();
    QCOMPARE(qobject_cast<TfrPersonAddress*>(Shown<TfrPersonData>().CurrentPage())->meOKATO->text(),
             QStringLiteral("45383000"));
    Shown<TfrPersonData>().fbPersonNaim->Click();
    QVERIFY(Main().Saved());

    dialogs_->Log.clear();
    opened = qobject_cast<TfrPersonNaim*>(Shown<TfrPersonData>().CurrentPage());
    QVERIFY(opened);
    Type(opened->meSurName, QStringLiteral("а"));
    QVERIFY(!Main().Saved());
    dialogs_->Answers.push_back(QMessageBox::Cancel);
    QVERIFY(!Main().close());
    QCOMPARE(dialogs_->Log,
             QStringList{QStringLiteral("question: Вы хотите сохранить декларацию?")});
  }

  // 3-NDFL without income: the address page too, its region from the picker; the file is read
  // against the published 3-NDFL schema.
  void threeNdfl() {
    FillConditions("rbSimple");
    Shown<TfrInitialData>().chbIncomeInquiry->click();  // no income at all
    FillName();
    auto& screen = Shown<TfrPersonData>();
    screen.fbPersonAddress->Click();
    auto& address = *qobject_cast<TfrPersonAddress*>(screen.CurrentPage());
    WhenShows<kvor::ui::TfmRegionName>([](kvor::ui::TfmRegionName* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("77"));
    });
    address.bnRegion->click();
    QCOMPARE(address.pnlRegion->text(), QStringLiteral("г. Москва"));
    Type(address.mePostIndex, QStringLiteral("101000"));
    Type(address.meStreet, QStringLiteral("Мясницкая"));
    Type(address.meHouse, QStringLiteral("7"));
    Type(address.meOKATO, QStringLiteral("45375000"));

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("NO_NDFL3_7701_7701_") +
                                                  QString::fromLatin1(kInn) + QLatin1Char('_')));
    const QString text = ReadCp1251(file);
    QVERIFY(text.contains(QStringLiteral("Регион=\"77\"")));
    QVERIFY(text.contains(QStringLiteral("Индекс=\"101000\"")));
    ExpectValid(file);
  }

  // Income abroad with the Central Bank's rates: the rates of 10 January 2014 are imported from
  // the Bank's daily file through the menu; a dividend of 1 000 dollars with 100 dollars withheld
  // abroad is entered on that day with the rate found automatically (32,6587 roubles for a
  // dollar), saved, opened again and exported. By hand: income 1 000 × 32,6587 = 32 658,70
  // roubles, tax abroad 100 × 32,6587 = 3 265,87 roubles; the Russian tax on dividends is 9 % of
  // 32 658,70 = 2 939,28, rounded to 2 939, and the tax paid abroad is credited up to it: 2 939.
  void foreignDividendWithImportedRates() {
    const QString own = kvor::ui::UserDataFolder() + QStringLiteral("CurrencyRates.xml");
    QFile::remove(own);
    const QString path = output_.filePath(QStringLiteral("dividend.kv4"));
    FillConditions("rbSimple");
    auto& conditions = Shown<TfrInitialData>();
    conditions.chbIncomeInquiry->click();  // no income in the country
    conditions.chbIncomeCurrency->click();
    FillName();
    Shown<TfrPersonData>().fbPersonAddress->Click();
    auto& address = *qobject_cast<TfrPersonAddress*>(Shown<TfrPersonData>().CurrentPage());
    WhenShows<kvor::ui::TfmRegionName>([](kvor::ui::TfmRegionName* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("77"));
    });
    address.bnRegion->click();
    Type(address.meStreet, QStringLiteral("Мясницкая"));
    Type(address.meOKATO, QStringLiteral("45375000"));

    // The rates: none beside the program; the Bank's file of 10 January adds four.
    QVERIFY(!Main().CurrencyRates());
    dialogs_->Log.clear();
    dialogs_->OpenNameLists.push_back(
        {kvor::test::FixturePath(QStringLiteral("rates/daily_10.01.2014.xml"))});
    Main().findChild<QAction*>(QStringLiteral("miImportRates"))->trigger();
    QCOMPARE(dialogs_->Log.size(), 2);
    QVERIFY2(dialogs_->Log[1].startsWith(
                 QStringLiteral("information: Добавлено курсов: 4; уже были в справочнике: 0.")),
             qPrintable(dialogs_->Log[1]));
    QVERIFY(Main().CurrencyRates());

    // The dividend.
    Main().SectionButton(TSection::kForeignIncome)->Click();
    auto& foreign = Shown<TfrCurrency>();
    WhenShows<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome* dialog) {
      Type(dialog->meSourseName, QStringLiteral("Bank of America"));
      Type(dialog->meGos, QStringLiteral("840"));
      dialog->bnYes->click();
    });
    foreign.fbAddSourseIncome->Click();
    QCOMPARE(foreign.CurrentSourse(), 0);
    foreign.dtIncomeGetDate->SetDay(QDate(2014, 1, 10));
    foreign.dtSubtractDate->SetDay(QDate(2014, 1, 10));
    WhenShows<kvor::ui::TfmInputCurrencyCode>([](kvor::ui::TfmInputCurrencyCode* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("840"));
    });
    foreign.bnCurrencyCode->click();
    QCOMPARE(foreign.meCurrencyName->text(), QStringLiteral("Доллар США"));
    QVERIFY(foreign.chbAutoExchange->isEnabled());
    foreign.chbAutoExchange->click();
    QCOMPARE(foreign.meCurrencyExchange->text(), QStringLiteral("32,6587"));
    QCOMPARE(foreign.meCurrencyExchange2->text(), QStringLiteral("32,6587"));
    WhenShows<kvor::ui::TfmInputIncomeCode>([](kvor::ui::TfmInputIncomeCode* picker) {
      Choose(picker->lvList, picker->bnYes, QStringLiteral("1010"));
    });
    foreign.bnIncomeCod->click();
    Type(foreign.meIncomeCurrencySum, QStringLiteral("1000"));
    Type(foreign.meTaxCurrencySum, QStringLiteral("100"));
    QCOMPARE(foreign.pnlIncomeRublSum->text(), QStringLiteral("32658,70"));
    QCOMPARE(foreign.pnlTaxRoubleSum->text(), QStringLiteral("3265,87"));

    // Saved, replaced by a new return, opened again: the dividend as it was entered.
    dialogs_->Log.clear();
    dialogs_->SaveNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbSave"))->Click();
    QVERIFY(Main().Saved());
    Main().findChild<TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    dialogs_->OpenNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    QCOMPARE(dialogs_->Log, (QStringList{QStringLiteral("save"), QStringLiteral("open")}));
    Main().SectionButton(TSection::kForeignIncome)->Click();
    auto& opened = Shown<TfrCurrency>();
    QCOMPARE(opened.CurrentSourse(), 0);
    QCOMPARE(opened.lvSourseIncomeInfo->model()->index(0, 0).data().toString(),
             QStringLiteral("Bank of America"));
    QVERIFY(opened.chbAutoExchange->isChecked());
    QCOMPARE(opened.meCurrencyUnits->text(), QStringLiteral("1"));
    QCOMPARE(opened.meCurrencyExchange->text(), QStringLiteral("32,6587"));
    QCOMPARE(opened.pnlIncomeCod->text(), QStringLiteral("1010"));
    QCOMPARE(opened.pnlIncomeRublSum->text(), QStringLiteral("32658,70"));
    QCOMPARE(opened.pnlTaxRoubleSum->text(), QStringLiteral("3265,87"));
    QVERIFY(Main().Saved());

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    const QString text = ReadCp1251(file);
    const QMap<QString, QString> sheet = ElementAttributes(text, QStringLiteral("ДоходИстИно"));
    QCOMPARE(sheet.value(QStringLiteral("Ставка")), QStringLiteral("09"));
    QCOMPARE(sheet.value(QStringLiteral("ДоходИноРубОбщ")), QStringLiteral("32658.70"));
    QCOMPARE(sheet.value(QStringLiteral("НалУплИноРубОбщ")), QStringLiteral("3265.87"));
    QCOMPARE(sheet.value(QStringLiteral("НалИсчислРФОбщ")), QStringLiteral("2939"));
    QCOMPARE(sheet.value(QStringLiteral("НалЗачРФОбщ")), QStringLiteral("2939"));
    const QMap<QString, QString> line = ElementAttributes(text, QStringLiteral("РасчДохНалИно"));
    const QMap<QString, QString> expected = {
        {QStringLiteral("ОКСМ"), QStringLiteral("840")},
        {QStringLiteral("НаимИстДох"), QStringLiteral("BANK OF AMERICA")},
        {QStringLiteral("КодВалют"), QStringLiteral("840")},
        {QStringLiteral("ДатаДох"), QStringLiteral("10.01.2014")},
        {QStringLiteral("КурсВалютДох"), QStringLiteral("32.6587")},
        {QStringLiteral("ДоходИноВал"), QStringLiteral("1000.00")},
        {QStringLiteral("ДоходИноРуб"), QStringLiteral("32658.70")},
        {QStringLiteral("ДатаУплНал"), QStringLiteral("10.01.2014")},
        {QStringLiteral("КурсВалютНал"), QStringLiteral("32.6587")},
        {QStringLiteral("НалУплИноВал"), QStringLiteral("100.00")},
        {QStringLiteral("НалУплИноРуб"), QStringLiteral("3265.87")},
        {QStringLiteral("НалЗачРФОбщ"), QStringLiteral("2939")},
        {QStringLiteral("НалогЗачРФОбщ"), QStringLiteral("2939")},
    };
    QCOMPARE(line, expected);
    ExpectValid(file);
    QFile::remove(own);

    // The explanation names the credit held to the tax in the country.
    const QString explained = Explained();
    QVERIFY2(explained.contains(QStringLiteral(
                 "Налог, уплаченный за пределами РФ: уплачено 3 265,87, засчитано 2 939 — не "
                 "больше налога, исчисленного в РФ, 2 939 руб. (ст. 232 НК РФ)")),
             qPrintable(explained));
  }

  // A salary of 600 000 with 78 000 withheld and a flat bought in 2014 for 2 500 000, entered in
  // the object dialog, saved and opened again: the deduction is limited to 2 000 000, of which
  // the 600 000 of income take 600 000 this year and 1 400 000 are carried over; no tax is left,
  // so section 1 refunds all 78 000 withheld.
  void flatBoughtRefundsTheSalaryTax() {
    const QString path = output_.filePath(QStringLiteral("flat.kv4"));
    FillSalaryReturn();
    auto* property =
        &DeductionPage<TfrMultyConstructionDeduct>(TfrFrameDeductData::kConstructionPage);
    property->chbGrantingDeduct->click();
    WhenShows<kvor::ui::TfmInputConstruction>([](kvor::ui::TfmInputConstruction* dialog) {
      dialog->rbBay->click();
      dialog->cbObjectNaim->setCurrentIndex(1);  // Квартира
      dialog->cbPrizNal->setCurrentIndex(0);     // Собственник объекта
      dialog->dtpRegRightDate->setDate(QDate(2014, 5, 20));
      dialog->cbVidSob->setCurrentIndex(0);  // Индивидуальная собственность
      WhenShows<kvor::ui::TfmRegionName>([](kvor::ui::TfmRegionName* picker) {
        Choose(picker->lvList, picker->bnYes, QStringLiteral("77"));
      });
      dialog->bnRegion->click();
      Type(dialog->meCity, QStringLiteral("Москва"));
      Type(dialog->meStreet, QStringLiteral("Мясницкая"));
      Type(dialog->meHouse, QStringLiteral("7"));
      Type(dialog->meFlat, QStringLiteral("15"));
      Type(dialog->meObsch, QStringLiteral("2500000"));
      dialog->bnYes->click();
      if (dialog->isVisible()) dialog->bnCansel->click();
    });
    property->fbAddObj->Click();
    QCOMPARE(property->lvObjInfo->RecordModel()->rowCount(), 1);
    QCOMPARE(property->pnlObsch->text(), QStringLiteral("2000000,00"));

    dialogs_->SaveNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbSave"))->Click();
    QVERIFY(Main().Saved());
    Main().findChild<TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    dialogs_->OpenNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    property = &DeductionPage<TfrMultyConstructionDeduct>(TfrFrameDeductData::kConstructionPage);
    QVERIFY(property->chbGrantingDeduct->isChecked());
    QCOMPARE(property->lvObjInfo->RecordModel()->index(0, 0).data().toString(),
             QStringLiteral("Квартира Москва  Мясницкая"));
    QCOMPARE(property->pnlObsch->text(), QStringLiteral("2000000,00"));

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    const QString text = ReadCp1251(file);
    QVERIFY(text.contains(QStringLiteral("ПодлВозв=\"78000\"")));
    QVERIFY(text.contains(QStringLiteral("НалБаз13БезВыч=\"600000.00\"")));
    QVERIFY(text.contains(QStringLiteral("РасхНовВычНД=\"600000.00\"")));
    QVERIFY(text.contains(QStringLiteral("ОстИВБезПроц=\"1400000.00\"")));
    QVERIFY(text.contains(QStringLiteral("СумРасхФакт=\"2000000.00\"")));
    QVERIFY(text.contains(QStringLiteral("ДатаРегЖил=\"20.05.2014\"")));
    QVERIFY(!text.contains(QStringLiteral("ДолСобств")));
    ExpectValid(file);

    // The explanation names the limit of 2 000 000 and the 1 400 000 carried to later years.
    const QString explained = Explained();
    QVERIFY2(explained.contains(QStringLiteral(
                 "Расходы на приобретение жилья: заявлено 2 500 000, учтено 2 000 000 — "
                 "ограничение 2 000 000 руб. (пп. 1 п. 3 ст. 220 НК РФ)")),
             qPrintable(explained));
    QVERIFY(explained.contains(QStringLiteral(
        "Вычет на приобретение жилья: заявлено 2 000 000, предоставлено 600 000 — не больше "
        "налоговой базы 600 000 руб., остаток 1 400 000 руб. переносится на следующие годы (п. 9 "
        "ст. 220 НК РФ)")));
    QVERIFY(explained.contains(
        QStringLiteral("Строка 1: КБК 18210102010011000110, ОКТМО 45382000, к возврату: 78 000")));
  }

  // The same salary with treatment of 150 000 and a child's education of 60 000 entered on the
  // social page: within the common limit 120 000 count, the child's education 50 000. The tax
  // of 600 000 − 170 000 = 430 000 is 55 900, so 78 000 − 55 900 = 22 100 are refunded.
  void treatmentAndEducationWithinTheirCaps() {
    FillSalaryReturn();
    auto& social = DeductionPage<TfrFramePensDeduct>(TfrFrameDeductData::kPensPage);
    social.chbGrantingSocDeduct->click();
    Type(social.meMedicalSum, QStringLiteral("150000"));
    WhenShows<kvor::ui::TfmChildEduSum>([](kvor::ui::TfmChildEduSum* dialog) {
      Type(dialog->meChildEduSum, QStringLiteral("60000"));
      dialog->bnYes->click();
    });
    social.fbAddSum->Click();
    QCOMPARE(social.lvSumList->RecordModel()->rowCount(), 1);

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    const QString text = ReadCp1251(file);
    QVERIFY(text.contains(QStringLiteral("ОбщСумРасх=\"120000.00\"")));
    QVERIFY(text.contains(QStringLiteral("СумОбуч=\"50000.00\"")));
    QVERIFY(text.contains(QStringLiteral("ОбщВычСоциал=\"170000.00\"")));
    QVERIFY(text.contains(QStringLiteral("ПодлВозв=\"22100\"")));
    // The sum went into the record at the cap it counts for.
    QCOMPARE(Main().Declaration().SocialDeduct.ChildEduSums,
             std::vector<kvor::Money>{kvor::Money::Roubles(50000)});
    ExpectValid(file);

    // The explanation names the common limit at its amount; the child's sum, capped as it was
    // entered, counts as it stands.
    const QString explained = Explained();
    QVERIFY2(explained.contains(QStringLiteral(
                 "Социальные вычеты: заявлено 150 000, предоставлено 120 000 — ограничение "
                 "120 000 руб. (п. 2 ст. 219 НК РФ)")),
             qPrintable(explained));
    QVERIFY2(explained.contains(QStringLiteral("Обучение ребенка, сумма № 1: 50 000")),
             qPrintable(explained));
    QVERIFY(explained.contains(
        QStringLiteral("Строка 1: КБК 18210102010011000110, ОКТМО 45382000, к возврату: 22 100")));
  }

  // An entrepreneur's return: the conditions, the taxpayer, an employer who withheld too much tax,
  // one activity with its code from the picker, documented expenses and advance payments; saved,
  // opened again with its figures, and exported. By hand: the activity's income 1 500 000 less
  // expenses 400 000 is a base of 1 100 000, a tax of 143 000 at 13 %, less 100 000 of advances
  // paid: 43 000 of business tax. The employer paid 100 000 and withheld 20 000, 7 000 beyond its
  // 13 000 of tax. The return's base is 1 600 000 − 400 000 = 1 200 000, its tax 156 000, less
  // 20 000 withheld and 100 000 paid: 36 000 to pay. Section 1 puts the business tax under its own
  // code, but no more than is to pay: one line of 36 000.
  void entrepreneur() {
    const QString path = output_.filePath(QStringLiteral("entrepreneur.kv4"));
    FillConditions("rbSimple");
    auto& conditions = Shown<TfrInitialData>();
    conditions.rbPredp->click();
    QVERIFY(conditions.chbIncomeInquiry->isChecked());
    conditions.chbIncomeBusiness->click();
    FillName();
    FillAddress();

    // The employer, with one salary.
    Main().SectionButton(TSection::kRussianIncome)->Click();
    auto* page = qobject_cast<TfrThirteenPercent*>(Shown<TfrRussianIncome>().CurrentPage());
    QVERIFY(page);
    kvor::test::WhenDialogShows<TfmInput13SourseIncome>([](TfmInput13SourseIncome* dialog) {
      kvor::test::Keys(dialog->meSourseName, QStringLiteral("ООО Ромашка"));
      kvor::test::Keys(dialog->meINN, QStringLiteral("1234567894"));
      kvor::test::Keys(dialog->meKPP, QStringLiteral("123456789"));
      kvor::test::Keys(dialog->meOKATO, QStringLiteral("45382000"));
      dialog->bnYes->click();
    });
    page->fbAddSourseIncome->Click();
    kvor::test::WhenDialogShows<TfmInput13Income>([](TfmInput13Income* dialog) {
      auto code = kvor::test::Pick(dialog->bnIncomeCod, QStringLiteral("2000"));
      kvor::test::Keys(dialog->meIncomeSum, QStringLiteral("100000"));
      kvor::test::Keys(dialog->mePropSale, QStringLiteral("1"));
      dialog->bnYes->click();
    });
    page->fbAddIncome->Click();
    kvor::test::Type(page->meHoldSum, QStringLiteral("20000"));
    kvor::test::Type(page->meObl, QStringLiteral("100000"));
    kvor::test::Type(page->meTaxIsch, QStringLiteral("13000"));
    QCOMPARE(page->pnlItogIncomeSum->text(), QStringLiteral("100000,00"));

    Main().SectionButton(TSection::kBusinessIncome)->Click();
    auto& business = Shown<TfrBusinessNew>();
    WhenShows<TfmInputBusinessIncome>([](TfmInputBusinessIncome* dialog) {
      WhenShows<TFormOKVED>([](TFormOKVED* picker) {
        picker->ComboBox(1)->setCurrentIndex(1);  // section A
        QComboBox* groups = picker->ComboBox(4);
        groups->setCurrentIndex(groups->findText(
            QStringLiteral("01.11 Выращивание зерновых (кроме риса), зернобобовых культур и семян "
                           "масличных культур")));
        picker->bnYes->click();
      });
      dialog->bnIncomeCod->click();
      dialog->bnYes->click();
    });
    business.fbAddSourseIncome->Click();
    QCOMPARE(business.SelectedActivity(), 0);
    Type(business.MaskedEdit1, QStringLiteral("1500000"));
    business.chbIsConfirmedExpensies->click();
    Type(business.MaskedEdit2, QStringLiteral("400000"));
    Type(business.MaskedEdit3, QStringLiteral("200000"));
    Type(business.MaskedEdit4, QStringLiteral("50000"));
    Type(business.MaskedEdit5, QStringLiteral("100000"));
    Type(business.MaskedEdit6, QStringLiteral("80000"));
    Type(business.MaskedEdit7, QStringLiteral("50000"));
    for (TMaskedEdit* field : {business.meNachPrepayment, business.meActualPrepayment})
      field->selectAll();  // they show 0 until the first activity
    Type(business.meNachPrepayment, QStringLiteral("120000"));
    Type(business.meActualPrepayment, QStringLiteral("100000"));

    dialogs_->SaveNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbSave"))->Click();
    QVERIFY(Main().Saved());
    Main().findChild<TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    dialogs_->OpenNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    Main().SectionButton(TSection::kBusinessIncome)->Click();
    auto& opened = Shown<TfrBusinessNew>();
    QCOMPARE(opened.lvSourseIncomeInfo->RecordModel()->data(
                 opened.lvSourseIncomeInfo->RecordModel()->index(0, 0), Qt::DisplayRole),
             QVariant(QStringLiteral("01.11")));
    QCOMPARE(opened.MaskedEdit1->text(), QStringLiteral("1500000,00"));
    QVERIFY(opened.chbIsConfirmedExpensies->isChecked());
    QCOMPARE(opened.MaskedEdit6->text(), QStringLiteral("80000,00"));
    QCOMPARE(opened.meNachPrepayment->text(), QStringLiteral("120000"));
    QCOMPARE(opened.meActualPrepayment->text(), QStringLiteral("100000"));
    QVERIFY(Main().Saved());

    const QString file = CheckAndExport();
    QVERIFY(!file.isEmpty());
    const QString text = ReadCp1251(file);
    QCOMPARE(Elements(text, QStringLiteral("ДоходПредпр")),
             (QList<Attributes>{{{QStringLiteral("ДоходИт"), QStringLiteral("1500000.00")},
                                 {QStringLiteral("ВычПрофИт"), QStringLiteral("400000.00")},
                                 {QStringLiteral("НачислАвИт"), QStringLiteral("120000")},
                                 {QStringLiteral("УплФактАвИт"), QStringLiteral("100000")}}}));
    QCOMPARE(Elements(text, QStringLiteral("РасчВидДеят")),
             (QList<Attributes>{{{QStringLiteral("ВидДеят"), QStringLiteral("1")},
                                 {QStringLiteral("ОКВЭД"), QStringLiteral("01.11")},
                                 {QStringLiteral("Доход"), QStringLiteral("1500000.00")},
                                 {QStringLiteral("РасхФакт"), QStringLiteral("400000.00")},
                                 {QStringLiteral("РасхФМат"), QStringLiteral("200000.00")},
                                 {QStringLiteral("РасхФАмНач"), QStringLiteral("50000.00")},
                                 {QStringLiteral("РасхФОплТруд"), QStringLiteral("100000.00")},
                                 {QStringLiteral("РасхФТрДог"), QStringLiteral("80000.00")},
                                 {QStringLiteral("РасхФПроч"), QStringLiteral("50000.00")}}}));
    QCOMPARE(Elements(text, QStringLiteral("СумНалПу")),
             (QList<Attributes>{{{QStringLiteral("ПрУплВозв"), QStringLiteral("1")},
                                 {QStringLiteral("КБК"), QStringLiteral("18210102020011000110")},
                                 {QStringLiteral("ОКТМО"), QStringLiteral("45375000")},
                                 {QStringLiteral("ПодлУпл"), QStringLiteral("36000")},
                                 {QStringLiteral("ПодлВозв"), QStringLiteral("0")}}}));
    const QList<Attributes> base = Elements(text, QStringLiteral("РасчНалБаза"));
    QCOMPARE(base.size(), 1);
    QCOMPARE(base[0][QStringLiteral("ДоходОбщ")], QStringLiteral("1600000.00"));
    QCOMPARE(base[0][QStringLiteral("СумНалВыч")], QStringLiteral("400000.00"));
    QCOMPARE(base[0][QStringLiteral("НалБаза")], QStringLiteral("1200000.00"));
    const QList<Attributes> tax = Elements(text, QStringLiteral("РасчНалПУ"));
    QCOMPARE(tax.size(), 1);
    QCOMPARE(tax[0][QStringLiteral("Исчисл")], QStringLiteral("156000"));
    QCOMPARE(tax[0][QStringLiteral("УдержОбщ")], QStringLiteral("20000"));
    QCOMPARE(tax[0][QStringLiteral("УплАвФакт")], QStringLiteral("100000"));
    QCOMPARE(tax[0][QStringLiteral("ПодлУпл")], QStringLiteral("36000"));
    ExpectValid(file);

    // The explanation says why the business code carries 36 000 and not its 43 000.
    const QString explained = Explained();
    QVERIFY2(explained.contains(QStringLiteral(
                 "Строка 1: КБК 18210102020011000110, ОКТМО 45375000, к уплате: 36 000")),
             qPrintable(explained));
    QVERIFY(explained.contains(QStringLiteral(
        "13 % от суммы «Доходы от предпринимательской деятельности за вычетом профессионального "
        "вычета» 1 100 000, с округлением до полного рубля (п. 1 ст. 224, п. 6 ст. 52 НК РФ): "
        "143 000")));
    QVERIFY(explained.contains(QStringLiteral(
        "Налог по предпринимательской деятельности: исчислено 43 000, по этому КБК 36 000 — не "
        "больше налога к уплате по ставке 13 % 36 000 руб.")));
  }
};

QTEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
