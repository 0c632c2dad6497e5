// The business screen's rules: the 20 % expense norm and the check of the activities as the user
// leaves the screen.
#include "core/validation/business_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <string>
#include <vector>

namespace kvor {
namespace {

constexpr CheckAnswer kFix = CheckAnswer::kFix;
constexpr CheckAnswer kSkip = CheckAnswer::kSkip;
constexpr CheckAnswer kSkipAll = CheckAnswer::kSkipAll;
constexpr CheckAnswer kClosed = CheckAnswer::kClosed;

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

struct NormCase {
  const char* income;
  const char* norm;
};

class NormExpenseTest : public testing::TestWithParam<NormCase> {};

TEST_P(NormExpenseTest, TwentyPercentRoundedHalfUpToKopecks) {
  EXPECT_EQ(NormExpenseOf(M(GetParam().income)), M(GetParam().norm));
}

INSTANTIATE_TEST_SUITE_P(Incomes, NormExpenseTest,
                         testing::Values(NormCase{"123456.78", "24691.36"},  // 24 691.356
                                         NormCase{"1000", "200"}, NormCase{"0", "0"},
                                         NormCase{"0.03", "0.01"},   // 0.006
                                         NormCase{"0.02", "0"},      // 0.004
                                         NormCase{"0.025", "0.01"},  // 0.005, a half
                                         NormCase{"0.0249", "0"}));  // 0.00498

// Answers from a script and keeps the messages shown.
class ScriptedAnswerer : public CheckAnswerer {
 public:
  explicit ScriptedAnswerer(std::vector<CheckAnswer> answers)
      : answers_(answers.begin(), answers.end()) {}

  CheckAnswer Ask(const CheckQuestion& question) override {
    EXPECT_EQ(question.SectionTitle, "Доходы от предпринимательской деятельности");
    EXPECT_TRUE(question.SkipEnabled && question.SkipAllEnabled);
    shown.push_back(question.Message);
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message: " << question.Message;
      return kClosed;
    }
    CheckAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  bool ScriptUsed() const { return answers_.empty(); }
  std::vector<std::string> shown;

