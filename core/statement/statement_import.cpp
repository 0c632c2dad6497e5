#include "core/statement/statement_import.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_set>

#include "core/common/codec.h"
#include "core/common/number_text.h"
#include "core/directories/currency_rates.h"
#include "core/directories/income_dictionary.h"
#include "core/directories/iso_codes.h"
#include "core/export/exchange_values.h"
#include "core/model/declaration.h"
#include "core/model/record_io.h"
#include "core/statement/statement_text.h"

namespace kvor {

namespace {

// What the foreign-income section takes: the payer's name up to 94 characters, the income date
// in 2014, the tax date in 2013-2016, amounts of twelve digits before the kopecks.
constexpr size_t kNameLength = 94;
constexpr int kYear = 2014;
constexpr int kFirstTaxYear = 2013;
constexpr int kLastTaxYear = 2016;
const Money kLargestAmount = Money::Kopecks(99999999999999);

std::string DayText(Date day) {
  return day.ToText('.');
}

std::string CharacterText(char32_t code) {
  std::string text;
  AppendUtf8(text, code);
  return text;
}

// A country name as names are compared: upper case, "Ё" read as "Е" ("Соединенные Штаты" is
// the directory's "СОЕДИНЁННЫЕ ШТАТЫ").
std::string NameKey(std::string_view name) {
  std::string key = ToUpperText(Trim(name));
  const std::string yo = "\xD0\x81", ye = "\xD0\x95";
  for (size_t pos = key.find(yo); pos != std::string::npos; pos = key.find(yo, pos))
    key.replace(pos, yo.size(), ye);
  return key;
}

// The numeric country code of a name or code the statement gives: ISO letters or digits, the
// English name, or the Russian name of the country directory.
std::string CountryCodeOf(const std::string& text, const StatementDirectories& directories) {
  if (std::optional<std::string> code = CountryNumericCode(text)) return *code;
  if (std::optional<std::string> code = CountryByEnglishName(text)) return *code;
  if (directories.Countries) {
    const std::string wanted = NameKey(text);
    for (const CodeName& country : *directories.Countries)
      if (NameKey(country.Name) == wanted) return country.Code;
  }
  return {};
}

// The numeric currency code of the letters or digits the statement gives: an ISO currency, or a
// currency the directory lists under those digits.
std::string CurrencyCodeOf(const std::string& text, const StatementDirectories& directories) {
  if (std::optional<std::string> code = CurrencyNumericCode(text)) return *code;
  if (directories.Currencies && FindCurrency(*directories.Currencies, Trim(text)))
    return std::string(Trim(text));
  return {};
}

void SetProblem(ImportRow& row, ImportProblem problem, std::string reason) {
  row.Problem = problem;
  row.Reason = std::move(reason);
}

bool WholeCents(Money amount) {
  return amount.Raw() % 100 == 0;
}

// Checks the payment of a row and makes its record; the first problem found stays in the row.
void EvaluateRow(ImportRow& row, const StatementDirectories& directories) {
  if (row.Problem == ImportProblem::kUnreadableLine) return;
  const StatementPayment& payment = row.Payment;
  row.Problem = ImportProblem::kNone;
  row.Reason.clear();
  row.CountryCode.clear();
  row.CurrencyCode.clear();
  row.IncomeExchange = row.TaxExchange = Money();
  row.IncomeUnits = row.TaxUnits = 0;
  row.Record = mTCurrencyIncome();

  if (payment.WithholdingOnly)
    return SetProblem(row, ImportProblem::kUnmatchedWithholding,
                      "удержан налог, но дивиденда этой бумаги на эту дату в выписке нет");
  if (payment.IncomeDate.Year() != kYear)
    return SetProblem(row, ImportProblem::kDateOutsideYear,
                      "доход получен " + DayText(payment.IncomeDate) + ", не в 2014 году");
  const int taxYear = payment.TaxDate.Year();
  if (taxYear < kFirstTaxYear || taxYear > kLastTaxYear)
    return SetProblem(row, ImportProblem::kTaxDateOutside,
                      "дата уплаты налога " + DayText(payment.TaxDate) + " вне 2013–2016 годов");

  row.CurrencyCode = CurrencyCodeOf(payment.CurrencyText, directories);
  if (row.CurrencyCode.empty())
    return SetProblem(row, ImportProblem::kUnknownCurrency,
                      "неизвестная валюта «" + payment.CurrencyText + "»");

  if (!payment.CountryText.empty()) {
    row.CountryCode = CountryCodeOf(payment.CountryText, directories);
    if (row.CountryCode.empty())
      return SetProblem(row, ImportProblem::kUnknownCountry,
                        "неизвестная страна «" + payment.CountryText + "»");
  } else {
    row.CountryCode = CountryOfIsin(payment.SecurityId).value_or(std::string());
    if (row.CountryCode.empty())
      return SetProblem(row, ImportProblem::kUnknownCountry,
                        payment.SecurityId.empty()
                            ? std::string("страна не указана, а ISIN бумаги неизвестен")
                            : "страна не определяется по ISIN «" + payment.SecurityId + "»");
  }

  const IncomeEntry* income = BuiltInIncomeDictionary().FindIncome(payment.IncomeCode);
  if (!income)
    return SetProblem(
        row, ImportProblem::kUnknownIncomeCode,
        "код дохода " + std::to_string(payment.IncomeCode) + " не найден в справочнике");

  if (Utf8Length(payment.Name) > kNameLength)
    return SetProblem(row, ImportProblem::kBadName,
                      "наименование источника длиннее " + std::to_string(kNameLength) + " знаков");
  if (std::optional<char32_t> bad = FirstNonCp1251(payment.Name))
    return SetProblem(row, ImportProblem::kBadName,
                      "в наименовании источника есть знак «" + CharacterText(*bad) +
                          "», которого нет в кодировке Windows-1251");

  if (payment.Gross < Money())
    return SetProblem(row, ImportProblem::kNegativeAmount,
                      "после сторнирования сумма дохода отрицательна: " +
                          statement_text::AmountText(payment.Gross));
  if (payment.Tax < Money())
    return SetProblem(row, ImportProblem::kNegativeAmount,
                      "после сторнирования сумма налога отрицательна: " +
                          statement_text::AmountText(payment.Tax));
  if (payment.Gross.IsZero())
    return SetProblem(row, ImportProblem::kZeroIncome, "сумма дохода равна нулю");
  if (payment.Tax > payment.Gross)
    return SetProblem(row, ImportProblem::kNegativeAmount,
                      "налог " + statement_text::AmountText(payment.Tax) + " больше дохода " +
                          statement_text::AmountText(payment.Gross));
  for (Money amount : {payment.Gross, payment.Tax}) {
    if (!WholeCents(amount))
      return SetProblem(
          row, ImportProblem::kBadAmount,
          "сумма " + statement_text::AmountText(amount) + " с долями сотой части валюты");
    if (amount > kLargestAmount)
      return SetProblem(row, ImportProblem::kBadAmount,
                        "сумма " + statement_text::AmountText(amount) + " слишком велика");
  }

  // The rates: the directory's for each date, else the typed one.
  const Currency* currency =
      directories.Currencies ? FindCurrency(*directories.Currencies, row.CurrencyCode) : nullptr;
  const CurrencyRate* incomeRate =
      currency ? AutomaticRate(*currency, payment.IncomeDate) : nullptr;
  const CurrencyRate* taxRate = currency ? AutomaticRate(*currency, payment.TaxDate) : nullptr;
  if (incomeRate) {
    row.IncomeExchange = incomeRate->Rate;
    row.IncomeUnits = static_cast<int32_t>(incomeRate->Quantity);
  } else if (row.TypedRate) {
    row.IncomeExchange = *row.TypedRate;
    row.IncomeUnits = 1;
  }
  if (taxRate) {
    row.TaxExchange = taxRate->Rate;
    row.TaxUnits = static_cast<int32_t>(taxRate->Quantity);
  } else if (row.TypedRate) {
    row.TaxExchange = *row.TypedRate;
    row.TaxUnits = 1;
  }
  if (row.IncomeUnits == 0 || row.TaxUnits == 0) {
    std::string days = DayText(payment.IncomeDate);
    if (payment.TaxDate != payment.IncomeDate) {
      if (row.IncomeUnits != 0)
        days = DayText(payment.TaxDate);
      else if (row.TaxUnits == 0)
        days += " и " + DayText(payment.TaxDate);
    }
    return SetProblem(row, ImportProblem::kNoRate,
                      "нет курса валюты на " + days + ": курс можно ввести в строке");
  }

  mTCurrencyIncome& record = row.Record;
  record.SourseIncomeName = payment.Name;
  record.CountryCode = row.CountryCode;
  record.IncomeDate = payment.IncomeDate;
  record.TaxDate = payment.TaxDate;
  record.CurrencyCode = row.CurrencyCode;
  record.CurrencyName = currency ? currency->Name : std::string();
  record.AutoExchange = incomeRate && taxRate ? 1 : 0;
  record.CurrencyExchange = row.IncomeExchange;
  record.CurrencyUnits = row.IncomeUnits;
  record.CurrencyExchange2 = row.TaxExchange;
  record.CurrencyUnits2 = row.TaxUnits;
  record.IncomeCode = payment.IncomeCode;
  record.IncomeRate = PickedIncomeRate(*income, "");
  record.IncomeName = income->Name;
  record.SetIncome(payment.Gross);
  record.SetTax(payment.Tax);
}

// What makes two records the same payment: the payer, the date, the currency and the amount.
std::string PaymentKey(const mTCurrencyIncome& income) {
  std::string key = income.SourseIncomeName;
  key += '\0';
  key += std::to_string(static_cast<int64_t>(income.IncomeDate.Days));
  key += '\0';
  key += income.CurrencyCode;
  key += '\0';
  key += std::to_string(income.IncomeCurrencySum.Raw());
  return key;
}

// The payments the return holds already.
class ReturnPayments {
 public:
  explicit ReturnPayments(const mTDeclaration& declaration) {
    for (const mTCurrencyIncome& income : declaration.CurrencyIncomes)
      keys_.insert(PaymentKey(income));
  }
  void Mark(ImportRow& row) const {
    row.Duplicate = row.Good() && keys_.count(PaymentKey(row.Record)) != 0;
  }

