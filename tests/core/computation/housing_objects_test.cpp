// The housing objects as they are entered: old and new rules, what the object dialog lets the
// user enter, the share as typed, and the totals the property screen shows.
#include "core/computation/housing_objects.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace kvor {
namespace {

Money M(const char* text) {
  return *Money::Parse(text, '.');
}

Date Jan1(int year) {
  return *Date::FromYMD(year, 1, 1);
}

// A purchase registered in `year` (the dates that do not apply hold 2014, as the dialog leaves
// them), with its cost, interest and share.
mTConstructionDeductObj Bought(int year, const char* cost, const char* interest = "0",
                               int32_t numerator = 1, int32_t denominator = 1) {
  mTConstructionDeductObj object;
  object.RegRightDate = Jan1(year);
  object.BuyDate = Jan1(2014);
  object.RegZemDate = Jan1(2014);
  object.ObjectCost = M(cost);
  object.CreditInterest = M(interest);
  object.DolNumerator = numerator;
  object.DolDenominator = denominator;
  return object;
}

// Built by investment, handed over by the transfer act in `year`.
mTConstructionDeductObj Invested(int year, const char* cost) {
  mTConstructionDeductObj object = Bought(2014, cost);
  object.IsInvest = 1;
  object.BuyDate = Jan1(year);
  return object;
}

TEST(HousingObjectsTest, CostWithinTheLimit) {
  struct Case {
    const char* name;
    HousingObjects objects;
    const char* cost;  // worked out by hand
  } cases[] = {
      {"no object", {}, "0"},
      {"registered 2005, 3 000 000 for a half: 1 000 000 × 1/2",
       {Bought(2005, "3000000", "0", 1, 2)},
       "500000"},
      {"registered 2010, 3 000 000 for a half: 2 000 000 × 1/2",
       {Bought(2010, "3000000", "0", 1, 2)},
       "1000000"},
      {"registered 31.12.2007 counts before 2008", {Bought(2007, "1500000")}, "1000000"},
      {"a third of 2 000 000 rounded half up to kopecks",
       {Bought(2012, "1000000", "0", 1, 3)},
       "666666.67"},
      {"below the limit the cost counts as entered",
       {Bought(2012, "800000.5", "0", 1, 2)},
       "800000.5"},
      {"bought in 2014 for 2 500 000", {Bought(2014, "2500000")}, "2000000"},
      {"no share given (0/0) is whole ownership", {Bought(2012, "2500000", "0", 0, 0)}, "2000000"},
      {"a numerator without a denominator is whole ownership too",
       {Bought(2012, "2500000", "0", 5, 0)},
       "2000000"},
      // Shares a damaged file may hold: the signs cancel, even for the lowest stored value.
      {"-1/-2 is a half", {Bought(2012, "3000000", "0", -1, -2)}, "1000000"},
      {"the lowest value over itself is whole ownership",
       {Bought(2012, "2500000", "0", INT32_MIN, INT32_MIN)},
       "2000000"},
      {"investment: the transfer act of 2007 decides, not the registration",
       {Invested(2007, "1500000")},
       "1000000"},
      {"two new objects share 2 000 000",
       {Bought(2014, "1500000"), Bought(2014, "1200000")},
       "2000000"},
      {"two objects below the limit add up",
       {Bought(2014, "700000"), Bought(2014, "600000")},
       "1300000"},
      // Of two objects the one with the only cost fixes the limit and the share.
      {"an old half share beside an object with interest alone",
       {Bought(2005, "3000000", "0", 1, 2), Bought(2014, "0", "100000")},
       "500000"},
      {"an object with interest alone before an old half share",
       {Bought(2014, "0", "100000"), Bought(2005, "3000000", "0", 1, 2)},
       "500000"},
      {"two old objects with a cost each share 2 000 000 whole",
       {Bought(2005, "3000000", "0", 1, 2), Bought(2006, "100000", "0", 1, 4)},
       "2000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(CostWithinLimit(c.objects), M(c.cost)) << c.name;
}

TEST(HousingObjectsTest, InterestAddsUpWithoutALimit) {
  EXPECT_EQ(ObjectsInterest({}), Money());
  EXPECT_EQ(ObjectsInterest({Bought(2014, "1500000", "2500000"), Bought(2014, "0", "150000.5")}),
            M("2650000.5"));
}

TEST(HousingObjectsTest, NewRulesNeedEveryDateIn2014OrLater) {
  mTConstructionDeductObj object = Bought(2014, "1");
  EXPECT_TRUE(IsNewObject(object));
  object.RegRightDate = *Date::FromYMD(2013, 12, 31);
  EXPECT_FALSE(IsNewObject(object));
  object = Invested(2013, "1");
  EXPECT_FALSE(IsNewObject(object));
  object = Bought(2014, "1");
  object.RegZemDate = Date();  // a land date never set is old
  EXPECT_FALSE(IsNewObject(object));

  EXPECT_TRUE(AllObjectsNew({}));
  EXPECT_TRUE(AllObjectsNew({Bought(2014, "1"), Bought(2015, "1")}));
  EXPECT_FALSE(AllObjectsNew({Bought(2014, "1"), Bought(2013, "1")}));
}

TEST(HousingObjectsTest, WhatTheListAllows) {
  mTConstructionDeductObj pensioner = Bought(2014, "1000000");
  pensioner.IsPensioner = 1;
  struct Case {
    const char* name;
    HousingObjects objects;
    bool canAdd;
    bool earlierYears;
    bool earlierInterest;
  } cases[] = {
      {"no object", {}, true, false, false},
      {"new objects", {Bought(2014, "1"), Bought(2014, "0", "5")}, true, false, false},
      {"a pensioner's new object", {pensioner}, true, true, false},
      {"one old object without interest", {Bought(2012, "1")}, true, true, false},
      {"one old object with interest", {Bought(2012, "1", "5")}, false, true, true},
      {"an old cost beside a new interest",
       {Bought(2012, "1"), Bought(2014, "0", "5")},
       false,
       true,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanAddObject(c.objects), c.canAdd) << c.name;
    EXPECT_EQ(EarlierYearsApply(c.objects), c.earlierYears) << c.name;
    EXPECT_EQ(EarlierInterestApplies(c.objects), c.earlierInterest) << c.name;
  }
  // A pensioner counts the new objects' interest as well.
  HousingObjects objects = {Bought(2012, "1"), Bought(2014, "0", "5")};
  objects[0].IsPensioner = objects[1].IsPensioner = 1;
  EXPECT_TRUE(EarlierInterestApplies(objects));
}

TEST(HousingObjectsTest, WhatTheObjectDialogLetsTheUserEnter) {
  const HousingObjects oldCostNewInterest = {Bought(2012, "1000000"), Bought(2014, "0", "5")};
  struct Case {
    const char* name;
    HousingObjects objects;
    int edited;  // -1: a new object
    ObjectEntry entry;
  } cases[] = {
      {"the first object", {}, -1, {false, true, true}},
      // After one old object without interest only its interest can come, dated from 2014.
      {"beside one old object", {Bought(2012, "1000000")}, -1, {true, false, true}},
      // Once any object has interest, no other object can have any.
      {"beside an object with interest", {Bought(2014, "1", "5")}, -1, {true, true, false}},
      {"the only object", {Bought(2012, "1", "5")}, 0, {false, true, true}},
      {"the old cost beside the new interest", oldCostNewInterest, 0, {false, true, false}},
      {"the new interest beside the old cost", oldCostNewInterest, 1, {true, false, true}},
      {"one of two new objects", {Bought(2014, "1"), Bought(2014, "2")}, 1, {true, true, true}},
      {"one of three objects",
       {Bought(2014, "1"), Bought(2014, "2"), Bought(2014, "3")},
       0,
       {true, true, true}},
  };
  for (const Case& c : cases) {
    const ObjectEntry entry =
        c.edited < 0 ? EntryOfNewObject(c.objects) : EntryOfObject(c.objects, c.edited);
    EXPECT_EQ(entry.RestrictedDates, c.entry.RestrictedDates) << c.name;
    EXPECT_EQ(entry.CostEnabled, c.entry.CostEnabled) << c.name;
    EXPECT_EQ(entry.InterestEnabled, c.entry.InterestEnabled) << c.name;
  }
}

TEST(HousingObjectsTest, ShareAsTypedAndAsCounted) {
  struct Case {
    int64_t numerator, denominator;
    Share typed;
  } cases[] = {
      {1, 2, {1, 2}}, {3, 2, {2, 2}}, {0, 0, {1, 1}},
      {0, 4, {1, 4}}, {5, 0, {1, 1}}, {7, 7, {7, 7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedShare(c.numerator, c.denominator), c.typed)
        << c.numerator << "/" << c.denominator;

  EXPECT_FALSE(ShareGiven(Bought(2012, "1", "0", 0, 0)));
  EXPECT_EQ(CountedShare(Bought(2012, "1", "0", 0, 0)), (Share{1, 1}));
  EXPECT_TRUE(ShareGiven(Bought(2012, "1", "0", 1, 3)));
  EXPECT_EQ(CountedShare(Bought(2012, "1", "0", 1, 3)), (Share{1, 3}));
}

TEST(HousingObjectsTest, ShortKindNames) {
  EXPECT_EQ(ObjectKindShortName(2), "Квартира");
  EXPECT_EQ(ObjectKindShortName(8), "Доля в земле");
  EXPECT_EQ(ObjectKindShortName(0), "Объект не выбран");
  EXPECT_EQ(ObjectKindShortName(9), "Объект не выбран");
}

}  // namespace
}  // namespace kvor
