/*
 * Edits the return's foreign-currency incomes: a list of payment sources on the left and, for the
 * selected source, its dates, currency, rates, income, foreign tax and deduction on the right,
 * with a small dialog that asks a source's name and country code. Moving between rows first writes
 * the controls back into the source named by current_ (WriteSourse) and then loads the new one
 * (LoadSourse), so current_ must name the source the controls show. loading_ and the main form's
 * TLoading guard mute the change handlers while fields are filled. Rates can come from the main
 * form's currency directory when the auto box is ticked. The rouble amounts and the deduction sum
 * are recomputed from the fields as they change, and Store writes the current source and the
 * documents count.
 */
#include "ui/screens/frame_currency.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/directories/currency_rates.h"
#include "core/directories/income_dictionary.h"
#include "core/model/declaration.h"
#include "core/validation/currency_income_check.h"
#include "ui/controls/flash_button.h"
#include "ui/controls/masked_edit.h"
#include "ui/dialogs/check_error.h"
#include "ui/dialogs/code_pickers.h"
#include "ui/dialogs/currency_picker.h"
#include "ui/dialogs/list_picker.h"
#include "ui/screens/date_field.h"
#include "ui/screens/record_list.h"
#include "ui/screens/screen_parts.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

// The title under which Check reports a source's problem.
const QString TfrCurrency::kTitle = QStringLiteral("Доходы в валюте");

namespace {

// The rate fields: four digits before the decimal separator and four after it, as the Central
// Bank quotes its rates; the units up to seven digits.
constexpr uint16_t kRateWhole = kRateWholeDigits;
constexpr uint16_t kRateFraction = kRateDecimals;
constexpr uint16_t kUnitsLength = kRateUnitsDigits;

// Every income and deduction lookup in this section goes through this one built-in dictionary.
const IncomeDictionary& Dictionary() {
  return BuiltInIncomeDictionary();
}

// Zero shows as an empty field, so a count of 0 and an unset count look the same; ForeignDocCount
// 0 leaves meAppB blank.
QString NumberOrEmpty(int64_t number) {
  return number == 0 ? QString() : QString::number(number);
}

// A rate of the directory as the rate field would hold it: the file's own text with "," and
// without the zeros that end its decimals ("21,2000" is "21,2"), so that nothing of it is lost.
QString RateFieldText(const std::string& rateText) {
  // "21.2000" becomes "21,2000", then loses its trailing zeros to "21,2"; "75.0000" ends as "75,"
  // and then "75". Zeros are stripped only when there is a separator, so "100" stays "100".
  QString text = QString::fromStdString(std::string(Trim(rateText)));
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  if (text.contains(QLatin1Char(','))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char(','))) text.chop(1);
  }
  return text;
}

