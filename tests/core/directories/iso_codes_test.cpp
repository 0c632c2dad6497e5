// The letter codes of countries and currencies that statements use.
#include <gtest/gtest.h>

#include "core/directories/iso_codes.h"

namespace kvor {
namespace {

TEST(IsoCodes, CountriesByLettersDigitsAndEnglishName) {
  EXPECT_EQ(CountryNumericCode("US"), "840");
  EXPECT_EQ(CountryNumericCode("usa"), "840");
  EXPECT_EQ(CountryNumericCode(" 840 "), "840");
  EXPECT_EQ(CountryNumericCode("36"), "036");
  EXPECT_EQ(CountryNumericCode("XS"), std::nullopt);
  EXPECT_EQ(CountryNumericCode("999"), std::nullopt);
  EXPECT_EQ(CountryNumericCode(""), std::nullopt);
  EXPECT_EQ(CountryByEnglishName("united kingdom"), "826");
  EXPECT_EQ(CountryByEnglishName("Netherlands"), "528");
  EXPECT_EQ(CountryByEnglishName("Atlantis"), std::nullopt);
}

TEST(IsoCodes, TheCountryOfAnIsinIsItsPrefix) {
  EXPECT_EQ(CountryOfIsin("US0378331005"), "840");
  EXPECT_EQ(CountryOfIsin("IE00B4L5Y983"), "372");
  EXPECT_EQ(CountryOfIsin("XS0000000009"), std::nullopt);  // international securities
  EXPECT_EQ(CountryOfIsin("US037833100"), std::nullopt);   // eleven characters
  EXPECT_EQ(CountryOfIsin("037833100"), std::nullopt);     // a CUSIP
}

TEST(IsoCodes, CurrenciesByLettersAndDigitsWithThoseWithdrawnSince2014) {
  EXPECT_EQ(CurrencyNumericCode("USD"), "840");
  EXPECT_EQ(CurrencyNumericCode("eur"), "978");
  EXPECT_EQ(CurrencyNumericCode("392"), "392");
  EXPECT_EQ(CurrencyNumericCode("BYR"), "974");
  EXPECT_EQ(CurrencyNumericCode("LTL"), "440");
  EXPECT_EQ(CurrencyNumericCode("XYZ"), std::nullopt);
  EXPECT_EQ(CurrencyNumericCode("999"), std::nullopt);
  EXPECT_EQ(CurrencyLetters("840"), "USD");
}

}  // namespace
}  // namespace kvor
