// The social deductions page: its sums, the children's education list with its dialog, the
// pension contracts with theirs and its checks, unclaiming, and the amounts the computation
// takes from what was entered.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/declaration.h"
#include "deductions_test_support.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/date_field.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/record_list.h"
#include "ui/shell/form_main.h"
#include "ui/shell/program_folder.h"
#include "ui_test_support.h"

using kvor::Money;
using kvor::mTDeclaration;
using kvor::mTPens;
using kvor::test::CheckAnswers;
using kvor::test::PageOf;
using kvor::test::Roubles;
using kvor::test::ScriptedDialogs;
using kvor::test::Type;
using kvor::test::WhenModalShows;
using kvor::ui::TfmChildEduSum;
using kvor::ui::TfmInputSoursePens;
using kvor::ui::TFormMain;
using kvor::ui::TfrFrameDeductData;
using kvor::ui::TfrFramePensDeduct;
using kvor::ui::TRecordListView;

namespace {

QStringList Lines(const TRecordListView* list) {
  QStringList lines;
  for (int row = 0; row < list->RecordModel()->rowCount(); ++row)
    lines << list->RecordModel()->index(row, 0).data().toString();
  return lines;
}

mTPens Fund(const char* name, const char* paid) {
  mTPens contract;
  contract.PensKind = 1;
  contract.SourseIncomeName = name;
  contract.SourseINN = "1234567894";
  contract.SourseKPP = "123456789";
  contract.ContractNumber = "7";
  contract.ContractDate = *kvor::Date::FromYMD(2013, 5, 6);
  contract.VZSum = *Money::Parse(paid, '.');
  return contract;
}

// Enters a child's education sum in the dialog the next command opens (a dialog that refuses
// the sum is then cancelled).
void EnterChildSum(const QString& sum, bool confirm = true) {
  WhenModalShows([sum, confirm](QWidget* modal) {
    auto* dialog = qobject_cast<TfmChildEduSum*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Сумма за обучение"));
    Type(dialog->meChildEduSum, sum);
    (confirm ? dialog->bnYes : dialog->bnCansel)->click();
    if (dialog->isVisible()) dialog->bnCansel->click();
  });
}

// Fills the contract dialog the next command opens with `fill`, then presses "Да" (the dialog
// stays open while its checks ask for a correction, and is then cancelled).
void EnterContract(const std::function<void(TfmInputSoursePens*)>& fill) {
  WhenModalShows([fill](QWidget* modal) {
    auto* dialog = qobject_cast<TfmInputSoursePens*>(modal);
    QVERIFY(dialog);
    fill(dialog);
    dialog->bnYes->click();
    if (dialog->isVisible()) dialog->bnCansel->click();
  });
}

}  // namespace

class TestPensDeduct : public QObject {
  Q_OBJECT

  kvor::test::SettingsSandbox settings_;
  QTemporaryDir folder_;
  std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();

  std::unique_ptr<TFormMain> Open(const std::function<void(mTDeclaration&)>& edit) {
    return kvor::test::OpenDeductions(folder_.path(), dialogs_, edit,
                                      TfrFrameDeductData::kPensPage);
  }

 private slots:
  void initTestCase() { kvor::ui::SetProgramFolder(folder_.path()); }
  void init() { settings_.Clear(); }

  // The record's sums and lists as the page shows them, and the sums stored back; the additional
  // contributions are kept without being shown.
  void shownAndStored() {
    auto main = Open([](mTDeclaration& d) {
      kvor::mTSocialDeduct& s = d.SocialDeduct;
      s.Claimed = 1;
      s.CharitySum = Money::Kopecks(100050);
      s.Strahovka2 = Roubles(700);
      s.AppendChildEduSum(Roubles(15000));
      s.AppendChildEduSum(Roubles(20000));
      s.PensContracts.push_back(Fund("НПФ «Будущее»", "24000"));
      s.AddPens();
      s.Pens(1).PensKind = 2;
    });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    QVERIFY(page.chbGrantingSocDeduct->isChecked());
    QCOMPARE(page.meCharitySum->text(), QStringLiteral("1000,50"));
    QCOMPARE(page.meSelfEducationSum->text(), QStringLiteral("0"));
    QVERIFY(page.meStrahovka2->isHidden());
    QCOMPARE(Lines(page.lvSumList),
             (QStringList{QStringLiteral("15000,00"), QStringLiteral("20000,00")}));
    QCOMPARE(page.lvSumList->CurrentRow(), 0);
    QCOMPARE(Lines(page.lvPensInfo), (QStringList{QStringLiteral("НПФ «Будущее»"),
                                                  QStringLiteral("Дополнительные страх. взносы")}));
    QVERIFY(main->Saved());

    Type(page.meCharitySum, QString());
    Type(page.meMedicalSum, QStringLiteral("30000,25"));
    Type(page.meStrahovka, QStringLiteral("4000"));
    page.Store();
    const kvor::mTSocialDeduct& s = main->Declaration().SocialDeduct;
    QCOMPARE(s.CharitySum, Money());
    QCOMPARE(s.MedicalSum, Money::Kopecks(3000025));
    QCOMPARE(s.Strahovka, Roubles(4000));
    QCOMPARE(s.Strahovka2, Roubles(700));
    QCOMPARE(s.ChildEduCount(), 2);
  }

