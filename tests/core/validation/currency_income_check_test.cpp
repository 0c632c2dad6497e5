#include "core/validation/currency_income_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kvor {
namespace {

// A dividend of 1000 USD at 35.65 roubles for 1 dollar: nothing missing.
mTCurrencyIncome Complete() {
  mTCurrencyIncome income;
  income.IncomeCode = 1010;
  income.CurrencyCode = "840";
  income.CurrencyUnits = 1;
  income.CurrencyExchange = Money::Kopecks(3565);
  income.IncomeCurrencySum = Money::Roubles(1000);
  return income;
}

// One income's problems are reported in a fixed order: the first one missing wins.
TEST(CurrencyIncomeCheckTest, FirstProblemOfAnIncome) {
  using P = CurrencyIncomeProblem;
  struct Case {
    const char* what;
    void (*change)(mTCurrencyIncome&);
    P first;
  } cases[] = {
      {"complete", [](mTCurrencyIncome&) {}, P::kNone},
      {"no currency and no income code",
       [](mTCurrencyIncome& r) {
         r.CurrencyCode.clear();
         r.IncomeCode = 0;
       },
       P::kCurrencyCode},
      {"units 0", [](mTCurrencyIncome& r) { r.CurrencyUnits = 0; }, P::kRate},
      {"rate 0 and no income",
       [](mTCurrencyIncome& r) {
         r.CurrencyExchange = Money();
         r.IncomeCurrencySum = Money();
       },
       P::kRate},
      {"no income code", [](mTCurrencyIncome& r) { r.IncomeCode = 0; }, P::kIncomeCode},
      {"no income", [](mTCurrencyIncome& r) { r.IncomeCurrencySum = Money(); }, P::kIncomeSum},
      {"dividend deduction without its sum", [](mTCurrencyIncome& r) { r.SubtractCode = 601; },
       P::kDeductionSum},
      {"dividend deduction with its sum",
       [](mTCurrencyIncome& r) {
         r.SubtractCode = 601;
         r.SubtractSum = Money::Roubles(10);
       },
       P::kNone},
      // A securities income needs no deduction sum of its own.
      {"securities expense without a sum",
       [](mTCurrencyIncome& r) {
         r.IncomeCode = 1530;
         r.SubtractCode = 201;
       },
       P::kNone},
  };
  for (const Case& c : cases) {
    mTCurrencyIncome income = Complete();
    c.change(income);
    EXPECT_EQ(FirstCurrencyIncomeProblem(income), c.first) << c.what;
  }
  EXPECT_STREQ(CurrencyIncomeProblemMessage(Complete(), P::kDeductionSum),
               "По данному источнику выплаты не указана сумма вычета");
}

// The rate's message names what is missing: a rate given for 0 units (typed "00") names the
// units; no rate, with or without units, names the rate.
TEST(CurrencyIncomeCheckTest, RateMessageNamesTheUnits) {
  const std::string units =
      "По данному источнику выплаты количество единиц валюты, за которое указан курс, должно "
      "быть больше 0";
  const std::string rate = "По данному источнику выплаты не указан курс валюты";
  struct Case {
    int32_t units;
    int64_t kopecks;
    const std::string& message;
  } cases[] = {{0, 3565, units}, {0, 0, rate}, {1, 0, rate}};
  for (const Case& c : cases) {
    mTCurrencyIncome income = Complete();
    income.CurrencyUnits = c.units;
    income.CurrencyExchange = Money::Kopecks(c.kopecks);
    EXPECT_EQ(CurrencyIncomeProblemMessage(income, CurrencyIncomeProblem::kRate), c.message)
        << c.units << " " << c.kopecks;
  }
}

}  // namespace
}  // namespace kvor
