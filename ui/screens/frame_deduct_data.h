#pragma once

#include <QString>

#include "ui/screens/paged_frame.h"

class QFrame;

namespace kvor::ui {

class TFlashButton;
class TFormMain;

// The deductions section ("Вычеты"): four page buttons in pnlDeductData and one deduction screen
// at a time under them, the standard deductions first. Leaving a page stores it and runs its
// leave check; "Исправить" keeps the page and puts its button down again. The whole-return check
// shows a page with ShowPage (the page is then built afresh without storing the old one) and
// hands it the field to focus.
class TfrFrameDeductData : public TPagedFrame {
  Q_OBJECT

 public:
  enum Page {
    kStandartPage = 0,      // TfrFrameStandartDeduct
    kConstructionPage = 1,  // TfrMultyConstructionDeduct
    kPensPage = 2,          // TfrFramePensDeduct
    kCBPage = 3,            // TfrCB
  };

  TfrFrameDeductData(QWidget* owner, TFormMain& main);

  QFrame* pnlDeductData;
  TFlashButton* fbStandartDeduct;
  TFlashButton* fbConstructionDeduct;
  TFlashButton* fbPensDeduct;
  TFlashButton* fbCB;
  QWidget* PnlFormContainer;

 protected:
  TThinkingFrame* CreatePage(int page) override;
};

}  // namespace kvor::ui