  // A sum of 0 is refused with a message and adds nothing; editing replaces the sum (0 keeps it);
  // deleting selects the line before.
  void childEducationList() {
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    CheckAnswers answers({}, "Button1");
    EnterChildSum(QStringLiteral("0"));
    page.fbAddSum->Click();
    QCOMPARE(page.lvSumList->RecordModel()->rowCount(), 0);
    QVERIFY(main->Declaration().SocialDeduct.ChildEduSums.empty());
    for (const QString& sum :
         {QStringLiteral("15000,00"), QStringLiteral("40000,00"), QStringLiteral("45000,50")}) {
      EnterChildSum(sum);
      page.fbAddSum->Click();
    }
    QCOMPARE(page.lvSumList->CurrentRow(), 2);
    EnterChildSum(QStringLiteral("1"), false);
    page.fbAddSum->Click();
    QCOMPARE(Lines(page.lvSumList),
             (QStringList{QStringLiteral("15000,00"), QStringLiteral("40000,00"),
                          QStringLiteral("45000,50")}));

    page.lvSumList->SelectRow(0);
    WhenModalShows([](QWidget* modal) {
      auto* dialog = qobject_cast<TfmChildEduSum*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->meChildEduSum->text(), QStringLiteral("15000,00"));
      Type(dialog->meChildEduSum, QStringLiteral("16000,00"));
      dialog->bnYes->click();
    });
    emit page.lvSumList->Chosen(0);
    EnterChildSum(QStringLiteral("0"));
    page.fbEditSum->Click();
    QCOMPARE(main->Declaration().SocialDeduct.ChildEduSums,
             (std::vector<Money>{Roubles(16000), Roubles(40000), Money::Kopecks(4500050)}));

