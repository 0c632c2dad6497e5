// The pieces every section screen is built from: the income and deduction code pickers and the
// record lists.
#include <QApplication>
#include <QTreeWidget>
#include <QtTest>
#include <vector>

#include "core/directories/income_dictionary.h"
#include "ui/dialogs/code_pickers.h"
#include "ui/screens/record_list.h"

using namespace kvor;
using namespace kvor::ui;

namespace {

// Gathers the first-column text of each top-level row in display order, so a test can compare both
// the codes shown and their order.
QStringList Codes(const QTreeWidget* list) {
  QStringList codes;
  for (int i = 0; i < list->topLevelItemCount(); ++i) codes << list->topLevelItem(i)->text(0);
  return codes;
}

// A list of ASCII codes.
QStringList L(std::initializer_list<const char*> codes) {
  QStringList list;
  for (const char* code : codes) list << QLatin1String(code);
  return list;
}

}  // namespace

// Each private slot runs as a separate test; a slot ending in _data supplies the rows for the slot
// of the same name.
class TestScreenKit : public QObject {
  Q_OBJECT

 private slots:
  // Each row below runs IncomePickerRows once: "first" only fixes the leading codes, while "count"
  // fixes the list's full length.
  void IncomePickerRows_data() {
    QTest::addColumn<bool>("nonResident13");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("non-resident 13 %")
        << true << QStringLiteral("13")
        << L({"2000", "2001", "2010", "2012", "2300", "2530", "2791"}) << 7;
    QTest::newRow("35 %") << false << QStringLiteral("35")
                          << L({"2610", "2620", "2740", "3020", "3022"}) << 5;
    QTest::newRow("13 %") << false << QStringLiteral("13") << L({"1011"}) << 68;
    // Without a rate the non-resident filter is not applied: every income, dictionary order.
    QTest::newRow("no rate") << true << QString() << L({"1010", "1011", "1110", "1120"}) << 76;
  }
  // No current code is passed, so only the filtering by residency and rate is tested here.
  void IncomePickerRows() {
    QFETCH(bool, nonResident13);
    QFETCH(QString, rate);
    QFETCH(QStringList, first);
    QFETCH(int, count);
    TfmInputIncomeCode picker(nullptr, nonResident13, QString(), rate, BuiltInIncomeDictionary());
    const QStringList codes = Codes(picker.lvList);
    QCOMPARE(codes.size(), count);
    QCOMPARE(codes.mid(0, first.size()), first);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Справочник видов доходов"));
  }

  // A current code found in the filtered list becomes the current row; a code not in the list
  // falls back to the first row, and ResultCode reports that row.
  void IncomePickerOpensOnCurrentCodeElseFirst() {
    TfmInputIncomeCode known(nullptr, false, QStringLiteral("2202"), QStringLiteral("13"),
                             BuiltInIncomeDictionary());
    QCOMPARE(known.lvList->currentItem()->text(0), QStringLiteral("2202"));
    // 1010 (dividends) is at 9 %: the 13 % list starts with 1011.
    TfmInputIncomeCode unknown(nullptr, false, QStringLiteral("9999"), QStringLiteral("13"),
                               BuiltInIncomeDictionary());
    QCOMPARE(unknown.lvList->currentItem()->text(0), QStringLiteral("1011"));
    QCOMPARE(unknown.ResultCode(), QStringLiteral("1011"));
  }

  void IncomePickerResults() {
    // With a filter the rate is the filter's; without one the income's own.
    TfmInputIncomeCode filtered(nullptr, false, QStringLiteral("2202"), QStringLiteral("13"),
                                BuiltInIncomeDictionary());
    // QCOMPARE needs both arguments of the same type, hence the int16_t literal to match what Rate
    // returns.
    QCOMPARE(filtered.Rate(), int16_t{13});
    QVERIFY(filtered.HasDeductions());
    TfmInputIncomeCode all(nullptr, false, QStringLiteral("3020"), QString(),
                           BuiltInIncomeDictionary());
    QCOMPARE(all.Rate(), int16_t{35});
    QVERIFY(!all.HasDeductions());
  }

