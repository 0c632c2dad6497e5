/*
 * Edits the housing-object deduction of the declaration: a dialog for one object and a screen that
 * lists the objects and holds the amounts of earlier years and of the tax agent. The screen's add
 * and edit commands build the dialog from an object and an ObjectEntry, which decides which cost,
 * interest and date fields are open; the dialog fills its controls under loading_, re-applies the
 * rules of the year as dates, way and kind change, and hands back a new object from Object(). The
 * screen writes objects straight into Declaration().ConstructionDeduct.Objects and keeps
 * kindTexts_, one display text per listed row, beside them. Store only writes the claim flag and
 * the six sums.
 */
#include "ui/screens/frame_construction_deduct.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/directories/document_types_regions.h"
#include "core/model/declaration.h"
#include "core/validation/deduction_checks.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

namespace {

// The earliest date the pickers accept when entry_.RestrictedDates is set, and the day WayChosen
// puts into the pickers it disables.
const QDate kFirstNewDay(kNewHousingRulesYear, 1, 1);
// Earliest date the pickers accept when dates are not restricted; the next two are the latest date
// without and with the pensioner box checked.
const QDate kEarliestDay(1990, 1, 1);
const QDate kLastDay(2014, 12, 31);
const QDate kLastPensionerDay(2017, 12, 31);
// Bounds of the first-year up-down, the last one raised for a pensioner, as SetDateRanges applies
// them.
constexpr int kEarliestFirstYear = 1992;
constexpr int kLastFirstYear = 2014;
constexpr int kLastPensionerFirstYear = 2017;
// The year Object() stores when the first-year field reads 0.
constexpr int kFirstYearWhenEmpty = 1997;

// When FromYMD yields no value, a default-constructed Date is returned instead.
Date Jan1(int year) {
  return Date::FromYMD(year, 1, 1).value_or(Date{});
}

// The name of a region by its code ("77"), or "" when the code is none of the regions.
QString RegionName(const std::string& code) {
  // Linear search over Regions(); the first region with an equal code wins.
  for (const CodeName& region : Regions())
    if (region.Code == code) return Shown(region.Name);
  return {};
}

// A list's position as the return keeps it (1 for the first item, 0 for none).
int32_t Position(const QComboBox* list) {
  // No selection (index -1) gives 0; index 2 gives 3.
  return list->currentIndex() + 1;
}

void SetPosition(QComboBox* list, int32_t position) {
  // A position outside 1..count, including 0, clears the selection: with 4 items, position 3
  // selects index 2 and position 5 selects nothing.
  list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}

// Shows a stored date; a date the picker cannot show becomes the nearest day it can, so the
// object keeps what the user sees.
void ShowDate(TDateField* picker, Date value) {
  picker->SetValue(value);
  // The picker's own date is compared with the stored one after SetValue; only when they differ is
  // the shown day written back through SetDay.
  if (ToQDate(value) != picker->date()) picker->SetDay(picker->date());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The object dialog.

const QStringList TfmInputConstruction::kPurchaseKinds = {
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в жилом доме, квартире, комнате"),
    QStringLiteral("Земельный участок для индивидуального жилищного строительства"),
    QStringLiteral("Земельный участок, на котором расположен приобретенный жилой дом"),
    QStringLiteral("Жилой дом с земельным участком"),
    QStringLiteral("Доля (доли) в земле"),
};
// Kinds offered for an investment. ObjectKind stores the 1-based position in whichever kind list
// was shown, so the order of every list here is part of the stored data.
const QStringList TfmInputConstruction::kInvestmentKinds = {
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в доме, квартире, комнате"),
};
// Offered only for a new object before a way is chosen.
const QStringList TfmInputConstruction::kFirstKinds = {
    QStringLiteral("Жилой дом"),
    QStringLiteral("Квартира"),
    QStringLiteral("Комната"),
    QStringLiteral("Доля (доли) в доме, квартире, комнате"),
    QStringLiteral("Земельный участок для индивидуального жилищного строительства"),
    QStringLiteral("Земельный участок, на котором располоожен приобретённый жилой дом"),
    QStringLiteral("Жилой дом с земельным участком"),
    QStringLiteral("Доля (доли) в доме, земле"),
};
// Ownership kinds under the old rules, 4 items; RulesOfTheYear offers the six-item list below when
// IsNew() holds. EnableAppDate tests positions 3 and 6, so reordering changes when the application
// date opens.
const QStringList TfmInputConstruction::kOldOwnership = {
    QStringLiteral("Индивидуальная собственность"),
    QStringLiteral("Общая долевая собственность"),
    QStringLiteral("Общая совместная собственность"),
    QStringLiteral("Собственность несовершеннолетнего ребёнка "),
};
const QStringList TfmInputConstruction::kNewOwnership = {
    QStringLiteral("Индивидуальная собственность"),
    QStringLiteral("Общая долевая собственность"),
    QStringLiteral("Общая совместная собственность (с заявлением о распределении доли)"),
    QStringLiteral("Собственность несовершеннолетнего ребёнка "),
    QStringLiteral("Общая совместная собственность (без заявления о распределении доли)"),
    QStringLiteral("Общая долевая собственность супругов (с заявлением о распределении расходов)"),
};
// Position 2 is the one EnableAppDate pairs with ownership 1.
const QStringList TfmInputConstruction::kTaxpayerSigns = {
    QStringLiteral("Собственник объекта"),
    QStringLiteral("Супруг(а) собственника объекта"),
    QStringLiteral("Родитель несовершеннолетнего собственника объекта"),
    QStringLiteral("Объект в общей долевой собственности заявителя и несовершеннолетнего ребенка"),
    QStringLiteral("Объект в общей долевой собственности супруга(и) заявителя и "
                   "несовершеннолетнего ребенка"),
};

// object_ keeps the passed object so Object() can start from it and every field the dialog does
// not show survives. The controls must exist before Load fills them.
TfmInputConstruction::TfmInputConstruction(const mTConstructionDeductObj& object, bool newObject,
                                           ObjectEntry entry, QWidget* parent)
    : TRecordDialog(QStringLiteral("Данные объекта"), parent), object_(object), entry_(entry) {
  setObjectName(QStringLiteral("TfmInputConstruction"));
  CreateControls();
  Load(object, newObject);
}

void TfmInputConstruction::CreateControls() {
  // The way of acquisition and the kind.
  gbWay = Group("gbWay", QStringLiteral("Способ приобретения"), this);
  rbInvest = Named(new QRadioButton(QStringLiteral("инвестирование"), gbWay), "rbInvest");
  rbBay = Named(new QRadioButton(QStringLiteral("договор купли-продажи"), gbWay), "rbBay");
  rbBay->setToolTip(QStringLiteral("а также самостоятельное строительство"));
  auto* ways = new QHBoxLayout(gbWay);
  ways->addWidget(rbInvest);
  ways->addWidget(rbBay);
  ways->addStretch();
  // The button group makes the two ways exclusive; for a new object neither is checked until the
  // user picks one.
  auto* wayGroup = new QButtonGroup(this);
  wayGroup->addButton(rbInvest);
  wayGroup->addButton(rbBay);
  // clicked fires only on user action; Load calls WayChosen itself for a stored object.
  connect(rbInvest, &QRadioButton::clicked, this, &TfmInputConstruction::WayChosen);
  connect(rbBay, &QRadioButton::clicked, this, &TfmInputConstruction::WayChosen);

  cbObjectNaim = Named(new QComboBox(this), "cbObjectNaim");
  cbObjectNaim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbObjectNaim->setMinimumContentsLength(30);
  // OfferItems blocks this list's signals while refilling it, so WayChosen calls KindChosen
  // explicitly afterwards.
  connect(cbObjectNaim, &QComboBox::currentIndexChanged, this, &TfmInputConstruction::KindChosen);
  cbPrizNal = Named(new QComboBox(this), "cbPrizNal");
  cbPrizNal->addItems(kTaxpayerSigns);
  cbVidSob = Named(new QComboBox(this), "cbVidSob");
  for (QComboBox* list : {cbPrizNal, cbVidSob}) {
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(30);
    // The application date depends on both the taxpayer sign and the ownership kind, so either
    // list re-evaluates it.
    connect(list, &QComboBox::currentIndexChanged, this, &TfmInputConstruction::EnableAppDate);
  }

  // The dates.
  dtpBuyDate = Named(new TDateField(this), "dtpBuyDate");
  dtpRegRightDate = Named(new TDateField(this), "dtpRegRightDate");
  dtpRegZemDate = Named(new TDateField(this), "dtpRegZemDate");
  dtpAppDate = Named(new TDateField(this), "dtpAppDate");
  for (TDateField* picker : {dtpBuyDate, dtpRegRightDate, dtpRegZemDate, dtpAppDate})
    picker->setMinimumWidth(DigitsWidth(picker, 10) + 24);
  // Only these three dates feed IsNew(); the application date does not change the rules. While
  // loading_ is set, Load runs RulesOfTheYear once at its end instead of on each date.
  for (TDateField* picker : {dtpBuyDate, dtpRegRightDate, dtpRegZemDate})
    connect(picker, &QDateEdit::dateChanged, this, [this] {
      if (!loading_) RulesOfTheYear();
    });
  meBeginningUsePrivilegeDate =
      Edit("meBeginningUsePrivilegeDate", TMaskedEdit::edtDigital, 4, this);
  meBeginningUsePrivilegeDate->setFixedWidth(DigitsWidth(meBeginningUsePrivilegeDate, 5));
  // The year is set with its arrows only.
  meBeginningUsePrivilegeDate->setReadOnly(true);
  updBeginningUsePrivilegeDate =
      Named(new TUpDown(meBeginningUsePrivilegeDate, kEarliestFirstYear, kLastFirstYear, this),
            "updBeginningUsePrivilegeDate");

  // The share.
  lbDol = Label("lbDol", QStringLiteral("Доля в праве собственности"), this);
  meDol1 = Edit("meDol1", TMaskedEdit::edtDigital, 6, this);
  meDol2 = Edit("meDol2", TMaskedEdit::edtDigital, 6, this);
  lbSlash = Label("lbSlash", QStringLiteral("/"), this);
  for (TMaskedEdit* field : {meDol1, meDol2}) {
    field->setFixedWidth(DigitsWidth(field, 7));
    // A fresh dialog shows the share as 1/1.
    field->setText(QStringLiteral("1"));
    connect(field, &TMaskedEdit::OnChange, this, [this] {
      // Typing in either share field means the share is now given, so the whole-object note stays
      // only while the denominator reads 0.
      if (loading_) return;
      shareNotGiven_ = false;
      ShowShareNote();
    });
  }
  lbDolWhole = Label("lbDolWhole",
                     QStringLiteral("Доля не указана: объект учитывается целиком (1/1)"), this);
  lbDolWhole->setWordWrap(true);
  // The note keeps its place while hidden: the fields below never move as the user types.
  QSizePolicy keepPlace = lbDolWhole->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  lbDolWhole->setSizePolicy(keepPlace);
  lbDolWhole->hide();

  // Cost, interest and the pensioner.
  meObsch = MoneyEdit("meObsch", 8, this);
  meobschip = MoneyEdit("meobschip", 8, this);
  meobschip->setToolTip(QStringLiteral("Заполняются только по одному объекту"));
  chbPensioner = Named(new QCheckBox(QStringLiteral("Являюсь пенсионером"), this), "chbPensioner");
  connect(chbPensioner, &QCheckBox::clicked, this, &TfmInputConstruction::PensionerClicked);

  // The address.
  gbAddress = Group("gbAddress", QStringLiteral("  Адрес объекта"), this);
  mePostIndex = Edit("mePostIndex", TMaskedEdit::edtDigital, 6, gbAddress);
  mePostIndex->setFixedWidth(DigitsWidth(mePostIndex, 6));
  pnlRegion = ValuePanel("pnlRegion", gbAddress);
  pnlRegion->setFixedWidth(DigitsWidth(pnlRegion, 3));
  lbRegionName = Label("lbRegionName", QString(), gbAddress);
  lbRegionName->setWordWrap(true);
  bnRegion = PickerButton("bnRegion", gbAddress);
  connect(bnRegion, &QPushButton::clicked, this, &TfmInputConstruction::ChooseRegion);
  meDistrict = Edit("meDistrict", TMaskedEdit::edtNone, 40, gbAddress);
  meCity = Edit("meCity", TMaskedEdit::edtNone, 40, gbAddress);
  meArea = Edit("meArea", TMaskedEdit::edtNone, 40, gbAddress);
  meStreet = Edit("meStreet", TMaskedEdit::edtNone, 40, gbAddress);
  meHouse = Edit("meHouse", TMaskedEdit::edtNone, 20, gbAddress);
  meBuilding = Edit("meBuilding", TMaskedEdit::edtNone, 20, gbAddress);
  meFlat = Edit("meFlat", TMaskedEdit::edtNone, 20, gbAddress);
  for (TMaskedEdit* field : {meDistrict, meCity, meArea, meStreet})
    field->setMinimumWidth(DigitsWidth(field, 24));
  for (TMaskedEdit* field : {meHouse, meBuilding, meFlat})
    field->setFixedWidth(DigitsWidth(field, 8));
  auto* address = new QGridLayout(gbAddress);
  address->addWidget(Label("lbPostIndex", QStringLiteral("Почтовый индекс"), gbAddress), 0, 0);
  address->addWidget(mePostIndex, 0, 1, Qt::AlignLeft);
  address->addWidget(Label("lbRegion", QStringLiteral("Код субъекта РФ"), gbAddress), 1, 0);
  auto* regionRow = new QHBoxLayout;
  regionRow->setSpacing(2);
  regionRow->addWidget(pnlRegion);
  regionRow->addWidget(bnRegion);
  regionRow->addSpacing(6);
  regionRow->addWidget(lbRegionName, 1);
  address->addLayout(regionRow, 1, 1);
  address->addWidget(Label("lbDistrict", QStringLiteral("Район"), gbAddress), 2, 0);
  address->addWidget(meDistrict, 2, 1);
  address->addWidget(Label("lbCity", QStringLiteral("Город"), gbAddress), 3, 0);
  address->addWidget(meCity, 3, 1);
  address->addWidget(Label("lbArea", QStringLiteral("Населенный пункт"), gbAddress), 4, 0);
  address->addWidget(meArea, 4, 1);
  address->addWidget(Label("lbStreet", QStringLiteral("Улица"), gbAddress), 5, 0);
  address->addWidget(meStreet, 5, 1);
  address->addWidget(Label("lbHouse", QStringLiteral("Дом"), gbAddress), 6, 0);
  address->addWidget(meHouse, 6, 1, Qt::AlignLeft);
  address->addWidget(Label("lbBuilding", QStringLiteral("Корпус"), gbAddress), 7, 0);
  address->addWidget(meBuilding, 7, 1, Qt::AlignLeft);
  address->addWidget(Label("lbFlat", QStringLiteral("Квартира"), gbAddress), 8, 0);
  address->addWidget(meFlat, 8, 1, Qt::AlignLeft);
  address->setRowStretch(9, 1);

  // The object's data beside its address.
  auto* data = new QGridLayout;
  int row = 0;
  data->addWidget(gbWay, row++, 0, 1, 2);
  // addRow advances row, so after a call row - 1 is the row just added.
  auto addRow = [&](const char* name, const QString& caption, QWidget* field) {
    QLabel* label = Label(name, caption, this);
    label->setBuddy(field);
    data->addWidget(label, row, 0);
    data->addWidget(field, row, 1);
    ++row;
    return label;
  };
  addRow("lbObjectNaim", QStringLiteral("Наименование объекта"), cbObjectNaim);
  addRow("lbPrizNal", QStringLiteral("Признак налогоплательщика"), cbPrizNal);
  addRow("lbVidSob", QStringLiteral("Вид собственности"), cbVidSob);
  const auto dateRow = [&](const char* name, const QString& caption, TDateField* picker) {
    QLabel* label = Label(name, caption, this);
    label->setBuddy(picker);
    data->addWidget(label, row, 0);
    data->addWidget(picker, row, 1, Qt::AlignLeft);
    ++row;
  };
  dateRow("lbBuyDate", QStringLiteral("Дата акта о передаче"), dtpBuyDate);
  dateRow("lbRegRightDate", QStringLiteral("Дата регистрации права собственности"),
          dtpRegRightDate);
  dateRow("lbRegZemDate", QStringLiteral("Дата регистрации права на земельный участок"),
          dtpRegZemDate);
  dateRow("lbAppDate", QStringLiteral("Дата заявления о распределении вычета"), dtpAppDate);
  auto* yearRow = new QHBoxLayout;
  yearRow->setSpacing(0);
  yearRow->addWidget(meBeginningUsePrivilegeDate);
  yearRow->addWidget(updBeginningUsePrivilegeDate);
  yearRow->addStretch();
  data->addWidget(
      Label("lbBeginningUsePrivilegeDate", QStringLiteral("Год начала использования вычета"), this),
      row, 0);
  data->addLayout(yearRow, row++, 1);
  auto* shareRow = new QHBoxLayout;
  shareRow->addWidget(meDol1);
  shareRow->addWidget(lbSlash);
  shareRow->addWidget(meDol2);
  shareRow->addStretch();
  data->addWidget(lbDol, row, 0);
  data->addLayout(shareRow, row++, 1);
  data->addWidget(lbDolWhole, row++, 0, 1, 2);
  addRow("lbObsch", QStringLiteral("Стоимость объекта (доли)"), meObsch);
  // Left-aligns the cost field just placed by addRow in column 1.
  data->itemAtPosition(row - 1, 1)->setAlignment(Qt::AlignLeft);
  addRow("lbobschip", QStringLiteral("Проценты по кредитам за все годы"), meobschip);
  data->itemAtPosition(row - 1, 1)->setAlignment(Qt::AlignLeft);
  data->addWidget(chbPensioner, row++, 0, 1, 2);
  data->setRowStretch(row, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(data);
  columns->addWidget(gbAddress, 1);
  Body()->addLayout(columns);

  QWidget* order[] = {rbInvest,   rbBay,           cbObjectNaim,  cbPrizNal,    cbVidSob,
                      dtpBuyDate, dtpRegRightDate, dtpRegZemDate, dtpAppDate,   meDol1,
                      meDol2,     meObsch,         meobschip,     chbPensioner, mePostIndex,
                      bnRegion,   meDistrict,      meCity,        meArea,       meStreet,
                      meHouse,    meBuilding,      meFlat,        bnYes,        bnCansel};
  // Links each widget to the next one in the array to set the tab order.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// loading_ stays set until the end so the date and share handlers do not react to the filling. The
// pensioner flag goes in before SetDateRanges so the later pensioner bounds are in force before
// any date or year is shown.
void TfmInputConstruction::Load(const mTConstructionDeductObj& object, bool newObject) {
  loading_ = true;
  chbPensioner->setChecked(object.IsPensioner != 0);
  SetDateRanges();
  if (newObject) {
    // A new object starts with the generic kind list, no kind and no land date.
    cbObjectNaim->addItems(kFirstKinds);
    cbObjectNaim->setCurrentIndex(-1);
    EnableWithCaption(dtpRegZemDate, false);
  } else {
    (object.IsInvest != 0 ? rbInvest : rbBay)->setChecked(true);
    // A stored object gets the list of its way, so its stored ObjectKind position maps to the same
    // item.
    cbObjectNaim->addItems(object.IsInvest != 0 ? kInvestmentKinds : kPurchaseKinds);
    SetPosition(cbObjectNaim, object.ObjectKind);
  }
  ShowDate(dtpRegRightDate, object.RegRightDate);
  ShowDate(dtpBuyDate, object.BuyDate);
  ShowDate(dtpRegZemDate, object.RegZemDate);
  ShowDate(dtpAppDate, object.AppDate);
  // WayChosen runs after the dates are shown because for an investment it overwrites both
  // registration dates with kFirstNewDay.
  if (!newObject) WayChosen();

  mePostIndex->setText(Shown(object.PostIndex));
  const QString region = Shown(object.RegionCode).trimmed();
  // An empty region code shows as "0".
  pnlRegion->setText(region.isEmpty() ? QStringLiteral("0") : region);
  lbRegionName->setText(RegionName(object.RegionCode));
  meDistrict->setText(Shown(object.District));
  meCity->setText(Shown(object.City));
  meArea->setText(Shown(object.Locality));
  meStreet->setText(Shown(object.Street));
  meHouse->setText(Shown(object.House));
  meBuilding->setText(Shown(object.Building));
  meFlat->setText(Shown(object.Flat));
  SetPosition(cbPrizNal, object.TaxpayerSign);

  // SetDateRanges runs again after the year is set, so the year passes through its SetPosition
  // with the range in force.
  updBeginningUsePrivilegeDate->SetPosition(object.BeginningUsePrivilegeDate.Year());
  SetDateRanges();

  // A share that was never given counts as whole ownership, and the dialog says so.
  shareNotGiven_ = !ShareGiven(object);
  const Share share = CountedShare(object);
  meDol1->setText(QString::number(share.Numerator));
  meDol2->setText(QString::number(share.Denominator));

  meObsch->setText(MoneyShownOrEmpty(object.ObjectCost));
  meobschip->setText(MoneyShownOrEmpty(object.CreditInterest));
  // The entry, computed by the screen from all objects, decides whether cost and interest can be
  // typed for this object.
  EnableWithCaption(meObsch, entry_.CostEnabled);
  EnableWithCaption(meobschip, entry_.InterestEnabled);

  // cbVidSob has no items until RulesOfTheYear fills it with the list of the rules in force, so
  // its stored position can only be set after this call.
  RulesOfTheYear();
  SetPosition(cbVidSob, object.OwnershipKind);
  EnableAppDate();
  loading_ = false;
}

// Applies one date range to all four pickers and the matching year range. Example: restricted and
// pensioner gives kFirstNewDay..kLastPensionerDay and years
// kNewHousingRulesYear..kLastPensionerFirstYear. A restricted entry also disables the year
// controls.
void TfmInputConstruction::SetDateRanges() {
  const bool pensioner = chbPensioner->isChecked();
  const QDate earliest = entry_.RestrictedDates ? kFirstNewDay : kEarliestDay;
  const QDate latest = pensioner ? kLastPensionerDay : kLastDay;
  for (TDateField* picker : {dtpAppDate, dtpRegRightDate, dtpRegZemDate, dtpBuyDate})
    picker->setDateRange(earliest, latest);
  const int lastYear = pensioner ? kLastPensionerFirstYear : kLastFirstYear;
  const int firstYear = entry_.RestrictedDates ? kNewHousingRulesYear : kEarliestFirstYear;
  updBeginningUsePrivilegeDate->SetRange(firstYear, lastYear);
  // Re-applies the current year under the new range.
  updBeginningUsePrivilegeDate->SetPosition(updBeginningUsePrivilegeDate->Position());
  meBeginningUsePrivilegeDate->setEnabled(!entry_.RestrictedDates);
  updBeginningUsePrivilegeDate->setEnabled(!entry_.RestrictedDates);
}

// Refills a list with signals blocked, so the clear and refill do not run its handlers with a
// passing index. The old index is kept only when it is below keep: switching from the purchase
// list at index 5 to the four investment kinds drops the selection.
void TfmInputConstruction::OfferItems(QComboBox* list, const QStringList& items, int keep) {
  const int position = list->currentIndex();
  QSignalBlocker quiet(list);
  list->clear();
  list->addItems(items);
  list->setCurrentIndex(position < keep ? position : -1);
}

// Investment: both registration dates are fixed to kFirstNewDay and disabled, the transfer date
// opens. Purchase: the transfer date is fixed and disabled and the registration date opens, the
// land date being left to KindChosen. With neither way checked only KindChosen and RulesOfTheYear
// run.
void TfmInputConstruction::WayChosen() {
  if (rbInvest->isChecked()) {
    dtpRegRightDate->SetDay(kFirstNewDay);
    dtpRegZemDate->SetDay(kFirstNewDay);
    EnableWithCaption(dtpRegRightDate, false);
    EnableWithCaption(dtpRegZemDate, false);
    EnableWithCaption(dtpBuyDate, true);
    OfferItems(cbObjectNaim, kInvestmentKinds, kInvestmentKinds.size());
  } else if (rbBay->isChecked()) {
    EnableWithCaption(dtpRegRightDate, true);
    dtpBuyDate->SetDay(kFirstNewDay);
    EnableWithCaption(dtpBuyDate, false);
    OfferItems(cbObjectNaim, kPurchaseKinds, kPurchaseKinds.size());
  }
  KindChosen();
  RulesOfTheYear();
}

// The land registration date is open only for a purchase with kind 5 to 8, the last four items of
// the purchase list; with the investment or generic list it stays disabled.
void TfmInputConstruction::KindChosen() {
  const int kind = Position(cbObjectNaim);
  EnableWithCaption(dtpRegZemDate, rbBay->isChecked() && kind >= 5 && kind <= 8);
}

// Only the three dates are copied into a default object, so IsNewObject sees those dates and
// default values for everything else.
bool TfmInputConstruction::IsNew() const {
  mTConstructionDeductObj dates;
  dates.RegRightDate = dtpRegRightDate->Value();
  dates.BuyDate = dtpBuyDate->Value();
  dates.RegZemDate = dtpRegZemDate->Value();
  return IsNewObject(dates);
}

// Under the new rules the share fields are disabled and forced to 1/1 with their signals blocked,
// so shareNotGiven_ is left as it is; the ownership list switches to the six-item one.
// ShowShareNote runs last, and hides the note because the denominator field is now disabled.
void TfmInputConstruction::RulesOfTheYear() {
  const bool newRules = IsNew();
  for (QWidget* share : std::initializer_list<QWidget*>{lbDol, meDol1, lbSlash, meDol2})
    share->setEnabled(!newRules);
  if (newRules) {
    QSignalBlocker first(meDol1);
    QSignalBlocker second(meDol2);
    meDol1->setText(QStringLiteral("1"));
    meDol2->setText(QStringLiteral("1"));
    OfferItems(cbVidSob, kNewOwnership, kNewOwnership.size());
  } else {
    OfferItems(cbVidSob, kOldOwnership, kOldOwnership.size());
  }
  EnableAppDate();
  ShowShareNote();
}

// Open for ownership 3, for ownership 6, or for ownership 1 with sign 2. Example: ownership 1 and
// sign 1 keeps it disabled; under the old four-item list position 6 cannot occur.
void TfmInputConstruction::EnableAppDate() {
  const int ownership = Position(cbVidSob);
  EnableWithCaption(
      dtpAppDate, ownership == 3 || ownership == 6 || (ownership == 1 && Position(cbPrizNal) == 2));
}

// The note shows only while the denominator field is enabled and either the share was never given
// or the denominator reads 0, for example after the user types 0.
void TfmInputConstruction::ShowShareNote() {
  const bool noDenominator = FieldNumber(meDol2) == 0;
  const bool whole = meDol2->isEnabled() && (shareNotGiven_ || noDenominator);
  lbDolWhole->setVisible(whole);
}

// On unchecking, a year above kLastFirstYear is pulled back to it before SetDateRanges narrows the
// range.
void TfmInputConstruction::PensionerClicked() {
  if (!chbPensioner->isChecked() && updBeginningUsePrivilegeDate->Position() > kLastFirstYear)
    updBeginningUsePrivilegeDate->SetPosition(kLastFirstYear);
  SetDateRanges();
}

// The picker opens at the current code read as a number. The result is padded to two digits, 7
// becoming "07"; choosing the same code leaves the name label untouched, and cancelling changes
// nothing.
void TfmInputConstruction::ChooseRegion() {
  TfmRegionName picker(pnlRegion->text().toInt(), this);
  if (picker.exec() != QDialog::Accepted) return;
  const QString code = QString::number(picker.ResultNumber()).rightJustified(2, QLatin1Char('0'));
  if (code == pnlRegion->text()) return;
  pnlRegion->setText(code);
  lbRegionName->setText(picker.ResultName());
}

// Empty when no kind is selected, so the screen's list falls back to the short kind name.
QString TfmInputConstruction::KindText() const {
  return cbObjectNaim->currentIndex() < 0 ? QString() : cbObjectNaim->currentText();
}

// Starts from object_ so fields the dialog does not show keep their values, then takes every shown
// field, disabled ones included. A year field reading 0 stores 1 January of kFirstYearWhenEmpty;
// the share goes through TypedShare.
mTConstructionDeductObj TfmInputConstruction::Object() const {
  mTConstructionDeductObj object = object_;
  object.ObjectKind = Position(cbObjectNaim);
  object.PostIndex = Text(mePostIndex);
  object.RegionCode = pnlRegion->text().toStdString();
  object.District = Text(meDistrict);
  object.City = Text(meCity);
  object.Locality = Text(meArea);
  object.Street = Text(meStreet);
  object.House = Text(meHouse);
  object.Building = Text(meBuilding);
  object.Flat = Text(meFlat);
  object.TaxpayerSign = Position(cbPrizNal);
  object.OwnershipKind = Position(cbVidSob);
  object.AppDate = dtpAppDate->Value();
  object.RegRightDate = dtpRegRightDate->Value();
  object.RegZemDate = dtpRegZemDate->Value();
  object.BuyDate = dtpBuyDate->Value();
  const int64_t firstYear = FieldNumber(meBeginningUsePrivilegeDate);
  object.BeginningUsePrivilegeDate =
      Jan1(firstYear == 0 ? kFirstYearWhenEmpty : static_cast<int>(firstYear));
  const Share share = TypedShare(FieldNumber(meDol1), FieldNumber(meDol2));
  object.DolNumerator = static_cast<int32_t>(share.Numerator);
  object.DolDenominator = static_cast<int32_t>(share.Denominator);
  object.IsInvest = rbInvest->isChecked() ? 1 : 0;
  object.ObjectCost = FieldMoney(meObsch);
  object.CreditInterest = FieldMoney(meobschip);
  object.IsPensioner = chbPensioner->isChecked() ? 1 : 0;
  return object;
}

// The check reports through the error dialog and returns a code; known codes move focus to the
// field at fault and keep the dialog open, a region error opens the region picker, and any other
// code accepts.
bool TfmInputConstruction::Confirm() {
  TfmCheckError dialog(this);
  switch (CheckConstructionObject(dialog, Object())) {
    case kObjectKind:
      cbObjectNaim->setFocus();
      return false;
    case kObjectOwnership:
      cbVidSob->setFocus();
      return false;
    case kObjectSign:
      cbPrizNal->setFocus();
      return false;
    case kObjectPostIndex:
      mePostIndex->setFocus();
      return false;
    case kObjectRegion:
      ChooseRegion();
      return false;
    case kObjectFirstYear:
      meBeginningUsePrivilegeDate->setFocus();
      return false;
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------
// The screen.

TfrMultyConstructionDeduct::TfrMultyConstructionDeduct(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()) {
  setObjectName(QStringLiteral("TfrMultyConstructionDeduct"));
  CreateControls();
  Load();
}

// A reference into the declaration, so the screen's edits change the return directly.
HousingObjects& TfrMultyConstructionDeduct::Objects() const {
  return Declaration().ConstructionDeduct.Objects;
}

// Row text is the dialog's kind text when one was kept, else the short name of the stored kind,
// followed by city, locality and street joined by spaces. row must be valid for both Objects() and
// kindTexts_.
QString TfrMultyConstructionDeduct::Line(int row) const {
  const mTConstructionDeductObj& object = Objects()[static_cast<size_t>(row)];
  const QString& kind = kindTexts_[static_cast<size_t>(row)];
  return (kind.isEmpty() ? Shown(ObjectKindShortName(object.ObjectKind)) : kind) +
         QLatin1Char(' ') + Shown(object.City) + QLatin1Char(' ') + Shown(object.Locality) +
         QLatin1Char(' ') + Shown(object.Street);
}

void TfrMultyConstructionDeduct::CreateControls() {
  chbGrantingDeduct =
      Named(new QCheckBox(QStringLiteral("Предоставить имущественный налоговый вычет"), this),
            "chbGrantingDeduct");
  connect(chbGrantingDeduct, &QCheckBox::clicked, this, &TfrMultyConstructionDeduct::ClaimClicked);

  // The objects.
  gbObjects = Group("gbObjects", QStringLiteral(" Сведения об объектах"), this);
  // The row count comes from kindTexts_, not from Objects(), so every change to one vector is made
  // to the other in the same step.
  model_ = new TRecordListModel(
      {{QStringLiteral("Список объектов")}}, [this] { return static_cast<int>(kindTexts_.size()); },
      [this](int row, int) { return Line(row); }, this);
  lvObjInfo = Named(new TRecordListView(model_, gbObjects), "lvObjInfo");
  connect(lvObjInfo, &TRecordListView::Chosen, this, &TfrMultyConstructionDeduct::EditObject);
  fbAddObj =
      ListButton("fbAddObj", TListCommand::kAdd, QStringLiteral("Добавить объект"), gbObjects);
  fbDeleteObj =
      ListButton("fbDeleteObj", TListCommand::kDelete, QStringLiteral("Удалить объект"), gbObjects);
  fbEditObj = ListButton("fbEditObj", TListCommand::kEdit, QStringLiteral("Редактировать объект"),
                         gbObjects);
  lvObjInfo->SetRowCommands({fbDeleteObj, fbEditObj});
  connect(fbAddObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::AddObject);
  connect(fbDeleteObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::DeleteObject);
  connect(fbEditObj, &TFlashButton::clicked, this, &TfrMultyConstructionDeduct::EditObject);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  for (TFlashButton* button : {fbAddObj, fbDeleteObj, fbEditObj}) buttons->addWidget(button);
  buttons->addStretch();
  auto* objects = new QHBoxLayout(gbObjects);
  objects->addWidget(lvObjInfo, 1);
  objects->addLayout(buttons);

  // The amounts of earlier years and of the tax agent.
  gbCalc = Group("gbCalc", QStringLiteral(" Расчет имущественного вычета"), this);
  const QString carried = QStringLiteral("Сумма, перешедшая с предыдущего года");
  const QString earlier = QStringLiteral("Вычет по предыдущим годам");
  const QString byAgent = QStringLiteral("Вычет у налогового агента в отчетном году ");
  const QString byAgentHint = QStringLiteral("т.е. у работодателя");
  // Builds one group of four rows: a total panel and the carried, earlier-years and tax-agent
  // fields, handing the created widgets back through the reference parameters.
  auto sumGroup = [&](const char* name, const QString& caption, const char* totalName,
                      const QString& totalCaption, QLabel*& total, const char* carriedName,
                      TMaskedEdit*& carriedField, const char* earlierName,
                      TMaskedEdit*& earlierField, const char* agentName, TMaskedEdit*& agentField) {
    QGroupBox* group = Group(name, caption, gbCalc);
    total = ValuePanel(totalName, group);
    carriedField = MoneyEdit(carriedName, 8, group);
    earlierField = MoneyEdit(earlierName, 8, group);
    agentField = MoneyEdit(agentName, 8, group);
    agentField->setToolTip(byAgentHint);
    total->setFixedWidth(carriedField->width());
    auto* grid = new QGridLayout(group);
    const std::pair<QString, QWidget*> rows[] = {{totalCaption, total},
                                                 {carried, carriedField},
                                                 {earlier, earlierField},
                                                 {byAgent, agentField}};
    int row = 0;
    for (const auto& [text, field] : rows) {
      auto* label = new QLabel(text, group);
      label->setWordWrap(true);
      // The total panel shows a value only, so its label gets no buddy.
      if (field != total) label->setBuddy(field);
      grid->addWidget(label, row, 0);
      grid->addWidget(field, row, 1);
      ++row;
    }
    grid->setColumnStretch(0, 1);
    return group;
  };
  gbBuy =
      sumGroup("gbBuy", QStringLiteral("Данные по покупке (строительству) объектов"), "pnlObsch",
               QStringLiteral("Общая стоимость всех объектов (с учетом ограничений вычета)"),
               pnlObsch, "meTransferringChargeSum", meTransferringChargeSum, "mePostYears",
               mePostYears, "meVychNA", meVychNA);
  gbCredit = sumGroup("gbCredit", QStringLiteral("Данные процентов по кредитам"), "pnlObschip",
                      QStringLiteral("Проценты по кредитам за все годы"), pnlObschip,
                      "meTransferringCreditSum", meTransferringCreditSum, "mePostYearsIp",
                      mePostYearsIp, "meVychIpNA", meVychIpNA);
  auto* calc = new QHBoxLayout(gbCalc);
  calc->addWidget(gbBuy, 1);
  calc->addWidget(gbCredit, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(chbGrantingDeduct);
  layout->addWidget(gbObjects, 1);
  layout->addWidget(gbCalc);

  QWidget* order[] = {chbGrantingDeduct, lvObjInfo, meTransferringChargeSum,
                      mePostYears,       meVychNA,  meTransferringCreditSum,
                      mePostYearsIp,     meVychIpNA};
  // Links each widget to the next one in the array to set the tab order.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Objects read from the declaration are listed only while the deduction is claimed; their empty
// kind texts make Line use short names. ShowState runs after the sums are shown so fields it
// disables are cleared.
void TfrMultyConstructionDeduct::Load() {
  const mTConstructionDeduct& record = Declaration().ConstructionDeduct;
  chbGrantingDeduct->setChecked(record.Claimed != 0);
  // Objects read from the return are listed by their short kind names.
  kindTexts_.assign(record.Claimed != 0 ? record.Objects.size() : 0, QString());
  model_->Reset();
  lvObjInfo->FitColumns();
  meTransferringChargeSum->setText(MoneyShownOrEmpty(record.TransferringChargeSum));
  mePostYears->setText(MoneyShownOrEmpty(record.PostYears));
  meVychNA->setText(MoneyShownOrEmpty(record.VychNA));
  meTransferringCreditSum->setText(MoneyShownOrEmpty(record.TransferringCreditSum));
  mePostYearsIp->setText(MoneyShownOrEmpty(record.PostYearsIp));
  meVychIpNA->setText(MoneyShownOrEmpty(record.VychIpNA));
  ShowState();
  if (!kindTexts_.empty()) lvObjInfo->SelectRow(0);
}

// Enables the sums by what the objects need: the tax-agent sums when any object is listed, the
// carried and earlier sums only when EarlierYearsApply or EarlierInterestApplies holds. A disabled
// field is cleared, so Store later reads it as empty. The totals show zero Money when nothing is
// listed.
void TfrMultyConstructionDeduct::ShowState() {
  const bool claimed = chbGrantingDeduct->isChecked();
  const HousingObjects& objects = Objects();
  gbObjects->setEnabled(claimed);
  fbAddObj->setEnabled(claimed && CanAddObject(objects));

  const bool any = claimed && !objects.empty();
  const bool earlierYears = any && EarlierYearsApply(objects);
  const bool earlierInterest = any && EarlierInterestApplies(objects);
  const std::pair<TMaskedEdit*, bool> sums[] = {
      {meVychNA, any},
      {meVychIpNA, any},
      {meTransferringChargeSum, earlierYears},
      {mePostYears, earlierYears},
      {meTransferringCreditSum, earlierInterest},
      {mePostYearsIp, earlierInterest},
  };
  for (const auto& [field, enabled] : sums) {
    field->setEnabled(enabled);
    if (!enabled) field->clear();
  }
  pnlObsch->setText(MoneyShown(any ? CostWithinLimit(objects) : Money()));
  pnlObschip->setText(MoneyShown(any ? ObjectsInterest(objects) : Money()));
}

// Unchecking removes every object from the declaration at once, not at Store.
void TfrMultyConstructionDeduct::ClaimClicked() {
  if (!chbGrantingDeduct->isChecked()) {
    Objects().clear();
    kindTexts_.clear();
    model_->Reset();
  }
  ShowState();
  NotifyChanged();
}

// Every object gets the same pensioner flag, the one of the object just added or edited.
void TfrMultyConstructionDeduct::SpreadPensioner(uint8_t pensioner) {
  for (mTConstructionDeductObj& object : Objects()) object.IsPensioner = pensioner;
}

// A fresh object has all dates and the first year at 1 January of kNewHousingRulesYear, a 1/1
// share, region "0", and the pensioner flag of the existing objects. The push into both vectors
// runs inside InsertRow so the model sees the row appear with both sizes already equal.
void TfrMultyConstructionDeduct::AddObject() {
  HousingObjects& objects = Objects();
  if (!chbGrantingDeduct->isChecked() || !CanAddObject(objects)) return;
  mTConstructionDeductObj fresh;
  const Date newRules = Jan1(kNewHousingRulesYear);
  fresh.RegRightDate = fresh.BuyDate = fresh.RegZemDate = fresh.AppDate = newRules;
  fresh.BeginningUsePrivilegeDate = newRules;
  fresh.DolNumerator = fresh.DolDenominator = 1;
  fresh.RegionCode.assign(1, '0');  // not = "0": GCC 12 at -O3 warns of an overlapping copy
  fresh.IsPensioner = AnyPensioner(objects) ? 1 : 0;
  TfmInputConstruction dialog(fresh, true, EntryOfNewObject(objects), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const mTConstructionDeductObj object = dialog.Object();
  const int row = static_cast<int>(objects.size());
  model_->InsertRow(row, [&] {
    objects.push_back(object);
    kindTexts_.push_back(dialog.KindText());
  });
  SpreadPensioner(object.IsPensioner);
  lvObjInfo->SelectRow(row);
  ShowState();
  NotifyChanged();
}

// The edited object replaces the stored one as a whole, and its kind text replaces the row's text;
// cancelling changes nothing.
void TfrMultyConstructionDeduct::EditObject() {
  const int row = lvObjInfo->CurrentRow();
  if (row < 0 || !chbGrantingDeduct->isChecked()) return;
  HousingObjects& objects = Objects();
  TfmInputConstruction dialog(objects[static_cast<size_t>(row)], false, EntryOfObject(objects, row),
                              this);
  if (dialog.exec() != QDialog::Accepted) return;
  objects[static_cast<size_t>(row)] = dialog.Object();
  kindTexts_[static_cast<size_t>(row)] = dialog.KindText();
  SpreadPensioner(objects[static_cast<size_t>(row)].IsPensioner);
  model_->RowChanged(row);
  ShowState();
  NotifyChanged();
}

// Both vectors are erased inside RemoveRow's callback so their sizes stay equal while the view
// removes the row.
void TfrMultyConstructionDeduct::DeleteObject() {
  const int row = lvObjInfo->CurrentRow();
  if (row < 0 || !chbGrantingDeduct->isChecked()) return;
  lvObjInfo->RemoveRow(row, [&] {
    Objects().erase(Objects().begin() + row);
    kindTexts_.erase(kindTexts_.begin() + row);
  });
  ShowState();
  NotifyChanged();
}

// field is a 1-based row number: field 2 selects row 1, while 0 or a number past the listed rows
// is ignored.
void TfrMultyConstructionDeduct::FocusField(uint16_t field) {
  if (field < 1 || field > kindTexts_.size()) return;
  lvObjInfo->SelectRow(field - 1);
  lvObjInfo->setFocus();
}

// Objects are already in the declaration, so only the claim flag and the six sums are written;
// when unclaimed, the stored sums are left as they were.
void TfrMultyConstructionDeduct::Store() {
  mTConstructionDeduct& record = Declaration().ConstructionDeduct;
  record.Claimed = chbGrantingDeduct->isChecked() ? 1 : 0;
  if (record.Claimed == 0) return;
  record.TransferringChargeSum = FieldMoney(meTransferringChargeSum);
  record.PostYears = FieldMoney(mePostYears);
  record.VychNA = FieldMoney(meVychNA);
  record.TransferringCreditSum = FieldMoney(meTransferringCreditSum);
  record.PostYearsIp = FieldMoney(mePostYearsIp);
  record.VychIpNA = FieldMoney(meVychIpNA);
}

}  // namespace kvor::ui
