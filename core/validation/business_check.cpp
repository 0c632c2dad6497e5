#include "core/validation/business_check.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/common/wide_sum.h"

namespace kvor {

namespace {

std::string AmountText(Money amount) {
  return amount.ToShortText(',');
}

bool TakesNorm(const mTBusinessNew& activity) {
  return activity.ActivityKind == activity_kind::kEntrepreneur ||
         activity.ActivityKind == activity_kind::kFarmHead;
}

}  // namespace

uint16_t CheckBusinessActivities(CheckAnswerer& answerer,
                                 std::span<const mTBusinessNew> activities) {
  uint16_t result = 0;
  std::optional<CheckAnswer> last;
  std::optional<bool> documentedExpenses;  // of the first entrepreneur or farm activity
  for (size_t i = 0; i < activities.size(); ++i) {
    const mTBusinessNew& activity = activities[i];
    const uint16_t number = static_cast<uint16_t>(std::min<size_t>(i + 1, 65534));
    // Puts the problem to the user; false when the check is to end.
    auto ask = [&](std::string message) {
      last = answerer.Ask(CheckQuestion{kBusinessTitle, std::move(message), true, true});
      if (*last == CheckAnswer::kFix) result = number;
      return *last != CheckAnswer::kSkipAll;
    };
    const bool documented = activity.IsConfirmedExpensies != 0;
    if (TakesNorm(activity)) {
      if (!documentedExpenses) {
        documentedExpenses = documented;
      } else if (*documentedExpenses != documented &&
                 !ask("Нельзя одновременно пользоваться и подтвержденными расходами и "
                      "нормативом 20%.")) {
        return result;
      }
    }
    if (!documented) continue;
    if (last != CheckAnswer::kFix && activity.LabourExpense < activity.LabourContractExpense &&
        !ask("Расходы по оплате трудовых договоров(" + AmountText(activity.LabourContractExpense) +
             ") превышают сумму расходов на оплату труда (" + AmountText(activity.LabourExpense) +
             ")"))
      return result;
    WideSum parts;
    parts += activity.MaterialExpense;
    parts += activity.Amortization;
    parts += activity.LabourExpense;
    parts += activity.OtherExpense;
    if (last != CheckAnswer::kFix && !parts.Equals(activity.TotalExpense) &&
        !ask("Общие расходы (" + AmountText(activity.TotalExpense) +
             ") не совпадают с суммой расходов материальных, на оплату труда, прочих и "
             "амортизационных отчислений (" +
             parts.Text() + ")"))
      return result;
  }
  return result;
}

}  // namespace kvor
