#include "core/validation/deduction_checks.h"

#include <string>

#include "core/common/number_text.h"
#include "core/model/construction_deduct.h"
#include "core/model/social_deduct.h"
#include "core/validation/sourse_check.h"

namespace kvor {

namespace {

constexpr const char* kObjectTitle = "Проверка данных объекта";
constexpr const char* kPropertyTitle = "Имущественный налоговый вычет";
constexpr const char* kPensTitle = "Пенсионные договоры";
constexpr const char* kSocialTitle = "Социальные вычеты";
// The pension contracts have no ОКТМО: a valid one is passed to the payer check.
constexpr const char* kAnyOktmo = "12345678901";
// The first year of the deduction is checked against acquisitions from this year on.
constexpr int kFirstYearCheckedAfter = 2008;

// Asks one problem with only "Исправить" offered; true when the user chose it.
bool AskFix(CheckAnswerer& answerer, const char* title, const char* message) {
  return answerer.Ask(CheckQuestion{title, message, false, false}) == CheckAnswer::kFix;
}

}  // namespace

int CheckConstructionObject(CheckAnswerer& answerer, const mTConstructionDeductObj& object) {
  bool shown = false;
  auto problem = [&](const char* title, const char* message) {
    shown = true;
    return AskFix(answerer, title, message);
  };
  if (object.ObjectKind == 0 && problem(kObjectTitle, "Не введено наименование объекта"))
    return kObjectKind;
  if (object.OwnershipKind == 0 && problem(kObjectTitle, "Не введен вид собственности"))
    return kObjectOwnership;
  if (object.TaxpayerSign == 0 && problem(kObjectTitle, "Не введен признак налогоплательщика"))
    return kObjectSign;
  if (!object.PostIndex.empty() && object.PostIndex.size() != 6 &&
      problem(kObjectTitle, "Почтовый индекс должен содержать ровно 6 цифр"))
    return kObjectPostIndex;
  if (Trim(object.RegionCode).size() == 1 &&
      problem(kObjectTitle, "Не заполненно поле \"Код субъекта РФ\""))
    return kObjectRegion;
  if (object.IsPensioner == 0 && !shown) {
    const int firstYear = object.BeginningUsePrivilegeDate.Year();
    const int acquired = (object.IsInvest != 0 ? object.BuyDate : object.RegRightDate).Year();
    if (firstYear < acquired && acquired > kFirstYearCheckedAfter &&
        AskFix(answerer, kPropertyTitle,
               object.IsInvest != 0
                   ? "Год начала использования вычета меньше даты акта о передаче"
                   : "Год начала использования вычета меньше даты регистрации прав собственности"))
      return kObjectFirstYear;
  }
  return kObjectOk;
}

int CheckPensContract(CheckAnswerer& answerer, const mTPens& contract) {
  if (contract.PensKind == 1) {
    const int field = CheckSourseStrict(answerer, kPensTitle, contract.SourseIncomeName, kAnyOktmo,
                                        contract.SourseKPP, contract.SourseINN);
    if (field != kSourseOk) return field;
    if (Trim(contract.ContractNumber).empty() &&
        AskFix(answerer, kPensTitle, "Введите номер договора"))
      return kPensNumber;
  }
  if (contract.VZSum < contract.NASum &&
      AskFix(answerer, kPensTitle, "Сумма взносов меньше суммы предоставленного вычета"))
    return kPensContributions;
  return kSourseOk;
}

bool CheckChildEduSum(CheckAnswerer& answerer, const Money& sum) {
  if (sum > Money()) return true;
  AskFix(answerer, kSocialTitle, "Не указана сумма, уплаченная за обучение ребенка");
  return false;
}

}  // namespace kvor