int32_t FieldCount(const QLineEdit* field) {
  // The clamp keeps a negative or oversized field value from wrapping when narrowed to int32:
  // 5000000000 is stored as 2147483647, and -3 as 0.
  return static_cast<int32_t>(std::clamp<int64_t>(FieldNumber(field), 0, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The source dialog.

TfmInputCurrencySourseIncome::TfmInputCurrencySourseIncome(const QString& name,
                                                           const QString& country,
                                                           TfmGrazhd* countries, QWidget* parent)
    : TRecordDialog(QStringLiteral("Доход"), parent), countries_(countries) {
  setObjectName(QStringLiteral("TfmInputCurrencySourseIncome"));
  meSourseName = Edit("meSourseName", TMaskedEdit::edtNone, 94, this);
  meSourseName->setMinimumWidth(420);
  meGos = Edit("meGos", TMaskedEdit::edtDigital, 3, this);
  meGos->setFixedWidth(DigitsWidth(meGos, 3));
  bnGos = PickerButton("bnGos", this, QStringLiteral("Выбрать страну из справочника"));
  // Without a country picker the button stays grey, and ChooseCountry returns at once if reached
  // another way.
  bnGos->setEnabled(countries_ != nullptr);
  connect(bnGos, &QPushButton::clicked, this, &TfmInputCurrencySourseIncome::ChooseCountry);

  auto* grid = new QGridLayout;
  grid->addWidget(Label("lbSourseName", QStringLiteral("Наименование источника выплаты"), this), 0,
                  0, 1, 3);
  grid->addWidget(meSourseName, 1, 0, 1, 3);
  grid->addWidget(Label("lbGos", QStringLiteral("Код страны"), this), 2, 0);
  grid->addWidget(meGos, 2, 1);
  grid->addWidget(bnGos, 2, 2, Qt::AlignLeft);
  grid->setColumnStretch(2, 1);
  Body()->addLayout(grid);

  meSourseName->setText(name);
  meGos->setText(country);
  setTabOrder(meSourseName, meGos);
  setTabOrder(meGos, bnGos);
  setTabOrder(bnGos, bnYes);
  setTabOrder(bnYes, bnCansel);
}

// A non-blank country code accepts at once. Otherwise the user is asked, and any answer other than
// kFix still accepts the dialog with the code empty. kFix keeps the dialog open: after Enter the
// code field gets the focus; after a click on "Да" the country picker opens.
bool TfmInputCurrencySourseIncome::Confirm() {
  if (!Blank(meGos->text())) return true;
  TfmCheckError dialog(this);
  const CheckAnswer answer =
      dialog.Ask({"Источник дохода", "Не выбран код страны", /*SkipEnabled=*/false,
                  /*SkipAllEnabled=*/false});
  if (answer != CheckAnswer::kFix) return true;
  if (byEnter_)
    meGos->setFocus();
  else
    ChooseCountry();
  return false;
}

// Enter clicks "Да" with byEnter_ set only for that click, so Confirm can tell the key from the
// mouse. The flag is cleared at once so that later mouse clicks are not taken for Enter.
void TfmInputCurrencySourseIncome::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    byEnter_ = true;
    bnYes->click();
    byEnter_ = false;
    event->accept();
    return;
  }
  TRecordDialog::keyPressEvent(event);
}

// The picker opens on the current code. Choosing that same code leaves the field untouched; any
// other code is trimmed before it is written.
void TfmInputCurrencySourseIncome::ChooseCountry() {
  if (!countries_) return;
  countries_->SelectCode(meGos->text());
  if (countries_->exec() != QDialog::Accepted) return;
  if (countries_->ResultCode() == meGos->text()) return;
  meGos->setText(countries_->ResultCode().trimmed());
}

// ---------------------------------------------------------------------------------------------
// The section.

TfrCurrency::TfrCurrency(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main) {
  // The controls must exist before anything is filled. meAppB is set before ClearControls, which
  // leaves that field's text alone because the count belongs to the whole declaration rather than
  // to one source. The rates signal lets a reloaded directory be applied to the shown source.
  setObjectName(QStringLiteral("TfrCurrency"));
  CreateControls();
  meAppB->setText(NumberOrEmpty(Declaration().ForeignDocCount));
  ClearControls();
  connect(&main_, &TFormMain::CurrencyRatesChanged, this, &TfrCurrency::RatesReloaded);
}

// Returns the declaration's own vector, so list rows are its indices and edits here change the
// return directly.
std::vector<mTCurrencyIncome>& TfrCurrency::Sourses() const {
  return Declaration().CurrencyIncomes;
}

void TfrCurrency::CreateControls() {
  // The sources.
  sourseModel_ = new TRecordListModel(
      {{QStringLiteral("Источники выплат")}}, [this] { return static_cast<int>(Sourses().size()); },
      [this](int row, int) { return Shown(Sourses()[static_cast<size_t>(row)].SourseIncomeName); },
      this);
  lvSourseIncomeInfo = Named(new TRecordListView(sourseModel_, this), "lvSourseIncomeInfo");
  lvSourseIncomeInfo->setToolTip(QStringLiteral("Список источников выплат"));
  lvSourseIncomeInfo->setMinimumWidth(150);
  lvSourseIncomeInfo->setMaximumWidth(230);
  fbAddSourseIncome = ListButton("fbAddSourseIncome", TListCommand::kAdd,
                                 QStringLiteral("Добавить источник выплат"), this);
  fbDeleteSourseIncome = ListButton("fbDeleteSourseIncome", TListCommand::kDelete,
                                    QStringLiteral("Удалить источник выплат"), this);
  fbEditSourseIncome = ListButton("fbEditSourseIncome", TListCommand::kEdit,
                                  QStringLiteral("Редактировать источник выплат"), this);

  // The dates, the currency and its rates.
  gbIncomeInfo = Group("gbIncomeInfo", QStringLiteral("  Сведения о полученном доходе"), this);
  QWidget* g = gbIncomeInfo;
  dtIncomeGetDate = Named(new TDateField(g), "dtIncomeGetDate");
  // The income date is held to 2014, while the date the tax was paid may fall from 2013 to 2016.
  dtIncomeGetDate->setDateRange(QDate(2014, 1, 1), QDate(2014, 12, 31));
  dtSubtractDate = Named(new TDateField(g), "dtSubtractDate");
  dtSubtractDate->setDateRange(QDate(2013, 1, 1), QDate(2016, 12, 31));
  meCurrencyCode = Edit("meCurrencyCode", TMaskedEdit::edtDigital, 3, g);
  meCurrencyCode->setFixedWidth(DigitsWidth(meCurrencyCode, 3));
  bnCurrencyCode =
      PickerButton("bnCurrencyCode", g, QStringLiteral("Выбрать валюту из справочника"));
  meCurrencyName = Edit("meCurrencyName", TMaskedEdit::edtChar, 30, g);
  chbAutoExchange =
      Named(new QCheckBox(QStringLiteral("Автоматическое определение"), g), "chbAutoExchange");
  lbAutoExchange = Label("lbAutoExchange", QStringLiteral("курса валюты"), g);
  // Builds the units field, the rate field and the three captions for one date. The rate field is
  // sized for its whole digits plus its decimals plus one place for the separator.
  auto ratePair = [g](TDateField* date, const char* units, const char* exchange) {
    RatePair pair;
    pair.Date = date;
    pair.Units = Edit(units, TMaskedEdit::edtDigital, kUnitsLength, g);
    pair.Units->setFixedWidth(DigitsWidth(pair.Units, kUnitsLength));
    pair.Units->setAlignment(Qt::AlignRight);
    pair.Exchange = Edit(exchange, TMaskedEdit::edtCurrency, kRateWhole, g, kRateFraction);
    pair.Exchange->setFixedWidth(DigitsWidth(pair.Exchange, kRateWhole + kRateFraction + 1));
    pair.Exchange->setAlignment(Qt::AlignRight);
    pair.Labels = {new QLabel(QStringLiteral("за"), g), new QLabel(QStringLiteral("у.е."), g),
                   new QLabel(QStringLiteral("руб."), g)};
    return pair;
  };
  // pairs_[0] belongs to the income date and pairs_[1] to the tax date. IncomeChanged reads the
  // first pair's fields, TaxChanged the second's.
  pairs_[0] = ratePair(dtIncomeGetDate, "meCurrencyUnits", "meCurrencyExchange");
  pairs_[1] = ratePair(dtSubtractDate, "meCurrencyUnits2", "meCurrencyExchange2");
  meCurrencyUnits = pairs_[0].Units;
  meCurrencyExchange = pairs_[0].Exchange;
  meCurrencyUnits2 = pairs_[1].Units;
  meCurrencyExchange2 = pairs_[1].Exchange;

  // The currency first, then each date with its rate on one line.
  auto* info = new QGridLayout(gbIncomeInfo);
  info->addWidget(Label("lbCurrencyCode", QStringLiteral("Код валюты"), g), 0, 0);
  auto* currencyRow = new QHBoxLayout;
  currencyRow->setSpacing(2);
  currencyRow->addWidget(meCurrencyCode);
  currencyRow->addWidget(bnCurrencyCode);
  currencyRow->addSpacing(6);
  currencyRow->addWidget(meCurrencyName, 1);
  info->addLayout(currencyRow, 0, 1, 1, 2);
  auto* autoRow = new QHBoxLayout;
  autoRow->setSpacing(0);
  autoRow->addWidget(chbAutoExchange);
  autoRow->addWidget(lbAutoExchange);
  autoRow->addStretch();
  info->addLayout(autoRow, 1, 1, 1, 2);
  info->addWidget(Label("lbExchange", QStringLiteral("На дату дохода и уплаты налога"), g), 2, 2);
  info->addWidget(Label("lbIncomeGetDate", QStringLiteral("Дата получения дохода"), g), 3, 0);
  info->addWidget(Label("lbSubtractDate", QStringLiteral("Дата уплаты налога"), g), 4, 0);
  for (int i = 0; i < 2; ++i) {
    const RatePair& pair = pairs_[i];
    info->addWidget(pair.Date, 3 + i, 1, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(pair.Labels[0]);
    row->addWidget(pair.Units);
    row->addWidget(pair.Labels[1]);
    row->addWidget(pair.Exchange);
    row->addWidget(pair.Labels[2]);
    row->addStretch();
    info->addLayout(row, 3 + i, 2);
  }
  // The note keeps its two lines while hidden: the fields below never move.
  lbRateNote = Label("lbRateNote", QString(), g);
  lbRateNote->setWordWrap(true);
  lbRateNote->setFixedHeight(lbRateNote->fontMetrics().lineSpacing() * 2 + 2);
  lbRateNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy keepPlace = lbRateNote->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  // Ignoring the width hint makes a long note wrap inside the group instead of widening it.
  keepPlace.setHorizontalPolicy(QSizePolicy::Ignored);
  lbRateNote->setSizePolicy(keepPlace);
  lbRateNote->hide();
  info->addWidget(lbRateNote, 5, 0, 1, 3);
  info->setColumnStretch(2, 1);

  // The income.
  gbIncome = Group("gbIncome", QStringLiteral("  Полученный доход"), this);
  pnlIncomeCod = ValuePanel("pnlIncomeCod", gbIncome);
  pnlIncomeCod->setFixedWidth(DigitsWidth(pnlIncomeCod, 5));
  bnIncomeCod = PickerButton("bnIncomeCod", gbIncome);
  pnlIncomeName = NamePanel("pnlIncomeName", gbIncome);
  meIncomeCurrencySum = MoneyEdit("meIncomeCurrencySum", 12, gbIncome);
  pnlIncomeRublSum = ValuePanel("pnlIncomeRublSum", gbIncome);
  // The rouble panel takes the currency field's width, so the two amounts line up.
  pnlIncomeRublSum->setFixedWidth(meIncomeCurrencySum->minimumWidth());
  pnlIncomeRublSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* income = new QGridLayout(gbIncome);
  income->addWidget(Label("lbIncomeCod", QStringLiteral("Код дохода"), gbIncome), 0, 0,
                    Qt::AlignTop);
  auto* incomeCodeRow = new QHBoxLayout;
  incomeCodeRow->setSpacing(2);
  incomeCodeRow->addWidget(pnlIncomeCod, 0, Qt::AlignTop);
  incomeCodeRow->addWidget(bnIncomeCod, 0, Qt::AlignTop);
  incomeCodeRow->addSpacing(6);
  incomeCodeRow->addWidget(pnlIncomeName, 1);
  income->addLayout(incomeCodeRow, 0, 1, 1, 3);
  QLabel* incomeSumCaption =
      Label("lbIncomeCurrencySum", QStringLiteral("В иностранной валюте"), gbIncome);
  incomeSumCaption->setBuddy(meIncomeCurrencySum);
  income->addWidget(incomeSumCaption, 1, 0);
  income->addWidget(meIncomeCurrencySum, 1, 1, Qt::AlignLeft);
  income->addWidget(Label("lbIncomeRublSum", QStringLiteral("В рублях по курсу ЦБ"), gbIncome), 1,
                    2, Qt::AlignRight);
  income->addWidget(pnlIncomeRublSum, 1, 3, Qt::AlignLeft);
  income->setColumnStretch(3, 1);

  // The tax paid abroad.
  gbTax = Group("gbTax", QStringLiteral("  Налог, уплаченный в иностранном государстве"), this);
  meTaxCurrencySum = MoneyEdit("meTaxCurrencySum", 12, gbTax);
  pnlTaxRoubleSum = ValuePanel("pnlTaxRoubleSum", gbTax);
  pnlTaxRoubleSum->setFixedWidth(meTaxCurrencySum->minimumWidth());
  pnlTaxRoubleSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* tax = new QGridLayout(gbTax);
  tax->addWidget(Label("lbTaxCurrencySum", QStringLiteral("В иностранной валюте"), gbTax), 0, 0);
  tax->addWidget(meTaxCurrencySum, 0, 1, Qt::AlignLeft);
  tax->addWidget(Label("lbTaxRoubleSum", QStringLiteral("В рублях по курсу ЦБ"), gbTax), 0, 2,
                 Qt::AlignRight);
  tax->addWidget(pnlTaxRoubleSum, 0, 3, Qt::AlignLeft);
  tax->setColumnStretch(3, 1);

  // The deduction.
  gbSubtract = Group("gbSubtract", QStringLiteral("  Вычеты"), this);
  lbSubtractCod = Label("lbSubtractCod", QStringLiteral("Код вычета (расхода)"), gbSubtract);
  pnlSubtractCod = ValuePanel("pnlSubtractCod", gbSubtract);
  pnlSubtractCod->setFixedWidth(DigitsWidth(pnlSubtractCod, 5));
  bnSubtractCod = PickerButton("bnSubtractCod", gbSubtract);
  pnlSubtractName = NamePanel("pnlSubtractName", gbSubtract);
  lbSubtractSum = Label("lbSubtractSum", QStringLiteral("Сумма вычета (расхода)"), gbSubtract);
  meSubtractSum = MoneyEdit("meSubtractSum", 12, gbSubtract);
  auto* subtract = new QGridLayout(gbSubtract);
  subtract->addWidget(lbSubtractCod, 0, 0, Qt::AlignTop);
  auto* subtractCodeRow = new QHBoxLayout;
  subtractCodeRow->setSpacing(2);
  subtractCodeRow->addWidget(pnlSubtractCod, 0, Qt::AlignTop);
  subtractCodeRow->addWidget(bnSubtractCod, 0, Qt::AlignTop);
  subtractCodeRow->addSpacing(6);
  subtractCodeRow->addWidget(pnlSubtractName, 1);
  subtract->addLayout(subtractCodeRow, 0, 1);
  subtract->addWidget(lbSubtractSum, 1, 0);
  subtract->addWidget(meSubtractSum, 1, 1, Qt::AlignLeft);
  subtract->setColumnStretch(1, 1);

  // The number of documents that confirm expenses: kept, not shown.
  gbAppB = Group("gbAppB", QStringLiteral("  Число подтверждающих расходы документов"), this);
  meAppB = Edit("meAppB", TMaskedEdit::edtDigital, 4, gbAppB);
  auto* appB = new QHBoxLayout(gbAppB);
  appB->addWidget(meAppB);
  // The group stays hidden, but meAppB is still loaded in the constructor and written by Store.
  gbAppB->hide();

  // The first column of every group is as wide as the widest caption, so the fields line up.
  int captionWidth = 0;
  for (QGroupBox* group : {gbIncomeInfo, gbIncome, gbTax, gbSubtract}) {
    // The cast depends on each of these four groups having been given a QGridLayout above. A group
    // with another kind of layout must not be added to these lists.
    auto* grid = static_cast<QGridLayout*>(group->layout());
    for (int row = 0; row < grid->rowCount(); ++row)
      if (QLayoutItem* item = grid->itemAtPosition(row, 0); item && item->widget())
        captionWidth = std::max(captionWidth, item->widget()->sizeHint().width());
  }
  for (QGroupBox* group : {gbIncomeInfo, gbIncome, gbTax, gbSubtract})
    static_cast<QGridLayout*>(group->layout())->setColumnMinimumWidth(0, captionWidth);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  buttons->addWidget(fbAddSourseIncome);
  buttons->addWidget(fbDeleteSourseIncome);
  buttons->addWidget(fbEditSourseIncome);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addLayout(buttons);
  left->addWidget(lvSourseIncomeInfo, 1);
  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  right->addWidget(gbIncomeInfo);
  right->addWidget(gbIncome);
  right->addWidget(gbTax);
  right->addWidget(gbSubtract);
  right->addWidget(gbAppB);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  // The order of the lines: the currency, then each date with its rate.
  setTabOrder(lvSourseIncomeInfo, meCurrencyCode);
  setTabOrder(meCurrencyCode, bnCurrencyCode);
  setTabOrder(bnCurrencyCode, meCurrencyName);
  setTabOrder(meCurrencyName, chbAutoExchange);
  setTabOrder(chbAutoExchange, dtIncomeGetDate);
  setTabOrder(dtIncomeGetDate, meCurrencyUnits);
  setTabOrder(meCurrencyUnits, meCurrencyExchange);
  setTabOrder(meCurrencyExchange, dtSubtractDate);
  setTabOrder(dtSubtractDate, meCurrencyUnits2);
  setTabOrder(meCurrencyUnits2, meCurrencyExchange2);
  setTabOrder(meCurrencyExchange2, bnIncomeCod);

  // Hands the delete and edit buttons to the view as the commands that act on a chosen row.
  lvSourseIncomeInfo->SetRowCommands({fbDeleteSourseIncome, fbEditSourseIncome});
  // Every row change goes through SourseChanged, which saves the previous source before loading
  // the next.
  connect(lvSourseIncomeInfo, &TRecordListView::CurrentRowChanged, this,
          [this](int row) { SourseChanged(row); });
  connect(lvSourseIncomeInfo, &TRecordListView::Chosen, this, &TfrCurrency::EditSourse);
  connect(fbAddSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::AddSourse);
  connect(fbDeleteSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::DeleteSourse);
  connect(fbEditSourseIncome, &TFlashButton::clicked, this, &TfrCurrency::EditSourse);
  // Each date refreshes only its own pair of rate fields.
  connect(dtIncomeGetDate, &QDateEdit::dateChanged, this, [this] { DateChanged(pairs_[0]); });
  connect(dtSubtractDate, &QDateEdit::dateChanged, this, [this] { DateChanged(pairs_[1]); });
  connect(meCurrencyCode, &TMaskedEdit::OnChange, this, &TfrCurrency::CurrencyCodeChanged);
  connect(bnCurrencyCode, &QPushButton::clicked, this, &TfrCurrency::ChooseCurrency);
  connect(chbAutoExchange, &QCheckBox::toggled, this, &TfrCurrency::AutoExchangeToggled);
  // The income's rouble amount depends on its sum and the first rate pair; the tax's depends on
  // its sum and the second pair.
  for (TMaskedEdit* field : {meIncomeCurrencySum, meCurrencyUnits, meCurrencyExchange})
    connect(field, &TMaskedEdit::OnChange, this, &TfrCurrency::IncomeChanged);
  for (TMaskedEdit* field : {meTaxCurrencySum, meCurrencyUnits2, meCurrencyExchange2})
    connect(field, &TMaskedEdit::OnChange, this, &TfrCurrency::TaxChanged);
  connect(bnIncomeCod, &QPushButton::clicked, this, &TfrCurrency::ChooseIncomeCode);
  connect(bnSubtractCod, &QPushButton::clicked, this, &TfrCurrency::ChooseDeduction);
  // A typed deduction sum stays within the deduction's cap.
  connect(meSubtractSum, &QLineEdit::editingFinished, this, [this] {
    const Money typed = FieldMoney(meSubtractSum);
    // When the cap alters the typed amount, the field shows the cap itself: with maxSum_ 3000, a
    // typed 5000 becomes 3000.
    if (CapDeductionSum(typed, maxSum_) != typed) meSubtractSum->setText(MoneyShown(maxSum_));
  });
}

// ---------------------------------------------------------------------------------------------
// Sources.

void TfrCurrency::SourseChanged(int row) {
  // The write-back must come before current_ changes, or the previous source's edits would be lost
  // or land in the new row. A row outside the vector, such as -1 once the list is empty, clears
  // and greys the controls.
  WriteSourse();
  current_ = row >= 0 && row < static_cast<int>(Sourses().size()) ? row : -1;
  if (current_ < 0)
    ClearControls();
  else
    LoadSourse();
}

// When selecting the row has already led to SourseChanged, current_ equals row and the load is not
// repeated; otherwise it runs here.
void TfrCurrency::SelectSourse(int row) {
  lvSourseIncomeInfo->SelectRow(row);
  if (current_ != row) SourseChanged(row);
}

void TfrCurrency::LoadSourse() {
  // Requires current_ to be a valid index into the sources.
  const mTCurrencyIncome& r = Sourses()[static_cast<size_t>(current_)];
  // With loading_ set, the handlers fired by the setText calls below neither recompute the
  // deduction nor change the rates. The dates are filled before the currency so that AutoAvailable
  // sees the stored dates.
  TFormMain::TLoading loading(main_);
  loading_ = true;
  EnableControls(true);
  dtIncomeGetDate->SetValue(r.IncomeDate);
  dtSubtractDate->SetValue(r.TaxDate);
  meCurrencyCode->setText(Shown(r.CurrencyCode));
  // A currency found in the directory shows the directory's name and locks the name field; an
  // unknown code shows the stored name and leaves it editable.
  const Currency* currency = ShownCurrency();
  meCurrencyName->setText(currency ? Shown(currency->Name) : Shown(r.CurrencyName));
  meCurrencyName->setEnabled(!currency);
  // The stored flag holds when the directory has the rates of both dates; the stored rates are
  // shown either way.
  const bool available = AutoAvailable();
  SetAutoAvailable(available);
  chbAutoExchange->setChecked(available && r.AutoExchange != 0);
  // The rate fields can be typed only when the auto box is unticked, but the stored rates are
  // shown in both cases.
  EnableRateFields(!chbAutoExchange->isChecked());
  meCurrencyUnits->setText(NumberOrEmpty(r.CurrencyUnits));
  meCurrencyExchange->setText(MoneyShownOrEmpty(r.CurrencyExchange));
  meCurrencyUnits2->setText(NumberOrEmpty(r.CurrencyUnits2));
  meCurrencyExchange2->setText(MoneyShownOrEmpty(r.CurrencyExchange2));
  meTaxCurrencySum->setText(MoneyShownOrEmpty(r.TaxCurrencySum));
  // Recomputes the tax's rouble amount from the second rate just loaded.
  TaxChanged();
  // Runs after the rates because IncomeChanged inside it needs the first rate pair to compute
  // incomeRoubles_, which the deduction sum then uses.
  LoadIncomeCode(r);
  loading_ = false;
  // The note is refreshed once, for the final currency and dates of this source.
  ShowRateNote();
}

// Starts from the stored norm, rate and name and resets the cap, the equivalent flag and
// hasDeductions_. The method ends in one of three states: no income code, so everything is
// cleared; a code without dictionary deductions, so the deduction part is grey; or a code with
// deductions, whose stored deduction is looked up.
void TfrCurrency::LoadIncomeCode(const mTCurrencyIncome& r) {
  normPercent_ = r.NormPercent;
  incomeRate_ = r.IncomeRate;
  incomeName_ = Shown(r.IncomeName);
  maxSum_ = Money();
  equivalent_ = false;
  hasDeductions_ = false;
  // Also shows the sum field again, which ShowDeductionRule may have hidden for another source.
  auto noDeduction = [this] {
    for (QWidget* widget : std::initializer_list<QWidget*>{lbSubtractCod, bnSubtractCod,
                                                           lbSubtractSum, meSubtractSum})
      widget->setEnabled(false);
    meSubtractSum->show();
    pnlSubtractCod->clear();
    pnlSubtractName->clear();
    meSubtractSum->clear();
  };
  // IncomeCode 0 means no income was chosen. With the code panel empty, IncomeChanged zeroes
  // incomeRoubles_ and blanks the rouble panel.
  if (r.IncomeCode == 0) {
    pnlIncomeCod->clear();
    pnlIncomeName->clear();
    meIncomeCurrencySum->clear();
    EnableWithCaption(meIncomeCurrencySum, false);
    IncomeChanged();
    noDeduction();
    return;
  }
  pnlIncomeCod->setText(QString::number(r.IncomeCode));
  EnableWithCaption(meIncomeCurrencySum, true);
  meIncomeCurrencySum->setText(MoneyShownOrEmpty(r.IncomeCurrencySum));
  IncomeChanged();
  // A code found in the dictionary overrides the stored rate and name; an unknown code keeps the
  // stored ones.
  const IncomeEntry* income = Dictionary().FindIncome(r.IncomeCode);
  if (income) {
    incomeRate_ = PickedIncomeRate(*income, "");
    incomeName_ = Shown(income->Name);
  }
  pnlIncomeName->setText(incomeName_);
  if (!income || !income->HasDeductions()) {
    noDeduction();
    return;
  }
  hasDeductions_ = true;
  lbSubtractCod->setEnabled(true);
  bnSubtractCod->setEnabled(true);
  pnlSubtractCod->setText(NumberOrEmpty(r.SubtractCode));
  meSubtractSum->setText(MoneyShownOrEmpty(r.SubtractSum));
  // Looked up by the income code and the panel text. A stored SubtractCode of 0 shows as an empty
  // panel.
  const DeductionEntry* deduction =
      Dictionary().FindDeduction(income->Code, pnlSubtractCod->text().toStdString());
  // A stored deduction code that the dictionary lacks is cleared. The empty panel then writes back
  // as SubtractCode 0, because toInt of an empty string returns 0.
  if (!deduction) {
    pnlSubtractCod->clear();
    pnlSubtractName->clear();
    meSubtractSum->clear();
    meSubtractSum->show();
    meSubtractSum->setEnabled(false);
    lbSubtractSum->setEnabled(false);
    return;
  }
  pnlSubtractName->setText(Shown(deduction->Name));
  ShowDeductionRule(deduction->Visible, deduction->Enabled);
  // These three values drive the later deduction sums in IncomeChanged and the cap applied when
  // the sum is typed or written back.
  normPercent_ = deduction->NormPercent();
  maxSum_ = deduction->MaxSum;
  equivalent_ = deduction->Equivalent;
  // incomeRoubles_ has already been set by the IncomeChanged call above. When the dictionary
  // computes a sum, that sum replaces the stored one.
  if (std::optional<Money> computed = ComputedDeductionSum(*deduction, incomeRoubles_))
    meSubtractSum->setText(MoneyShown(*computed));
}

// Visible decides whether the sum field is shown and its caption enabled; Enabled decides whether
// it can be typed. A visible but disabled field shows a sum the user cannot change.
void TfrCurrency::ShowDeductionRule(bool visible, bool enabled) {
  meSubtractSum->setVisible(visible);
  lbSubtractSum->setEnabled(visible);
  meSubtractSum->setEnabled(enabled);
}

void TfrCurrency::WriteSourse() {
  // Does nothing when no source is current or the index is stale, such as after a delete.
  if (current_ < 0 || current_ >= static_cast<int>(Sourses().size())) return;
  mTCurrencyIncome& r = Sourses()[static_cast<size_t>(current_)];
  r.IncomeDate = dtIncomeGetDate->Value();
  r.TaxDate = dtSubtractDate->Value();
  r.CurrencyCode = Text(meCurrencyCode);
  r.CurrencyName = Text(meCurrencyName);
  r.AutoExchange = chbAutoExchange->isChecked() ? 1 : 0;
  r.CurrencyUnits = FieldCount(meCurrencyUnits);
  r.CurrencyExchange = FieldMoney(meCurrencyExchange);
  r.CurrencyUnits2 = FieldCount(meCurrencyUnits2);
  r.CurrencyExchange2 = FieldMoney(meCurrencyExchange2);
  // An empty code panel is stored as 0, because toInt of an empty string returns 0.
  r.IncomeCode = pnlIncomeCod->text().toInt();
  r.SetIncome(FieldMoney(meIncomeCurrencySum));
  r.SetTax(FieldMoney(meTaxCurrencySum));
  r.SubtractCode = pnlSubtractCod->text().toInt();
  // The cap is applied again on write because the field's editingFinished may not have fired
  // before a row change or Store.
  r.SubtractSum = CapDeductionSum(FieldMoney(meSubtractSum), maxSum_);
  r.IncomeRate = incomeRate_;
  r.IncomeName = incomeName_.toStdString();
  r.NormPercent = normPercent_;
}

// Resets every per-source field and the values cached from the dictionary and the picker, then
// greys the controls until a source is chosen.
void TfrCurrency::ClearControls() {
  TFormMain::TLoading loading(main_);
  loading_ = true;
  for (QLineEdit* field :
       {meCurrencyCode, meCurrencyName, meCurrencyUnits, meCurrencyExchange, meCurrencyUnits2,
        meCurrencyExchange2, meIncomeCurrencySum, meTaxCurrencySum, meSubtractSum})
    field->clear();
  for (QLabel* panel : {pnlIncomeCod, pnlIncomeName, pnlIncomeRublSum, pnlTaxRoubleSum,
                        pnlSubtractCod, pnlSubtractName})
    panel->clear();
  chbAutoExchange->setChecked(false);
  dtIncomeGetDate->SetDay(QDate::currentDate());
  dtSubtractDate->SetDay(QDate::currentDate());
  incomeRate_ = 0;
  incomeName_.clear();
  hasDeductions_ = false;
  normPercent_ = 0;
  maxSum_ = Money();
  equivalent_ = false;
  incomeRoubles_ = Money();
  EnableControls(false);
  loading_ = false;
  ShowRateNote();
}

void TfrCurrency::EnableControls(bool enabled) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{gbIncomeInfo, gbIncome, gbTax, gbSubtract, meAppB})
    widget->setEnabled(enabled);
  // The currency picker button needs a loaded directory as well as an enabled section.
  bnCurrencyCode->setEnabled(enabled && main_.CurrencyRates() != nullptr);
}

