#pragma once

// What both statement readers share: the text of the file, dates and amounts, and the summing of
// the lines of one payment. Not for use outside the readers.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/common/date.h"
#include "core/common/money.h"
#include "core/statement/statement.h"

namespace kvor::statement_text {

// The file's text as UTF-8: a UTF-8 file (with or without its byte order mark) as it is, any
// other as Windows-1251. False with the message for a file in neither (UTF-16, binary data).
bool Decode(std::string_view bytes, std::string& text, std::string& error);

// "dd.mm.yyyy", "yyyy-mm-dd" or "yyyymmdd".
std::optional<Date> ParseDate(std::string_view text);

// An amount with "." or "," before its decimals (at most four), spaces between its digits
// allowed; nullopt for anything else.
std::optional<Money> ParseAmount(std::string_view text);

// "1 234,56", as the messages show an amount.
std::string AmountText(Money amount);

// Sums the lines of payments under a key: lines of one key become one payment.
class PaymentSums {
 public:
  using Key = std::tuple<std::string, double, double, std::string, std::string, int32_t>;

  // The payment of the key, made with `first` when the key is new.
  StatementPayment& Payment(const Key& key, const StatementPayment& first);
  // The payments in the order their first lines came.
  std::vector<StatementPayment> Take();

 private:
  std::map<Key, size_t> index_;
  std::vector<StatementPayment> payments_;
};

}  // namespace kvor::statement_text
