#include "core/model/json_io.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/common/json_fields.h"

namespace kvor {

namespace {

// Deeper nesting than any return has; deeper text is refused before it costs memory.
constexpr size_t kMaxDepth = 100;

// The character of `text` at byte `offset` as "строка L, столбец C" (both counted from 1, the
// column in characters).
std::string PlaceInText(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  size_t column = 1;
  for (size_t i = lineStart; i < offset; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return "строка " + std::to_string(line) + ", столбец " + std::to_string(column);
}

// Where the first sequence of bytes that is not a UTF-8 character begins, looking no further
// than `end`; `end` when there is none before it.
size_t FirstNonUtf8(std::string_view text, size_t end) {
  size_t at = 0;
  while (at < end && at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
      ++at;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
      return at;
    }
    for (size_t k = 1; k < length; ++k) {
      if (at + k >= text.size()) return at;
      const auto next = static_cast<unsigned char>(text[at + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return at;
    }
    at += length;
  }
  return end;
}

[[noreturn]] void NotJson(std::string_view text, size_t offset, const std::string& what) {
  throw JsonFieldError("Текст не является правильным JSON: " + PlaceInText(text, offset) + " — " +
                       what);
}

// What the parser found wrong, in Russian. Its own text is not shown: it is English and repeats
// the bytes it read, which need not be text at all.
std::string SyntaxFault(const std::string& parserMessage) {
  auto says = [&](const char* words) { return parserMessage.find(words) != std::string::npos; };
  if (says("unexpected end of input")) return "текст обрывается";
  if (says("ill-formed UTF-8")) return "байты, не составляющие символа в кодировке UTF-8";
  if (says("control character")) return "управляющий символ внутри строки";
  if (says("surrogate")) return "неправильная пара \\u-последовательностей";
  if (says("missing closing quote")) return "строка не закрыта кавычкой";
  if (says("invalid string")) return "неправильная строка";
  if (says("invalid literal")) return "неизвестное слово (допустимы true, false и null)";
  if (says("invalid number")) return "неправильное число";
  if (says("expected end of input")) return "лишний текст после конца данных";
  return "неожиданный знак";
}

// The reading of the text: characters pass through it one by one on their way to the parser.
// It counts the characters of the string being read and stops the reading as soon as one is
// longer than any field can hold, before the parser has gathered it all.
struct TextScan {
  class TooLong : public std::exception {};

  void Step(char c) {
    ++Offset;
    if (!inString_) {
      if (c == '"') {
        inString_ = true;
        length_ = 0;
      }
      return;
    }
    if (hexLeft_ > 0) {
      --hexLeft_;
      return;
    }
    if (escape_) {
      escape_ = false;
      if (c == 'u') hexLeft_ = 4;
      return;
    }
    if (c == '"') {
      inString_ = false;
      return;
    }
    if (c == '\\')
      escape_ = true;  // one character, however it is written
    else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
      return;  // the rest of a character already counted
    if (++length_ > kJsonMaxTextLength) throw TooLong();
  }

  size_t Offset = 0;  // bytes read so far

 private:
  bool inString_ = false;
  bool escape_ = false;
  int hexLeft_ = 0;
  size_t length_ = 0;
};

class ScanningIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ScanningIterator(const char* at, TextScan* scan) : at_(at), scan_(scan) {}
  const char& operator*() const { return *at_; }
  ScanningIterator& operator++() {
    scan_->Step(*at_);
    ++at_;
    return *this;
  }
  ScanningIterator operator++(int) {
    ScanningIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ScanningIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  TextScan* scan_;
};

// Builds the JSON value from the parser's events in one pass, refusing a key given twice in one
// object (a parser would keep one of the values and drop the other), and names the place of
// whatever it refuses as the field errors do: "Incomes13[0].Incomes[1].Month".
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  Json Read() {
    TextScan scan;
    bool parsed = false;
    try {
      parsed = Json::sax_parse(ScanningIterator(text_.data(), &scan),
                               ScanningIterator(text_.data() + text_.size(), &scan), this);
    } catch (const TextScan::TooLong&) {
      const std::string limit = std::to_string(kJsonMaxTextLength);
      if (ExpectsKey()) {
        const std::string place = Place();
        throw JsonFieldError((place.empty() ? std::string("Текст") : "Поле «" + place + "»") +
                             " содержит имя поля длиннее " + limit + " знаков");
      }
      const std::string place = Place();
      if (place.empty()) throw JsonFieldError("Текст содержит строку длиннее " + limit + " знаков");
      throw JsonFieldError("Поле «" + place + "»: ожидается текст не длиннее " + limit + " знаков");
    } catch (const Refused& refused) {
      NotJson(text_, scan.Offset > 0 ? scan.Offset - 1 : 0, refused.what());
    }
    if (!parsed) {
      if (numberTooLarge_)
        throw JsonFieldError("Текст содержит число, выходящее за допустимые пределы");
      NotJson(text_, errorOffset_, SyntaxFault(errorMessage_));
    }
    return std::move(root_);
  }

  // The parser's events.
  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(Json(value)); }
  bool string(std::string& value) { return Put(Json(std::move(value))); }
  bool binary(Json::binary_t& value) { return Put(Json(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    Level& level = levels_.back();
    level.key = name;
    level.expectsKey = false;
    if (!level.keys.insert(std::move(name)).second)
      throw JsonFieldError("Поле «" + Place() + "» задано дважды");
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    errorMessage_ = error.what();
    // The position counts the characters read, the last one included.
    if (errorMessage_.find("; last read: ") != std::string::npos) {
      // The reading of a token failed at its last character; a sequence of bytes that is not a
      // character is shown from its first byte.
      const size_t offset = position > 0 ? position - 1 : 0;
      errorOffset_ =
          errorMessage_.find("UTF-8") != std::string::npos ? FirstNonUtf8(text_, offset) : offset;
    } else {
      // A whole token the parser did not expect: shown from its beginning.
      const size_t length = UnexpectedTokenLength(errorMessage_, token);
      errorOffset_ = position >= length ? position - length : 0;
    }
    // A number too large for any field, such as 5e525.
    numberTooLarge_ = error.id == 406;
    return false;
  }

 private:
  struct Level {
    Json* value;
    bool array;
    size_t index = 0;  // of the element being read, in an array
    std::string key;   // the key being read, in an object
    bool expectsKey = true;
    std::unordered_set<std::string> keys;
  };

  // The length of the token the parser names as unexpected. The parser keeps the text of
  // strings and numbers alone; a sign or a word it names.
  static size_t UnexpectedTokenLength(const std::string& message, const std::string& token) {
    const std::string marker = "- unexpected ";
    const size_t at = message.find(marker);
    if (at == std::string::npos) return 0;
    const std::string what = message.substr(at + marker.size());
    if (what.starts_with("string literal") || what.starts_with("number literal"))
      return token.size();
    if (what.starts_with("true literal") || what.starts_with("null literal")) return 4;
    if (what.starts_with("false literal")) return 5;
    if (what.starts_with("'")) return 1;  // '[', '{', ']', '}', ':' or ','
    return 0;                             // the end of the text
  }

  class Refused : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Where the next value goes: the root, the end of an array, or under the key just read (each
  // key comes once, so it is appended without a search).
  Json* Slot(Json value) {
    if (levels_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Level& level = levels_.back();
    if (level.array) {
      auto& array = level.value->get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    auto& object = level.value->get_ref<Json::object_t&>();
    object.Json::object_t::Container::emplace_back(level.key, std::move(value));
    return &object.back().second;
  }

  bool Put(Json value) {
    Slot(std::move(value));
    Done();
    return true;
  }

  bool Open(Json container, bool array) {
    if (levels_.size() >= kMaxDepth)
      throw Refused("вложенность глубже " + std::to_string(kMaxDepth) + " уровней");
    Json* slot = Slot(std::move(container));
    levels_.push_back({slot, array, 0, {}, !array, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    Done();
    return true;
  }

  // A value is complete: an array goes on to its next element, an object to its next key.
  void Done() {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.array)
      ++level.index;
    else
      level.expectsKey = true;
  }

  bool ExpectsKey() const { return !levels_.empty() && levels_.back().expectsKey; }

  // The place of the value being read (or of the object whose key is being read).
  std::string Place() const {
    std::string place;
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Level& level = levels_[i];
      const bool last = i + 1 == levels_.size();
      if (level.array)
        place += "[" + std::to_string(level.index) + "]";
      else if (!(last && level.expectsKey))
        place += (place.empty() ? "" : ".") + level.key;
    }
    return place;
  }

  std::string_view text_;
  Json root_;
  std::vector<Level> levels_;
  size_t errorOffset_ = 0;
  std::string errorMessage_;
  bool numberTooLarge_ = false;
};

[[noreturn]] void OutOfRange(const std::string& key, const std::string& expected) {
  throw JsonFieldError("Поле «" + key + "»: ожидается " + expected);
}

// Values of the right type that the fields cannot mean. A return file may still hold some of
// them (a month of 0 from an earlier program); a text written by hand may not.
void CheckMeanings(const mTDeclaration& d) {
  if (d.CorrectionNumber > 999) OutOfRange("CorrectionNumber", "номер корректировки от 0 до 999");
  if (d.ConfirmKind > 2) OutOfRange("ConfirmKind", "0, 1 или 2");
  const uint8_t kind = d.TaxpayerKind;
  if (kind > 6 || kind == 4) OutOfRange("TaxpayerKind", "0, 1, 2, 3, 5 или 6");
  if (d.DeclarationType > kDeclaration4NDFL) OutOfRange("DeclarationType", "0, 1 или 2");
  constexpr uint8_t kKnownFlags =
      kIncomeInCountry | kIncomeForeign | kIncomeBusiness | kIncomeReserved | kIncomeInvestTov;
  if (d.IncomeFlags & ~kKnownFlags)
    OutOfRange("IncomeFlags", "сумма признаков 1, 2, 4, 8 и 16 (не более 31)");
  // The screens' fields: four digits for the sheets and documents, the months of a year.
  if (d.AppendixCount > 9999) OutOfRange("AppendixCount", "число листов от 0 до 9999");
  if (d.ForeignDocCount > 9999) OutOfRange("ForeignDocCount", "число документов от 0 до 9999");
  if (d.FarmMonths > 12) OutOfRange("FarmMonths", "число месяцев от 0 до 12");
  auto checkPayers = [](const std::vector<mTThirteenPercent>& payers, const std::string& list) {
    for (size_t i = 0; i < payers.size(); ++i) {
      const std::string payer = list + "[" + std::to_string(i) + "]";
      // One bit for each of the twelve months.
      if (payers[i].MonthMarks > 0xFFF)
        OutOfRange(payer + ".MonthMarks", "сумма признаков месяцев 1, 2, 4 … 2048 (не более 4095)");
      const auto& incomes = payers[i].Incomes;
      for (size_t m = 0; m < incomes.size(); ++m)
        if (incomes[m].Month < 1 || incomes[m].Month > 12)
          OutOfRange(payer + ".Incomes[" + std::to_string(m) + "].Month", "месяц от 1 до 12");
    }
  };
  checkPayers(d.Incomes13, "Incomes13");
  checkPayers(d.Incomes13NR, "Incomes13NR");
}

// Adds up every amount of the return, as the computation may, and refuses a return whose
// amounts together are more than it can hold, naming the amount or the list that goes beyond.
class AmountTotal {
 public:
  template <class T>
  void Add(const T& value, const std::string& key, const std::string& part) {
    using namespace json_detail;
    if constexpr (std::is_same_v<T, Money>) {
      const __int128 amount = value.Raw() < 0 ? -static_cast<__int128>(value.Raw()) : value.Raw();
      if (amount > kLimit)
        OutOfRange(key, "сумма от -" + LimitText() + " до " + LimitText() + " руб.");
      total_ += amount;
      if (total_ > kLimit)
        throw JsonFieldError("Поле «" + part + "»: с ним все суммы декларации вместе превышают " +
                             LimitText() + " руб., больше расчет не вмещает");
    } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
      for (size_t i = 0; i < value.size(); ++i)
        Add(value[i], key + "[" + std::to_string(i) + "]", part);
    } else if constexpr (HasFields<T>) {
      T::VisitFields(value, [&](const char* name, const auto& field) {
        const std::string fieldKey = key.empty() ? std::string(name) : key + "." + name;
        Add(field, fieldKey, part.empty() ? fieldKey : part);
      });
    }
  }

 private:
  static std::string LimitText() {
    return std::to_string(kJsonMaxAmountTotal.Raw() / Money::kScale);
  }
  static constexpr __int128 kLimit = kJsonMaxAmountTotal.Raw();
  __int128 total_ = 0;
};

}  // namespace

std::string DeclarationToJsonText(const mTDeclaration& declaration) {
  return ToJson(declaration).dump(2, ' ', false) + "\n";
}

mTDeclaration DeclarationFromJsonText(std::string_view text) {
  Json json = JsonReader(text).Read();
  mTDeclaration declaration;
  FromJson(json, declaration, "");
  CheckMeanings(declaration);
  // Payer totals are not part of the text: they are the sums of the payers' incomes.
  auto rebuild = [](auto& records, const std::string& list, const char* incomes) {
    for (size_t i = 0; i < records.size(); ++i) {
      try {
        records[i].RebuildItogIncomeSum();
      } catch (const std::overflow_error&) {
        throw JsonFieldError("Поле «" + list + "[" + std::to_string(i) + "]." + incomes +
                             "»: сумма доходов выходит за допустимые пределы");
      }
    }
  };
  rebuild(declaration.Incomes13, "Incomes13", "Incomes");
  rebuild(declaration.Incomes13NR, "Incomes13NR", "Incomes");
  rebuild(declaration.InvestTovs, "InvestTovs", "InvestIncomes");
  AmountTotal().Add(declaration, "", "");
  return declaration;
}

}  // namespace kvor
