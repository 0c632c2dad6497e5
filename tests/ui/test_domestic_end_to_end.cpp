// Income in the country from the window to the exchange file: a resident's and a non-resident's
// return whose payers and incomes are entered through the real dialogs, saved, opened again with
// the same values, checked and exported; the file's income sources carry the entered figures and
// its section 1 is what `kvor compute` makes of the saved file.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include "core/common/codec.h"
#include "core/directories/inspections.h"
#include "core/model/declaration.h"
#include "domestic_income_support.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/input_13_income.h"
#include "ui/dialogs/input_13_sourse_income.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/screens/frame_initial_data.h"
#include "ui/screens/frame_person_data.h"
#include "ui/screens/frame_russian_income.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"

using kvor::test::Keys;
using kvor::test::Pick;
using kvor::test::ScriptedDialogs;
using kvor::test::Type;
using kvor::test::WhenDialogShows;
using kvor::ui::TFlashButton;
using kvor::ui::TfmInput13Income;
using kvor::ui::TfmInput13SourseIncome;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TfrInitialData;
using kvor::ui::TfrPersonAddress;
using kvor::ui::TfrPersonData;
using kvor::ui::TfrPersonNaim;
using kvor::ui::TfrRussianIncome;
using kvor::ui::TfrThirteenPercent;
using kvor::ui::TSection;

namespace {

// One payer as the user enters it.
struct PayerEntry {
  QString Name;
  QString Inn;
  QString Kpp;
  QString Oktmo;
  bool Workplace = false;
};

// One income as the user enters it: the code, the sum, the month (empty: not asked), and the
// deduction with the sum typed (empty: the dialog computes it).
struct IncomeEntry {
  QString Code;
  QString Sum;
  QString Month;
  QString Deduction;
  QString DeductionSum;
};

// The payer's totals typed on the page.
struct Totals {
  QString Withheld;
  QString Taxable;
  QString Computed;
};

QString ReadCp1251(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromStdString(kvor::Cp1251ToUtf8(file.readAll().toStdString()));
}

// The elements named `name` of the XML text, each as its start tag's attributes joined in order
// ("A=1 B=2"), with its first child's attributes after a "|".
QStringList Elements(const QString& xml, const QString& name) {
  QStringList found;
  const QRegularExpression element(
      QStringLiteral("<%1 ([^>]*?)/?>(\\s*<\\w+ ([^>]*?)/>)?").arg(name),
      QRegularExpression::UseUnicodePropertiesOption);
  for (auto match = element.globalMatch(xml); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    QString text = m.captured(1).trimmed().remove(QLatin1Char('"'));
    if (!m.captured(3).isEmpty())
      text += QStringLiteral("|") + m.captured(3).trimmed().remove(u'"');
    found << text;
  }
  return found;
}

// Section 1 of the exchange file: each line as "КБК ОКТМО kind amount".
QStringList Section1OfFile(const QString& xml) {
  QStringList lines;
  const QRegularExpression line(
      QStringLiteral("<СумНалПу ПрУплВозв=\"(\\d)\" КБК=\"(\\d+)\" ОКТМО=\"(\\d*)\" "
                     "ПодлУпл=\"(\\d+)\" ПодлВозв=\"(\\d+)\""));
  for (auto match = line.globalMatch(xml); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    const QString amount = m.captured(1) == QLatin1String("2") ? m.captured(5) : m.captured(4);
    lines << QStringList{m.captured(2), m.captured(3), m.captured(1), amount}.join(u' ');
  }
  return lines;
}

// Section 1 as `kvor compute` gives it for the saved file.
QStringList Section1OfCompute(const QString& file) {
  QProcess run;
  run.start(QStringLiteral(KVOR_BIN_DIR "/kvor"), {QStringLiteral("compute"), file});
  if (!run.waitForFinished(60000) || run.exitCode() != 0) return {QStringLiteral("failed")};
  const QJsonObject sum = QJsonDocument::fromJson(run.readAllStandardOutput()).object();
  QStringList lines;
  for (const QJsonValue& value : sum.value(QStringLiteral("kTSvodSumList6")).toArray()) {
    const QJsonObject line = value.toObject();
    lines << QStringList{line.value(QStringLiteral("Kbk")).toString(),
                         line.value(QStringLiteral("Oktmo")).toString(),
                         line.value(QStringLiteral("PayOrRefund")).toString(),
                         line.value(QStringLiteral("Amount")).toString()}
                 .join(u' ');
  }
  return lines;
}

QStringList Rows(const kvor::ui::TRecordListView* list) {
  QStringList rows;
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
      cells << model->index(row, column).data().toString();
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

}  // namespace

class TestDomesticEndToEnd : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir program_;
  QTemporaryDir output_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<TFormMain> main_;

