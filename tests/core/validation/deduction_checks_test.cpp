// The checks of the housing object and pension contract dialogs: their messages in order, only
// "Исправить" offered, "Исправить" ending the check with the field, closing going on.
#include "core/validation/deduction_checks.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/model/construction_deduct.h"
#include "core/model/social_deduct.h"
#include "core/validation/sourse_check.h"

namespace kvor {
namespace {

constexpr CheckAnswer kFix = CheckAnswer::kFix;
constexpr CheckAnswer kClosed = CheckAnswer::kClosed;

const std::string kObject = "Проверка данных объекта: ";
const std::string kProperty = "Имущественный налоговый вычет: ";
const std::string kPens = "Пенсионные договоры: ";

// Answers from a script (closing the dialog once it runs out); keeps "title: message" of every
// question and checks that only "Исправить" was offered.
class Answers : public CheckAnswerer {
 public:
  explicit Answers(std::deque<CheckAnswer> answers = {}) : answers_(std::move(answers)) {}

  CheckAnswer Ask(const CheckQuestion& question) override {
    EXPECT_FALSE(question.SkipEnabled) << question.Message;
    EXPECT_FALSE(question.SkipAllEnabled) << question.Message;
    shown.push_back(question.SectionTitle + ": " + question.Message);
    if (answers_.empty()) return kClosed;
    CheckAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::vector<std::string> shown;

 private:
  std::deque<CheckAnswer> answers_;
};

Date Jan1(int year) {
  return *Date::FromYMD(year, 1, 1);
}

// A flat bought and registered in 2014, in Moscow, deducted from 2014.
mTConstructionDeductObj ValidObject() {
  mTConstructionDeductObj object;
  object.ObjectKind = 2;
  object.OwnershipKind = 1;
  object.TaxpayerSign = 1;
  object.RegionCode = "77";
  object.RegRightDate = Jan1(2014);
  object.BuyDate = Jan1(2014);
  object.RegZemDate = Jan1(2014);
  object.BeginningUsePrivilegeDate = Jan1(2014);
  return object;
}

TEST(ConstructionObjectCheckTest, MessagesInOrder) {
  mTConstructionDeductObj empty;
  empty.RegionCode = "0";  // the dialog's region before one is chosen
  empty.PostIndex = "12345";
  empty.RegRightDate = Jan1(2012);  // a first year before it is not asked after other problems
  const std::vector<std::string> all = {
      kObject + "Не введено наименование объекта",
      kObject + "Не введен вид собственности",
      kObject + "Не введен признак налогоплательщика",
      kObject + "Почтовый индекс должен содержать ровно 6 цифр",
      kObject + "Не заполненно поле \"Код субъекта РФ\"",
  };
  {
    Answers answers;
    EXPECT_EQ(CheckConstructionObject(answers, empty), kObjectOk);
    EXPECT_EQ(answers.shown, all);
  }
  const ObjectField fields[] = {kObjectKind, kObjectOwnership, kObjectSign, kObjectPostIndex,
                                kObjectRegion};
  for (size_t fixed = 0; fixed < all.size(); ++fixed) {
    std::deque<CheckAnswer> script(fixed, kClosed);
    script.push_back(kFix);
    Answers answers(script);
    EXPECT_EQ(CheckConstructionObject(answers, empty), fields[fixed]);
    EXPECT_EQ(answers.shown.size(), fixed + 1);
  }
  Answers none;
  EXPECT_EQ(CheckConstructionObject(none, ValidObject()), kObjectOk);
  EXPECT_TRUE(none.shown.empty());
}

TEST(ConstructionObjectCheckTest, FirstYearNotBeforeTheAcquisition) {
  const std::string registered =
      kProperty + "Год начала использования вычета меньше даты регистрации прав собственности";
  const std::string handedOver =
      kProperty + "Год начала использования вычета меньше даты акта о передаче";
  struct Case {
    const char* name;
    int acquired;
    bool invest;
    int firstYear;
    bool pensioner;
    std::string message;  // empty: none
  } cases[] = {
      {"registered 2012, deducted from 2011", 2012, false, 2011, false, registered},
      {"handed over 2012, deducted from 2011", 2012, true, 2011, false, handedOver},
      {"registered 2012, deducted from 2012", 2012, false, 2012, false, ""},
      {"registered 2008: not checked", 2008, false, 2005, false, ""},
      {"a pensioner: not checked", 2012, false, 2011, true, ""},
  };
  for (const Case& c : cases) {
    mTConstructionDeductObj object = ValidObject();
    object.IsInvest = c.invest ? 1 : 0;
    (c.invest ? object.BuyDate : object.RegRightDate) = *Date::FromYMD(c.acquired, 6, 15);
    object.BeginningUsePrivilegeDate = Jan1(c.firstYear);
    object.IsPensioner = c.pensioner ? 1 : 0;
    Answers closed;
    EXPECT_EQ(CheckConstructionObject(closed, object), kObjectOk) << c.name;
    Answers fixed({kFix});
    const int field = CheckConstructionObject(fixed, object);
    if (c.message.empty()) {
      EXPECT_TRUE(closed.shown.empty()) << c.name;
      EXPECT_EQ(field, kObjectOk) << c.name;
    } else {
      EXPECT_EQ(closed.shown, std::vector<std::string>{c.message}) << c.name;
      EXPECT_EQ(field, kObjectFirstYear) << c.name;
    }
  }
}

mTPens Contract(int kind, const char* name, const char* inn, const char* kpp, const char* number,
                const char* paid, const char* byAgent) {
  mTPens contract;
  contract.PensKind = kind;
  contract.SourseIncomeName = name;
  contract.SourseINN = inn;
  contract.SourseKPP = kpp;
  contract.ContractNumber = number;
  contract.VZSum = *Money::Parse(paid, '.');
  contract.NASum = *Money::Parse(byAgent, '.');
  return contract;
}

TEST(PensContractCheckTest, FundNumberAndContributions) {
  const std::string noNumber = kPens + "Введите номер договора";
  const std::string below = kPens + "Сумма взносов меньше суммы предоставленного вычета";
  struct Case {
    const char* name;
    mTPens contract;
    std::vector<std::string> closed;  // every message, each dialog closed
    int fixFirst;  // the field when the first message is answered "Исправить"
  } cases[] = {
      {"a valid fund contract",
       Contract(1, "НПФ «Будущее»", "1234567894", "123456789", "12", "10000", "10000"),
       {},
       0},
      {"no ИНН and no КПП: the strict check asks for the КПП first",
       Contract(1, "НПФ «Будущее»", "", "", "12", "10000", "0"),
       {kPens + "Отсутствует КПП", kPens + "Введите ИНН"},
       kSourseKPP},
      {"no number",
       Contract(1, "НПФ", "1234567894", "123456789", " ", "1", "0"),
       {noNumber},
       kPensNumber},
      {"contributions 10 000 below the agent's 12 000",
       Contract(2, "", "", "", "", "10000", "12000"),
       {below},
       kPensContributions},
      // Additional contributions have no fund to check.
      {"additional contributions without a name", Contract(2, "", "", "", "", "0", "0"), {}, 0},
      {"no number and contributions below",
       Contract(1, "НПФ", "1234567894", "123456789", "", "1", "2"),
       {noNumber, below},
       kPensNumber},
  };
  for (const Case& c : cases) {
    Answers closed;
    EXPECT_EQ(CheckPensContract(closed, c.contract), kSourseOk) << c.name;
    EXPECT_EQ(closed.shown, c.closed) << c.name;
    Answers fixed({kFix});
    EXPECT_EQ(CheckPensContract(fixed, c.contract), c.fixFirst) << c.name;
    EXPECT_EQ(fixed.shown.size(), c.closed.empty() ? 0u : 1u) << c.name;
  }
}

}  // namespace
}  // namespace kvor
