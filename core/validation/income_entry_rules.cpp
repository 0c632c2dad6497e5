#include "core/validation/income_entry_rules.h"

#include "core/common/number_text.h"
#include "core/computation/tax_rules.h"

namespace kvor {

namespace {

constexpr const char* kNoIncome = "Не выбран доход";
constexpr const char* kNoIncomeSum = "Не указана сумма дохода";
constexpr const char* kNoDeduction = "Не выбран вычет";
constexpr const char* kDeductionAboveIncome = "Сумма вычета превышает сумму дохода";
constexpr const char* kWithheldAboveIncome = "Удержанная сумма превышает сумму дохода";
constexpr const char* kDividendsBelowTaxable =
    "Сумма дивидендов меньше облагаемой суммы дивидендов";
constexpr const char* kNoDividends = "Не указана сумма дивидендов";
constexpr const char* kDividendsBelowWithheld = "Сумма дивидендов меньше суммы удержанного налога";
constexpr const char* kTaxableBelowWithheld =
    "Облагаемая сумма дивидендов меньше суммы удержанного налога";

std::optional<Money> EmptyWhenZero(Money sum) {
  if (sum.IsZero()) return std::nullopt;
  return sum;
}

// A run of a dialog's checks that ends at "Исправить" (or "Пропустить все", which these checks
// never offer): the rules are asked in turn while the run goes on.
class StoppingRun {
 public:
  StoppingRun(CheckAnswerer& answerer, const char* title) : answerer_(answerer), title_(title) {}

  void Ask(bool holds, const char* message, bool skip, int field) {
    if (!holds || ended_) return;
    CheckAnswer answer = answerer_.Ask(CheckQuestion{title_, message, skip, false});
    if (answer == CheckAnswer::kFix) {
      field_ = field;
      ended_ = true;
    } else if (answer == CheckAnswer::kSkipAll) {
      ended_ = true;
    }
  }
  int Field() const { return field_; }

