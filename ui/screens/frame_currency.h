#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/date.h"
#include "core/common/money.h"
#include "core/model/currency_income.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/shell/thinking_frame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kvor {
struct Currency;
}

namespace kvor::ui {

class TDateField;
class TFlashButton;
class TFormMain;
class TfmGrazhd;
class TMaskedEdit;
class TRecordListModel;
class TRecordListView;

// "Доход": the name and the country of a source of income abroad. Without a country "Да" asks
// for one (and "Исправить" opens the country picker), Enter only asks.
class TfmInputCurrencySourseIncome : public TRecordDialog {
  Q_OBJECT

 public:
  // `countries` is the main window's country picker, nullptr when there is none (the code is
  // then typed).
  TfmInputCurrencySourseIncome(const QString& name, const QString& country, TfmGrazhd* countries,
                               QWidget* parent = nullptr);

  TMaskedEdit* meSourseName;
  TMaskedEdit* meGos;
  QPushButton* bnGos;

 protected:
  bool Confirm() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ChooseCountry();

  TfmGrazhd* countries_;
  bool byEnter_ = false;
};

// The foreign-currency income section ("Доходы за пределами РФ"): the sources of income abroad
// and, for the one selected, its income with the dates, the currency and its rates, the income
// and the tax paid abroad with their rouble amounts, the income code and one deduction.
//
// With "Автоматическое определение курса валюты" the rates come from the currency-rate directory
// (the last rate on or before each date); it is offered only when the directory has a rate the
// fields can show for both dates. Otherwise the user types the units and the rate.
//
// The source shown is written into the return when another one is selected and when the screen
// is stored.
class TfrCurrency : public TThinkingFrame {
  Q_OBJECT

 public:
  // The section title of the check dialog.
  static const QString kTitle;

  TfrCurrency(QWidget* owner, TFormMain& main);

  void Store() override;
  // The first source with a problem is put to the user; "Исправить" gives its number.
  uint16_t Check() override;
  // Selects source `field` (1-based) and focuses the field that keeps it out of the return (the
  // list when nothing does).
  void FocusField(uint16_t field) override;
  // Focuses the source list on its first row.
  void Entered() override;

  // The source shown, -1 when none.
  int CurrentSourse() const { return current_; }
  // After an import: the `count` sources from `first` on are selected in the list, the first of
  // them shown.
  void ShowImported(int first, int count);

  TRecordListView* lvSourseIncomeInfo;
  TFlashButton* fbAddSourseIncome;
  TFlashButton* fbDeleteSourseIncome;
  TFlashButton* fbEditSourseIncome;

  QGroupBox* gbIncomeInfo;  // "Сведения о полученном доходе"
  TDateField* dtIncomeGetDate;
  TDateField* dtSubtractDate;
  TMaskedEdit* meCurrencyCode;
  QPushButton* bnCurrencyCode;
  TMaskedEdit* meCurrencyName;
  QCheckBox* chbAutoExchange;
  QLabel* lbAutoExchange;
  TMaskedEdit* meCurrencyUnits;
  TMaskedEdit* meCurrencyExchange;
  TMaskedEdit* meCurrencyUnits2;
  TMaskedEdit* meCurrencyExchange2;

  QGroupBox* gbIncome;  // "Полученный доход"
  QLabel* pnlIncomeCod;
  QPushButton* bnIncomeCod;
  QLabel* pnlIncomeName;
  TMaskedEdit* meIncomeCurrencySum;
  QLabel* pnlIncomeRublSum;

  QGroupBox* gbTax;  // "Налог, уплаченный в иностранном государстве"
  TMaskedEdit* meTaxCurrencySum;
  QLabel* pnlTaxRoubleSum;

  QGroupBox* gbSubtract;  // "Вычеты"
  QLabel* lbSubtractCod;
  QLabel* pnlSubtractCod;
  QPushButton* bnSubtractCod;
  QLabel* pnlSubtractName;
  QLabel* lbSubtractSum;
  TMaskedEdit* meSubtractSum;

  QGroupBox* gbAppB;  // hidden: "Число подтверждающих расходы документов"
  TMaskedEdit* meAppB;

 private:
  // The rate fields of one date: the income date (0) or the tax payment date (1).
  struct RatePair {
    TDateField* Date;
    TMaskedEdit* Units;
    TMaskedEdit* Exchange;
    std::vector<QLabel*> Labels;
  };
  // A rate of the directory as the fields show it.
  struct ShownRate {
    QString Units;
    QString Exchange;
  };

  void CreateControls();
  std::vector<mTCurrencyIncome>& Sourses() const;

  void SourseChanged(int row);
  void SelectSourse(int row);
  void LoadSourse();
  void WriteSourse();
  void ClearControls();
  void EnableControls(bool enabled);
  void LoadIncomeCode(const mTCurrencyIncome& income);
  void ShowDeductionRule(bool visible, bool enabled);

  // Rates.
  const Currency* ShownCurrency() const;
  std::optional<ShownRate> DirectoryRate(const RatePair& pair) const;
  bool AutoAvailable() const;
  void SetAutoAvailable(bool available);
  void EnableRateFields(bool enabled);
  void FillPair(const RatePair& pair);
  void CurrencyCodeChanged();
  void DateChanged(const RatePair& pair);
  void AutoExchangeToggled(bool on);
  void RatesReloaded();

  // Rouble amounts and the deduction sum.
  void IncomeChanged();
  void TaxChanged();

  void ChooseCurrency();
  void ChooseIncomeCode();
  void ChooseDeduction();

  void AddSourse();
  void EditSourse();
  void DeleteSourse();

  TFormMain& main_;
  TRecordListModel* sourseModel_;
  RatePair pairs_[2];
  int current_ = -1;
  bool loading_ = false;
  bool deleting_ = false;

  // What the screen keeps of the income code and the deduction chosen.
  int32_t incomeRate_ = 0;
  QString incomeName_;
  bool hasDeductions_ = false;
  int normPercent_ = 0;
  Money maxSum_;
  bool equivalent_ = false;
  Money incomeRoubles_;
};

}  // namespace kvor::ui
