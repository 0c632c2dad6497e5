#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/common/money.h"
#include "core/validation/income_entry_rules.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace kvor {
struct IncomeEntry;
}

namespace kvor::ui {

class TMaskedEdit;

// The income and deduction fields of the income dialogs (13 %, a non-resident's 13 %, 35 %): the
// income code chosen in the income picker with its sum, and the deduction code chosen in the
// deduction picker with its sum, which follows the income as the chosen deduction's attributes
// say (typed, computed, a norm share, equal to the income, capped).
//
//   incomeFields_ = new TIncomeCodeFields(TIncomeCodeFields::Resident13(), this);
//   incomeFields_->AddTo(grid, 0);                                 // four rows
//   incomeFields_->LoadFromDictionary(code, sum, deductionCode, deductionSum);
//   connect(incomeFields_, &TIncomeCodeFields::IncomeChosen, …);   // a new income was chosen
//   … incomeFields_->State() for the check, IncomeCode(), FieldMoney(meIncomeSum) …
class TIncomeCodeFields : public QObject {
  Q_OBJECT

 public:
  // How a dialog uses the dictionary.
  struct TKind {
    IncomeEntryDialog Dialog = IncomeEntryDialog::kThirteenPercent;
    QString RateFilter;           // the income picker's rate filter
    bool NonResident13 = false;   // the income picker lists only the non-resident's 13 % incomes
    bool FullDeductions = true;   // the deduction picker offers every deduction of the income
    bool ExemptionsOnly = false;  // only exemption and securities incomes may carry a deduction
    bool KeepsName = true;        // the chosen income's name is kept
    bool ReadsNorm = true;        // a deduction's norm percentage counts
    bool FillsOnChoice = true;    // choosing a deduction fills its sum
  };
  static TKind Resident13();
  static TKind NonResidentMode13();
  static TKind NonResident13();
  static TKind ThirtyFive();

  TIncomeCodeFields(const TKind& kind, QWidget* parent, const QString& incomeCaption,
                    const QString& deductionCaption, const QString& deductionSumCaption);

  // Lays the fields out in `grid`, four rows from `row` on, in columns 0 to 2.
  void AddTo(QGridLayout* grid, int row) const;

  // Shows a stored income: everything empty and disabled for income 0; else the income with its
  // sum and, looked up in the dictionary, its deduction with its sum and attributes (a norm or
  // equal sum recomputed). Returns the income found in the dictionary, nullptr when it is not
  // there (its deduction is then not offered).
  const IncomeEntry* LoadFromDictionary(int32_t incomeCode, Money incomeSum, int32_t deductionCode,
                                        Money deductionSum);
  // Shows a stored income of a non-resident's general income page without the dictionary: the
  // deduction of an exemption or securities income is shown as stored, read-only, until a
  // deduction is chosen again.
  void LoadWithoutDictionary(int32_t incomeCode, Money incomeSum, int32_t deductionCode,
                             Money deductionSum);

  // The dialog's results.
  int32_t IncomeCode() const;
  int32_t DeductionCode() const;
  const QString& IncomeName() const { return incomeName_; }
  int NormPercent() const { return rule_.NormPercent; }
  // What the check on "Да" judges (the tax withheld is the 35 % dialog's to add).
  IncomeEntryState State() const;

  // The check's fields: pressing a picker button focuses it and opens the picker.
  void ChooseIncomeAgain();
  void ChooseDeductionAgain();

  QLabel* lbIncomeCod;
  QLabel* pnlIncomeCod;
  QPushButton* bnIncomeCod;
  QLabel* lbIncomeSum;
  TMaskedEdit* meIncomeSum;
  QLabel* lbSubtractCod;
  QLabel* pnlSubtractCod;
  QPushButton* bnSubtractCod;
  QLabel* lbSubtractSum;
  TMaskedEdit* meSubtractSum;

 signals:
  // Another income was chosen in the picker.
  void IncomeChosen();

 private:
  void ChooseIncome();
  void ChooseDeduction();
  void IncomeSumTyped();
  void DeductionSumTyped();
  // The deduction code, its button and the sum's label offered or not; the sum field is shown,
  // disabled and grey until a deduction is chosen.
  void OfferDeduction(bool offered);
  // The sum field as the chosen deduction's attributes say.
  void ApplyRule();
  void ShowDeductionSum(std::optional<Money> sum);
  void ShowIncomeCode(const QString& code, const QString& name);

  TKind kind_;
  QString incomeName_;
  bool deductionAllowed_ = false;
  DeductionRule rule_;
};

// Makes a sum field typable (white) or read-only (grey, its value computed).
void SetTypable(TMaskedEdit* field, bool typable);

}  // namespace kvor::ui
