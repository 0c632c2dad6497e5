#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "core/model/standart_deduct.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kvor::ui {

class TFormMain;
class TMaskedEdit;
class TUpDown;

// Twelve months, January first.
template <class T>
using TMonths = std::array<T, 12>;

// The month-by-month choice of the standard deductions ("Комбинация стандартных вычетов"): one
// list a month. TfmDif gives the deduction on oneself ("----", "104", "105"), TfmDif2 whether the
// taxpayer was a single parent in the month ("да", "нет"). The lists' positions are the values
// the return keeps (MonthCodes, MonthStatus).
class TfmDif : public TRecordDialog {
  Q_OBJECT

 public:
  TfmDif(const TMonths<int32_t>& positions, QWidget* parent);
  TMonths<int32_t> Positions() const;

  TMonths<QComboBox*> CB;  // CB1 … CB12

 protected:
  TfmDif(const QString& caption, const QStringList& items, const TMonths<int32_t>& positions,
         QWidget* parent);
};

class TfmDif2 : public TfmDif {
  Q_OBJECT

 public:
  TfmDif2(const TMonths<int32_t>& positions, QWidget* parent);
};

// The standard deductions ("Стандартные"): whether they are claimed, the deduction on oneself,
// the kind of the children's deduction, the number of children in three rows (children, disabled
// children, children from the third), constant over the year or month by month, and for an
// entrepreneur the income and expenses of each month. Shows no message and checks nothing.
class TfrFrameStandartDeduct : public TThinkingFrame {
  Q_OBJECT

 public:
  TfrFrameStandartDeduct(QWidget* owner, TFormMain& main);

  void Store() override;
  uint16_t Check() override { return 0; }
  void FocusField(uint16_t) override {}

  QGroupBox* gbStandartDeduct;
  QCheckBox* chbGrantingStanDeduct;

  QGroupBox* pnlSimplyDeduct;
  QRadioButton* rb103;
  QRadioButton* rb104;
  QRadioButton* rb105;
  QRadioButton* rbQ;

  QGroupBox* pnlChildrensDeduct;
  QRadioButton* rbTowParents;
  QRadioButton* rbOneParent;
  QRadioButton* rbQ2;

  // One row of children: the constant box, the count with its up-down, the twelve months.
  struct TChildRowControls {
    QCheckBox* Const;
    TMaskedEdit* Count;
    TUpDown* UpDown;
    std::array<QLabel*, 2> Labels;  // the caption before each block of six months
    TMonths<TMaskedEdit*> Months;
  };
  // Children (chbConstChildrens, meChildrens, UpDChildrens, meJan … meDec), disabled children
  // (… 2) and children from the third (… 3).
  std::array<TChildRowControls, 3> Rows;
  TMonths<QLabel*> lbMonths;  // lbJan … lbDec

  QLabel* Label3;
  std::array<QLabel*, 4> lbSums;    // lbD1, lbR1, lbD2, lbR2
  TMonths<QCheckBox*> cbMonths;     // cbJan … cbDec
  TMonths<TMaskedEdit*> meIncome;   // me1 … me12
  TMonths<TMaskedEdit*> meExpense;  // meR1 … meR12

 private:
  void CreateControls();
  void Load();
  void EnableControls();
  void EnableRow(size_t row);
  void ConstClicked(size_t row);
  void CountChanged(size_t row);
  void SumTyped(size_t month, const QString& text);
  void MarkClicked(size_t month);
  void ChooseMonthCodes();
  void ChooseMonthStatus();

  bool business_ = false;
  bool loading_ = false;
};

}  // namespace kvor::ui
