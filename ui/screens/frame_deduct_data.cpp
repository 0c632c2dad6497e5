#include "ui/screens/frame_deduct_data.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/controls/flash_button.h"
#include "ui/screens/frame_cb.h"
#include "ui/screens/frame_construction_deduct.h"
#include "ui/screens/frame_pens_deduct.h"
#include "ui/screens/frame_standart_deduct.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

TfrFrameDeductData::TfrFrameDeductData(QWidget* owner, TFormMain& main) : TPagedFrame(owner, main) {
  setObjectName(QStringLiteral("TfrFrameDeductData"));

  pnlDeductData = Named(new QFrame(this), "pnlDeductData");
  auto pageButton = [this](const char* name, const QString& caption, const QString& hint) {
    auto* button = Named(new TFlashButton(pnlDeductData), name);
    button->SetCaption(caption);
    button->setToolTip(hint);
    button->setFixedSize(button->fontMetrics().horizontalAdvance(caption) + 20, 30);
    return button;
  };
  fbStandartDeduct = pageButton("fbStandartDeduct", QStringLiteral("Стандартные"),
                                QStringLiteral("Стандартные налоговые вычеты"));
  fbConstructionDeduct =
      pageButton("fbConstructionDeduct", QStringLiteral("Имущественный"),
                 QStringLiteral("Имущественный налоговый вычет на строительство"));
  fbPensDeduct = pageButton("fbPensDeduct", QStringLiteral("Социальные"),
                            QStringLiteral("Социальные налоговые вычеты"));
  fbCB = pageButton("fbCB", QStringLiteral("Инвестиционный и убытки по ЦБ"),
                    QStringLiteral("Убытки прошлых налоговых периодов по операциям с ЦБ"));
  SetPageButton(kStandartPage, fbStandartDeduct);
  SetPageButton(kConstructionPage, fbConstructionDeduct);
  SetPageButton(kPensPage, fbPensDeduct);
  SetPageButton(kCBPage, fbCB);
  auto* buttonRow = new QHBoxLayout(pnlDeductData);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(4);
  for (TFlashButton* button : {fbStandartDeduct, fbConstructionDeduct, fbPensDeduct, fbCB})
    buttonRow->addWidget(button);
  buttonRow->addStretch();

  PnlFormContainer = Named(new QWidget(this), "PnlFormContainer");
  auto* pages = new QVBoxLayout(PnlFormContainer);
  pages->setContentsMargins(0, 0, 0, 0);
  SetPageHost(pages);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(pnlDeductData);
  layout->addWidget(PnlFormContainer, 1);

  BuildPage(kStandartPage);
}

TThinkingFrame* TfrFrameDeductData::CreatePage(int page) {
  switch (page) {
    case kStandartPage:
      return new TfrFrameStandartDeduct(nullptr, Main());
    case kConstructionPage:
      return new TfrMultyConstructionDeduct(nullptr, Main());
    case kPensPage:
      return new TfrFramePensDeduct(nullptr, Main());
    case kCBPage:
      return new TfrCB(nullptr, Main());
    default:
      return nullptr;
  }
}

}  // namespace kvor::ui
