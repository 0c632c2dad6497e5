// Every screen, page and record dialog of a full return walked as a user walks them, each held to
// the rules every screen keeps: a disabled entry field is drawn as disabled (never white like one
// that takes typing), a field only shown is not white either, a record dialog opens with the focus
// in a field (so what is typed goes somewhere), a caption is greyed exactly when its field is, and
// a sum in whole roubles takes no kopecks.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/screens/paged_frame.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::mTDeclaration;
using kvor::test::CheckAnswers;
using kvor::test::ScriptedDialogs;
using kvor::ui::TFlashButton;
using kvor::ui::TFormMain;
using kvor::ui::TFormMainSetup;
using kvor::ui::TMaskedEdit;
using kvor::ui::TPagedFrame;
using kvor::ui::TRecordDialog;
using kvor::ui::TSection;

namespace {

// The fields that hold a sum in whole roubles, wherever they stand.
const QStringList kWholeRoubleFields = {QStringLiteral("meHoldSum"),
                                        QStringLiteral("meTaxIsch"),
                                        QStringLiteral("meA25"),
                                        QStringLiteral("meNachPrepayment"),
                                        QStringLiteral("meActualPrepayment"),
                                        QStringLiteral("meCorExpense"),
                                        QStringLiteral("meSupposeIncome")};

// The colour most of a field's inside is painted in: its background.
QRgb Background(QWidget* field) {
  const QImage image = field->grab().toImage();
  QHash<QRgb, int> counts;
  for (int y = 4; y < image.height() - 4; ++y)
    for (int x = 4; x < image.width() - 4; ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int mostCount = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > mostCount) std::tie(most, mostCount) = std::make_pair(it.key(), it.value());
  return most;
}

// The widget whose disabling disables `field`: the field itself or the nearest disabled parent.
QWidget* DisabledAt(QWidget* field) {
  QWidget* widget = field;
  while (widget && !widget->testAttribute(Qt::WA_Disabled)) widget = widget->parentWidget();
  return widget ? widget : field;
}

// Where a field stands, for the report: "TfrCurrency/meCurrencyName".
QString Place(const QWidget* top, const QWidget* field) {
  return top->objectName() + QLatin1Char('/') + field->objectName();
}

// Holds the fields shown in `top` to the rules; what breaks them goes into `problems`.
void CheckFields(QWidget* top, QStringList& problems) {
  for (TMaskedEdit* field : top->findChildren<TMaskedEdit*>()) {
    if (!field->isVisibleTo(top)) continue;
    if (kWholeRoubleFields.contains(field->objectName()) && !field->WholeRoubles())
      problems << Place(top, field) + QStringLiteral(" takes kopecks");
    if (field->isEnabled()) continue;
    QWidget* disabled = DisabledAt(field);
    const QRgb off = Background(field);
    disabled->setEnabled(true);
    const QRgb on = Background(field);
    disabled->setEnabled(false);
    if (off == on) problems << Place(top, field) + QStringLiteral(" drawn as enabled");
  }
  // A field that shows what a picker or arrows set is not drawn white like one that takes typing.
  const QRgb typable = QApplication::palette().color(QPalette::Active, QPalette::Base).rgb();
  for (QLineEdit* field : top->findChildren<QLineEdit*>()) {
    if (!field->isVisibleTo(top) || !field->isEnabled() || !field->isReadOnly()) continue;
    // The first year of the housing deduction is changed by the arrows beside it, and is white
    // like any spin box.
    if (field->objectName() == QLatin1String("meBeginningUsePrivilegeDate")) continue;
    if (Background(field) == typable)
      problems << Place(top, field) + QStringLiteral(" read-only, drawn white");
  }
  // A caption in black beside a disabled field invites a click that goes nowhere.
  for (QLabel* caption : top->findChildren<QLabel*>()) {
    QWidget* field = caption->buddy();
    if (!field || !field->isVisibleTo(top) || !caption->isVisibleTo(top)) continue;
    if (caption->isEnabled() != field->isEnabled())
      problems << Place(top, caption) + (field->isEnabled()
                                             ? QStringLiteral(" greyed beside an enabled field")
                                             : QStringLiteral(" black beside a disabled field"));
  }
}

// A dialog as it opens and as each of its radio buttons leaves it.
void CheckDialog(QDialog* dialog, QStringList& problems) {
  if (auto* record = qobject_cast<TRecordDialog*>(dialog)) {
    QWidget* focused = record->focusWidget();
    if (!focused || focused == record->bnYes || focused == record->bnCansel)
      problems << dialog->objectName() + QStringLiteral(" opens without a field focused");
  }
  CheckFields(dialog, problems);
  for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
    if (!radio->isVisibleTo(dialog) || !radio->isEnabled()) continue;
    radio->click();
    CheckFields(dialog, problems);
  }
}

