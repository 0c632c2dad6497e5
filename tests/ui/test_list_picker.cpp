// Finding a row of a code picker by typing: by the beginning of the code or of the name, in the
// list's own order, and what the keys do while a search is going on.
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/directories/directory_files.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/list_picker.h"

using kvor::CodeName;
using kvor::ui::TListPicker;

namespace {

// Types `text` as a keyboard does, one key at a time (QTest::keyClicks knows only Latin-1).
void Type(QWidget* widget, const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                        QString(c), Qt::NoModifier);
}

// Countries in the directory's order (by code): "БЕЛОРУССИЯ" comes before "РОССИЯ".
const std::vector<CodeName> kCountries = {
    {"031", "АЗЕРБАЙДЖАН"}, {"112", "БЕЛОРУССИЯ"}, {"276", "ГЕРМАНИЯ"},    {"398", "КАЗАХСТАН"},
    {"643", "РОССИЯ"},      {"804", "УКРАИНА"},    {"810", "Тёплые края"}, {"840", "США"}};

std::unique_ptr<TListPicker> Open(const QString& picker) {
  std::unique_ptr<TListPicker> shown;
  if (picker == QLatin1String("regions"))
    shown = std::make_unique<kvor::ui::TfmRegionName>(5);
  else if (picker == QLatin1String("documents"))
    shown = std::make_unique<kvor::ui::TfmDocType>(0);
  else
    shown = std::make_unique<kvor::ui::TfmGrazhd>(kCountries);
  shown->show();
  return shown;
}

QString Current(const TListPicker& picker) {
  QTreeWidgetItem* row = picker.lvList->currentItem();
  return row && row->isSelected() ? row->text(0) : QStringLiteral("-");
}

}  // namespace

class TestListPicker : public QObject {
  Q_OBJECT

