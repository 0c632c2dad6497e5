#include "ui/screens/frame_cb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/model/declaration.h"
#include "ui/controls/masked_edit.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

namespace {

// The year's two-digit suffix of the field names: "04" … "13".
QByteArray YearName(const char* prefix, int year) {
  return QByteArray(prefix) + QByteArray::number(year % 100).rightJustified(2, '0');
}

std::array<Money, mTCBDeduct::kYears> Losses(
    const std::array<TMaskedEdit*, mTCBDeduct::kYears>& fields) {
  std::array<Money, mTCBDeduct::kYears> losses{};
  for (size_t i = 0; i < fields.size(); ++i) losses[i] = FieldMoney(fields[i]);
  return losses;
}

}  // namespace

TfrCB::TfrCB(QWidget* owner, TFormMain& main) : TThinkingFrame(owner, main.DeclarationPointer()) {
  setObjectName(QStringLiteral("TfrCB"));
  CreateControls();
  Load();
}

void TfrCB::CreateControls() {
  gbCB = Group("gbCB", QStringLiteral("  Убытки прошлых лет"), this);
  auto* grid = new QGridLayout(gbCB);
  grid->setHorizontalSpacing(12);
  grid->addWidget(Label("lbCB", QStringLiteral("Убытки по операциям с ЦБ"), gbCB), 0, 0, 1, 2);
  grid->addWidget(Label("lbFiss", QStringLiteral("Убытки по операциям с ФИСС"), gbCB), 0, 3, 1, 2);
  grid->addWidget(Label("lbYearCB", QStringLiteral("Год"), gbCB), 1, 0);
  grid->addWidget(Label("lbYearFiss", QStringLiteral("Год"), gbCB), 1, 3);
  int row = 2;
  for (int i = 0; i < mTCBDeduct::kYears; ++i) {
    const int year = mTCBDeduct::kFirstYear + i;
    const bool shown = year >= mTCBDeduct::kFirstShownYear;
    meCB[static_cast<size_t>(i)] = MoneyEdit(YearName("meCB", year).constData(), 12, gbCB);
    meFiss[static_cast<size_t>(i)] = MoneyEdit(YearName("meFiss", year).constData(), 12, gbCB);
    connect(meCB[static_cast<size_t>(i)], &TMaskedEdit::OnChange, this, &TfrCB::ShowTotals);
    connect(meFiss[static_cast<size_t>(i)], &TMaskedEdit::OnChange, this, &TfrCB::ShowTotals);
    if (!shown) {
      meCB[static_cast<size_t>(i)]->hide();
      meFiss[static_cast<size_t>(i)]->hide();
      continue;
    }
    grid->addWidget(Label(YearName("lbCB", year).constData(), QString::number(year), gbCB), row, 0);
    grid->addWidget(meCB[static_cast<size_t>(i)], row, 1);
    grid->addWidget(Label(YearName("lbFiss", year).constData(), QString::number(year), gbCB), row,
                    3);
    grid->addWidget(meFiss[static_cast<size_t>(i)], row, 4);
    ++row;
  }
  pnlCB = ValuePanel("pnlCB", gbCB);
  pnlFISS = ValuePanel("pnlFISS", gbCB);
  for (QLabel* total : {pnlCB, pnlFISS}) total->setFixedWidth(meCB.back()->width());
  grid->addWidget(Label("lbTotalCB", QStringLiteral("Итого"), gbCB), row, 0);
  grid->addWidget(pnlCB, row, 1);
  grid->addWidget(Label("lbTotalFiss", QStringLiteral("Итого"), gbCB), row, 3);
  grid->addWidget(pnlFISS, row, 4);
  grid->setColumnMinimumWidth(2, 24);
  grid->setColumnStretch(5, 1);

  for (size_t i = 0; i + 1 < meCB.size(); ++i) setTabOrder(meCB[i], meCB[i + 1]);
  setTabOrder(meCB.back(), meFiss.front());
  for (size_t i = 0; i + 1 < meFiss.size(); ++i) setTabOrder(meFiss[i], meFiss[i + 1]);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gbCB);
  layout->addStretch();
}

void TfrCB::Load() {
  const mTCBDeduct& losses = Declaration().CBDeduct;
  for (size_t i = 0; i < meCB.size(); ++i) {
    meCB[i]->setText(MoneyShown(losses.CBLoss[i]));
    meFiss[i]->setText(MoneyShown(losses.FissLoss[i]));
  }
  ShowTotals();
}

void TfrCB::ShowTotals() {
  pnlCB->setText(MoneyShown(mTCBDeduct::ShownYearsTotal(Losses(meCB))));
  pnlFISS->setText(MoneyShown(mTCBDeduct::ShownYearsTotal(Losses(meFiss))));
}

void TfrCB::Store() {
  mTCBDeduct& losses = Declaration().CBDeduct;
  losses.CBLoss = Losses(meCB);
  losses.FissLoss = Losses(meFiss);
}

}  // namespace kvor::ui