 private:
  std::deque<CheckAnswer> answers_;
};

const std::string kMixed =
    "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.";

std::string Contracts(const char* contracts, const char* labour) {
  return std::string("Расходы по оплате трудовых договоров(") + contracts +
         ") превышают сумму расходов на оплату труда (" + labour + ")";
}

std::string Total(const char* total, const char* sum) {
  return std::string("Общие расходы (") + total +
         ") не совпадают с суммой расходов материальных, на оплату труда, прочих и "
         "амортизационных отчислений (" +
         sum + ")";
}

// An activity of `kind` whose documented expenses add up (or, `documented` false, on the norm).
mTBusinessNew Activity(const char* kind, bool documented = true) {
  mTBusinessNew activity;
  activity.ActivityKind = kind;
  activity.OKVED = "01.11";
  activity.IsConfirmedExpensies = documented ? 1 : 0;
  activity.IncomeSum = M("500000");
  activity.TotalExpense = M("100");
  activity.MaterialExpense = M("40");
  activity.LabourExpense = M("60");
  activity.LabourContractExpense = M("60");
  return activity;
}

// Total 90; material 30, depreciation 20, labour 40 (50 under contracts), other 10: 100.
mTBusinessNew Broken(const char* kind) {
  mTBusinessNew activity = Activity(kind);
  activity.TotalExpense = M("90");
  activity.MaterialExpense = M("30");
  activity.Amortization = M("20");
  activity.LabourExpense = M("40");
  activity.LabourContractExpense = M("50");
  activity.OtherExpense = M("10");
  return activity;
}

// Documented parts that add up to less than the total: 90 of 100.
mTBusinessNew Short(const char* kind) {
  mTBusinessNew activity = Activity(kind);
  activity.MaterialExpense = M("30");
  return activity;
}

struct CheckCase {
  const char* what;
  std::vector<mTBusinessNew> activities;
  std::vector<CheckAnswer> answers;
  std::vector<std::string> shown;
  int result;
};

class BusinessCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(BusinessCheckTest, AsksAndAnswers) {
  const CheckCase& c = GetParam();
  ScriptedAnswerer answerer(c.answers);
  EXPECT_EQ(CheckBusinessActivities(answerer, c.activities), c.result);
  EXPECT_EQ(answerer.shown, c.shown);
  EXPECT_TRUE(answerer.ScriptUsed());
}

using namespace activity_kind;

INSTANTIATE_TEST_SUITE_P(
    Activities, BusinessCheckTest,
    testing::Values(
        CheckCase{"no activities", {}, {}, {}, 0},
        CheckCase{"every kind passes",
                  {Activity(kEntrepreneur), Activity(kNotary), Activity(kLawyer),
                   Activity(kArbitrationManager), Activity(kFarmHead), Activity(kOther)},
                  {},
                  {},
                  0},
        CheckCase{"documented entrepreneur, farm head on the norm",
                  {Activity(kEntrepreneur), Activity(kFarmHead, false)},
                  {kFix},
                  {kMixed},
                  2},
        // Only entrepreneurs and farm heads choose; the first of them sets the choice.
        CheckCase{"the other kinds take no part in the choice",
                  {Activity(kNotary), Activity(kOther, false), Activity(kEntrepreneur, false),
                   Activity(kLawyer), Activity(kFarmHead, false)},
                  {},
                  {},
                  0},
        CheckCase{"contracts beyond labour, then the parts beyond the total",
                  {Broken(kEntrepreneur)},
                  {kSkip, kSkip},
                  {Contracts("50", "40"), Total("90", "100")},
                  0},
        CheckCase{"a closed dialog goes on as a skip",
                  {Broken(kEntrepreneur)},
                  {kClosed, kFix},
                  {Contracts("50", "40"), Total("90", "100")},
                  1},
        CheckCase{"the fix of message 2 leaves out message 3",
                  {Broken(kEntrepreneur)},
                  {kFix},
                  {Contracts("50", "40")},
                  1},
        CheckCase{"parts short of the total differ too",
                  {Activity(kNotary), Short(kLawyer)},
                  {kFix},
                  {Total("100", "90")},
                  2},
        CheckCase{"expenses on the norm are not examined",
                  {[] {
                    mTBusinessNew activity = Broken(kEntrepreneur);
                    activity.IsConfirmedExpensies = 0;
                    return activity;
                  }()},
                  {},
                  {},
                  0},
        CheckCase{"amounts with kopecks",
                  {[] {
                    mTBusinessNew activity = Activity(kOther);
                    activity.LabourExpense = M("1000.25");
                    activity.LabourContractExpense = M("1234.5");
                    activity.TotalExpense = M("1040.25");
                    return activity;
                  }()},
                  {kSkip},
                  {Contracts("1234,5", "1000,25")},
                  0},
        CheckCase{"parts beyond the range of an amount",
                  {[] {
                    mTBusinessNew activity = Activity(kOther);
                    Money most = Money::FromRaw(INT64_MAX);  // 922337203685477.5807
                    activity.MaterialExpense = activity.Amortization = most;
                    activity.LabourExpense = activity.LabourContractExpense = most;
                    activity.OtherExpense = most;
                    activity.TotalExpense = most;
                    return activity;
                  }()},
                  {kSkip},
                  {Total("922337203685477,5807", "3689348814741910,3228")},
                  0},
        // The check goes on after "Исправить": the number is that of the last activity so
        // answered, and messages 2 and 3 wait for an answer other than "Исправить".
        CheckCase{"the last fix names the activity",
                  {Activity(kFarmHead), Activity(kEntrepreneur, false), Short(kNotary),
                   Activity(kFarmHead, false), Short(kLawyer)},
                  {kFix, kFix},
                  {kMixed, kMixed},
                  4},
        CheckCase{"a skip opens messages 2 and 3 again",
                  {Activity(kFarmHead), Activity(kEntrepreneur, false),
                   Activity(kEntrepreneur, false), Broken(kNotary)},
                  {kFix, kSkip, kSkip, kSkip},
                  {kMixed, kMixed, Contracts("50", "40"), Total("90", "100")},
                  2},
        CheckCase{"skip all ends the check and keeps the fix",
                  {Short(kEntrepreneur), Activity(kFarmHead, false), Short(kNotary)},
                  {kFix, kSkipAll},
                  {Total("100", "90"), kMixed},
                  1},
        CheckCase{"skip all at once",
                  {Broken(kNotary), Broken(kLawyer)},
                  {kSkipAll},
                  {Contracts("50", "40")},
                  0}),
    [](const testing::TestParamInfo<CheckCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace kvor
