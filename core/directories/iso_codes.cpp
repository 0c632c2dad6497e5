#include "core/directories/iso_codes.h"

#include "core/common/number_text.h"

namespace kvor {

namespace {

struct IsoCountry {
  std::string_view Alpha2;
  std::string_view Alpha3;
  std::string_view Numeric;
  std::string_view Name;
  std::string_view CommonName;
};

struct IsoCurrency {
  std::string_view Alpha;
  std::string_view Numeric;
};

#include "core/directories/iso_codes_table.inc"

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// Up to three digits made three ("36" is "036"); empty for anything else.
std::string ThreeDigits(std::string_view text) {
  if (!AllDigits(text) || text.size() > 3) return {};
  return std::string(3 - text.size(), '0') + std::string(text);
}

}  // namespace

std::optional<std::string> CountryNumericCode(std::string_view code) {
  code = Trim(code);
  if (std::string digits = ThreeDigits(code); !digits.empty()) {
    for (const IsoCountry& country : kIsoCountries)
      if (country.Numeric == digits) return digits;
    return std::nullopt;
  }
  for (const IsoCountry& country : kIsoCountries)
    if (EqualIgnoringCase(code, country.Alpha2) || EqualIgnoringCase(code, country.Alpha3))
      return std::string(country.Numeric);
  return std::nullopt;
}

std::optional<std::string> CountryByEnglishName(std::string_view name) {
  name = Trim(name);
  if (name.empty()) return std::nullopt;
  for (const IsoCountry& country : kIsoCountries)
    if (EqualIgnoringCase(name, country.Name) ||
        (!country.CommonName.empty() && EqualIgnoringCase(name, country.CommonName)))
      return std::string(country.Numeric);
  return std::nullopt;
}

bool LooksLikeIsin(std::string_view text) {
  if (text.size() != 12 || !IsLetter(text[0]) || !IsLetter(text[1]) || !IsDigit(text[11]))
    return false;
  for (size_t i = 2; i < 11; ++i)
    if (!IsLetter(text[i]) && !IsDigit(text[i])) return false;
  return true;
}

std::optional<std::string> CountryOfIsin(std::string_view isin) {
  if (!LooksLikeIsin(isin)) return std::nullopt;
  return CountryNumericCode(isin.substr(0, 2));
}

std::optional<std::string> CurrencyNumericCode(std::string_view code) {
  code = Trim(code);
  if (std::string digits = ThreeDigits(code); !digits.empty()) {
    for (const IsoCurrency& currency : kIsoCurrencies)
      if (currency.Numeric == digits) return digits;
    return std::nullopt;
  }
  for (const IsoCurrency& currency : kIsoCurrencies)
    if (EqualIgnoringCase(code, currency.Alpha)) return std::string(currency.Numeric);
  return std::nullopt;
}

std::string CurrencyLetters(std::string_view numericCode) {
  for (const IsoCurrency& currency : kIsoCurrencies)
    if (currency.Numeric == numericCode) return std::string(currency.Alpha);
  return {};
}

}  // namespace kvor
