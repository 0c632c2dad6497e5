#pragma once

#include <cstdint>
#include <span>

#include "core/model/business_new.h"
#include "core/validation/check_answerer.h"

namespace kvor {

// The section title of the business screen's check.
inline constexpr const char* kBusinessTitle = "Доходы от предпринимательской деятельности";

// The check of the business activities as the user leaves the business screen. The activities
// are examined in order, each problem put to `answerer` under kBusinessTitle:
// 1. an entrepreneur's or a farm head's activity whose choice of documented expenses differs
//    from that of the first such activity;
// 2. documented expenses whose labour costs are less than the part under employment contracts;
// 3. documented expenses whose parts (material, depreciation, labour, other) do not add up to
//    the total.
// Messages 2 and 3 are not put while the last answer of the check is "Исправить". "Исправить"
// marks the activity and the check goes on; "Пропустить все" ends it at once. Returns the
// 1-based number of the activity whose message was last answered "Исправить", 0 when none.
uint16_t CheckBusinessActivities(CheckAnswerer& answerer,
                                 std::span<const mTBusinessNew> activities);

}  // namespace kvor
