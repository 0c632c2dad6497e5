#include "core/validation/income_entry_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/directories/income_dictionary.h"

namespace kvor {
namespace {

constexpr CheckAnswer kFix = CheckAnswer::kFix;
constexpr CheckAnswer kSkip = CheckAnswer::kSkip;
constexpr CheckAnswer kClosed = CheckAnswer::kClosed;

const std::string kNoIncome = "Не выбран доход";
const std::string kNoSum = "Не указана сумма дохода";
const std::string kNoDeduction = "Не выбран вычет";
const std::string kAbove = "Сумма вычета превышает сумму дохода";
const std::string kWithheldAbove = "Удержанная сумма превышает сумму дохода";

Money R(int64_t roubles) {
  return Money::Roubles(roubles);
}
Money K(int64_t kopecks) {
  return Money::Kopecks(kopecks);
}

DeductionRule Rule(const char* income, const char* deduction) {
  const DeductionEntry* entry = BuiltInIncomeDictionary().FindDeduction(income, deduction);
  EXPECT_NE(entry, nullptr) << income << " " << deduction;
  return entry ? DeductionRule::Of(*entry) : DeductionRule{};
}

// ---------------------------------------------------------------------------------------------
// The deduction sum.

struct SumCase {
  const char* what;
  const char* income;
  const char* deduction;
  std::optional<Money> incomeSum;
  std::optional<Money> expected;
};

class DeductionOnChoiceTest : public testing::TestWithParam<SumCase> {};

TEST_P(DeductionOnChoiceTest, FillsTheSum) {
  const SumCase& c = GetParam();
  EXPECT_EQ(DeductionSumOnChoice(Rule(c.income, c.deduction), c.incomeSum), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Dictionary, DeductionOnChoiceTest,
                         testing::Values(
                             // 30 % of 10 000.
                             SumCase{"norm share", "2202", "405", R(10000), R(3000)},
                             SumCase{"norm without income", "2202", "405", std::nullopt, Money()},
                             SumCase{"equivalent under the cap", "2720", "501", R(3000), R(3000)},
                             SumCase{"equivalent over the cap", "2720", "501", R(5000), R(4000)},
                             SumCase{"equivalent capped, no income", "2720", "501", std::nullopt,
                                     Money()},
                             SumCase{"typed deduction", "2010", "403", R(10000), std::nullopt},
                             SumCase{"no deduction", "2720", "0", R(3000), std::nullopt}));

TEST(DeductionOnChoice, EquivalentWithoutCapCopiesTheIncome) {
  DeductionRule rule;
  rule.Equivalent = true;
  EXPECT_EQ(DeductionSumOnChoice(rule, K(123456)), K(123456));
  EXPECT_EQ(DeductionSumOnChoice(rule, std::nullopt), std::nullopt);
}

struct TypedCase {
  const char* what;
  IncomeEntryDialog dialog;
  const char* income;
  const char* deduction;
  std::optional<Money> shown;
  std::optional<Money> incomeSum;
  std::optional<Money> expected;
};

class DeductionOnIncomeTypedTest : public testing::TestWithParam<TypedCase> {};

TEST_P(DeductionOnIncomeTypedTest, FollowsTheIncome) {
  const TypedCase& c = GetParam();
  EXPECT_EQ(DeductionSumOnIncomeTyped(c.dialog, Rule(c.income, c.deduction), c.shown, c.incomeSum),
            c.expected)
      << c.what;
}

constexpr auto k13 = IncomeEntryDialog::kThirteenPercent;
constexpr auto kNR = IncomeEntryDialog::kNonResident13;
constexpr auto k35 = IncomeEntryDialog::kThirtyFive;

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DeductionOnIncomeTypedTest,
    testing::Values(
        // 12 345.67 × 30 / 100 = 3 703.701, rounded to kopecks.
        TypedCase{"13 %: norm share", k13, "2202", "405", R(3000), K(1234567), K(370370)},
        TypedCase{"13 %: norm share, income emptied", k13, "2202", "405", R(3000), std::nullopt,
                  std::nullopt},
        TypedCase{"13 %: equivalent capped", k13, "2720", "501", R(3000), R(5000), R(4000)},
        TypedCase{"13 %: typed deduction stays", k13, "2010", "403", R(100), R(50), R(100)},
        TypedCase{"13 %: typed deduction over its cap", k13, "1520", "906", R(300000), R(50),
                  R(250000)},
        TypedCase{"non-resident: no copy of the income", kNR, "2010", "403", std::nullopt, R(5000),
                  std::nullopt},
        TypedCase{"non-resident: the shown sum capped", kNR, "2790", "507", R(12000), R(50),
                  R(10000)},
        TypedCase{"35 %: equivalent", k35, "2740", "505", std::nullopt, R(3000), R(3000)},
        TypedCase{"35 %: equivalent capped", k35, "2740", "505", R(3000), R(10000), R(4000)},
        TypedCase{"35 %: equivalent, income emptied", k35, "2740", "505", R(3000), std::nullopt,
                  Money()},
        TypedCase{"35 %: no deduction gives 0", k35, "2740", "0", R(3000), R(10000), Money()}));

TEST(TypedDeduction, CappedOnlyWhenTyped) {
  EXPECT_EQ(CapTypedDeductionSum(Rule("2720", "501"), R(4500)), R(4000));
  EXPECT_EQ(CapTypedDeductionSum(Rule("2720", "501"), R(3999)), R(3999));
  EXPECT_EQ(CapTypedDeductionSum(Rule("2720", "501"), std::nullopt), std::nullopt);
  // 508 has no cap.
  EXPECT_EQ(CapTypedDeductionSum(Rule("2762", "508"), R(90000)), R(90000));
  DeductionRule computed = Rule("2720", "501");
  computed.Enabled = false;
  EXPECT_EQ(CapTypedDeductionSum(computed, R(4500)), R(4500));
}

TEST(Months, TypedAndCopied) {
  const std::vector<std::pair<int64_t, int64_t>> typed = {
      {0, 1}, {1, 1}, {12, 12}, {13, 12}, {99, 12}};
  for (auto [month, kept] : typed) EXPECT_EQ(ClampTypedMonth(month), kept) << month;
  const std::vector<std::pair<uint16_t, uint16_t>> copied = {{0, 1}, {3, 4}, {11, 12}, {12, 12}};
  for (auto [month, copy] : copied) EXPECT_EQ(CopiedIncomeMonth(month), copy) << month;
}

TEST(DividendTax, NinePercentRoundedHalfUp) {
  EXPECT_EQ(DividendTax(R(100000)), R(9000));
  // 55.55 × 9 % = 4.9995, half up to whole roubles.
  EXPECT_EQ(DividendTax(K(5555)), R(5));
  // 5.55 × 9 % = 0.4995 goes down.
  EXPECT_EQ(DividendTax(K(555)), Money());
  EXPECT_EQ(DividendTax(Money()), Money());
}

// ---------------------------------------------------------------------------------------------
// The checks.

struct Shown {
  std::string title;
  std::string message;
  bool skip;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* os) {
  *os << "{" << shown.title << ": \"" << shown.message << "\", skip " << shown.skip << "}";
}

class ScriptedAnswerer : public CheckAnswerer {
 public:
  explicit ScriptedAnswerer(std::vector<CheckAnswer> answers)
      : answers_(answers.begin(), answers.end()) {}

