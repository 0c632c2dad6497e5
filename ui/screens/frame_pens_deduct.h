#pragma once

#include <QString>
#include <cstdint>

#include "core/common/money.h"
#include "core/model/social_deduct.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kvor::ui {

class TDateField;
class TFlashButton;
class TFormMain;
class TMaskedEdit;
class TRecordListModel;
class TRecordListView;

// One sum paid for the education of a child ("Сумма за обучение"). It opens with the focus in
// its field; "Да" with no sum says so and keeps the dialog open. A sum above what one child's
// education counts for is taken at that cap, as the line under the field says while it is typed.
class TfmChildEduSum : public TRecordDialog {
  Q_OBJECT

 public:
  TfmChildEduSum(Money sum, QWidget* parent);
  // The sum as it goes into the list: the one typed, at most the cap.
  Money Sum() const;

  TMaskedEdit* meChildEduSum;
  QLabel* lbChildEduCap;  // shown while the sum typed is above the cap

 protected:
  bool Confirm() override;

 private:
  void SumTyped();
};

// One pension contract ("Вид и данные договора"): a non-state pension or voluntary pension
// insurance contract with its fund, or additional contributions to the funded pension. "Да" runs
// the checks of the contract; "Исправить" puts the focus on the field to fix.
class TfmInputSoursePens : public TRecordDialog {
  Q_OBJECT

 public:
  TfmInputSoursePens(const mTPens& contract, QWidget* parent);
  // The contract as the dialog shows it.
  mTPens Contract() const;

  QGroupBox* gbKind;
  QRadioButton* rbSelf3;
  QRadioButton* rbSelf4;
  TMaskedEdit* meSourseName;
  TMaskedEdit* meINN;
  TMaskedEdit* meKPP;
  TMaskedEdit* meNomDog;
  TDateField* dtpDatDog;
  TMaskedEdit* meVZSum;
  TMaskedEdit* meVichSum;
  TMaskedEdit* meNA;
  QLabel* lbNA319;
  QLabel* lbNA320;

 protected:
  bool Confirm() override;

 private:
  void ShowKind();

  mTPens contract_;
  QList<QWidget*> fundControls_;
};

// The social deductions ("Социальные"): charity, one's own education, treatment, expensive
// treatment and insurance, the sums paid for children's education and the pension contracts.
// The sums are written on store; the two lists change the return at once. Claiming the deduction
// with nothing entered stops the user on leaving.
class TfrFramePensDeduct : public TThinkingFrame {
  Q_OBJECT

 public:
  // The section title of the screen's check dialog.
  static const QString kTitle;
  // Field codes of the check and of FocusField.
  enum Field : uint16_t {
    kCharity = 1,  // meCharitySum
    kSumList = 3,  // lvSumList
  };
  // FocusField(kContracts + n) selects pension contract n (1-based) in lvPensInfo; the other
  // sums and the children's education sums take the codes of the whole-return check
  // (kFieldSelfEducationSum …, kFieldChildEduSums + n).
  static constexpr uint16_t kContracts = 0x8000;

  TfrFramePensDeduct(QWidget* owner, TFormMain& main);

  void Store() override;
  uint16_t Check() override;
  void FocusField(uint16_t field) override;

  QCheckBox* chbGrantingSocDeduct;
  QGroupBox* gbSums;
  TMaskedEdit* meCharitySum;
  TMaskedEdit* meSelfEducationSum;
  TMaskedEdit* meMedicalSum;
  TMaskedEdit* meExpensiveMedicalSum;
  TMaskedEdit* meStrahovka;
  TMaskedEdit* meStrahovka2;  // kept, never shown

  QGroupBox* gbChildEdu;
  TRecordListView* lvSumList;
  TFlashButton* fbAddSum;
  TFlashButton* fbDeleteSum;
  TFlashButton* fbEditSum;

  QGroupBox* gbPens;
  TRecordListView* lvPensInfo;
  TFlashButton* fbAddPens;
  TFlashButton* fbDeletePens;
  TFlashButton* fbEditPens;

 private:
  void CreateControls();
  void Load();
  void EnableControls(bool claimed);
  void ClaimClicked();
  // The sums of the fields written into `record`.
  void StoreSums(mTSocialDeduct& record) const;

  void AddSum();
  void EditSum();
  void DeleteSum();
  void AddPens();
  void EditPens();
  void DeletePens();

  mTSocialDeduct& Record() const;

  TRecordListModel* sumModel_;
  TRecordListModel* pensModel_;
};

}  // namespace kvor::ui
