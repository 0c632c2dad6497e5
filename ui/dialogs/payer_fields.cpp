#include "ui/dialogs/payer_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/model/sourse_income_info.h"
#include "core/validation/sourse_check.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/screens/screen_parts.h"

namespace kvor::ui {

TPayerFields::TPayerFields(QWidget* parent, uint16_t innLength) {
  meSourseName = Edit("meSourseName", TMaskedEdit::edtNone, 1000, parent);
  meSourseName->setMinimumWidth(DigitsWidth(meSourseName, 40));
  meINN = Edit("meINN", TMaskedEdit::edtDigital, innLength, parent);
  meINN->setFixedWidth(DigitsWidth(meINN, 12));
  meKPP = Edit("meKPP", TMaskedEdit::edtDigital, 9, parent);
  meKPP->setFixedWidth(DigitsWidth(meKPP, 9));
  meOKATO = Edit("meOKATO", TMaskedEdit::edtDigital, 11, parent);
  meOKATO->setFixedWidth(DigitsWidth(meOKATO, 11));
}

void TPayerFields::AddTo(QGridLayout* grid, int row) const {
  QWidget* parent = meSourseName->parentWidget();
  auto* name = Label("lbSourseName", QStringLiteral("Наименование источника выплаты"), parent);
  name->setBuddy(meSourseName);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(2);
  nameColumn->addWidget(name);
  nameColumn->addWidget(meSourseName);
  grid->addLayout(nameColumn, row, 0, 1, -1);

  auto* codes = new QHBoxLayout;
  codes->setSpacing(6);
  auto add = [&](const char* labelName, const QString& caption, TMaskedEdit* field) {
    auto* label = Label(labelName, caption, parent);
    label->setBuddy(field);
    codes->addWidget(label);
    codes->addWidget(field);
    codes->addSpacing(10);
  };
  add("lbINN", QStringLiteral("ИНН"), meINN);
  add("lbKPP", QStringLiteral("КПП"), meKPP);
  add("lbOKATO", QStringLiteral("ОКТМО"), meOKATO);
  codes->addStretch();
  grid->addLayout(codes, row + 1, 0, 1, -1);
}

void TPayerFields::Load(const mTSourseIncomeInfo& payer) const {
  meSourseName->setText(Shown(payer.SourseIncomeName));
  meINN->setText(Shown(payer.SourseINN));
  meKPP->setText(Shown(payer.SourseKPP));
  meOKATO->setText(Shown(payer.SourseOKTMO));
}

void TPayerFields::Store(mTSourseIncomeInfo& payer) const {
  payer.SourseIncomeName = Text(meSourseName);
  payer.SourseINN = Text(meINN);
  payer.SourseKPP = Text(meKPP);
  payer.SourseOKTMO = Text(meOKATO);
}

bool TPayerFields::HasName() const {
  return !Blank(meSourseName->text());
}

bool TPayerFields::Check(QWidget* dialog, const QString& title, TCheck kind) const {
  TfmCheckError answerer(dialog);
  const std::string section = title.toStdString();
  const int field =
      kind == kStrict ? CheckSourseStrict(answerer, section, Text(meSourseName), Text(meOKATO),
                                          Text(meKPP), Text(meINN))
                      : CheckSourse(answerer, section, Text(meSourseName), kind == kLenientWithSkip,
                                    Text(meOKATO), Text(meKPP), Text(meINN));
  if (field == kSourseOk) return true;
  Focus(field);
  return false;
}

void TPayerFields::Focus(int field) const {
  switch (field) {
    case kSourseName:
      meSourseName->setFocus();
      break;
    case kSourseINN:
      meINN->setFocus();
      break;
    case kSourseKPP:
      meKPP->setFocus();
      break;
    case kSourseOKTMO:
      meOKATO->setFocus();
      break;
    default:
      break;
  }
}

}  // namespace kvor::ui