  CheckAnswer Ask(const CheckQuestion& question) override {
    shown.push_back({question.SectionTitle, question.Message, question.SkipEnabled});
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message: " << question.Message;
      return kClosed;
    }
    CheckAnswer answer = answers_.front();
    answers_.pop_front();
    if (answer == kSkip) {
      EXPECT_TRUE(question.SkipEnabled) << question.Message;
    }
    return answer;
  }
  bool ScriptUsed() const { return answers_.empty(); }

  std::vector<Shown> shown;

 private:
  std::deque<CheckAnswer> answers_;
};

const std::string k13Title = kTitleIncome13;
const std::string kNRTitle = kTitleIncome13NR;

IncomeEntryState Entry(int32_t code, std::optional<Money> income,
                       std::optional<int32_t> deduction = std::nullopt,
                       std::optional<Money> deductionSum = std::nullopt) {
  IncomeEntryState s;
  s.IncomeCode = code;
  s.IncomeSum = income;
  s.DeductionAllowed = deduction.has_value();
  s.DeductionCode = deduction;
  s.DeductionEnabled = deduction.has_value() && *deduction != 0;
  s.DeductionSum = deductionSum;
  return s;
}

struct EntryCase {
  const char* what;
  IncomeDialog dialog;
  IncomeEntryState state;
  std::vector<CheckAnswer> answers;
  std::vector<Shown> shown;
  int result;
};

class IncomeEntryCheckTest : public testing::TestWithParam<EntryCase> {};

TEST_P(IncomeEntryCheckTest, AsksAndAnswers) {
  const EntryCase& c = GetParam();
  SCOPED_TRACE(c.what);
  ScriptedAnswerer answerer(c.answers);
  EXPECT_EQ(CheckIncomeEntry(answerer, c.state, c.dialog), c.result);
  EXPECT_EQ(answerer.shown, c.shown);
  EXPECT_TRUE(answerer.ScriptUsed());
}

IncomeEntryState NoDeductionChosen() {
  IncomeEntryState s = Entry(2720, R(3000));
  s.DeductionAllowed = true;
  return s;
}

IncomeEntryState TypedWithoutIncome() {
  IncomeEntryState s = Entry(2010, std::nullopt, 403, R(100));
  return s;
}

constexpr IncomeDialog k13Dialog = IncomeDialog::ThirteenPercent;
constexpr IncomeDialog kNRDialog = IncomeDialog::NonResidentThirteenPercent;

INSTANTIATE_TEST_SUITE_P(
    Rules, IncomeEntryCheckTest,
    testing::Values(
        EntryCase{"complete", k13Dialog, Entry(2000, R(50000)), {}, {}, 0},
        EntryCase{"nothing chosen: fix the income",
                  k13Dialog,
                  Entry(0, std::nullopt),
                  {kFix},
                  {{k13Title, kNoIncome, true}},
                  kIncomeEntryCode},
        // Skipping the first goes on to the sum, which names the income button while no
        // income is shown.
        EntryCase{"nothing chosen: skip, then fix the sum",
                  k13Dialog,
                  Entry(0, std::nullopt),
                  {kSkip, kFix},
                  {{k13Title, kNoIncome, true}, {k13Title, kNoSum, false}},
                  kIncomeEntryCode},
        EntryCase{"nothing chosen: skipped and closed",
                  k13Dialog,
                  Entry(0, std::nullopt),
                  {kSkip, kClosed},
                  {{k13Title, kNoIncome, true}, {k13Title, kNoSum, false}},
                  0},
        EntryCase{"no sum",
                  kNRDialog,
                  Entry(2000, std::nullopt),
                  {kFix},
                  {{kNRTitle, kNoSum, false}},
                  kIncomeEntrySum},
        EntryCase{"no deduction chosen",
                  k13Dialog,
                  NoDeductionChosen(),
                  {kFix},
                  {{k13Title, kNoDeduction, true}},
                  kIncomeEntryDeductionCode},
        EntryCase{"no deduction chosen, skipped",
                  k13Dialog,
                  NoDeductionChosen(),
                  {kSkip},
                  {{k13Title, kNoDeduction, true}},
                  0},
        EntryCase{"real estate: expenses above the sale",
                  k13Dialog,
                  Entry(1510, R(100000), 903, R(150000)),
                  {kFix},
                  {{k13Title, kAbove, false}},
                  kIncomeEntryDeductionSum},
        // Securities: the expense may exceed the income.
        EntryCase{"securities", k13Dialog, Entry(1530, R(100000), 201, R(150000)), {}, {}, 0},
        // 218 counts as a securities expense only in the 13 % dialog.
        EntryCase{"securities, 218", k13Dialog, Entry(1530, R(100), 218, R(150)), {}, {}, 0},
        EntryCase{"non-resident securities, 218",
                  kNRDialog,
                  Entry(1530, R(100), 218, R(150)),
                  {kFix},
                  {{kNRTitle, kAbove, false}},
                  kIncomeEntryDeductionSum},
        EntryCase{"non-resident GPH contract: expenses above the income",
                  kNRDialog,
                  Entry(2010, R(1000), 403, R(1001)),
                  {kFix},
                  {{kNRTitle, kAbove, false}},
                  kIncomeEntryDeductionSum},
        EntryCase{"equal sums pass", k13Dialog, Entry(2010, R(1000), 403, R(1000)), {}, {}, 0},
        // No income sum: the sum message, then the deduction message naming the income sum.
        EntryCase{"deduction typed without income",
                  k13Dialog,
                  TypedWithoutIncome(),
                  {kClosed, kFix},
                  {{k13Title, kNoSum, false}, {k13Title, kAbove, false}},
                  kIncomeEntrySum}));

TEST(DividendCheck, EveryRuleShownAndTheLastAnswerDecides) {
  // Dividends 1 000, taxable 2 000, nothing withheld: the first rule only.
  {
    ScriptedAnswerer answerer({kFix});
    EXPECT_EQ(CheckDividendSums(answerer, R(1000), R(2000), Money()), kPayerIncomeSum);
    ASSERT_EQ(answerer.shown.size(), 1u);
    EXPECT_EQ(answerer.shown[0].message, "Сумма дивидендов меньше облагаемой суммы дивидендов");
    EXPECT_EQ(answerer.shown[0].title, kTitleDividends);
  }
  // No dividends, taxable 100, withheld 50: rules 1, 2 and (withheld under the taxable) not 4;
  // "Исправить" on the first is overridden by the skip of the last.
  {
    ScriptedAnswerer answerer({kFix, kSkip});
    EXPECT_EQ(CheckDividendSums(answerer, Money(), R(100), R(50)), 0);
    std::vector<std::string> messages;
    for (const Shown& s : answerer.shown) messages.push_back(s.message);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Сумма дивидендов меньше облагаемой суммы дивидендов",
                                        "Не указана сумма дивидендов"}));
  }
  // Withheld above both sums: rules 3 and 4, fixed on the last.
  {
    ScriptedAnswerer answerer({kSkip, kFix});
    EXPECT_EQ(CheckDividendSums(answerer, R(100), R(100), R(200)), kPayerDividendHold);
    ASSERT_EQ(answerer.shown.size(), 2u);
    EXPECT_EQ(answerer.shown[0].message, "Сумма дивидендов меньше суммы удержанного налога");
    EXPECT_EQ(answerer.shown[1].message,
              "Облагаемая сумма дивидендов меньше суммы удержанного налога");
  }
  ScriptedAnswerer none({});
  EXPECT_EQ(CheckDividendSums(none, R(10000), R(10000), R(900)), 0);
  EXPECT_EQ(CheckDividendSums(none, Money(), Money(), Money()), 0);
}