 private:
  std::unordered_set<std::string> keys_;
};

}  // namespace

size_t ImportPreview::GoodCount() const {
  return static_cast<size_t>(
      std::count_if(Rows.begin(), Rows.end(), [](const ImportRow& row) { return row.Good(); }));
}

size_t ImportPreview::BadCount() const {
  return Rows.size() - GoodCount();
}

size_t ImportPreview::DuplicateCount() const {
  return static_cast<size_t>(std::count_if(
      Rows.begin(), Rows.end(), [](const ImportRow& row) { return row.Good() && row.Duplicate; }));
}

ImportPreview PreviewStatement(const StatementReading& reading,
                               const StatementDirectories& directories,
                               const mTDeclaration& declaration) {
  ImportPreview preview;
  preview.Format = reading.Format;
  preview.Rows.reserve(reading.Payments.size() + reading.BadLines.size());
  const ReturnPayments known(declaration);
  for (const StatementPayment& payment : reading.Payments) {
    ImportRow row;
    row.Lines = payment.Lines;
    row.Payment = payment;
    EvaluateRow(row, directories);
    known.Mark(row);
    preview.Rows.push_back(std::move(row));
  }
  // The payments by date; the lines not understood by their place in the file.
  std::stable_sort(preview.Rows.begin(), preview.Rows.end(),
                   [](const ImportRow& a, const ImportRow& b) {
                     if (a.Payment.IncomeDate != b.Payment.IncomeDate)
                       return a.Payment.IncomeDate < b.Payment.IncomeDate;
                     return a.FirstLine() < b.FirstLine();
                   });
  for (const StatementBadLine& bad : reading.BadLines) {
    ImportRow row;
    row.Lines = {bad.Line};
    row.Problem = ImportProblem::kUnreadableLine;
    row.Reason = "строка " + std::to_string(bad.Line) + " не распознана: " + bad.Reason;
    preview.Rows.push_back(std::move(row));
  }
  return preview;
}

std::optional<Money> ParseTypedRate(std::string_view text) {
  text = Trim(text);
  const size_t separator = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, separator);
  const std::string_view decimals =
      separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
  if (whole.empty() || whole.size() > static_cast<size_t>(kRateWholeDigits) ||
      decimals.size() > static_cast<size_t>(kRateDecimals) ||
      (separator != std::string_view::npos && decimals.empty()))
    return std::nullopt;
  for (std::string_view part : {whole, decimals})
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
  std::optional<Money> rate =
      Money::Parse(text, separator != std::string_view::npos ? text[separator] : '.');
  if (!rate || *rate <= Money()) return std::nullopt;
  return rate;
}

