#include "core/statement/statement_text.h"

#include "core/common/codec.h"
#include "core/common/number_text.h"

namespace kvor::statement_text {

namespace {

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t code = NextCodePoint(text, pos);
    if (code == 0xFFFD && text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<int> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool Decode(std::string_view bytes, std::string& text, std::string& error) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    error = "Файл выписки записан в кодировке UTF-16: сохраните его в UTF-8 или Windows-1251";
    return false;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.find('\0') != std::string_view::npos) {
    error = "Файл не похож на выписку: в нём есть двоичные данные";
    return false;
  }
  if (IsValidUtf8(bytes)) {
    text = std::string(bytes);
    return true;
  }
  try {
    text = Cp1251ToUtf8(bytes);
  } catch (const EncodingError&) {
    error = "Файл выписки не в кодировке UTF-8 или Windows-1251";
    return false;
  }
  return true;
}

std::optional<Date> ParseDate(std::string_view text) {
  text = Trim(text);
  if (text.size() == 10 && text[2] == '.' && text[5] == '.') {
    auto d = Number(text.substr(0, 2)), m = Number(text.substr(3, 2)), y = Number(text.substr(6));
    if (d && m && y) return Date::FromYMD(*y, *m, *d);
    return std::nullopt;
  }
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    auto y = Number(text.substr(0, 4)), m = Number(text.substr(5, 2)), d = Number(text.substr(8));
    if (d && m && y) return Date::FromYMD(*y, *m, *d);
    return std::nullopt;
  }
  if (text.size() == 8) {
    auto y = Number(text.substr(0, 4)), m = Number(text.substr(4, 2)), d = Number(text.substr(6));
    if (d && m && y) return Date::FromYMD(*y, *m, *d);
  }
  return std::nullopt;
}

std::optional<Money> ParseAmount(std::string_view text) {
  std::string plain;
  size_t pos = 0;
  text = Trim(text);
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t code = NextCodePoint(text, pos);
    // Spaces between the digits, the no-break ones of spreadsheets included.
    if (code == U' ' || code == 0x00A0 || code == 0x202F || code == 0x2009) continue;
    plain.append(text.substr(start, pos - start));
  }
  const size_t point = plain.find('.');
  const size_t comma = plain.find(',');
  if (point != std::string::npos && comma != std::string::npos) return std::nullopt;
  const size_t separator = point != std::string::npos ? point : comma;
  if (separator != std::string::npos) {
    const size_t decimals = plain.size() - separator - 1;
    if (decimals == 0 || decimals > 4) return std::nullopt;
  }
  if (plain.empty() || plain.find_first_of("eE") != std::string::npos) return std::nullopt;
  return Money::Parse(plain, comma != std::string::npos ? ',' : '.');
}

std::string AmountText(Money amount) {
  const bool negative = amount < Money();
  // In unsigned arithmetic, so that the lowest amount has its magnitude too.
  const uint64_t raw =
      negative ? 0 - static_cast<uint64_t>(amount.Raw()) : static_cast<uint64_t>(amount.Raw());
  const std::string digits = std::to_string(raw / Money::kScale);
  std::string whole;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) whole += ' ';
    whole += digits[i];
  }
  const uint64_t fraction = raw % Money::kScale;
  std::string text;
  if (negative) text += '-';
  text += whole;
  text += ',';
  const uint64_t cents = fraction / 100;
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  if (fraction % 100 != 0) {
    text += static_cast<char>('0' + (fraction % 100) / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

StatementPayment& PaymentSums::Payment(const Key& key, const StatementPayment& first) {
  auto [found, added] = index_.emplace(key, payments_.size());
  if (added) {
    payments_.push_back(first);
    payments_.back().Lines.clear();
    payments_.back().Gross = Money();
    payments_.back().Tax = Money();
  }
  return payments_[found->second];
}

std::vector<StatementPayment> PaymentSums::Take() {
  index_.clear();
  return std::move(payments_);
}

}  // namespace kvor::statement_text
