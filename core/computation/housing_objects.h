#pragma once

// The objects of the property deduction as they are entered: which rules of the year an object
// follows, what may be entered for it, its share, and the cost counted within the limit (which
// the computation of the new-housing deduction and the property screen share).

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/money.h"
#include "core/model/construction_deduct.h"

namespace kvor {

using HousingObjects = std::vector<mTConstructionDeductObj>;

// The limit of the acquisition deduction: 2 000 000, or 1 000 000 for an object acquired before
// 2008.
inline constexpr Money kHousingLimit = Money::Roubles(2000000);
inline constexpr Money kHousingLimitBefore2008 = Money::Roubles(1000000);
inline constexpr int kHousingLimitRaisedYear = 2008;
// From this year on several objects may be claimed, without a share, within one limit; objects
// acquired earlier fix the limit through their share.
inline constexpr int kNewHousingRulesYear = 2014;

// The year that decides the object's limit: of the transfer act for an object acquired by
// investment, else of the ownership registration.
int KeyYear(const mTConstructionDeductObj& object);
// The limit of a single object by its key year.
Money ObjectLimit(const mTConstructionDeductObj& object);

// An object follows the new rules when its ownership registration, transfer act and land
// registration dates all fall in 2014 or later.
bool IsNewObject(const mTConstructionDeductObj& object);
// Every object is new (also when there is none).
bool AllObjectsNew(const HousingObjects& objects);
// Exactly one object, old, without interest.
bool SingleOldObject(const HousingObjects& objects);
// Any object carries the pensioner's mark.
bool AnyPensioner(const HousingObjects& objects);

// Another object may be added: all objects are new, or there is a single old one without
// interest (to which an object with its interest alone may be added).
bool CanAddObject(const HousingObjects& objects);
// The amounts of earlier years (carried over, deducted before) apply: an object is old, or the
// taxpayer is a pensioner (who carries the deduction back three years).
bool EarlierYearsApply(const HousingObjects& objects);
// The interest of earlier years applies as well: the old objects' interest (every object's for a
// pensioner) is above 0.
bool EarlierInterestApplies(const HousingObjects& objects);

// What may be entered in the object dialog.
struct ObjectEntry {
  bool RestrictedDates = false;  // dates from 2014 on, first year 2014
  bool CostEnabled = true;
  bool InterestEnabled = true;
  friend bool operator==(const ObjectEntry&, const ObjectEntry&) = default;
};
// For a new object appended to `objects`.
ObjectEntry EntryOfNewObject(const HousingObjects& objects);
// For the object at `index` of `objects`.
ObjectEntry EntryOfObject(const HousingObjects& objects, int index);

// A share of ownership.
// Wide enough to turn the sign of any stored value (a damaged file may hold a negative share).
struct Share {
  int64_t Numerator = 1;
  int64_t Denominator = 1;
  friend bool operator==(const Share&, const Share&) = default;
};
// The share as typed: an empty field or 0 reads as 1, and a numerator above the denominator
// becomes the denominator.
Share TypedShare(int64_t numerator, int64_t denominator);
// Whether the object carries a share: a denominator of 0 (a file that gave none) does not.
bool ShareGiven(const mTConstructionDeductObj& object);
// The share the object counts with: whole ownership (1/1) when it carries none.
Share CountedShare(const mTConstructionDeductObj& object);

// The limit of the acquisition deduction over the objects and the share it applies to. One object
// fixes them by its key year and share; of two objects, the one with a cost when the other has
// none (the second when neither has one); two objects with a cost each, or three and more, have
// the full limit on whole ownership.
struct CostLimit {
  Money Limit = kHousingLimit;
  Share Fraction;   // the denominator is positive
  int Fixing = -1;  // the index of the object that fixes them, -1 for none
};
CostLimit CostLimitOf(const HousingObjects& objects);
// The limit times the share, rounded half up to kopecks.
Money CostCap(const CostLimit& limit);
// The objects' costs added up, at most the limit times the share, rounded half up to kopecks: the
// cost the deduction counts (and the property screen shows); 0 without an object.
Money CostWithinLimit(const HousingObjects& objects);
// The interest of all objects, without a limit.
Money ObjectsInterest(const HousingObjects& objects);

// The object's kind as a short name, for lists ("Квартира"); "Объект не выбран" without a kind.
std::string ObjectKindShortName(int32_t kind);

}  // namespace kvor