 private:
  CheckAnswerer& answerer_;
  std::string title_;
  bool ended_ = false;
  int field_ = 0;
};

// The deduction sum exceeds the income: the check's two forms of "Сумма вычета превышает сумму
// дохода" (a typed deduction without any income counts as exceeding it).
bool DeductionExceeds(const IncomeEntryState& s) {
  return s.DeductionEnabled && s.DeductionSum && s.IncomeSum && *s.DeductionSum > *s.IncomeSum;
}
bool DeductionWithoutIncome(const IncomeEntryState& s) {
  return s.DeductionEnabled && s.DeductionSum && !s.IncomeSum;
}

}  // namespace

DeductionRule DeductionRule::Of(const DeductionEntry& deduction) {
  return {deduction.Enabled, deduction.Equivalent, deduction.Visible, deduction.MaxSum,
          deduction.NormPercent()};
}

std::optional<Money> DeductionSumOnChoice(const DeductionRule& rule,
                                          std::optional<Money> incomeSum) {
  if (rule.NormPercent > 0)
    return incomeSum ? NormDeductionSum(*incomeSum, rule.NormPercent) : Money();
  if (!rule.Equivalent) return std::nullopt;
  if (rule.MaxSum > Money()) return incomeSum ? CapDeductionSum(*incomeSum, rule.MaxSum) : Money();
  return incomeSum;
}

std::optional<Money> DeductionSumOnIncomeTyped(IncomeEntryDialog dialog, const DeductionRule& rule,
                                               std::optional<Money> shown,
                                               std::optional<Money> incomeSum) {
  const Money income = incomeSum.value_or(Money());
  switch (dialog) {
    case IncomeEntryDialog::kThirteenPercent: {
      Money sum = shown.value_or(Money());
      if (rule.NormPercent > 0)
        sum = NormDeductionSum(income, rule.NormPercent);
      else if (rule.Equivalent)
        sum = income;
      return EmptyWhenZero(CapDeductionSum(sum, rule.MaxSum));
    }
    case IncomeEntryDialog::kNonResident13:
      return EmptyWhenZero(CapDeductionSum(shown.value_or(Money()), rule.MaxSum));
    case IncomeEntryDialog::kThirtyFive:
      return CapDeductionSum(rule.Equivalent ? income : Money(), rule.MaxSum);
  }
  return shown;
}

std::optional<Money> CapTypedDeductionSum(const DeductionRule& rule, std::optional<Money> typed) {
  if (!typed || !rule.Enabled) return typed;
  return CapDeductionSum(*typed, rule.MaxSum);
}

int64_t ClampTypedMonth(int64_t month) {
  if (month >= 13) return 12;
  if (month == 0) return 1;
  return month;
}

uint16_t CopiedIncomeMonth(uint16_t month) {
  if (month >= 12) return 12;
  return static_cast<uint16_t>(month + 1);
}

Money DividendTax(Money taxable) {
  return TaxAtRate(taxable, kRate9);
}

int CheckIncomeEntry(CheckAnswerer& answerer, const IncomeEntryState& s, IncomeDialog dialog) {
  StoppingRun run(answerer,
                  dialog == IncomeDialog::ThirteenPercent ? kTitleIncome13 : kTitleIncome13NR);
  const bool codeShown = s.IncomeCode != 0;
  run.Ask(!codeShown, kNoIncome, true, kIncomeEntryCode);
  run.Ask(!s.IncomeSum, kNoIncomeSum, false, codeShown ? kIncomeEntrySum : kIncomeEntryCode);
  run.Ask(s.DeductionAllowed && !s.DeductionCode, kNoDeduction, true, kIncomeEntryDeductionCode);
  const bool securities = IsSecuritiesIncome(s.IncomeCode) && s.DeductionCode &&
                          IsSecuritiesExpense(*s.DeductionCode, dialog);
  run.Ask(DeductionExceeds(s) && !securities, kDeductionAboveIncome, false,
          s.DeductionCode ? kIncomeEntryDeductionSum : kIncomeEntryDeductionCode);
  run.Ask(DeductionWithoutIncome(s), kDeductionAboveIncome, false, kIncomeEntrySum);
  return run.Field();
}

int CheckDividendSums(CheckAnswerer& answerer, Money dividends, Money taxable, Money withheld) {
  // Every rule that holds is shown; the answer to the last one shown decides.
  int result = 0;
  auto ask = [&](bool holds, const char* message, int field) {
    if (!holds) return;
    CheckAnswer answer = answerer.Ask(CheckQuestion{kTitleDividends, message, /*SkipEnabled=*/true,
                                                    /*SkipAllEnabled=*/false});
    result = answer == CheckAnswer::kFix ? field : 0;
  };
  const bool anyTax = !(taxable + withheld).IsZero();
  ask(taxable > dividends, kDividendsBelowTaxable, kPayerIncomeSum);
  ask(anyTax && dividends.IsZero(), kNoDividends, kPayerIncomeSum);
  ask(anyTax && !dividends.IsZero() && withheld > dividends, kDividendsBelowWithheld,
      kPayerDividendHold);
  ask(anyTax && withheld > taxable, kTaxableBelowWithheld, kPayerDividendHold);
  return result;
}

int CheckIncome35(CheckAnswerer& answerer, const IncomeEntryState& s) {
  StoppingRun run(answerer, kTitleIncome35);
  const bool codeShown = s.IncomeCode != 0;
  run.Ask(!codeShown, kNoIncome, false, kPayer35IncomeCode);
  // With no income shown the field named is the ОКТМО's (4), as the dialog always had it.
  run.Ask(!s.IncomeSum, kNoIncomeSum, false, codeShown ? kPayerIncomeSum : 4);
  run.Ask(s.DeductionAllowed && !s.DeductionCode, kNoDeduction, true, kPayer35DeductionCode);
  run.Ask(DeductionExceeds(s), kDeductionAboveIncome, false, kPayer35DeductionSum);
  run.Ask(DeductionWithoutIncome(s), kDeductionAboveIncome, false, kPayerIncomeSum);
  run.Ask(s.Withheld && s.IncomeSum && *s.Withheld > *s.IncomeSum, kWithheldAboveIncome, true,
          kPayer35Hold);
  run.Ask(s.Withheld && !s.IncomeSum, kWithheldAboveIncome, true, kPayerIncomeSum);
  return run.Field();
}

int CheckPayersWithheld(CheckAnswerer& answerer, std::span<const mTThirteenPercent> payers,
                        const std::function<void(size_t)>& show) {
  for (size_t i = 0; i < payers.size(); ++i) {
    if (!(payers[i].ItogIncomeSum < payers[i].HoldSum)) continue;
    if (show) show(i);
    const std::string message = "По источнику выплаты «" +
                                std::string(Trim(payers[i].SourseIncomeName)) +
                                "» общая сумма дохода меньше удержанной суммы";
    CheckAnswer answer = answerer.Ask(CheckQuestion{kTitleIncome13Page, message});
    return answer == CheckAnswer::kFix ? static_cast<int>(i) + 1 : 0;
  }
  return 0;
}

}  // namespace kvor
