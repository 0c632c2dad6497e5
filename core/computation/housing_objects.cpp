#include "core/computation/housing_objects.h"

#include <algorithm>
#include <cstdint>

namespace kvor {

int KeyYear(const mTConstructionDeductObj& object) {
  return (object.IsInvest != 0 ? object.BuyDate : object.RegRightDate).Year();
}

Money ObjectLimit(const mTConstructionDeductObj& object) {
  return KeyYear(object) < kHousingLimitRaisedYear ? kHousingLimitBefore2008 : kHousingLimit;
}

bool IsNewObject(const mTConstructionDeductObj& object) {
  return object.RegRightDate.Year() >= kNewHousingRulesYear &&
         object.BuyDate.Year() >= kNewHousingRulesYear &&
         object.RegZemDate.Year() >= kNewHousingRulesYear;
}

bool AllObjectsNew(const HousingObjects& objects) {
  return std::all_of(objects.begin(), objects.end(), IsNewObject);
}

bool SingleOldObject(const HousingObjects& objects) {
  return objects.size() == 1 && !IsNewObject(objects[0]) && objects[0].CreditInterest.IsZero();
}

bool AnyPensioner(const HousingObjects& objects) {
  return std::any_of(objects.begin(), objects.end(),
                     [](const mTConstructionDeductObj& o) { return o.IsPensioner != 0; });
}

bool CanAddObject(const HousingObjects& objects) {
  return AllObjectsNew(objects) || SingleOldObject(objects);
}

bool EarlierYearsApply(const HousingObjects& objects) {
  return !AllObjectsNew(objects) || AnyPensioner(objects);
}

bool EarlierInterestApplies(const HousingObjects& objects) {
  if (!EarlierYearsApply(objects)) return false;
  const bool pensioner = AnyPensioner(objects);
  Money interest;
  for (const mTConstructionDeductObj& object : objects)
    if (pensioner || !IsNewObject(object)) interest += object.CreditInterest;
  return interest > Money();
}

ObjectEntry EntryOfNewObject(const HousingObjects& objects) {
  ObjectEntry entry;
  entry.RestrictedDates = !objects.empty();
  entry.CostEnabled = !SingleOldObject(objects);
  entry.InterestEnabled =
      std::none_of(objects.begin(), objects.end(),
                   [](const mTConstructionDeductObj& o) { return o.CreditInterest > Money(); });
  return entry;
}

ObjectEntry EntryOfObject(const HousingObjects& objects, int index) {
  ObjectEntry entry;
  const size_t count = objects.size();
  const mTConstructionDeductObj& edited = objects.at(static_cast<size_t>(index));
  if (count >= 3) {
    entry.RestrictedDates = true;
  } else if (count == 2) {
    // Two objects keep their old dates only as an old object's cost beside its interest.
    const mTConstructionDeductObj& other = objects[index == 0 ? 1 : 0];
    const bool costOnly = edited.ObjectCost > Money() && edited.CreditInterest.IsZero();
    const bool otherInterestOnly = other.CreditInterest > Money() && other.ObjectCost.IsZero();
    entry.RestrictedDates = !(costOnly && otherInterestOnly);
  }
  entry.CostEnabled = !(count == 2 && !AllObjectsNew(objects) && !edited.CreditInterest.IsZero());
  Money othersInterest;
  for (size_t i = 0; i < count; ++i)
    if (static_cast<int>(i) != index) othersInterest += objects[i].CreditInterest;
  entry.InterestEnabled = !(othersInterest > Money());
  return entry;
}

Share TypedShare(int64_t numerator, int64_t denominator) {
  Share share;
  share.Denominator =
      denominator <= 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(denominator, INT32_MAX));
  share.Numerator =
      numerator <= 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(numerator, INT32_MAX));
  if (share.Denominator < share.Numerator) share.Numerator = share.Denominator;
  return share;
}

bool ShareGiven(const mTConstructionDeductObj& object) {
  return object.DolDenominator != 0;
}

Share CountedShare(const mTConstructionDeductObj& object) {
  if (!ShareGiven(object)) return Share{};
  return Share{object.DolNumerator, object.DolDenominator};
}

CostLimit CostLimitOf(const HousingObjects& objects) {
  CostLimit result;
  if (objects.size() == 1) {
    result.Fixing = 0;
  } else if (objects.size() == 2 &&
             !(objects[0].ObjectCost > Money() && objects[1].ObjectCost > Money())) {
    result.Fixing = objects[0].ObjectCost > Money() ? 0 : 1;
  }
  if (result.Fixing < 0) return result;
  const mTConstructionDeductObj& fixing = objects[static_cast<size_t>(result.Fixing)];
  result.Limit = ObjectLimit(fixing);
  result.Fraction = CountedShare(fixing);
  if (result.Fraction.Denominator < 0)
    result.Fraction = Share{-result.Fraction.Numerator, -result.Fraction.Denominator};
  return result;
}

Money CostCap(const CostLimit& limit) {
  return limit.Limit.MulRatioRoundToKopecks(limit.Fraction.Numerator, limit.Fraction.Denominator);
}

Money CostWithinLimit(const HousingObjects& objects) {
  Money total;
  for (const mTConstructionDeductObj& object : objects) total += object.ObjectCost;
  const CostLimit limit = CostLimitOf(objects);
  const int64_t numerator = limit.Fraction.Numerator;
  const int64_t denominator = limit.Fraction.Denominator;
  // The comparison is exact: cost × denominator against limit × numerator.
  const __int128 cost = static_cast<__int128>(total.Raw()) * denominator;
  const __int128 cap = static_cast<__int128>(limit.Limit.Raw()) * numerator;
  return cost > cap ? CostCap(limit) : total.RoundHalfUpToKopecks();
}

Money ObjectsInterest(const HousingObjects& objects) {
  Money interest;
  for (const mTConstructionDeductObj& object : objects) interest += object.CreditInterest;
  return interest;
}

std::string ObjectKindShortName(int32_t kind) {
  switch (kind) {
    case 1:
      return "Жилой дом";
    case 2:
      return "Квартира";
    case 3:
      return "Комната";
    case 4:
      return "Доля в доме, квартире, комнате";
    case 5:
      return "Земельный участок под строительство";
    case 6:
      return "Земельный участок с приобретенным домом";
    case 7:
      return "Дом с земельным участком";
    case 8:
      return "Доля в земле";
    default:
      return "Объект не выбран";
  }
}

}  // namespace kvor
