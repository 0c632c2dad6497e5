#include "core/model/json_io.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "core/common/json_fields.h"

namespace kvor {

namespace {

// Follows the parser through the text and refuses a key given twice in one object (the parser
// would keep one of the values and drop the other), naming it by its place as the field errors
// do: "Incomes13[0].Incomes[1].Month".
class DuplicateKeyGuard {
 public:
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        levels_.push_back({false, 0, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        levels_.push_back({true, 0, {}, {}});
        break;
      case Json::parse_event_t::key: {
        Level& level = levels_.back();
        level.key = parsed.get<std::string>();
        if (!level.keys.insert(level.key).second)
          throw JsonFieldError("Поле «" + Place() + "» задано дважды");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        levels_.pop_back();
        ValueDone();
        break;
      case Json::parse_event_t::value:
        ValueDone();
        break;
    }
    return true;
  }

 private:
  struct Level {
    bool array;
    size_t index;
    std::string key;
    std::set<std::string> keys;
  };

  void ValueDone() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }

  // The place of the current key.
  std::string Place() const {
    std::string place;
    for (const Level& level : levels_) {
      if (level.array)
        place += "[" + std::to_string(level.index) + "]";
      else
        place += (place.empty() ? "" : ".") + level.key;
    }
    return place;
  }

  std::vector<Level> levels_;
};

[[noreturn]] void OutOfRange(const std::string& key, const std::string& expected) {
  throw JsonFieldError("Поле «" + key + "»: ожидается " + expected);
}

// Values of the right type that the fields cannot mean. A return file may still hold some of
// them (a month of 0 from an earlier program); a text written by hand may not.
void CheckMeanings(const mTDeclaration& d) {
  if (d.ConfirmKind > 2) OutOfRange("ConfirmKind", "0, 1 или 2");
  const uint8_t kind = d.TaxpayerKind;
  if (kind > 6 || kind == 4) OutOfRange("TaxpayerKind", "0, 1, 2, 3, 5 или 6");
  if (d.DeclarationType > kDeclaration4NDFL) OutOfRange("DeclarationType", "0, 1 или 2");
  constexpr uint8_t kKnownFlags =
      kIncomeInCountry | kIncomeForeign | kIncomeBusiness | kIncomeReserved | kIncomeInvestTov;
  if (d.IncomeFlags & ~kKnownFlags)
    OutOfRange("IncomeFlags", "сумма признаков 1, 2, 4, 8 и 16 (не более 31)");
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

}  // namespace

std::string DeclarationToJsonText(const mTDeclaration& declaration) {
  return ToJson(declaration).dump(2, ' ', false) + "\n";
}

mTDeclaration DeclarationFromJsonText(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text, DuplicateKeyGuard());
  } catch (const Json::parse_error& error) {
    throw JsonFieldError(std::string("Текст не является правильным JSON: ") + error.what());
  } catch (const Json::out_of_range&) {
    // A number too large for any field, such as 5e525, stops the reading itself.
    throw JsonFieldError("Текст содержит число, выходящее за допустимые пределы");
  }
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
  return declaration;
}

}  // namespace kvor
