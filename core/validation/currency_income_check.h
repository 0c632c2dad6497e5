#pragma once

#include <array>

#include "core/model/currency_income.h"

namespace kvor {

// What keeps a foreign-currency income out of the return, in the order it is looked for: by the
// foreign-income screen as the user leaves it (the first problem of the first income that has
// one) and by the whole-return check (each problem over all incomes before the next).
enum class CurrencyIncomeProblem {
  kNone,
  kCurrencyCode,  // no currency code
  kRate,          // no units or no rate on the income date
  kIncomeCode,    // no income code
  kIncomeSum,     // no income in the currency
  kDeductionSum,  // a deduction code without its sum (securities incomes need none)
};

inline constexpr std::array<CurrencyIncomeProblem, 5> kCurrencyIncomeProblems = {
    CurrencyIncomeProblem::kCurrencyCode, CurrencyIncomeProblem::kRate,
    CurrencyIncomeProblem::kIncomeCode, CurrencyIncomeProblem::kIncomeSum,
    CurrencyIncomeProblem::kDeductionSum};

bool HasCurrencyIncomeProblem(const mTCurrencyIncome& income, CurrencyIncomeProblem problem);
// The first problem of the income in the order above; kNone when it has none.
CurrencyIncomeProblem FirstCurrencyIncomeProblem(const mTCurrencyIncome& income);
// The message that names the problem of `income` ("По данному источнику выплаты не указан код
// валюты"). A rate given for 0 units (typed "00", say) names the units, not the rate.
const char* CurrencyIncomeProblemMessage(const mTCurrencyIncome& income,
                                         CurrencyIncomeProblem problem);

}  // namespace kvor
