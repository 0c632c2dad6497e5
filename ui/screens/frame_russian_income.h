#pragma once

#include <QString>

#include "ui/screens/paged_frame.h"

namespace kvor::ui {

class TFlashButton;
class TFormMain;

// The income received in the country ("Доходы, полученные в РФ"): a row of page buttons and one
// page at a time. A resident's return has the 13 %, the dividend and the 35 % page; a
// non-resident's return the page of its incomes (the 13 % page), the dividend page and the page
// of its incomes taxed at 13 %. Leaving a page stores it and runs its check; a page is built
// afresh from the return each time it is shown.
//
// The whole-return check jumps here with page 0 (13 %), 1 (dividends), 2 (35 %) or 3 (a
// non-resident's 13 %) and the payer's number as the field.
class TfrRussianIncome : public TPagedFrame {
  Q_OBJECT

 public:
  enum Page {
    kThirteenPage = 0,
    kDividendPage = 1,
    kThirtyFivePage = 2,
    kNonResident13Page = 3,
  };

  TfrRussianIncome(QWidget* owner, TFormMain& main);

  TFlashButton* FlashButton1;  // the 13 % page (a non-resident's incomes)
  TFlashButton* FlashButton2;  // dividends
  TFlashButton* FlashButton3;  // 35 %, residents only
  TFlashButton* FlashButton4;  // never shown: its picture marks a non-resident's incomes
  TFlashButton* FlashButton5;  // never shown: its picture marks a non-resident's dividends
  TFlashButton* FlashButton6;  // a non-resident's incomes at 13 %

 protected:
  TThinkingFrame* CreatePage(int page) override;
};

}  // namespace kvor::ui