  TFormMain& Main() { return *main_; }
  template <class Screen>
  Screen& Shown() {
    auto* screen = qobject_cast<Screen*>(Main().CurrentScreen());
    if (!screen) qFatal("another screen is shown");
    return *screen;
  }
  TfrThirteenPercent& Page() {
    auto* page = qobject_cast<TfrThirteenPercent*>(Shown<TfrRussianIncome>().CurrentPage());
    if (!page) qFatal("no 13 %% page is shown");
    return *page;
  }

  // The conditions, the taxpayer's name and ИНН and the address with its ОКТМО.
  void FillConditionsAndTaxpayer(const char* formButton) {
    auto& conditions = Shown<TfrInitialData>();
    kvor::test::WhenModalShows([](QWidget* modal) {
      auto* picker = qobject_cast<kvor::ui::TfmInputInspectionNumber*>(modal);
      QVERIFY(picker);
      picker->SelectCode(QStringLiteral("7701"));
      picker->bnYes->click();
    });
    conditions.bnInspection->click();
    conditions.findChild<QRadioButton*>(QLatin1String(formButton))->click();
    QVERIFY(conditions.chbIncomeInquiry->isChecked());

    Main().SectionButton(TSection::kPersonData)->Click();
    auto& person = Shown<TfrPersonData>();
    auto& naim = *qobject_cast<TfrPersonNaim*>(person.CurrentPage());
    Keys(naim.meSurName, QStringLiteral("Смирнова"));
    Keys(naim.meName, QStringLiteral("Ольга"));
    Keys(naim.meINN, QStringLiteral("500100732259"));
    person.fbPersonAddress->Click();
    auto& address = *qobject_cast<TfrPersonAddress*>(person.CurrentPage());
    auto region = Pick(address.bnRegion, QStringLiteral("77"));
    Keys(address.meStreet, QStringLiteral("Мясницкая"));
    Keys(address.meOKATO, QStringLiteral("45383000"));
  }

  // Adds a payer through its dialog, its incomes through theirs, and types its totals.
  void EnterPayer(TfrThirteenPercent& page, const PayerEntry& payer,
                  const QList<IncomeEntry>& incomes, const Totals& totals) {
    WhenDialogShows<TfmInput13SourseIncome>([payer](TfmInput13SourseIncome* dialog) {
      Keys(dialog->meSourseName, payer.Name);
      Keys(dialog->meINN, payer.Inn);
      Keys(dialog->meKPP, payer.Kpp);
      Keys(dialog->meOKATO, payer.Oktmo);
      if (payer.Workplace) dialog->chbPrimaryWorkplase->click();
      dialog->bnYes->click();
    });
    page.fbAddSourseIncome->Click();
    for (const IncomeEntry& income : incomes) {
      WhenDialogShows<TfmInput13Income>([income](TfmInput13Income* dialog) {
        auto code = Pick(dialog->bnIncomeCod, income.Code);
        Keys(dialog->meIncomeSum, income.Sum);
        if (!income.Deduction.isEmpty()) {
          auto deduction = Pick(dialog->bnSubtractCod, income.Deduction);
          if (!income.DeductionSum.isEmpty()) Keys(dialog->meSubtractSum, income.DeductionSum);
        }
        if (!income.Month.isEmpty()) Keys(dialog->mePropSale, income.Month);
        dialog->bnYes->click();
      });
      page.fbAddIncome->Click();
    }
    Type(page.meHoldSum, totals.Withheld);
    Type(page.meObl, totals.Taxable);
    Type(page.meTaxIsch, totals.Computed);
  }

  // Saves under a new name, replaces the return by a new one and opens the file again.
  QString SaveAndReopen(const QString& name) {
    const QString path = output_.filePath(name);
    dialogs_->SaveNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbSave"))->Click();
    if (!Main().Saved()) return {};
    Main().findChild<TFlashButton*>(QStringLiteral("fbCreate"))->Click();
    dialogs_->OpenNames.push_back(path);
    Main().findChild<TFlashButton*>(QStringLiteral("fbOpen"))->Click();
    return path;
  }

