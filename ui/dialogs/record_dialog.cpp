#include "ui/dialogs/record_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvor::ui {

TRecordDialog::TRecordDialog(const QString& title, QWidget* parent, const char* yesName,
                             const char* noName)
    : QDialog(parent) {
  setWindowTitle(title);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  bnYes = new QPushButton(QStringLiteral("Да"), this);
  bnYes->setObjectName(QLatin1String(yesName));
  bnYes->setDefault(true);
  bnCansel = new QPushButton(QStringLiteral("Нет"), this);
  bnCansel->setObjectName(QLatin1String(noName));
  bnCansel->setAutoDefault(false);
  connect(bnYes, &QPushButton::clicked, this, &TRecordDialog::YesClicked);
  connect(bnCansel, &QPushButton::clicked, this, &QDialog::reject);

  body_ = new QVBoxLayout;
  buttonRow_ = new QHBoxLayout;
  buttonRow_->addStretch();
  buttonRow_->addWidget(bnYes);
  buttonRow_->addWidget(bnCansel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body_, 1);
  layout->addLayout(buttonRow_);
}

void TRecordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QWidget* focused = focusWidget();
  if (focused && focused != bnYes && focused != bnCansel) return;
  for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
    if (next == bnYes || next == bnCansel || !isAncestorOf(next)) continue;
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(this)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TRecordDialog::YesClicked() {
  if (Confirm()) accept();
}

}  // namespace kvor::ui