  // With income 1537 only the "0" row is offered, while with income 2202 the list ends with "0"
  // after the real deductions.
  void DeductionPicker() {
    TfmInputDeductCode restricted(nullptr, false, QString(), QStringLiteral("1537"),
                                  BuiltInIncomeDictionary());
    QCOMPARE(Codes(restricted.lvList), QStringList{QStringLiteral("0")});

    TfmInputDeductCode full(nullptr, true, QStringLiteral("405"), QStringLiteral("2202"),
                            BuiltInIncomeDictionary());
    QCOMPARE(Codes(full.lvList), (L({"404", "405", "0"})));
    QCOMPARE(full.windowTitle(), QStringLiteral("Справочник видов вычетов"));
    QCOMPARE(full.ResultCode(), QStringLiteral("405"));
    // Stav and Enabled come from the entry of the chosen deduction, 405.
    QCOMPARE(full.Stav(), 30);
    QVERIFY(!full.Enabled());

    // Deduction 501 under income 2720 carries a cap of 4000 roubles and is marked Equivalent.
    TfmInputDeductCode capped(nullptr, true, QStringLiteral("501"), QStringLiteral("2720"),
                              BuiltInIncomeDictionary());
    QCOMPARE(capped.MaxSum(), Money::Roubles(4000));
    QVERIFY(capped.Equivalent());
  }

  // The first digits of a code, typed into the list, go to the first row whose code begins so,
  // in the list's order; Enter then chooses it.
  void CodePickersFindByTyping() {
    // The dialog is shown and exposed first so that it holds keyboard focus and the typed keys
    // reach the list.
    TfmInputIncomeCode incomes(nullptr, false, QString(), QStringLiteral("13"),
                               BuiltInIncomeDictionary());
    incomes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&incomes));
    QTest::keyClicks(incomes.lvList, QStringLiteral("27"));
    QCOMPARE(incomes.lvList->currentItem()->text(0), QStringLiteral("2710"));
    // Typing continues the same search: the prefix grows from "27" to "272", so 2710 no longer
    // matches and 2720 is the first row that does.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QCOMPARE(incomes.lvList->currentItem()->text(0), QStringLiteral("2720"));
    // Return both accepts the dialog and fixes ResultCode to the current row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(incomes.result(), int(QDialog::Accepted));
    QCOMPARE(incomes.ResultCode(), QStringLiteral("2720"));
    QVERIFY(incomes.HasDeductions());

    TfmInputDeductCode deductions(nullptr, true, QString(), QStringLiteral("2762"),
                                  BuiltInIncomeDictionary());
    deductions.show();
    QVERIFY(QTest::qWaitForWindowExposed(&deductions));
    // In the list for income 2762, 508 is the first row whose code begins with "50".
    QTest::keyClicks(deductions.lvList, QStringLiteral("50"));
    QCOMPARE(deductions.lvList->currentItem()->text(0), QStringLiteral("508"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(deductions.ResultCode(), QStringLiteral("508"));
    // 508 follows nothing and has no cap.
    QCOMPARE(deductions.MaxSum(), Money());
    QVERIFY(!deductions.Equivalent());
    QVERIFY(deductions.Enabled());
  }

  // The model keeps no rows of its own: its count and cell callbacks read records live, so every
  // change to the vector is made inside the InsertRow or RemoveRow callback.
  void RecordListFollowsItsRecords() {
    std::vector<int> records{10, 20};
    auto* model = new TRecordListModel(
        {{QStringLiteral("Число")}}, [&] { return static_cast<int>(records.size()); },
        [&](int row, int) { return QString::number(records[static_cast<size_t>(row)]); });
    TRecordListView view(model);
    // Parenting the heap-allocated model to the view makes the view delete it when the test ends.
    model->setParent(&view);
    QList<int> chosen;
    connect(&view, &TRecordListView::Chosen, this, [&](int row) { chosen << row; });

    // Row 2 is one past the last of the two existing rows, so this appends 30.
    model->InsertRow(2, [&] { records.push_back(30); });
    view.SelectRow(2);
    QCOMPARE(view.CurrentRow(), 2);
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("30"));
    // Return on a selected row emits Chosen with that row.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(chosen, QList<int>{2});

    // Removing row 0 shifts 20 up to row 0 and leaves two rows.
    model->RemoveRow(0, [&] { records.erase(records.begin()); });
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("20"));
    // Row -1 clears the selection, so the Enter that follows must not emit Chosen and the list
    // stays at one entry.
    view.SelectRow(-1);
    QCOMPARE(view.CurrentRow(), -1);
    QTest::keyClick(&view, Qt::Key_Enter);  // no row: nothing to choose
    QCOMPARE(chosen.size(), 1);
  }
};

// QTEST_MAIN creates the QApplication that widget tests need, then runs every slot.
QTEST_MAIN(TestScreenKit)
#include "test_screen_kit.moc"