// Opens each record dialog a screen's list buttons open ("Добавить…", "Редактировать…"), checks
// it and closes it with "Нет".
void CheckDialogsOf(QWidget* screen, QStringList& problems, QStringList& seen) {
  for (TFlashButton* button : screen->findChildren<TFlashButton*>()) {
    const QString name = button->objectName();
    if (!name.startsWith(QLatin1String("fbAdd")) && !name.startsWith(QLatin1String("fbEdit")))
      continue;
    if (!button->isVisibleTo(screen) || !button->isEnabled()) continue;
    bool opened = false;
    kvor::test::WhenModalShows([&](QWidget* modal) {
      opened = true;
      auto* dialog = qobject_cast<QDialog*>(modal);
      if (!dialog) {
        problems << name + QStringLiteral(" opened no dialog");
        modal->close();
        return;
      }
      seen << dialog->objectName();
      CheckDialog(dialog, problems);
      dialog->reject();
    });
    button->Click();
    if (!opened) problems << Place(screen, button) + QStringLiteral(" opened nothing");
  }
}

// Each page of a paged screen, or the screen itself.
void CheckScreen(TFormMain& main, QStringList& problems, QStringList& seen) {
  auto* paged = qobject_cast<TPagedFrame*>(main.CurrentScreen());
  if (!paged) {
    seen << main.CurrentScreen()->objectName();
    CheckFields(main.CurrentScreen(), problems);
    CheckDialogsOf(main.CurrentScreen(), problems, seen);
    return;
  }
  for (int page = 0; page < 8; ++page) {
    TFlashButton* button = paged->PageButton(page);
    if (!button || !button->isVisibleTo(paged)) continue;
    button->Click();
    QWidget* shown = paged->CurrentPage();
    seen << shown->objectName();
    CheckFields(shown, problems);
    CheckDialogsOf(shown, problems, seen);
  }
}

}  // namespace

class TestWindowWalk : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;

  // The full return of the fixtures, as `edit` changes it, opened in the window.
  std::unique_ptr<TFormMain> Open(const std::function<void(mTDeclaration&)>& edit) {
    mTDeclaration d;
    d.LoadFromFile(kvor::test::FixturePath(QStringLiteral("model/full_return.kv4")).toStdString());
    edit(d);
    const QString path = folder_.filePath(QStringLiteral("walk.kv4"));
    d.SaveToFile(path.toStdString());
    TFormMainSetup setup;
    setup.Arguments = {path};
    setup.Dialogs = std::make_shared<ScriptedDialogs>();
    auto main = std::make_unique<TFormMain>(std::move(setup));
    main->resize(1000, 760);
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get())) qFatal("the window is not shown");
    return main;
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  void everyScreenAndDialog_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("expected");  // screens, pages and dialogs a walk must see
    QTest::newRow("resident") << int(kvor::kDeclaration3NDFL)
                              << QStringList{QStringLiteral("TfrInitialData"),
                                             QStringLiteral("TfrPersonNaim"),
                                             QStringLiteral("TfrPersonAddress"),
                                             QStringLiteral("TfrThirteenPercent"),
                                             QStringLiteral("TfmInput13SourseIncome"),
                                             QStringLiteral("TfmInput13Income"),
                                             QStringLiteral("TfrThirtyPercent"),
                                             QStringLiteral("TfmInput30SourseIncome"),
                                             QStringLiteral("TfrThirtyFivePercent"),
                                             QStringLiteral("TfmInput35SourseIncome"),
                                             QStringLiteral("TfrInvestTov"),
                                             QStringLiteral("TfmInputSourseInvestTov"),
                                             QStringLiteral("TfmIncomeInvestTov"),
                                             QStringLiteral("TfrCurrency"),
                                             QStringLiteral("TfmInputCurrencySourseIncome"),
                                             QStringLiteral("TfrBusinessNew"),
                                             QStringLiteral("TfmInputBusinessIncome"),
                                             QStringLiteral("TfrFrameStandartDeduct"),
                                             QStringLiteral("TfrMultyConstructionDeduct"),
                                             QStringLiteral("TfmInputConstruction"),
                                             QStringLiteral("TfrFramePensDeduct"),
                                             QStringLiteral("TfmChildEduSum"),
                                             QStringLiteral("TfmInputSoursePens"),
                                             QStringLiteral("TfrCB")};
    QTest::newRow("non-resident") << int(kvor::kDeclaration3NDFLNonResident)
                                  << QStringList{QStringLiteral("TTfrThirteenPercentNR"),
                                                 QStringLiteral("TfmInput13NRIncome")};
  }
  void everyScreenAndDialog() {
    QFETCH(int, form);
    QFETCH(QStringList, expected);
    auto main = Open([form](mTDeclaration& d) {
      d.DeclarationType = static_cast<uint8_t>(form);
      if (form == kvor::kDeclaration3NDFLNonResident)
        d.SetIncomeFlags(kvor::kIncomeInCountry | kvor::kIncomeInvestTov);
    });
    CheckAnswers answers({}, "Button3");  // leaving a screen goes on whatever its check finds
    QStringList problems;
    QStringList seen;
    for (TSection section :
         {TSection::kInitialData, TSection::kPersonData, TSection::kRussianIncome,
          TSection::kInvestTov, TSection::kForeignIncome, TSection::kBusinessIncome,
          TSection::kDeduction}) {
      if (!main->SectionButton(section)->isEnabled()) continue;
      main->SectionButton(section)->Click();
      QVERIFY(main->CurrentSection() == section);
      CheckScreen(*main, problems, seen);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    for (const QString& name : expected) QVERIFY2(seen.contains(name), qPrintable(name));
  }
};

QTEST_MAIN(TestWindowWalk)
#include "test_window_walk.moc"
