#include "core/validation/currency_income_check.h"

#include "core/directories/income_dictionary.h"

namespace kvor {

bool HasCurrencyIncomeProblem(const mTCurrencyIncome& income, CurrencyIncomeProblem problem) {
  switch (problem) {
    case CurrencyIncomeProblem::kNone:
      return false;
    case CurrencyIncomeProblem::kCurrencyCode:
      return income.CurrencyCode.empty();
    case CurrencyIncomeProblem::kRate:
      return income.CurrencyUnits == 0 || income.CurrencyExchange.IsZero();
    case CurrencyIncomeProblem::kIncomeCode:
      return income.IncomeCode == 0;
    case CurrencyIncomeProblem::kIncomeSum:
      return income.IncomeCurrencySum.IsZero();
    case CurrencyIncomeProblem::kDeductionSum:
      return income.SubtractCode != 0 && !IsSecuritiesIncome(income.IncomeCode) &&
             income.SubtractSum.IsZero();
  }
  return false;
}

CurrencyIncomeProblem FirstCurrencyIncomeProblem(const mTCurrencyIncome& income) {
  for (CurrencyIncomeProblem problem : kCurrencyIncomeProblems)
    if (HasCurrencyIncomeProblem(income, problem)) return problem;
  return CurrencyIncomeProblem::kNone;
}

const char* CurrencyIncomeProblemMessage(const mTCurrencyIncome& income,
                                         CurrencyIncomeProblem problem) {
  switch (problem) {
    case CurrencyIncomeProblem::kNone:
      return "";
    case CurrencyIncomeProblem::kCurrencyCode:
      return "По данному источнику выплаты не указан код валюты";
    case CurrencyIncomeProblem::kRate:
      if (income.CurrencyUnits == 0 && !income.CurrencyExchange.IsZero())
        return "По данному источнику выплаты количество единиц валюты, за которое указан курс, "
               "должно быть больше 0";
      return "По данному источнику выплаты не указан курс валюты";
    case CurrencyIncomeProblem::kIncomeCode:
      return "По данному источнику выплаты не указан код дохода";
    case CurrencyIncomeProblem::kIncomeSum:
      return "По данному источнику выплаты не указана сумма дохода";
    case CurrencyIncomeProblem::kDeductionSum:
      return "По данному источнику выплаты не указана сумма вычета";
  }
  return "";
}

}  // namespace kvor
