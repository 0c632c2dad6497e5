#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvor {

// The ISO letter codes of countries (3166-1) and currencies (4217), which statements and
// foreign documents use, turned into the numeric codes the return holds (the ОКСМ code of a
// country is its ISO numeric code). Built into the program from Debian's iso-codes
// (tools/make_iso_tables.py), with the currencies of 2014 since withdrawn (BYR, LTL, LVL, …).

// The numeric code of a country given by its alpha-2 or alpha-3 code (any case) or by its three
// digits ("840"; "36" is "036"); nullopt for a code no country has.
std::optional<std::string> CountryNumericCode(std::string_view code);
// The numeric code of a country by its English name ("United States"), letter case ignored.
std::optional<std::string> CountryByEnglishName(std::string_view name);
// The country of an ISIN: its first two letters as a country code ("US0378331005" is "840");
// nullopt for a prefix that is no country ("XS", international securities).
std::optional<std::string> CountryOfIsin(std::string_view isin);
// Whether the text has the shape of an ISIN: two letters, nine letters or digits, one digit.
bool LooksLikeIsin(std::string_view text);

// The numeric code of a currency given by its letters ("USD", any case) or its three digits;
// nullopt for a code no currency has.
std::optional<std::string> CurrencyNumericCode(std::string_view code);
// The letters of a currency with this numeric code ("840" is "USD"), empty when unknown.
std::string CurrencyLetters(std::string_view numericCode);

}  // namespace kvor