    page.lvSumList->SelectRow(1);
    page.fbDeleteSum->Click();
    QCOMPARE(Lines(page.lvSumList),
             (QStringList{QStringLiteral("16000,00"), QStringLiteral("45000,50")}));
    QCOMPARE(page.lvSumList->CurrentRow(), 0);
    page.fbDeleteSum->Click();
    QCOMPARE(page.lvSumList->CurrentRow(), 0);
    QCOMPARE(main->Declaration().SocialDeduct.ChildEduSums,
             (std::vector<Money>{Money::Kopecks(4500050)}));
  }

  // A fund's contract is entered in full; additional contributions need no fund; a fund's
  // contract without a name is not added; editing rewrites the line; deleting selects the one
  // before.
  void pensionContracts() {
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    QString title;
    EnterContract([&](TfmInputSoursePens* dialog) {
      title = dialog->windowTitle();
      QVERIFY(dialog->rbSelf3->isChecked());
      QCOMPARE(dialog->dtpDatDog->date(), QDate(2012, 1, 1));
      QCOMPARE(dialog->dtpDatDog->minimumDate(), QDate(1990, 1, 1));
      QCOMPARE(dialog->dtpDatDog->maximumDate(), QDate(2014, 12, 31));
      QVERIFY(dialog->lbNA319->isVisibleTo(dialog));
      QVERIFY(!dialog->lbNA320->isVisibleTo(dialog));
      QVERIFY(dialog->meVichSum->isHidden());
      Type(dialog->meSourseName, QStringLiteral("НПФ «Будущее»"));
      Type(dialog->meINN, QStringLiteral("1234567894"));
      Type(dialog->meKPP, QStringLiteral("123456789"));
      Type(dialog->meNomDog, QStringLiteral("д-12"));
      dialog->dtpDatDog->SetDay(QDate(2013, 9, 1));
      Type(dialog->meVZSum, QStringLiteral("24000"));
      Type(dialog->meNA, QStringLiteral("6000"));
    });
    page.fbAddPens->Click();
    QCOMPARE(title, QStringLiteral("Вид и данные договора"));
    EnterContract([](TfmInputSoursePens* dialog) {
      dialog->rbSelf4->click();
      for (QWidget* fund :
           std::initializer_list<QWidget*>{dialog->meSourseName, dialog->meINN, dialog->meKPP,
                                           dialog->meNomDog, dialog->dtpDatDog})
        QVERIFY(!fund->isEnabled());
      QVERIFY(dialog->lbNA320->isVisibleTo(dialog));
      QVERIFY(!dialog->lbNA319->isVisibleTo(dialog));
      Type(dialog->meVZSum, QStringLiteral("2000"));
    });
    page.fbAddPens->Click();
    {
      // A fund without a name: the payer check's messages are closed, and nothing is added.
      CheckAnswers answers({}, "close");
      EnterContract(
          [](TfmInputSoursePens* dialog) { Type(dialog->meSourseName, QStringLiteral("  ")); });
      page.fbAddPens->Click();
      QVERIFY(!answers.Messages.isEmpty());
    }
    QCOMPARE(Lines(page.lvPensInfo), (QStringList{QStringLiteral("НПФ «Будущее»"),
                                                  QStringLiteral("Дополнительные страх. взносы")}));
    QCOMPARE(page.lvPensInfo->CurrentRow(), 1);
    const std::vector<mTPens>& contracts = main->Declaration().SocialDeduct.PensContracts;
    QCOMPARE(contracts[0].PensKind, 1);
    QCOMPARE(contracts[0].SourseINN, std::string("1234567894"));
    QCOMPARE(contracts[0].SourseKPP, std::string("123456789"));
    QCOMPARE(contracts[0].ContractNumber, std::string("д-12"));
    QCOMPARE(contracts[0].ContractDate, *kvor::Date::FromYMD(2013, 9, 1));
    QCOMPARE(contracts[0].VZSum, Roubles(24000));
    QCOMPARE(contracts[0].NASum, Roubles(6000));
    QCOMPARE(contracts[1].PensKind, 2);
    QCOMPARE(contracts[1].VZSum, Roubles(2000));

    page.lvPensInfo->SelectRow(0);
    EnterContract([](TfmInputSoursePens* dialog) {
      QCOMPARE(dialog->meNomDog->text(), QStringLiteral("д-12"));
      QCOMPARE(dialog->dtpDatDog->date(), QDate(2013, 9, 1));
      Type(dialog->meSourseName, QStringLiteral("НПФ «Сбережения»"));
    });
    emit page.lvPensInfo->Chosen(0);
    QCOMPARE(Lines(page.lvPensInfo).front(), QStringLiteral("НПФ «Сбережения»"));
    QCOMPARE(contracts[0].ContractDate, *kvor::Date::FromYMD(2013, 9, 1));

    // Deleting selects the contract before, the first when the first went.
    page.fbDeletePens->Click();
    QCOMPARE(Lines(page.lvPensInfo), QStringList{QStringLiteral("Дополнительные страх. взносы")});
    QCOMPARE(page.lvPensInfo->CurrentRow(), 0);
  }

  // The contract's checks, only "Исправить" offered: the field it names gets the focus and the
  // dialog stays open; closing the message goes on and adds the contract.
  void contractChecks_data() {
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("wrong ИНН") << QStringLiteral("1234567890") << QStringLiteral("1")
                               << QStringLiteral("100")
                               << QStringLiteral("Номер ИНН введен неверно")
                               << QStringLiteral("meINN");
    QTest::newRow("a person's ИНН")
        << QStringLiteral("123456789") << QStringLiteral("1") << QStringLiteral("100")
        << QStringLiteral("Длинна ИНН должна быть равна 10 цифрам") << QStringLiteral("meINN");
    QTest::newRow("no number") << QStringLiteral("1234567894") << QString() << QStringLiteral("100")
                               << QStringLiteral("Введите номер договора")
                               << QStringLiteral("meNomDog");
    QTest::newRow("contributions below the agent's deduction")
        << QStringLiteral("1234567894") << QStringLiteral("1") << QStringLiteral("10000")
        << QStringLiteral("Сумма взносов меньше суммы предоставленного вычета")
        << QStringLiteral("meVZSum");
  }
  void contractChecks() {
    QFETCH(QString, inn);
    QFETCH(QString, number);
    QFETCH(QString, paid);
    QFETCH(QString, message);
    QFETCH(QString, field);
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    auto fill = [&](TfmInputSoursePens* dialog) {
      Type(dialog->meSourseName, QStringLiteral("НПФ"));
      Type(dialog->meINN, inn);
      Type(dialog->meKPP, QStringLiteral("123456789"));
      Type(dialog->meNomDog, number);
      Type(dialog->meVZSum, paid);
      Type(dialog->meNA, QStringLiteral("12000"));
    };
    {
      CheckAnswers answers({"Button1"});
      QString focused;
      bool stayedOpen = false;
      WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfmInputSoursePens*>(modal);
        QVERIFY(dialog);
        fill(dialog);
        dialog->bnYes->click();
        stayedOpen = dialog->isVisible();
        QWidget* focus = dialog->focusWidget();
        focused = focus ? focus->objectName() : QString();
        dialog->bnCansel->click();
      });
      page.fbAddPens->Click();
      QCOMPARE(answers.Messages.value(0),
               QStringLiteral("Проверка: Пенсионные договоры: ") + message);
      QVERIFY(stayedOpen);
      QCOMPARE(focused, field);
      QCOMPARE(page.lvPensInfo->RecordModel()->rowCount(), 0);
    }
    CheckAnswers closed({}, "close");
    EnterContract(fill);
    page.fbAddPens->Click();
    QVERIFY(closed.Messages.contains(QStringLiteral("Проверка: Пенсионные договоры: ") + message));
    QCOMPARE(page.lvPensInfo->RecordModel()->rowCount(), 1);
  }

  // Unclaiming empties the sums and both lists at once, and closes the page.
  void unclaimingEmptiesEverything() {
    auto main = Open([](mTDeclaration& d) {
      d.SocialDeduct.Claimed = 1;
      d.SocialDeduct.MedicalSum = Roubles(5);
      d.SocialDeduct.AppendChildEduSum(Roubles(1));
      d.SocialDeduct.PensContracts.push_back(Fund("НПФ", "1"));
    });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    page.chbGrantingSocDeduct->click();
    QVERIFY(!main->Saved());
    const kvor::mTSocialDeduct& s = main->Declaration().SocialDeduct;
    QVERIFY(s.ChildEduSums.empty());
    QVERIFY(s.PensContracts.empty());
    QCOMPARE(page.lvSumList->RecordModel()->rowCount(), 0);
    QCOMPARE(page.lvPensInfo->RecordModel()->rowCount(), 0);
    QCOMPARE(page.meMedicalSum->text(), QString());
    for (QWidget* widget : std::initializer_list<QWidget*>{
             page.meCharitySum, page.meStrahovka, page.fbAddSum, page.fbEditSum, page.fbDeleteSum,
             page.fbAddPens, page.fbEditPens, page.fbDeletePens})
      QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    page.Store();
    QCOMPARE(s.Claimed, uint8_t{0});
    QCOMPARE(s.MedicalSum, Money());
    page.chbGrantingSocDeduct->click();
    QVERIFY(page.meCharitySum->isEnabled());
    QVERIFY(page.fbAddPens->isEnabled());
  }

  // The whole-return check's field codes: the charity, the list of sums, a contract by number.
  void focusRequests() {
    auto main = Open([](mTDeclaration& d) {
      d.SocialDeduct.Claimed = 1;
      d.SocialDeduct.PensContracts = {Fund("НПФ 1", "1"), Fund("НПФ 2", "1")};
    });
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    page.FocusField(TfrFramePensDeduct::kContracts + 2);
    QCOMPARE(page.lvPensInfo->CurrentRow(), 1);
    QCOMPARE(main->focusWidget(), page.lvPensInfo);
    page.FocusField(TfrFramePensDeduct::kContracts + 3);  // no such contract
    QCOMPARE(page.lvPensInfo->CurrentRow(), 1);
    page.FocusField(TfrFramePensDeduct::kSumList);
    QCOMPARE(main->focusWidget(), page.lvSumList);
    page.FocusField(TfrFramePensDeduct::kCharity);
    QCOMPARE(main->focusWidget(), page.meCharitySum);
  }

  // What the computation takes from the page. Two fund contracts of 100 000 each walk the
  // common 120 000: 100 000 and 20 000 are deductible. Within the limit: 120 000 of pension
  // contributions + own education 30 000 + treatment 20 000 = 170 000, cut to 120 000. Children's
  // education 60 000 and 70 000 count 50 000 each, 100 000 outside the limit, and go into the
  // return and onto the page as 50 000 each.
  void amountsComputedFromThePage() {
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    for (const char* name : {"НПФ «Первый»", "НПФ «Второй»"}) {
      EnterContract([name](TfmInputSoursePens* dialog) {
        Type(dialog->meSourseName, QString::fromUtf8(name));
        Type(dialog->meINN, QStringLiteral("1234567894"));
        Type(dialog->meKPP, QStringLiteral("123456789"));
        Type(dialog->meNomDog, QStringLiteral("1"));
        Type(dialog->meVZSum, QStringLiteral("100000"));
      });
      page.fbAddPens->Click();
    }
    for (const QString& sum : {QStringLiteral("60000"), QStringLiteral("70000")}) {
      EnterChildSum(sum);
      page.fbAddSum->Click();
    }
    Type(page.meSelfEducationSum, QStringLiteral("30000"));
    Type(page.meMedicalSum, QStringLiteral("20000"));

    const kvor::kTSvodSum sum = kvor::test::Computed(*main);
    QCOMPARE(sum.PrilE3.DeductibleNpf, Roubles(120000));
    QCOMPARE(sum.PrilE3.PensionDeduction, Roubles(120000));
    QCOMPARE(sum.PrilE2.WithinLimitTotal, Roubles(120000));
    QCOMPARE(sum.PrilE2.ChildrenEducation, Roubles(100000));
    QCOMPARE(sum.PrilE2.OutsideLimitTotal, Roubles(100000));
    QCOMPARE(sum.PrilE2.SocialTotal, Roubles(220000));
    QCOMPARE(main->Declaration().SocialDeduct.ChildEduSums,
             (std::vector<Money>{Roubles(50000), Roubles(50000)}));
    QCOMPARE(Lines(page.lvSumList),
             (QStringList{QStringLiteral("50000,00"), QStringLiteral("50000,00")}));
    auto& screen = kvor::test::DeductionsOf(*main);
    screen.fbStandartDeduct->Click();
    screen.fbPensDeduct->Click();
    QCOMPARE(Lines(PageOf<TfrFramePensDeduct>(*main).lvSumList),
             (QStringList{QStringLiteral("50000,00"), QStringLiteral("50000,00")}));
  }

  // The dialog of a child's education sum opens with the focus in its field, so what the user
  // types goes there; "Да" with the field empty says so and keeps the dialog open; a sum above
  // 50 000 shows the line that the cap is taken (in a place kept for it, nothing moves) and goes
  // into the return, and into the saved file, as 50 000.
  void childEducationDialog() {
    auto main = Open([](mTDeclaration& d) { d.SocialDeduct.Claimed = 1; });
    auto& page = PageOf<TfrFramePensDeduct>(*main);
    CheckAnswers answers({}, "Button1");
    bool checked = false;
    WhenModalShows([&](QWidget* modal) {
      auto* dialog = qobject_cast<TfmChildEduSum*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->meChildEduSum));
      QVERIFY(!dialog->lbChildEduCap->isVisible());
      dialog->bnYes->click();
      QVERIFY(dialog->isVisible());
      QCOMPARE(answers.Messages,
               QStringList{QStringLiteral("Проверка: Социальные вычеты: Не указана сумма, "
                                          "уплаченная за обучение ребенка")});
      QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->meChildEduSum));
      const QRect before = dialog->bnYes->geometry();
      QTest::keyClicks(dialog->focusWidget(), QStringLiteral("100000"));
      QCOMPARE(dialog->meChildEduSum->text(), QStringLiteral("100000"));
      QVERIFY(dialog->lbChildEduCap->isVisible());
      QCOMPARE(dialog->lbChildEduCap->text(),
               QStringLiteral("За обучение одного ребенка учитывается не более 50000,00 руб.: в "
                              "список будет внесено 50000,00"));
      QCOMPARE(dialog->bnYes->geometry(), before);
      dialog->bnYes->click();
      checked = true;
    });
    page.fbAddSum->Click();
    QVERIFY(checked);
    QCOMPARE(main->Declaration().SocialDeduct.ChildEduSums, std::vector<Money>{Roubles(50000)});
    QCOMPARE(Lines(page.lvSumList), QStringList{QStringLiteral("50000,00")});

    const QString file = folder_.filePath(QStringLiteral("capped.kv4"));
    dialogs_->SaveNames.push_back(file);
    main->CommandSaveAs();
    mTDeclaration saved;
    saved.LoadFromFile(file.toStdString());
    QCOMPARE(saved.SocialDeduct.ChildEduSums, std::vector<Money>{Roubles(50000)});
  }
};

QTEST_MAIN(TestPensDeduct)
#include "test_pens_deduct.moc"