// Writes the source being edited (the others were written when they were left) and the number of
// documents.
void TfrCurrency::Store() {
  WriteSourse();
  Declaration().SetForeignDocCount(static_cast<int32_t>(FieldNumber(meAppB)));
}

// Reports only the first source that has a problem, using its 1-based position as the field, and
// returns 0 when every source passes. A problem in the third source is reported as field 3.
uint16_t TfrCurrency::Check() {
  const std::vector<mTCurrencyIncome>& sourses = Sourses();
  for (size_t i = 0; i < sourses.size(); ++i) {
    const CurrencyIncomeProblem problem = FirstCurrencyIncomeProblem(sourses[i]);
    if (problem == CurrencyIncomeProblem::kNone) continue;
    TScreenCheck check(this, kTitle);
    check.Report(static_cast<uint16_t>(i + 1),
                 QString::fromUtf8(CurrencyIncomeProblemMessage(sourses[i], problem)));
    return check.Field();
  }
  return 0;
}

void TfrCurrency::FocusField(uint16_t field) {
  // Reverses Check's numbering: field 3 is row 2. Out-of-range fields are ignored.
  const int row = static_cast<int>(field) - 1;
  if (row < 0 || row >= static_cast<int>(Sourses().size())) return;
  lvSourseIncomeInfo->setFocus();
  SelectSourse(row);
  QWidget* target = nullptr;
  // Runs the check again on the source that has just been loaded, to put the focus on the control
  // behind its first problem.
  switch (FirstCurrencyIncomeProblem(Sourses()[static_cast<size_t>(row)])) {
    case CurrencyIncomeProblem::kNone:
      break;
    case CurrencyIncomeProblem::kCurrencyCode:
      target = meCurrencyCode;
      break;
    case CurrencyIncomeProblem::kRate:
      // With auto rates ticked the box gets the focus; otherwise the units field when its count is
      // 0, or else the rate field.
      if (chbAutoExchange->isChecked())
        target = chbAutoExchange;
      else
        target = FieldCount(meCurrencyUnits) == 0 ? meCurrencyUnits : meCurrencyExchange;
      break;
    case CurrencyIncomeProblem::kIncomeCode:
      target = bnIncomeCod;
      break;
    case CurrencyIncomeProblem::kIncomeSum:
      target = meIncomeCurrencySum;
      break;
    case CurrencyIncomeProblem::kDeductionSum:
      // The sum field gets the focus only when the user can reach it and type in it; otherwise the
      // deduction picker does.
      target = meSubtractSum->isVisibleTo(this) && meSubtractSum->isEnabled()
                   ? static_cast<QWidget*>(meSubtractSum)
                   : bnSubtractCod;
      break;
  }
  if (target) target->setFocus();
}