 private slots:
  // What is typed in the list is matched against the beginning of each code and of each name,
  // whatever the case; the first match in the list's order is selected.
  void typingSelectsTheFirstMatch_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("region code") << "regions"
                                 << "77"
                                 << "77";
    QTest::newRow("first code digit") << "regions"
                                      << "7"
                                      << "70";
    QTest::newRow("last region") << "regions"
                                 << "99"
                                 << "99";
    // "Московская область" (50) comes before "г. Москва" (77), which starts with "г."
    QTest::newRow("region name") << "regions"
                                 << "моск"
                                 << "50";
    QTest::newRow("name with a space") << "regions"
                                       << "г. м"
                                       << "77";
    QTest::newRow("upper case") << "regions"
                                << "ЧУВ"
                                << "21";
    QTest::newRow("country name") << "countries"
                                  << "росс"
                                  << "643";
    QTest::newRow("country code") << "countries"
                                  << "8"
                                  << "804";
    QTest::newRow("е finds ё") << "countries"
                               << "тепл"
                               << "810";
    // Two passports: the foreign citizen's (10) is listed before the Russian one (21).
    QTest::newRow("document name") << "documents"
                                   << "паспорт"
                                   << "10";
    QTest::newRow("document further") << "documents"
                                      << "паспорт г"
                                      << "21";
    QTest::newRow("no match keeps the row") << "regions"
                                            << "zz"
                                            << "05";
    QTest::newRow("name inside does not count") << "countries"
                                                << "ерман"
                                                << "-";
  }
  void typingSelectsTheFirstMatch() {
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    auto shown = Open(picker);
    Type(shown->lvList, typed);
    QCOMPARE(shown->edSearch->text(), typed);
    QCOMPARE(Current(*shown), selected);
    const bool found = selected != QLatin1String("-") && !typed.startsWith(QLatin1Char('z'));
    // The whole text found the row (text that finds nothing is shown in red).
    QCOMPARE(shown->edSearch->palette().color(QPalette::Text) != QColor(Qt::red), found);
    if (found) QCOMPARE(shown->ResultCode(), selected);
    // The list keeps its order and every row.
    QCOMPARE(shown->lvList->topLevelItem(0)->text(0),
             picker == QLatin1String("countries") ? QStringLiteral("031")
             : picker == QLatin1String("regions") ? QStringLiteral("01")
                                                  : QStringLiteral("03"));
  }

  // Text that finds nothing is shown in red; finding again turns it back.
  void noMatchIsMarked() {
    auto shown = Open(QStringLiteral("regions"));
    const QColor normal = shown->edSearch->palette().color(QPalette::Text);
    Type(shown->lvList, QStringLiteral("9z"));
    QCOMPARE(Current(*shown), QStringLiteral("91"));
    QCOMPARE(shown->edSearch->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::keyClick(shown->edSearch, Qt::Key_Backspace);
    QCOMPARE(shown->edSearch->palette().color(QPalette::Text), normal);
  }

  // While searching, the arrows move through the list, Backspace takes back a character and
  // Enter confirms the row selected; Escape still cancels.
  void keysWhileSearching_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("result");
    using Keys = QList<int>;
    QTest::newRow("Enter") << "77" << Keys{Qt::Key_Return} << true << 77;
    QTest::newRow("Down, Enter") << "77" << Keys{Qt::Key_Down, Qt::Key_Return} << true << 78;
    QTest::newRow("Up, Enter") << "моск" << Keys{Qt::Key_Up, Qt::Key_Return} << true << 49;
    QTest::newRow("Backspace") << "78" << Keys{Qt::Key_Backspace, Qt::Key_Return} << true << 70;
    QTest::newRow("Escape") << "77" << Keys{Qt::Key_Escape} << false << 0;
  }
  void keysWhileSearching() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(bool, accepted);
    QFETCH(int, result);
    kvor::ui::TfmRegionName picker(5);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    QCOMPARE(QApplication::focusWidget(), picker.lvList);
    Type(picker.lvList, typed);
    QCOMPARE(QApplication::focusWidget(), picker.edSearch);
    for (int key : keys) QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QVERIFY(!picker.isVisible());
    QCOMPARE(picker.result() == QDialog::Accepted, accepted);
    if (accepted) QCOMPARE(picker.ResultNumber(), result);
  }

  // A space or a Backspace in the list is no search until something has been typed.
  void spaceAloneIsNoSearch() {
    auto shown = Open(QStringLiteral("regions"));
    QTest::keyClick(shown->lvList, Qt::Key_Space);
    QTest::keyClick(shown->lvList, Qt::Key_Backspace);
    QCOMPARE(shown->edSearch->text(), QString());
    QCOMPARE(Current(*shown), QStringLiteral("05"));
  }

  // The kept pickers open afresh: the next choice starts without the last search.
  void keptPickerForgetsTheSearch() {
    kvor::ui::TfmGrazhd picker(kCountries);
    picker.SelectCode(QStringLiteral("643"));
    Type(picker.lvList, QStringLiteral("гер"));
    QCOMPARE(picker.ResultCode(), QStringLiteral("276"));
    picker.SelectCode(QStringLiteral("643"));
    QCOMPARE(picker.edSearch->text(), QString());
    QCOMPARE(Current(picker), QStringLiteral("643"));
  }

  // The inspection picker searches the same way; Enter returns the inspection found, and text
  // that finds nothing leaves the given code as the answer.
  void inspectionPicker_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("code") << "7702"
                          << "7702";
    QTest::newRow("name") << "межр"
                          << "7703";
    QTest::newRow("nothing found") << "5"
                                   << "7799";
  }
  void inspectionPicker() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    kvor::ui::TfmInputInspectionNumber picker({{"7701", "Инспекция ФНС России № 1 по г.Москве"},
                                               {"7702", "Инспекция ФНС России № 2 по г.Москве"},
                                               {"7703", "Межрайонная ИФНС России № 3"}},
                                              {});
    picker.SelectCode(QStringLiteral("7799"));
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    Type(picker.lvInspections, typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.ResultCode(), result);
  }
};

QTEST_MAIN(TestListPicker)
#include "test_list_picker.moc"