  // "Экспорт в xml" into the output folder; the file's text.
  QString Export() {
    dialogs_->Log.clear();
    dialogs_->Folders.push_back(output_.path());
    Main().findChild<TFlashButton*>(QStringLiteral("fbExsport"))->Click();
    const QString written = QStringLiteral("information: ") + kvor::ui::texts::kExportWritten +
                            output_.path() + QLatin1Char('/');
    if (dialogs_->Log.size() != 2 || !dialogs_->Log[1].startsWith(written)) {
      qWarning() << dialogs_->Log;
      return {};
    }
    return ReadCp1251(output_.filePath(dialogs_->Log[1].mid(written.size() + 1)));
  }

 private slots:
  void initTestCase() {
    QFile directory(program_.filePath(QString::fromLatin1(kvor::kInspectionFileName)));
    QVERIFY(directory.open(QIODevice::WriteOnly));
    const std::string xml = kvor::InspectionDirectoryToXml(kvor::InspectionDirectory{
        "00", "01.12.2014", {{"7701", "Инспекция ФНС России № 1 по г.Москве"}}});
    directory.write(xml.data(), static_cast<qint64>(xml.size()));
    directory.close();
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

  // A resident: an employer with two salaries and a gift (its deduction held at 4 000), and a
  // person who paid for contract work (with typed expenses) and for rent.
  void resident() {
    FillConditionsAndTaxpayer("rbSimple");
    Main().SectionButton(TSection::kRussianIncome)->Click();
    TfrThirteenPercent& page = Page();
    EnterPayer(page,
               {QStringLiteral("ООО Ромашка"), QStringLiteral("1234567894"),
                QStringLiteral("123456789"), QStringLiteral("45382000"), true},
               {{QStringLiteral("2000"), QStringLiteral("50000"), QStringLiteral("1"), {}, {}},
                {QStringLiteral("2000"), QStringLiteral("50000"), QStringLiteral("2"), {}, {}},
                {QStringLiteral("2720"),
                 QStringLiteral("5000"),
                 QStringLiteral("3"),
                 QStringLiteral("501"),
                 {}}},
               // 105 000 less the gift's 4 000; 13 % of 101 000.
               {QStringLiteral("13130"), QStringLiteral("101000"), QStringLiteral("13130")});
    EnterPayer(page,
               {QStringLiteral("Сидоров Пётр Иванович"),
                QStringLiteral("123456789047"),
                {},
                QStringLiteral("45383000"),
                false},
               {{QStringLiteral("2010"), QStringLiteral("30000"), QStringLiteral("4"),
                 QStringLiteral("403"), QStringLiteral("5000")},
                {QStringLiteral("1400"), QStringLiteral("20000"), QStringLiteral("5"), {}, {}}},
               // 50 000 less 5 000 of expenses; 13 % of 45 000; nothing withheld.
               {QStringLiteral("0"), QStringLiteral("45000"), QStringLiteral("5850")});
    QCOMPARE(Main().Declaration().Incomes13.size(), size_t{2});

    const QString path = SaveAndReopen(QStringLiteral("resident.kv4"));
    QVERIFY(!path.isEmpty());
    Main().SectionButton(TSection::kRussianIncome)->Click();
    TfrThirteenPercent& opened = Page();
    QCOMPARE(Rows(opened.lvSourseIncomeInfo),
             (QStringList{QStringLiteral("ООО Ромашка"), QStringLiteral("Сидоров Пётр Иванович")}));
    QCOMPARE(Rows(opened.lvIncome), (QStringList{QStringLiteral("1|2000|50000,00|Нет|-"),
                                                 QStringLiteral("2|2000|50000,00|Нет|-"),
                                                 QStringLiteral("3|2720|5000,00|501|4000,00")}));
    QCOMPARE(opened.pnlItogIncomeSum->text(), QStringLiteral("105000,00"));
    QCOMPARE(opened.meHoldSum->text(), QStringLiteral("13130"));
    QCOMPARE(opened.meObl->text(), QStringLiteral("101000,00"));
    opened.lvSourseIncomeInfo->SelectRow(1);
    QCOMPARE(Rows(opened.lvIncome), (QStringList{QStringLiteral("4|2010|30000,00|403|5000,00"),
                                                 QStringLiteral("5|1400|20000,00|Нет|-")}));
    QCOMPARE(opened.meTaxIsch->text(), QStringLiteral("5850"));
    QCOMPARE(Main().Declaration().Incomes13[0].PrimaryWorkplace, uint8_t{1});
    QVERIFY(Main().Saved());

    const QString xml = Export();
    QVERIFY(!xml.isEmpty());
    const QStringList sources = Elements(xml, QStringLiteral("ДоходИстРФ"));
    QCOMPARE(sources.size(), 2);
    QVERIFY2(sources[0].contains(QStringLiteral("Ставка=13 ")), qPrintable(sources[0]));
    QVERIFY2(sources[0].contains(QStringLiteral("ОКТМО=45382000 Доход=105000.00 "
                                                "ДоходОбл=101000.00 НалИсчисл=13130 "
                                                "НалУдерж=13130|Наим=ООО РОМАШКА "
                                                "ИННЮЛ=1234567894 КПП=123456789")),
             qPrintable(sources[0]));
    QVERIFY2(sources[1].contains(QStringLiteral("ОКТМО=45383000 Доход=50000.00 ДоходОбл=45000.00 "
                                                "НалИсчисл=5850 НалУдерж=0|ФИОИн=СИДОРОВ ПЁТР "
                                                "ИВАНОВИЧ ИННФЛ=123456789047")),
             qPrintable(sources[1]));
    const QStringList section1 = Section1OfFile(xml);
    QVERIFY(!section1.isEmpty());
    QCOMPARE(section1, Section1OfCompute(path));
  }

  // A non-resident: the incomes of its general page (taxed at 30 %) and of its page of incomes
  // taxed at 13 %.
  void nonResident() {
    FillConditionsAndTaxpayer("rbNeRez");
    Main().SectionButton(TSection::kRussianIncome)->Click();
    auto& section = Shown<TfrRussianIncome>();
    EnterPayer(Page(),
               {QStringLiteral("ООО Запад"), QStringLiteral("1234567894"),
                QStringLiteral("123456789"), QStringLiteral("45382000"), false},
               {{QStringLiteral("2000"), QStringLiteral("100000"), {}, {}, {}}},
               {QStringLiteral("30000"), QStringLiteral("100000"), QStringLiteral("30000")});
    section.FlashButton6->Click();
    auto* specialist = qobject_cast<kvor::ui::TTfrThirteenPercentNR*>(section.CurrentPage());
    QVERIFY(specialist);
    EnterPayer(*specialist,
               {QStringLiteral("ООО Восток"), QStringLiteral("1234567894"),
                QStringLiteral("123456789"), QStringLiteral("45383000"), false},
               {{QStringLiteral("2000"), QStringLiteral("200000"), QStringLiteral("2"), {}, {}}},
               {QStringLiteral("26000"), QStringLiteral("200000"), QStringLiteral("26000")});

    const QString path = SaveAndReopen(QStringLiteral("nonresident.kv4"));
    QVERIFY(!path.isEmpty());
    Main().SectionButton(TSection::kRussianIncome)->Click();
    QCOMPARE(Rows(Page().lvIncome), QStringList{QStringLiteral("1|2000|100000,00|Нет|-")});
    QCOMPARE(Page().meHoldSum->text(), QStringLiteral("30000"));
    Shown<TfrRussianIncome>().FlashButton6->Click();
    auto* opened = qobject_cast<TfrThirteenPercent*>(Shown<TfrRussianIncome>().CurrentPage());
    QVERIFY(opened);
    QCOMPARE(Rows(opened->lvIncome), QStringList{QStringLiteral("2|2000|200000,00|Нет|-")});
    QCOMPARE(opened->meTaxIsch->text(), QStringLiteral("26000"));
    QVERIFY(Main().Saved());

    const QString xml = Export();
    QVERIFY(!xml.isEmpty());
    const QStringList sources = Elements(xml, QStringLiteral("ДоходИстРФ"));
    QCOMPARE(sources.size(), 2);
    QVERIFY2(sources[0].startsWith(QStringLiteral("Ставка=13 ")), qPrintable(sources[0]));
    QVERIFY2(sources[0].contains(QStringLiteral("ОКТМО=45383000 Доход=200000.00 "
                                                "ДоходОбл=200000.00 НалИсчисл=26000 "
                                                "НалУдерж=26000|Наим=ООО ВОСТОК")),
             qPrintable(sources[0]));
    QVERIFY2(sources[1].startsWith(QStringLiteral("Ставка=30 ")), qPrintable(sources[1]));
    QVERIFY2(sources[1].contains(QStringLiteral("ОКТМО=45382000 Доход=100000.00 "
                                                "ДоходОбл=100000.00 НалИсчисл=30000 "
                                                "НалУдерж=30000|Наим=ООО ЗАПАД")),
             qPrintable(sources[1]));
    const QStringList section1 = Section1OfFile(xml);
    QVERIFY(!section1.isEmpty());
    QCOMPARE(section1, Section1OfCompute(path));
  }
};

QTEST_MAIN(TestDomesticEndToEnd)
#include "test_domestic_end_to_end.moc"