void TfrCurrency::ShowImported(int first, int count) {
  const int size = static_cast<int>(Sourses().size());
  // Nothing is shown for an empty range or a start beyond the list.
  if (first < 0 || count <= 0 || first >= size) return;
  // The range is cut at the end of the list: first 4, count 10 and size 6 give last = 5.
  const int last = std::min(first + count, size) - 1;
  lvSourseIncomeInfo->setFocus();
  // Loads the first imported source before the selection is widened to the others.
  SelectSourse(first);
  // The list selects one row at a time as the user clicks; the new ones are shown together.
  lvSourseIncomeInfo->selectionModel()->select(
      QItemSelection(sourseModel_->index(first, 0), sourseModel_->index(last, 0)),
      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Scrolling to the last row and then to the first brings the whole block into view and leaves
  // its start visible.
  lvSourseIncomeInfo->scrollTo(sourseModel_->index(last, 0));
  lvSourseIncomeInfo->scrollTo(sourseModel_->index(first, 0));
}

void TfrCurrency::Entered() {
  // FocusField(1) selects the first source and moves to its first problem, if it has one.
  if (!Sourses().empty()) FocusField(1);
}

void TfrCurrency::AddSourse() {
  TfmInputCurrencySourseIncome dialog(QString(), QString(), main_.CountryPicker(), this);
  // Cancelling, or leaving the name blank, adds nothing.
  if (dialog.exec() != QDialog::Accepted || Blank(dialog.meSourseName->text())) return;
  mTCurrencyIncome sourse;
  sourse.SourseIncomeName = Text(dialog.meSourseName);
  sourse.CountryCode = std::string(Trim(Text(dialog.meGos)));
  const int row = static_cast<int>(Sourses().size());
  // The push happens inside InsertRow so that the model announces the new row to the view.
  sourseModel_->InsertRow(row, [&] { Sourses().push_back(std::move(sourse)); });
  NotifyChanged();
  lvSourseIncomeInfo->setFocus();
  // Selecting the new row writes back the previous source and loads the empty new one.
  SelectSourse(row);
}

// Only the name and the country are edited here. The rest of the source is still shown in the
// controls and is written back as usual.
void TfrCurrency::EditSourse() {
  if (current_ < 0) return;
  mTCurrencyIncome& sourse = Sourses()[static_cast<size_t>(current_)];
  TfmInputCurrencySourseIncome dialog(Shown(sourse.SourseIncomeName), Shown(sourse.CountryCode),
                                      main_.CountryPicker(), this);
  if (dialog.exec() != QDialog::Accepted || Blank(dialog.meSourseName->text())) return;
  sourse.SourseIncomeName = Text(dialog.meSourseName);
  sourse.CountryCode = std::string(Trim(Text(dialog.meGos)));
  sourseModel_->RowChanged(current_);
  NotifyChanged();
}

void TfrCurrency::DeleteSourse() {
  if (current_ < 0) return;
  // With current_ at -1, any row change caused by the removal has nothing to write back, so the
  // deleted source's fields cannot be copied into the row that takes its index.
  const int row = current_;
  // The source goes: nothing of it is written back.
  current_ = -1;
  NotifyChanged();
  lvSourseIncomeInfo->RemoveRow(row, [&] { Sourses().erase(Sourses().begin() + row); });
}

// ---------------------------------------------------------------------------------------------
// Rates.

const Currency* TfrCurrency::ShownCurrency() const {
  // Returns null when no directory is loaded or the typed code is not in it.
  const CurrencyDirectory* rates = main_.CurrencyRates();
  return rates ? FindCurrency(*rates, Text(meCurrencyCode)) : nullptr;
}

// Returns the directory's rate for the pair's date in the fields' own form: a quantity of 1 and a
// rate text of "21.2000" give ("1", "21,2").
std::optional<TfrCurrency::ShownRate> TfrCurrency::DirectoryRate(const RatePair& pair) const {
  const Currency* currency = ShownCurrency();
  if (!currency) return std::nullopt;
  const CurrencyRate* rate = AutomaticRate(*currency, pair.Date->Value());
  if (!rate) return std::nullopt;
  // A rate the fields cannot show is as good as none: the user types it.
  ShownRate shown{QString::number(rate->Quantity), RateFieldText(rate->RateText)};
  if (!pair.Units->Takes(shown.Units) || !pair.Exchange->Takes(shown.Exchange)) return std::nullopt;
  return shown;
}

// The auto box is offered only when both dates have a usable rate.
bool TfrCurrency::AutoAvailable() const {
  return DirectoryRate(pairs_[0]) && DirectoryRate(pairs_[1]);
}

// Unticking the box here makes AutoExchangeToggled clear both pairs unless the section is loading.
void TfrCurrency::SetAutoAvailable(bool available) {
  chbAutoExchange->setEnabled(available);
  lbAutoExchange->setEnabled(available);
  if (!available) chbAutoExchange->setChecked(false);
}

void TfrCurrency::EnableRateFields(bool enabled) {
  for (const RatePair& pair : pairs_) {
    pair.Units->setEnabled(enabled);
    pair.Exchange->setEnabled(enabled);
    for (QLabel* label : pair.Labels) label->setEnabled(enabled);
  }
}

// Without a usable rate the pair is emptied, so no rate from a previous currency or date stays
// behind.
void TfrCurrency::FillPair(const RatePair& pair) {
  if (std::optional<ShownRate> rate = DirectoryRate(pair)) {
    pair.Units->setText(rate->Units);
    pair.Exchange->setText(rate->Exchange);
  } else {
    pair.Units->clear();
    pair.Exchange->clear();
  }
}

void TfrCurrency::CurrencyCodeChanged() {
  ShowRateNote();
  // The note is refreshed even while loading, but the name and rates change only for a source the
  // user is editing.
  if (loading_ || current_ < 0) return;
  const Currency* currency = ShownCurrency();
  if (currency)
    meCurrencyName->setText(Shown(currency->Name));
  else
    meCurrencyName->clear();
  meCurrencyName->setEnabled(!currency);
  // Both pairs are re-run so that the auto box and the rates follow the new currency.
  DateChanged(pairs_[0]);
  DateChanged(pairs_[1]);
}

void TfrCurrency::ShowRateNote() {
  // Nothing is noted when no source is current or the currency is unknown.
  const Currency* currency = current_ >= 0 ? ShownCurrency() : nullptr;
  QStringList days;
  const CurrencyRate* first = nullptr;
  if (currency) {
    // Finds the currency's earliest rate; a currency without any rates gets no note at all.
    for (const CurrencyRate& rate : currency->Rates)
      if (!first || rate.Day < first->Day) first = &rate;
    // Lists each date that has no rate of its own; two equal dates collapse into one entry below.
    for (const RatePair& pair : pairs_)
      if (first && !FindRate(*currency, pair.Date->Value()))
        days << pair.Date->date().toString(QStringLiteral("dd.MM.yyyy"));
  }
  days.removeDuplicates();
  if (days.isEmpty()) {
    lbRateNote->hide();
    return;
  }
  // The day list is non-empty only when an earliest rate was found, so first is set here. Two
  // missing days read "Курса ЦБ на 05.01.2014 и 20.03.2015 ...".
  lbRateNote->setText(
      QStringLiteral("Курса ЦБ на ") + days.join(QStringLiteral(" и ")) +
      QStringLiteral(" в справочнике валют нет: курсы этой валюты в нем начинаются с ") +
      Shown(first->DateText) + QStringLiteral(". Курс указывается вручную."));
  lbRateNote->show();
}

void TfrCurrency::DateChanged(const RatePair& pair) {
  ShowRateNote();
  if (loading_ || current_ < 0) return;
  if (!AutoAvailable()) {
    // Clearing the box (when it was ticked) empties the rates for the user to type.
    SetAutoAvailable(false);
    return;
  }
  // When the box is unticked, the pair whose date changed is emptied, so a rate typed for the old
  // date is not kept for the new one.
  SetAutoAvailable(true);
  if (chbAutoExchange->isChecked()) {
    FillPair(pair);
  } else {
    pair.Units->clear();
    pair.Exchange->clear();
  }
}

void TfrCurrency::AutoExchangeToggled(bool on) {
  // Ignored while loading, so the stored rates of a source are not replaced by the directory's or
  // cleared.
  if (loading_) return;
  EnableRateFields(!on);
  if (on) {
    // Ticked: both pairs are taken from the directory. Unticked: both are emptied for the user to
    // type.
    FillPair(pairs_[0]);
    FillPair(pairs_[1]);
  } else {
    for (const RatePair& pair : pairs_) {
      pair.Units->clear();
      pair.Exchange->clear();
    }
  }
  NotifyChanged();
}

void TfrCurrency::RatesReloaded() {
  // Writing before reloading keeps the user's edits while the name, the auto box and the rates are
  // derived again from the new directory.
  if (current_ < 0) return;
  WriteSourse();
  LoadSourse();
}

// ---------------------------------------------------------------------------------------------
// Rouble amounts.

void TfrCurrency::IncomeChanged() {
  // With no income code, the rouble amount is 0 and the panel stays blank.
  if (pnlIncomeCod->text().isEmpty()) {
    incomeRoubles_ = Money();
    pnlIncomeRublSum->clear();
    return;
  }
  // Converts the currency sum at the first pair's units and rate, the rate on the income date.
  incomeRoubles_ = RoubleEquivalent(FieldMoney(meIncomeCurrencySum), FieldMoney(meCurrencyExchange),
                                    FieldCount(meCurrencyUnits));
  pnlIncomeRublSum->setText(MoneyShown(incomeRoubles_));
  // The deduction sum is not recomputed while loading (LoadIncomeCode sets it itself afterwards)
  // or for incomes without deductions.
  if (loading_ || !hasDeductions_) return;
  meSubtractSum->setText(
      MoneyShown(ForeignIncomeDeductionSum(incomeRoubles_, normPercent_, equivalent_, maxSum_)));
}

void TfrCurrency::TaxChanged() {
  if (current_ < 0) return;
  // Uses the second pair, the rate on the date the tax was paid.
  pnlTaxRoubleSum->setText(
      MoneyShown(RoubleEquivalent(FieldMoney(meTaxCurrencySum), FieldMoney(meCurrencyExchange2),
                                  FieldCount(meCurrencyUnits2))));
}

// ---------------------------------------------------------------------------------------------
// Pickers.

void TfrCurrency::ChooseCurrency() {
  const CurrencyDirectory* rates = main_.CurrencyRates();
  // No directory, or no current source, means no picker.
  if (!rates || current_ < 0) return;
  TfmInputCurrencyCode picker(*rates, meCurrencyCode->text(), this);
  if (picker.exec() != QDialog::Accepted) return;
  meCurrencyCode->setText(picker.ResultCode());
}

void TfrCurrency::ChooseIncomeCode() {
  if (current_ < 0) return;
  TfmInputIncomeCode picker(this, false, pnlIncomeCod->text(), QString(), Dictionary());
  // Choosing the same income code again changes nothing.
  if (picker.exec() != QDialog::Accepted || picker.ResultCode() == pnlIncomeCod->text()) return;
  // A new income drops the previous deduction's norm, cap and equivalent flag.
  normPercent_ = 0;
  maxSum_ = Money();
  equivalent_ = false;
  incomeRate_ = picker.Rate();
  incomeName_ = picker.ResultName();
  pnlIncomeCod->setText(picker.ResultCode());
  pnlIncomeName->setText(incomeName_);
  EnableWithCaption(meIncomeCurrencySum, true);
  pnlSubtractCod->clear();
  pnlSubtractName->clear();
  hasDeductions_ = picker.HasDeductions();
  lbSubtractCod->setEnabled(hasDeductions_);
  bnSubtractCod->setEnabled(hasDeductions_);
  // The sum waits, grey, for a deduction to be chosen.
  meSubtractSum->show();
  meSubtractSum->setEnabled(false);
  lbSubtractSum->setEnabled(false);
  {
    // IncomeChanged runs with loading_ forced on, so it updates the rouble amount without writing
    // a deduction sum from cleared values. The previous flag is restored afterwards.
    const bool wasLoading = std::exchange(loading_, true);
    IncomeChanged();
    loading_ = wasLoading;
  }
  // The sum is cleared after the recompute, and it stays empty until a deduction is chosen.
  meSubtractSum->clear();
  NotifyChanged();
}

void TfrCurrency::ChooseDeduction() {
  const QString incomeCode = pnlIncomeCod->text();
  // Does nothing without a current source or when the income has no deductions.
  if (current_ < 0 || !hasDeductions_) return;
  TfmInputDeductCode picker(this, true, pnlSubtractCod->text(), incomeCode, Dictionary());
  if (picker.exec() != QDialog::Accepted || picker.ResultCode() == pnlSubtractCod->text()) return;
  pnlSubtractCod->setText(picker.ResultCode());
  pnlSubtractName->setText(picker.ResultName());
  meSubtractSum->clear();
  // The picker's cap, norm and equivalent flag replace those of the previous deduction before any
  // sum is computed.
  maxSum_ = picker.MaxSum();
  normPercent_ = picker.Stav();
  equivalent_ = picker.Equivalent();
  ShowDeductionRule(picker.Visible(), picker.Enabled());
  const DeductionEntry* deduction =
      Dictionary().FindDeduction(incomeCode.toStdString(), picker.ResultCode().toStdString());
  if (deduction) {
    // A sum computed from the dictionary fills the field; otherwise it stays empty for the user to
    // type.
    if (std::optional<Money> computed = ComputedDeductionSum(*deduction, incomeRoubles_))
      meSubtractSum->setText(MoneyShown(*computed));
  }
  NotifyChanged();
}

}  // namespace kvor::ui
