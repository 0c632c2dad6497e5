// The most that the JSON form of a return may give in amounts (all amounts together) is what the
// computation, the check and the export hold: no return taken from a text fails them with an
// overflow.
#include <gtest/gtest.h>

#include <functional>

#include "core/common/json_fields.h"
#include "core/computation/svod_sum.h"
#include "core/export/export_return.h"
#include "core/model/json_io.h"
#include "core/validation/return_check.h"
#include "support/test_support.h"

namespace kvor {
namespace {

// Calls `visit` for every amount of the record, deep down.
template <class T>
void ForEachAmount(T& value, const std::function<void(Money&)>& visit) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Money>) {
    visit(value);
  } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    for (auto& item : value) ForEachAmount(item, visit);
  } else if constexpr (HasFields<T>) {
    T::VisitFields(value, [&](const char*, auto& field) { ForEachAmount(field, visit); });
  }
}

mTDeclaration FullReturn() {
  return DeclarationFromJsonText(test::ReadFile(test::FixturePath("model/full_return.json")));
}

// Computes, checks and exports; the failure's text, or "" when all three went through.
std::string Overflow(mTDeclaration d, bool check) {
  try {
    kTSvodSum sum;
    sum.Run(d);
    if (check) AllReturnFindings(d);
    ExportResult result = ExportReturn("", d, ExportMode::kPrint);
    if (result.Failed()) return result.Reason;
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

// Each form: a resident's 3-NDFL, a non-resident's, and a 4-NDFL.
class AmountLimitTest : public testing::TestWithParam<uint8_t> {};

TEST_P(AmountLimitTest, ReturnsAtTheLimitAreComputedCheckedAndExported) {
  mTDeclaration full = FullReturn();
  full.DeclarationType = GetParam();
  int count = 0;
  mTDeclaration probe = full;
  ForEachAmount(probe, [&](Money&) { ++count; });
  ASSERT_GT(count, 100);

  // Every amount alike, together at the limit, once positive and once negative.
  for (int sign : {1, -1}) {
    mTDeclaration d = full;
    ForEachAmount(d,
                  [&](Money& m) { m = Money::FromRaw(sign * kJsonMaxAmountTotal.Raw() / count); });
    // Through the text, which takes it and sums up the payers' incomes.
    ASSERT_NO_THROW(d = DeclarationFromJsonText(DeclarationToJsonText(d)));
    EXPECT_EQ(Overflow(d, true), "") << sign;
  }
  // One amount at the limit, the others nothing; each amount in turn.
  mTDeclaration zero = full;
  ForEachAmount(zero, [&](Money& m) { m = Money(); });
  for (int which = 0; which < count; ++which) {
    mTDeclaration d = zero;
    int index = 0;
    ForEachAmount(d, [&](Money& m) {
      if (index++ == which) m = kJsonMaxAmountTotal;
    });
    for (auto* payers : {&d.Incomes13, &d.Incomes13NR})
      for (mTThirteenPercent& payer : *payers) payer.RebuildItogIncomeSum();
    for (mTInvestTov& partnership : d.InvestTovs) partnership.RebuildItogIncomeSum();
    EXPECT_EQ(Overflow(d, false), "") << "amount " << which << " of " << count;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, AmountLimitTest,
                         testing::Values(kDeclaration3NDFL, kDeclaration3NDFLNonResident,
                                         kDeclaration4NDFL));

}  // namespace
}  // namespace kvor
