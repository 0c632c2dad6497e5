#include "ui/dialogs/check_dialog_layout.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace kvor::ui {

void LayOutCheckDialog(QDialog* dialog, QLabel* message,
                       std::initializer_list<QPushButton*> buttons) {
  message->setObjectName(QStringLiteral("lbMessage"));
  message->setWordWrap(true);
  message->setMinimumWidth(320);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* picture = new QLabel(dialog);
  int size = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog);
  picture->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size));
  picture->setAlignment(Qt::AlignTop);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(message, 1);

  auto* row = new QHBoxLayout;
  row->addStretch();
  int number = 1;
  for (QPushButton* button : buttons) {
    button->setObjectName(QStringLiteral("Button%1").arg(number++));
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  (*buttons.begin())->setDefault(true);

  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(top, 1);
  layout->addLayout(row);
  dialog->setSizeGripEnabled(false);
}

int CheckDialogTitleWidth(const QWidget* dialog, const QString& title) {
  // Window managers draw titles in a bold face, beside the window's icon and its buttons.
  QFont font = QApplication::font(dialog);
  font.setBold(true);
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() + 1);
  constexpr int kTitleBarExtras = 160;
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

void SetCheckDialogTitle(QDialog* dialog, const QString& title) {
  dialog->setWindowTitle(title);
  int width = CheckDialogTitleWidth(dialog, title);
  if (const QScreen* screen = dialog->screen())
    width = std::min(width, screen->availableGeometry().width() - 40);
  dialog->setMinimumWidth(std::max(width, dialog->minimumSizeHint().width()));
}

}  // namespace kvor::ui
