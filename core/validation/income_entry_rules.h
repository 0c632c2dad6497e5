#pragma once

// The rules of the income dialogs and pages of the income received in the country: the
// deduction sum as it follows the income sum, the months, the dividends' tax, and the checks run
// when a dialog is confirmed or a page is left. The screens hold the fields; the rules are here.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/common/money.h"
#include "core/directories/income_dictionary.h"
#include "core/model/thirteen_percent.h"
#include "core/validation/check_answerer.h"

namespace kvor {

// The section titles of the check dialogs.
// The 13 % payer check and the 13 % income dialog.
inline constexpr const char* kTitleIncome13 = "Доходы, облагаемые по ставке 13%";
// Leaving the 13 % page.
inline constexpr const char* kTitleIncome13Page = "Доходы, облагаемые ставкой 13%";
// The non-resident's 13 % income dialog.
inline constexpr const char* kTitleIncome13NR = "Доходы нерезедентов, облагаемые по ставке 13%";
// The dividend payer and its sums.
inline constexpr const char* kTitleDividends = "Доходы, облагаемые по ставке 9%";
// The 35 % payer and its income.
inline constexpr const char* kTitleIncome35 = "Доходы, облагаемые по ставке 35%";

// The income code every dividend record entered on the screen carries.
inline constexpr int32_t kDividendIncomeCode = 1010;

// What a deduction chosen in the picker means for its sum (the dictionary's attributes).
struct DeductionRule {
  bool Enabled = false;     // the user types the sum
  bool Equivalent = false;  // the sum follows the income sum
  bool Visible = false;     // the sum field is shown
  Money MaxSum;             // cap, 0 = none
  int NormPercent = 0;      // the sum is this share of the income, 0 = none

  static DeductionRule Of(const DeductionEntry& deduction);
};

// The deduction sum when a deduction is chosen in the 13 % income dialog (and the 35 % dialog,
// which has no norm): a norm share of the income ("0" while the income is empty); else for an
// Equivalent deduction the income held within a positive MaxSum ("0" while the income is empty),
// or, without a cap, the income itself (empty while it is empty); else empty. nullopt is an
// empty field.
std::optional<Money> DeductionSumOnChoice(const DeductionRule& rule,
                                          std::optional<Money> incomeSum);

// The dialog whose rules apply when the income sum is typed.
enum class IncomeEntryDialog {
  kThirteenPercent,  // the 13 % income dialog, resident or not
  kNonResident13,    // the non-resident's 13 % income dialog
  kThirtyFive,       // the 35 % dialog
};

// The deduction sum after the income sum was typed (while a deduction may be claimed), from the
// deduction sum shown (nullopt: empty) and the income sum (nullopt: empty):
// - 13 %: the norm share of the income, else for an Equivalent deduction the income, else the
//   sum shown; held within a positive MaxSum; 0 shows as an empty field (nullopt);
// - non-resident 13 %: the sum shown, held within a positive MaxSum; 0 shows as empty;
// - 35 %: the income for an Equivalent deduction, else 0; held within a positive MaxSum; shown
//   also when 0.
std::optional<Money> DeductionSumOnIncomeTyped(IncomeEntryDialog dialog, const DeductionRule& rule,
                                               std::optional<Money> shown,
                                               std::optional<Money> incomeSum);

// A typed deduction sum above the cap of a deduction the user types becomes the cap.
std::optional<Money> CapTypedDeductionSum(const DeductionRule& rule, std::optional<Money> typed);

// A month typed into a month field: 13 or more becomes 12, 0 becomes 1.
int64_t ClampTypedMonth(int64_t month);

// The month of a copied income ("Повторить доход"): the next month, December staying December;
// a month of 0 becomes January.
uint16_t CopiedIncomeMonth(uint16_t month);

// The tax the dividend dialog computes: the taxable dividends at 9 %, rounded half up to whole
// roubles.
Money DividendTax(Money taxable);

// What an income dialog holds when it is confirmed.
struct IncomeEntryState {
  int32_t IncomeCode = 0;                // 0: no income chosen
  std::optional<Money> IncomeSum;        // nullopt: the field is empty
  bool DeductionAllowed = false;         // a deduction must be chosen (or "0" for none)
  std::optional<int32_t> DeductionCode;  // nullopt: no deduction chosen ("0" is a choice)
  bool DeductionEnabled = false;         // the chosen deduction's sum is typed
  std::optional<Money> DeductionSum;     // nullopt: the field is empty
  std::optional<Money> Withheld;         // the 35 % dialog's tax withheld
};

// The fields a 13 % income dialog's check names.
enum IncomeEntryField : int {
  kIncomeEntryOk = 0,
  kIncomeEntryCode = 1,           // presses the income code button
  kIncomeEntrySum = 2,            // meIncomeSum
  kIncomeEntryDeductionCode = 3,  // presses the deduction code button
  kIncomeEntryDeductionSum = 4,   // meSubtractSum
};

// The 13 % income dialog's check on "Да" (`dialog` picks the securities expenses and the
// title): the income chosen, its sum, the deduction chosen where one must be, and a typed
// deduction not above the income (unless a securities income carries a securities expense).
// Stops at "Исправить" and returns that message's IncomeEntryField, else kIncomeEntryOk.
int CheckIncomeEntry(CheckAnswerer& answerer, const IncomeEntryState& state, IncomeDialog dialog);

// The fields of the dividend and 35 % dialogs (the payer's fields are those of SourseField).
enum PayerIncomeField : int {
  kPayerIncomeSum = 5,        // the income (dividends) sum
  kPayerDividendHold = 6,     // dividends: the tax withheld
  kPayer35DeductionCode = 6,  // 35 %: presses the deduction code button
  kPayer35DeductionSum = 7,
  kPayer35Hold = 8,
  kPayer35IncomeCode = 9,  // presses the income code button
};

// The dividend dialog's sum check: every rule that holds shows its message, and the answer to
// the last message shown decides ("Исправить": its field, anything else 0). Empty sums are 0.
int CheckDividendSums(CheckAnswerer& answerer, Money dividends, Money taxable, Money withheld);

// The 35 % dialog's income check after the payer check: stops at "Исправить" and returns that
// message's field (PayerIncomeField, or the ОКТМО's SourseField when the income sum is empty and
// no income is shown), else 0.
int CheckIncome35(CheckAnswerer& answerer, const IncomeEntryState& state);

// The 13 % page's leave check: the first payer whose total income is below the tax withheld,
// named in the message; `show` (when given) is told its 0-based number first, so that the page
// shows the payer the message is about. "Исправить" returns that payer's 1-based number; any
// other answer ends the check with 0.
int CheckPayersWithheld(CheckAnswerer& answerer, std::span<const mTThirteenPercent> payers,
                        const std::function<void(size_t)>& show = {});

}  // namespace kvor