void SetTypedRate(ImportRow& row, std::optional<Money> rate,
                  const StatementDirectories& directories, const mTDeclaration& declaration) {
  if (row.Problem == ImportProblem::kUnreadableLine) return;
  row.TypedRate = rate;
  EvaluateRow(row, directories);
  ReturnPayments(declaration).Mark(row);
}

std::string ForeignIncomeRefusal(const mTDeclaration& declaration) {
  if (declaration.DeclarationType == kDeclaration3NDFL) return {};
  return "Доходы, полученные за пределами РФ, указываются только в декларации 3-НДФЛ "
         "налогового резидента. Выберите форму 3-НДФЛ в разделе «Задание условий».";
}

ImportOutcome ApplyStatementImport(mTDeclaration& declaration, const ImportPreview& preview,
                                   const ImportChoice& choice) {
  ImportOutcome outcome;
  if (std::string refusal = ForeignIncomeRefusal(declaration); !refusal.empty()) {
    outcome.Error = refusal;
    return outcome;
  }
  if (preview.BadCount() > 0 && !choice.SkipBad) {
    outcome.Error = "В выписке есть строки, которые нельзя импортировать (" +
                    std::to_string(preview.BadCount()) + "): ничего не добавлено";
    return outcome;
  }
  std::vector<mTCurrencyIncome> records;
  for (const ImportRow& row : preview.Rows)
    if (row.Good() && (choice.WithDuplicates || !row.Duplicate)) records.push_back(row.Record);
  if (records.empty()) {
    outcome.Error = "В выписке нет выплат, которые можно добавить";
    return outcome;
  }
  // Kept only when the list had the kind turned on: records of a kind turned off are not saved.
  const size_t kept =
      declaration.HasIncome(kIncomeForeign) ? declaration.CurrencyIncomes.size() : 0;
  if (kept + records.size() > record_io::kMaxWordCount) {
    outcome.Error = "В декларации может быть не более " + std::to_string(record_io::kMaxWordCount) +
                    " доходов в иностранной валюте, а с выпиской их было бы " +
                    std::to_string(kept + records.size()) + ": ничего не добавлено";
    return outcome;
  }
  if (!declaration.HasIncome(kIncomeForeign))
    declaration.SetIncomeFlags(static_cast<uint8_t>(declaration.IncomeFlags | kIncomeForeign));
  outcome.First = declaration.CurrencyIncomes.size();
  outcome.Added = records.size();
  declaration.CurrencyIncomes.insert(declaration.CurrencyIncomes.end(),
                                     std::make_move_iterator(records.begin()),
                                     std::make_move_iterator(records.end()));
  return outcome;
}

}  // namespace kvor