TEST(Income35Check, RulesInOrder) {
  const std::string title = kTitleIncome35;
  // Withheld 500 against an income of 400 is reported also without a deduction.
  {
    IncomeEntryState s = Entry(3020, R(400));
    s.Withheld = R(500);
    ScriptedAnswerer answerer({kFix});
    EXPECT_EQ(CheckIncome35(answerer, s), kPayer35Hold);
    EXPECT_EQ(answerer.shown, (std::vector<Shown>{{title, kWithheldAbove, true}}));
  }
  {
    ScriptedAnswerer answerer({kFix});
    EXPECT_EQ(CheckIncome35(answerer, Entry(0, std::nullopt)), kPayer35IncomeCode);
    EXPECT_EQ(answerer.shown, (std::vector<Shown>{{title, kNoIncome, false}}));
  }
  {
    IncomeEntryState s = Entry(2740, R(3000));
    s.DeductionAllowed = true;
    ScriptedAnswerer answerer({kFix});
    EXPECT_EQ(CheckIncome35(answerer, s), kPayer35DeductionCode);
    EXPECT_EQ(answerer.shown, (std::vector<Shown>{{title, kNoDeduction, true}}));
  }
  {
    ScriptedAnswerer answerer({kFix});
    EXPECT_EQ(CheckIncome35(answerer, Entry(2740, R(3000), 505, R(3001))), kPayer35DeductionSum);
    EXPECT_EQ(answerer.shown, (std::vector<Shown>{{title, kAbove, false}}));
  }
  {
    IncomeEntryState s = Entry(2740, std::nullopt);
    s.Withheld = R(10);
    ScriptedAnswerer answerer({kClosed, kFix});
    EXPECT_EQ(CheckIncome35(answerer, s), kPayerIncomeSum);
    EXPECT_EQ(answerer.shown,
              (std::vector<Shown>{{title, kNoSum, false}, {title, kWithheldAbove, true}}));
  }
  ScriptedAnswerer none({});
  IncomeEntryState complete = Entry(2740, R(10000), 505, R(4000));
  complete.Withheld = R(2100);
  EXPECT_EQ(CheckIncome35(none, complete), 0);
}

