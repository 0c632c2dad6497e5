#include "ui/dialogs/input_inspection_number.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls/masked_edit.h"

namespace kvor::ui {

TfmInputInspectionNumber::TfmInputInspectionNumber(const std::vector<CodeName>& rows,
                                                   std::function<void(QWidget*)> openImport,
                                                   QWidget* parent)
    : TListPicker(QStringLiteral("Справочник инспекций"), QStringLiteral("Наименование инспекции"),
                  rows, parent, TNoRowConfirm::kKeepsGivenCode),
      lvInspections(lvList),
      openImport_(std::move(openImport)) {
  setObjectName(QStringLiteral("TfmInputInspectionNumber"));
  resize(std::max(width(), 640), 480);
  lvInspections->setObjectName(QStringLiteral("lvInspections"));
  lvInspections->setColumnWidth(0, 60);

  Button1 = new QPushButton(
      QStringLiteral("Пролистал весь справочник, моя инспекция отсутствует..."), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAutoDefault(false);
  buttonRow_->insertWidget(0, Button1);
  setTabOrder(lvInspections, Button1);  // in the row's order: left of "Да"
  setTabOrder(Button1, bnYes);
  connect(Button1, &QPushButton::clicked, this, [this] {
    TfmInspectionCode typed(openImport_, this);
    if (typed.exec() != QDialog::Accepted) return;
    // The typed code is the result, as a chosen row's would be (its row, when listed after all).
    SelectCode(typed.Code());
    accept();
  });
}

TfmInspectionCode::TfmInspectionCode(std::function<void(QWidget*)> openImport, QWidget* parent)
    : QDialog(parent), openImport_(std::move(openImport)) {
  setObjectName(QStringLiteral("TfmInspectionCode"));
  setWindowTitle(QStringLiteral("Инспекции нет в справочнике"));

  lbHint = new QLabel(
      QStringLiteral("Если вашей инспекции нет в справочнике (например, инспекций Республики "
                     "Крым и г. Севастополя с кодами 91хх и 92хх или инспекций, созданных "
                     "позже), введите её код — четыре цифры:"),
      this);
  lbHint->setObjectName(QStringLiteral("lbHint"));
  lbHint->setWordWrap(true);
  auto* lbCode = new QLabel(QStringLiteral("Код инспекции"), this);
  meCode = new TMaskedEdit(TMaskedEdit::edtDigital, 4, 0, this);
  meCode->setObjectName(QStringLiteral("meCode"));
  meCode->setFixedWidth(60);
  lbCode->setBuddy(meCode);
  auto* lbSoun = new QLabel(
      QStringLiteral("Справочник можно и обновить из справочника СОУН, который публикует ФНС "
                     "России:"),
      this);
  lbSoun->setWordWrap(true);
  bnSoun = new QPushButton(QStringLiteral("Загрузка СОУН..."), this);
  bnSoun->setObjectName(QStringLiteral("bnSoun"));
  bnSoun->setAutoDefault(false);
  bnYes = new QPushButton(QStringLiteral("Да"), this);
  bnYes->setObjectName(QStringLiteral("bnYes"));
  bnYes->setDefault(true);
  bnYes->setEnabled(false);
  bnCansel = new QPushButton(QStringLiteral("Нет"), this);
  bnCansel->setObjectName(QStringLiteral("bnCansel"));
  bnCansel->setAutoDefault(false);

  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(lbCode);
  codeRow->addWidget(meCode);
  codeRow->addStretch();
  auto* sounRow = new QHBoxLayout;
  sounRow->addWidget(bnSoun);
  sounRow->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnYes);
  buttons->addWidget(bnCansel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbHint);
  layout->addLayout(codeRow);
  layout->addSpacing(8);
  layout->addWidget(lbSoun);
  layout->addLayout(sounRow);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  setMinimumWidth(460);
  setTabOrder(meCode, bnYes);
  setTabOrder(bnYes, bnCansel);
  setTabOrder(bnCansel, bnSoun);
  meCode->setFocus();

  connect(meCode, &QLineEdit::textChanged, this, [this] { bnYes->setEnabled(Code().size() == 4); });
  connect(bnYes, &QPushButton::clicked, this, [this] {
    if (Code().size() == 4) accept();
  });
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bnSoun, &QPushButton::clicked, this, [this] {
    if (openImport_) openImport_(this);
  });
}

QString TfmInspectionCode::Code() const {
  return meCode->text().trimmed();
}

}  // namespace kvor::ui
