#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

#include "core/model/cb_deduct.h"
#include "ui/shell/thinking_frame.h"

class QGroupBox;
class QLabel;

namespace kvor::ui {

class TFormMain;
class TMaskedEdit;

// The losses of earlier years on securities (ЦБ) and on futures instruments (ФИСС), one sum a
// year, with the total of each kind over the years shown. The years before 2010 are kept but not
// shown. No checks.
class TfrCB : public TThinkingFrame {
  Q_OBJECT

 public:
  TfrCB(QWidget* owner, TFormMain& main);

  void Store() override;
  uint16_t Check() override { return 0; }
  void FocusField(uint16_t) override {}

  QGroupBox* gbCB;
  // meCB04 … meCB13 and meFiss04 … meFiss13, index 0 the year 2004.
  std::array<TMaskedEdit*, mTCBDeduct::kYears> meCB;
  std::array<TMaskedEdit*, mTCBDeduct::kYears> meFiss;
  QLabel* pnlCB;
  QLabel* pnlFISS;

 private:
  void CreateControls();
  void Load();
  void ShowTotals();
};

}  // namespace kvor::ui