TEST(PayersWithheldCheck, FirstPayerBelowItsTax) {
  std::vector<mTThirteenPercent> payers(3);
  payers[0].ItogIncomeSum = R(1000);
  payers[0].HoldSum = R(130);
  payers[1].SourseIncomeName = "ООО Ромашка ";
  payers[1].ItogIncomeSum = R(100);
  payers[1].HoldSum = R(200);
  payers[2].HoldSum = R(1);
  ScriptedAnswerer fix({kFix});
  std::vector<size_t> shownPayers;
  EXPECT_EQ(CheckPayersWithheld(fix, payers, [&](size_t i) { shownPayers.push_back(i); }), 2);
  EXPECT_EQ(shownPayers, std::vector<size_t>{1});
  ASSERT_EQ(fix.shown.size(), 1u);
  EXPECT_EQ(fix.shown[0].title, kTitleIncome13Page);
  EXPECT_EQ(fix.shown[0].message,
            "По источнику выплаты «ООО Ромашка» общая сумма дохода меньше удержанной суммы");
  // Any other answer ends the check.
  ScriptedAnswerer skip({kSkip});
  EXPECT_EQ(CheckPayersWithheld(skip, payers), 0);
  EXPECT_EQ(skip.shown.size(), 1u);
  payers[1].HoldSum = R(100);
  payers[2].HoldSum = Money();
  ScriptedAnswerer none({});
  EXPECT_EQ(CheckPayersWithheld(none, payers), 0);
}

}  // namespace
}  // namespace kvor
