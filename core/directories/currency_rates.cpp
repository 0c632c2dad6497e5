#include "core/directories/currency_rates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "core/common/number_text.h"
#include "core/directories/directory_xml.h"

namespace kvor {

namespace {

// Reads a rate's three attributes; an empty string on success, else what is wrong.
std::string ReadRate(std::string_view dateText, std::string_view rateText,
                     std::string_view quantityText, CurrencyRate& rate) {
  std::optional<Date> day = Date::Parse(Trim(dateText), '.');
  if (!day) return "неверная дата курса «" + std::string(dateText) + "»";
  std::optional<Money> value = Money::ParseEither(rateText);
  if (!value || *value < Money()) return "неверный курс «" + std::string(rateText) + "»";
  std::optional<int64_t> quantity = ParseInteger(quantityText);
  if (!quantity || *quantity <= 0)
    return "неверное количество единиц «" + std::string(quantityText) + "»";
  rate.Day = *day;
  rate.DateText = std::string(dateText);
  rate.RateText = std::string(rateText);
  rate.QuantityText = std::string(quantityText);
  rate.Rate = *value;
  rate.Quantity = *quantity;
  return {};
}

}  // namespace

DirectoryResult<CurrencyDirectory> ParseCurrencyDirectory(std::string_view bytes,
                                                          const std::string& fileName) {
  using Result = DirectoryResult<CurrencyDirectory>;
  directory_xml::Document document;
  if (std::string error = directory_xml::Parse(bytes, document); !error.empty())
    return Result::Failure(directory_xml::BrokenFileMessage(fileName, error));
  auto broken = [&](const std::string& detail) {
    return Result::Failure(directory_xml::BrokenFileMessage(fileName, detail));
  };
  CurrencyDirectory directory;
  size_t number = 0;
  for (pugi::xml_node node : document.Root().children()) {
    if (node.type() != pugi::node_element) continue;
    ++number;
    const char* code = directory_xml::Attribute(node, "Code");
    const char* name = directory_xml::Attribute(node, "Name");
    if (!code || !name)
      return broken(document.Where(number, node) + ": нет атрибута Code или Name");
    Currency currency{code, name, {}};
    for (pugi::xml_node rateNode : node.children()) {
      if (rateNode.type() != pugi::node_element) continue;
      const char* date = directory_xml::Attribute(rateNode, "Date");
      const char* rateText = directory_xml::Attribute(rateNode, "Rate");
      const char* quantity = directory_xml::Attribute(rateNode, "Quantity");
      auto where = [&] {
        std::string text = "валюта " + currency.Code;
        if (size_t line = document.Line(rateNode)) text += " (строка " + std::to_string(line) + ")";
        return text;
      };
      if (!date || !rateText || !quantity)
        return broken(where() + ": у курса нет атрибута Date, Rate или Quantity");
      CurrencyRate rate;
      if (std::string error = ReadRate(date, rateText, quantity, rate); !error.empty())
        return broken(where() + ": " + error);
      currency.Rates.push_back(std::move(rate));
    }
    directory.Currencies.push_back(std::move(currency));
  }
  return Result::Success(std::move(directory));
}

DirectoryResult<CurrencyDirectory> LoadCurrencyDirectory(const std::string& path) {
  return directory_xml::LoadFile<CurrencyDirectory>(
      path, [](std::string_view bytes, const std::string& name) {
        return ParseCurrencyDirectory(bytes, name);
      });
}

std::string CurrencyDirectoryToXml(const CurrencyDirectory& directory) {
  pugi::xml_document document;
  directory_xml::StartCp1251Document(document);
  pugi::xml_node root = document.append_child("CurrencyRates");
  for (const Currency& currency : directory.Currencies) {
    pugi::xml_node node = root.append_child("Currency");
    node.append_attribute("Code") = currency.Code.c_str();
    node.append_attribute("Name") = currency.Name.c_str();
    for (const CurrencyRate& rate : currency.Rates) {
      pugi::xml_node rateNode = node.append_child("Rate");
      rateNode.append_attribute("Date") = rate.DateText.c_str();
      rateNode.append_attribute("Rate") = rate.RateText.c_str();
      rateNode.append_attribute("Quantity") = rate.QuantityText.c_str();
    }
  }
  return directory_xml::SaveCp1251(document);
}

const Currency* FindCurrency(const CurrencyDirectory& directory, std::string_view code) {
  if (code.empty()) return nullptr;
  for (const Currency& currency : directory.Currencies)
    if (currency.Code == code) return &currency;
  return nullptr;
}

const CurrencyRate* FindRate(const Currency& currency, Date day) {
  double wanted = std::floor(day.Days);
  const CurrencyRate* found = nullptr;
  for (const CurrencyRate& rate : currency.Rates) {
    if (rate.Day.Days == wanted) return &rate;
    if (rate.Day.Days < wanted) found = &rate;
  }
  return found;
}

namespace {

// Whether a rate text fits the rate fields: its digits before the separator ("." or ",") and
// its decimals without the zeros that end them.
bool RateTextFits(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const size_t separator = text.find_first_of(".,");
  std::string_view whole = text.substr(0, separator);
  std::string_view decimals =
      separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  return whole.size() <= static_cast<size_t>(kRateWholeDigits) &&
         decimals.size() <= static_cast<size_t>(kRateDecimals);
}

}  // namespace

const CurrencyRate* AutomaticRate(const Currency& currency, Date day) {
  const CurrencyRate* rate = FindRate(currency, day);
  if (!rate || rate->Rate <= Money()) return nullptr;
  if (!RateTextFits(rate->RateText)) return nullptr;
  if (std::to_string(rate->Quantity).size() > static_cast<size_t>(kRateUnitsDigits)) return nullptr;
  return rate;
}

std::vector<CodeName> CurrencyPickerRows(const CurrencyDirectory& directory) {
  std::vector<CodeName> rows;
  rows.reserve(directory.Currencies.size());
  for (const Currency& currency : directory.Currencies)
    rows.push_back({currency.Code, currency.Name});
  return rows;
}

std::optional<size_t> CurrencyPickerRow(const std::vector<CodeName>& rows, std::string_view code) {
  if (rows.empty()) return std::nullopt;
  return FindCodeRow(rows, code.empty() ? std::string_view("0") : code).value_or(0);
}

// The merge runs in O(n log n) over the rates given and the rates listed, whatever their number:
// each currency's new rates are sorted by day once and woven into its list in one pass. The
// result is the one of adding the rates one by one, each before the first rate of a later day:
// in a list already in date order that is the date order; in a list that is not, a new rate
// goes before the first listed rate of a later day, after any new rates of earlier days there.
RateMergeReport MergeRates(CurrencyDirectory& directory, const std::vector<NewRate>& rates) {
  RateMergeReport report;
  std::unordered_set<std::string> skipped;
  auto skip = [&](const std::string& code) {
    if (skipped.insert(code).second) report.SkippedCodes.push_back(code);
  };
  // The first currency of each code, as FindCurrency finds it.
  std::unordered_map<std::string, size_t> currencyOfCode;
  for (size_t i = 0; i < directory.Currencies.size(); ++i)
    currencyOfCode.emplace(directory.Currencies[i].Code, i);

  // The rates that can be added, by currency, in the order given.
  std::vector<std::vector<CurrencyRate>> added(directory.Currencies.size());
  for (const NewRate& rate : rates) {
    CurrencyRate read;
    if (rate.Code.empty() ||
        !ReadRate(rate.Day.ToText('.'), rate.RateText, rate.QuantityText, read).empty()) {
      skip(rate.Code);
      continue;
    }
    auto found = currencyOfCode.find(rate.Code);
    if (found == currencyOfCode.end()) {
      if (rate.Name.empty()) {
        skip(rate.Code);
        continue;
      }
      directory.Currencies.push_back({rate.Code, rate.Name, {}});
      added.emplace_back();
      found = currencyOfCode.emplace(rate.Code, directory.Currencies.size() - 1).first;
    }
    added[found->second].push_back(std::move(read));
  }

  for (size_t c = 0; c < added.size(); ++c) {
    std::vector<CurrencyRate>& fresh = added[c];
    if (fresh.empty()) continue;
    std::vector<CurrencyRate>& listed = directory.Currencies[c].Rates;
    // A day the currency has, or that an earlier rate of this import brings, keeps its rate.
    std::vector<double> listedDays;
    listedDays.reserve(listed.size());
    for (const CurrencyRate& rate : listed) listedDays.push_back(rate.Day.Days);
    std::sort(listedDays.begin(), listedDays.end());
    std::stable_sort(fresh.begin(), fresh.end(), [](const CurrencyRate& a, const CurrencyRate& b) {
      return a.Day.Days < b.Day.Days;
    });
    std::vector<CurrencyRate> kept;
    kept.reserve(fresh.size());
    for (CurrencyRate& rate : fresh) {
      bool present = std::binary_search(listedDays.begin(), listedDays.end(), rate.Day.Days) ||
                     (!kept.empty() && kept.back().Day.Days == rate.Day.Days);
      if (present)
        ++report.AlreadyPresent;
      else
        kept.push_back(std::move(rate));
    }
    report.Added += kept.size();
    // The latest day among the listed rates up to each one: a new rate goes before the first
    // listed rate whose running latest day is later than its own.
    std::vector<CurrencyRate> merged;
    merged.reserve(listed.size() + kept.size());
    double latest = -std::numeric_limits<double>::infinity();
    size_t next = 0;
    for (CurrencyRate& rate : listed) {
      latest = std::max(latest, rate.Day.Days);
      while (next < kept.size() && kept[next].Day.Days < latest)
        merged.push_back(std::move(kept[next++]));
      merged.push_back(std::move(rate));
    }
    while (next < kept.size()) merged.push_back(std::move(kept[next++]));
    listed = std::move(merged);
  }
  return report;
}

}  // namespace kvor
