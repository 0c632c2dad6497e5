#include "ui/dialogs/input_13_sourse_income.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/thirteen_percent.h"
#include "core/validation/income_entry_rules.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

TfmInput13SourseIncome::TfmInput13SourseIncome(const mTThirteenPercent& payer, bool resident,
                                               QWidget* parent, const QStringList& markedElsewhere)
    : TRecordDialog(QStringLiteral("Источник выплаты"), parent, "bnOk", "bnCansel"),
      payer_(this, 12) {
  setObjectName(QStringLiteral("TfmInput13SourseIncome"));
  meSourseName = payer_.meSourseName;
  meINN = payer_.meINN;
  meKPP = payer_.meKPP;
  meOKATO = payer_.meOKATO;
  chbPrimaryWorkplase = Named(
      new QCheckBox(QStringLiteral("Расчет стандартных вычетов вести по этому источнику"), this),
      "chbPrimaryWorkplase");
  chbPrimaryWorkplase->setVisible(resident);
  QStringList quoted;
  for (const QString& name : markedElsewhere)
    quoted << QStringLiteral("«") + name.trimmed() + QStringLiteral("»");
  lbMovesMark =
      Label("lbMovesMark",
            (quoted.size() == 1
                 ? QStringLiteral("Сейчас стандартные вычеты рассчитываются по источнику ")
                 : QStringLiteral("Сейчас стандартные вычеты рассчитываются по источникам ")) +
                quoted.join(QStringLiteral(", ")) +
                QStringLiteral(": отметка будет перенесена на этот источник"),
            this);
  lbMovesMark->setWordWrap(true);
  // The line keeps its place while hidden: ticking the box moves nothing.
  QSizePolicy keepPlace = lbMovesMark->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(!quoted.isEmpty() && resident);
  lbMovesMark->setSizePolicy(keepPlace);
  lbMovesMark->hide();

  auto* grid = new QGridLayout;
  payer_.AddTo(grid, 0);
  grid->addWidget(chbPrimaryWorkplase, 2, 0, 1, -1);
  grid->addWidget(lbMovesMark, 3, 0, 1, -1);
  Body()->addLayout(grid);
  Body()->addStretch();

  payer_.Load(payer);
  chbPrimaryWorkplase->setChecked(payer.PrimaryWorkplace != 0);
  const bool movable = resident && !quoted.isEmpty();
  auto showMove = [this, movable] {
    lbMovesMark->setVisible(movable && chbPrimaryWorkplase->isChecked());
  };
  connect(chbPrimaryWorkplase, &QCheckBox::toggled, this, showMove);
  showMove();
  meSourseName->setFocus();
}

void TfmInput13SourseIncome::StoreInto(mTThirteenPercent& payer) const {
  payer_.Store(payer);
  payer.PrimaryWorkplace = chbPrimaryWorkplase->isChecked() ? 1 : 0;
}

bool TfmInput13SourseIncome::Confirm() {
  return payer_.Check(this, QString::fromUtf8(kTitleIncome13), TPayerFields::kLenientWithSkip);
}

}  // namespace kvor::ui
