#include "ui/screens/frame_russian_income.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/screens/frame_thirteen_percent.h"
#include "ui/screens/frame_thirty_five_percent.h"
#include "ui/screens/frame_thirty_percent.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"
#include "ui/shell/glyphs.h"

namespace kvor::ui {

namespace {

constexpr QSize kPageGlyphSize(40, 32);
constexpr QSize kPageButtonSize(52, 40);

}  // namespace

TfrRussianIncome::TfrRussianIncome(QWidget* owner, TFormMain& main) : TPagedFrame(owner, main) {
  setObjectName(QStringLiteral("TfrRussianIncome"));
  const bool resident = Declaration().DeclarationType != kDeclaration3NDFLNonResident;

  auto* buttons = Named(new QFrame(this), "pnlPages");
  auto pageButton = [buttons](const char* name, const char* glyph, const QString& hint) {
    auto* button = Named(new TFlashButton(buttons), name);
    button->setToolTip(hint);
    button->SetGlyph(GlyphPixmap(QLatin1String(glyph), kPageGlyphSize));
    button->setFixedSize(kPageButtonSize);
    return button;
  };
  FlashButton1 = pageButton(
      "FlashButton1", "rate_13",
      resident ? QStringLiteral("Доходы, облагаемые по ставке 13%, полученные от налоговых агентов "
                                "или иных источников выплаты, в т.ч. от физических лиц")
               : QStringLiteral("Доходы нерезидента"));
  FlashButton2 = pageButton("FlashButton2", "rate_9", QStringLiteral("Доходы в виде дивидендов"));
  FlashButton3 =
      pageButton("FlashButton3", "rate_35", QStringLiteral("Доходы, облагаемые по ставке 35%"));
  FlashButton4 =
      pageButton("FlashButton4", "rate_30", QStringLiteral("Доходы, облагаемые по ставке 30%"));
  FlashButton5 =
      pageButton("FlashButton5", "rate_15", QStringLiteral("Доходы, облагаемые по ставке 15%"));
  FlashButton6 =
      pageButton("FlashButton6", "rate_13_specialist",
                 QStringLiteral("Доходы нерезидентов, высококвалифицированных специалистов"));
  FlashButton4->hide();
  FlashButton5->hide();
  if (resident) {
    FlashButton6->hide();
  } else {
    // A non-resident's incomes and dividends carry the pictures of their rates.
    FlashButton1->SetGlyph(GlyphPixmap(QStringLiteral("rate_30"), kPageGlyphSize));
    FlashButton2->SetGlyph(GlyphPixmap(QStringLiteral("rate_15"), kPageGlyphSize));
    FlashButton3->hide();
  }
  SetPageButton(kThirteenPage, FlashButton1);
  SetPageButton(kDividendPage, FlashButton2);
  if (resident)
    SetPageButton(kThirtyFivePage, FlashButton3);
  else
    SetPageButton(kNonResident13Page, FlashButton6);

  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(4);
  for (TFlashButton* button :
       {FlashButton1, FlashButton2, FlashButton3, FlashButton6, FlashButton4, FlashButton5})
    buttonRow->addWidget(button);
  buttonRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(buttons);
  auto* pages = new QVBoxLayout;
  pages->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(pages, 1);
  SetPageHost(pages);

  BuildPage(kThirteenPage);
}

TThinkingFrame* TfrRussianIncome::CreatePage(int page) {
  switch (page) {
    case kThirteenPage:
      return new TfrThirteenPercent(nullptr, Main());
    case kDividendPage:
      return new TfrThirtyPercent(nullptr, Main());
    case kThirtyFivePage:
      return new TfrThirtyFivePercent(nullptr, Main());
    case kNonResident13Page:
      return new TTfrThirteenPercentNR(nullptr, Main());
    default:
      return nullptr;
  }
}

}  // namespace kvor::ui
