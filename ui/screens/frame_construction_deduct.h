#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/computation/housing_objects.h"
#include "core/model/construction_deduct.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kvor::ui {

class TDateField;
class TFlashButton;
class TFormMain;
class TMaskedEdit;
class TRecordListModel;
class TRecordListView;
class TUpDown;

// One housing object of the property deduction ("Данные объекта"): its kind, address, the
// taxpayer's relation to it, the kind of ownership, its dates, the share, the way it was acquired,
// its cost and the mortgage interest, and whether the taxpayer is a pensioner. An object whose
// dates all fall in 2014 or later follows the new rules (no share; the new kinds of joint
// ownership); an earlier one the old rules. "Да" runs the object's checks.
class TfmInputConstruction : public TRecordDialog {
  Q_OBJECT

 public:
  // `entry` says whether the dates are held to 2014 and whether cost and interest may be entered.
  TfmInputConstruction(const mTConstructionDeductObj& object, bool newObject, ObjectEntry entry,
                       QWidget* parent);
  // The object as the dialog shows it.
  mTConstructionDeductObj Object() const;
  // The kind as the list shows it ("" when none is chosen).
  QString KindText() const;

  // The items of the choice lists.
  static const QStringList kPurchaseKinds;
  static const QStringList kInvestmentKinds;
  static const QStringList kFirstKinds;  // before the way of acquisition is chosen
  static const QStringList kOldOwnership;
  static const QStringList kNewOwnership;
  static const QStringList kTaxpayerSigns;

  QGroupBox* gbWay;
  QRadioButton* rbInvest;
  QRadioButton* rbBay;
  QComboBox* cbObjectNaim;
  QGroupBox* gbAddress;
  TMaskedEdit* mePostIndex;
  QLabel* pnlRegion;
  QLabel* lbRegionName;
  QPushButton* bnRegion;
  TMaskedEdit* meDistrict;
  TMaskedEdit* meCity;
  TMaskedEdit* meArea;
  TMaskedEdit* meStreet;
  TMaskedEdit* meHouse;
  TMaskedEdit* meBuilding;
  TMaskedEdit* meFlat;
  QComboBox* cbPrizNal;
  QComboBox* cbVidSob;
  TDateField* dtpAppDate;
  TDateField* dtpRegRightDate;
  TDateField* dtpRegZemDate;
  TDateField* dtpBuyDate;
  TMaskedEdit* meBeginningUsePrivilegeDate;
  TUpDown* updBeginningUsePrivilegeDate;
  QLabel* lbDol;
  TMaskedEdit* meDol1;
  QLabel* lbSlash;
  TMaskedEdit* meDol2;
  QLabel* lbDolWhole;  // the share counts as whole ownership
  TMaskedEdit* meObsch;
  TMaskedEdit* meobschip;
  QCheckBox* chbPensioner;

 protected:
  bool Confirm() override;

 private:
  void CreateControls();
  void Load(const mTConstructionDeductObj& object, bool newObject);
  void SetDateRanges();
  void WayChosen();
  void KindChosen();
  void RulesOfTheYear();
  void EnableAppDate();
  void PensionerClicked();
  void ChooseRegion();
  void ShowShareNote();
  bool IsNew() const;
  // Puts a new list of items into `list`, keeping the chosen position when it is within the
  // first `keep` items.
  static void OfferItems(QComboBox* list, const QStringList& items, int keep);

  mTConstructionDeductObj object_;
  ObjectEntry entry_;
  bool shareNotGiven_ = false;  // the object came without a share
  bool loading_ = false;
};

// The property deduction ("Имущественный"): whether it is claimed, the housing objects, and the
// amounts of earlier years and of the tax agent for the purchase and for the interest, with the
// cost counted within the limit and the interest of all objects. Objects change the return at
// once; the six amounts are written on store.
class TfrMultyConstructionDeduct : public TThinkingFrame {
  Q_OBJECT

 public:
  TfrMultyConstructionDeduct(QWidget* owner, TFormMain& main);

  void Store() override;
  uint16_t Check() override { return 0; }
  // The field is an object's number (1-based): that object is selected in the list.
  void FocusField(uint16_t field) override;

  QCheckBox* chbGrantingDeduct;
  QGroupBox* gbObjects;
  TRecordListView* lvObjInfo;
  TFlashButton* fbAddObj;
  TFlashButton* fbDeleteObj;
  TFlashButton* fbEditObj;

  QGroupBox* gbCalc;
  QGroupBox* gbBuy;
  QLabel* pnlObsch;
  TMaskedEdit* meTransferringChargeSum;
  TMaskedEdit* mePostYears;
  TMaskedEdit* meVychNA;
  QGroupBox* gbCredit;
  QLabel* pnlObschip;
  TMaskedEdit* meTransferringCreditSum;
  TMaskedEdit* mePostYearsIp;
  TMaskedEdit* meVychIpNA;

 private:
  void CreateControls();
  void Load();
  void ClaimClicked();
  // Enables the list commands and the amounts for the objects there are, and shows the totals.
  void ShowState();
  void AddObject();
  void EditObject();
  void DeleteObject();
  // Writes the dialog's pensioner mark into every object.
  void SpreadPensioner(uint8_t pensioner);

  HousingObjects& Objects() const;
  QString Line(int row) const;

  TRecordListModel* model_;
  // The kind each line shows: the dialog's item text for objects added or edited here, empty for
  // the short name of an object read from the return.
  std::vector<QString> kindTexts_;
};

}  // namespace kvor::ui
