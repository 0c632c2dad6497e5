#pragma once

#include <cstdint>
#include <string>

#include "core/common/money.h"

namespace kvor {

// A sum of amounts that may exceed the range of one amount, kept exactly: the checks add up
// figures read from a file, which may hold anything an amount can.
class WideSum {
 public:
  WideSum& operator+=(Money amount) {
    raw_ += amount.Raw();
    return *this;
  }
  bool Exceeds(Money amount) const { return raw_ > amount.Raw(); }
  bool Equals(Money amount) const { return raw_ == amount.Raw(); }
  // The shortest form with the given decimal separator, as Money::ToShortText writes it, also
  // beyond one amount's range.
  std::string Text(char decimalSeparator = ',') const {
    if (raw_ >= INT64_MIN && raw_ <= INT64_MAX)
      return Money::FromRaw(static_cast<int64_t>(raw_)).ToShortText(decimalSeparator);
    // Beyond one amount's range: the whole roubles and the ten-thousandths spelled out.
    bool negative = raw_ < 0;
    unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-raw_) : static_cast<unsigned __int128>(raw_);
    unsigned __int128 whole = magnitude / Money::kScale;
    unsigned fraction = static_cast<unsigned>(magnitude % Money::kScale);
    std::string digits;
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
      whole /= 10;
    } while (whole != 0);
    if (fraction != 0) {
      std::string decimals = std::to_string(fraction + Money::kScale).substr(1);
      decimals.erase(decimals.find_last_not_of('0') + 1);
      digits += decimalSeparator + decimals;
    }
    return negative ? '-' + digits : digits;
  }

 private:
  __int128 raw_ = 0;
};

}  // namespace kvor
