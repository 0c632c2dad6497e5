// The scenes of the explanation of the computation: the window "Пояснение к расчету" over a
// salary with treatment, a child's education and a flat, and the record a click on a part leads
// to.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>

#include "app/screenshots/shots.h"
#include "core/model/declaration.h"
#include "ui/shell/explanation_window.h"
#include "ui/shell/form_main.h"

namespace {

using kvor::Money;
using kvor::shots::Shoot;

// A salary of 50 000 a month from ООО Ромашка with 78 000 withheld, treatment of 150 000, a
// child's education of 60 000 and a flat bought in 2014 for 2 500 000.
kvor::mTDeclaration Return() {
  kvor::mTDeclaration d;
  d.PrepareNew();
  d.InspectionNumber = "0572";
  d.StandartDeduct.Claimed = 0;
  kvor::mTPersonInformation& person = d.PersonInformation;
  person.SurName = "Смирнова";
  person.Name = "Ольга";
  person.Patronymic = "Ивановна";
  person.INN = "500100732259";
  person.OKTMO = "46738000";
  kvor::mTThirteenPercent employer;
  employer.SourseIncomeName = "ООО Ромашка";
  employer.SourseINN = "1234567894";
  employer.SourseKPP = "123456789";
  employer.SourseOKTMO = "45382000";
  for (uint16_t month = 1; month <= 12; ++month) {
    kvor::mTSourseIncome salary;
    salary.IncomeCode = 2000;
    salary.IncomeSum = Money::Roubles(50000);
    salary.Month = month;
    employer.AddIncome(salary);
  }
  employer.HoldSum = Money::Roubles(78000);
  employer.TaxIsch = Money::Roubles(78000);
  employer.OblSum = Money::Roubles(600000);
  d.Incomes13.push_back(employer);
  d.SocialDeduct.Claimed = 1;
  d.SocialDeduct.MedicalSum = Money::Roubles(150000);
  d.SocialDeduct.ChildEduSums = {Money::Roubles(60000)};
  d.ConstructionDeduct.Claimed = 1;
  kvor::mTConstructionDeductObj flat;
  flat.ObjectKind = 2;
  flat.RegionCode = "50";
  flat.City = "Коломна";
  flat.Street = "ул. Октябрьской революции";
  flat.House = "7";
  flat.Flat = "15";
  flat.OwnershipKind = 1;
  flat.TaxpayerSign = 1;
  flat.RegRightDate = *kvor::Date::FromYMD(2014, 5, 20);
  flat.BuyDate = *kvor::Date::FromYMD(2014, 5, 1);
  flat.ObjectCost = Money::Roubles(2500000);
  d.ConstructionDeduct.Objects.push_back(flat);
  return d;
}

bool ExplanationScenes(const QString& folder) {
  QTemporaryDir files;
  const QString path = files.filePath(QStringLiteral("smirnova.kv4"));
  Return().SaveToFile(path.toStdString());
  kvor::ui::TFormMainSetup setup;
  setup.Arguments = {path};
  kvor::ui::TFormMain window(std::move(setup));
  kvor::shots::ShowWindow(window);
  window.findChild<QAction*>(QStringLiteral("miExplain"))->trigger();
  kvor::ui::TExplanationWindow* explanation = window.ExplanationWindow();
  if (!explanation) return false;
  explanation->move(0, 0);
  explanation->resize(1000, 760);
  bool ok = Shoot(*explanation, folder + QStringLiteral("/explanation.png"));

  // Further down, the deductions; a click on the child's education leads to its sum.
  QTextBrowser* browser = explanation->tbExplanation;
  QTextCursor found = browser->document()->find(QStringLiteral("Обучение ребенка, сумма № 1"));
  if (found.isNull()) return false;
  browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->value() +
                                         browser->cursorRect(found).top() - 200);
  ok = Shoot(*explanation, folder + QStringLiteral("/explanation-deductions.png")) && ok;
  QTextCursor middle(browser->document());
  middle.setPosition(found.selectionStart() + 5);
  const QPointF point = browser->cursorRect(middle).center();
  const QPointF global = browser->viewport()->mapToGlobal(point);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, point, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &click);
  }
  explanation->close();
  ok = Shoot(window, folder + QStringLiteral("/explanation-jump.png")) && ok;
  return ok;
}

[[maybe_unused]] const int kRegistered = kvor::shots::AddScene(95, ExplanationScenes);

}  // namespace
