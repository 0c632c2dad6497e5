// The rules of what the exchange file must hold, after the rules of the whole-return check.
#include "core/validation/exchange_rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/codec.h"
#include "core/common/money.h"
#include "core/common/number_text.h"
#include "core/computation/housing_objects.h"
#include "core/computation/social_deductions.h"
#include "core/computation/svod_sum.h"
#include "core/computation/tax_rules.h"
#include "core/export/exchange_body.h"
#include "core/export/exchange_values.h"
#include "core/export/xml_names.h"
#include "core/model/declaration.h"
#include "core/validation/identifiers.h"
#include "core/validation/taxpayer_rules.h"

namespace kvor {

namespace {

namespace n = xml_names;

constexpr const char* kTitlePerson = "Сведения о декларанте";
constexpr const char* kTitleIncome13 = "Доходы, облагаемые ставкой 13%";
constexpr const char* kTitleNonResident = "Доходы нерезидента";
constexpr const char* kTitleDividends = "Доходы в виде дивидендов";
constexpr const char* kTitleIncome35 = "Доходы, облагаемые ставкой 35%";
constexpr const char* kTitleIncome13NR =
    "Доходы нерезидентов, высококвалифицированных специалистов";
constexpr const char* kTitleInvestTov = "Доходы от участия в инвестиционном товариществе";
constexpr const char* kTitleBusiness = "Доходы от предпринимательской деятельности";
constexpr const char* kTitleProperty = "Имущественный налоговый вычет";
constexpr const char* kTitlePensions = "Пенсионные договоры";
constexpr const char* kTitleTaxLines = "Раздел 1";

// How many digits the file gives an amount written in whole roubles.
constexpr size_t kSourceTaxDigits = 12;     // a payer's tax computed and withheld
constexpr size_t kUnwrittenTaxDigits = 13;  // tax withheld that only the totals carry
constexpr size_t kBusinessDigits = 12;      // advance payments and adjusted tax of business income
constexpr size_t kFixedPaymentDigits = 13;  // the foreigner's fixed advance payments

// The longest name of a payer the file writes as a person.
constexpr size_t kPersonNameLength = 255;

// A name in a message is cut after this many characters.
constexpr size_t kNameInMessage = 80;

// The share's numerator and denominator the file can carry.
constexpr int32_t kShareMax = 999999;

constexpr const char* kInnLength =
    "ИНН должен содержать 10 цифр (организация) или 12 цифр "
    "(физическое лицо)";
constexpr const char* kInnDigits = "ИНН введен неверно (не сходятся контрольные цифры)";
constexpr const char* kOktmoDigits = "должен содержать 8 или 11 цифр";

std::string AmountText(Money amount) {
  return amount.ToShortText(',');
}

// The record's name as the messages quote it: trimmed, and cut when very long.
std::string Quoted(std::string_view name) {
  std::string_view trimmed = Trim(name);
  if (trimmed.empty()) return std::string();
  std::string text;
  size_t pos = 0;
  size_t characters = 0;
  while (pos < trimmed.size() && characters < kNameInMessage) {
    size_t start = pos;
    NextCodePoint(trimmed, pos);
    text.append(trimmed.substr(start, pos - start));
    ++characters;
  }
  if (pos < trimmed.size()) text += "…";
  return " «" + text + "»";
}

// "Источник выплаты № 2 «ООО Ромашка»: " and the like.
std::string Subject(const char* kind, uint16_t number, std::string_view name) {
  return std::string(kind) + " № " + std::to_string(number) + Quoted(name) + ": ";
}

// What is wrong with an amount the file writes whole ("сумма удержанного налога (1300,5) должна
// быть в целых рублях"); empty when nothing. `what` names the amount after "сумма".
std::string WholeAmountProblem(std::string_view what, Money amount, size_t digits,
                               bool capital = false) {
  std::string subject = std::string(capital ? "Сумма " : "сумма ") + std::string(what) + " (" +
                        AmountText(amount) + ")";
  if (HasKopecks(amount)) return subject + " должна быть в целых рублях";
  if (WholeDigitCount(amount) > digits)
    return subject + " не должна превышать " + std::to_string(digits) + " цифр";
  return std::string();
}

// What is wrong with the identity of a payer as the file writes it, or empty.
std::string PayerIdentityProblem(const mTSourseIncomeInfo& s) {
  if (IsBlank(s.SourseIncomeName)) return "не указано наименование источника выплаты";
  if (WrittenAsPerson(s) && CharacterCount(s.SourseIncomeName) > kPersonNameLength)
    return "наименование источника выплаты — физического лица длиннее " +
           std::to_string(kPersonNameLength) + " символов";
  uint16_t inn = CheckINN(s.SourseINN, kInnAny);
  if (inn == kInnNotTenOrTwelve) return kInnLength;
  if (inn == kInnWrongDigits) return kInnDigits;
  if (WrittenAsPerson(s)) return std::string();
  // Written as an organisation: a ten-digit ИНН with its КПП.
  if (Utf8Length(s.SourseINN) == 10) {
    uint16_t kpp = CheckKPP(s.SourseKPP);
    if (kpp == kKppEmpty) return "не указан КПП, обязательный для организации (ИНН из 10 цифр)";
    if (kpp == kKppNotNine) return "КПП должен содержать 9 цифр";
    return std::string();
  }
  if (inn == kInnEmpty) return "указан КПП, но не указан ИНН организации";
  return "указан КПП, но ИНН из 12 цифр принадлежит физическому лицу (у организации ИНН из 10 "
         "цифр, у физического лица КПП не указывается)";
}

// What is wrong with the identity of a pension fund or insurer, always an organisation.
std::string FundIdentityProblem(const mTPens& contract) {
  if (IsBlank(contract.SourseIncomeName)) return "не указано наименование организации или фонда";
  switch (CheckINN(contract.SourseINN, kInnOrganisation)) {
    case kInnEmpty:
      return "не указан ИНН организации или фонда";
    case kInnNotTen:
      return "ИНН организации должен содержать 10 цифр";
    case kInnWrongDigits:
      return kInnDigits;
    default:
      break;
  }
  switch (CheckKPP(contract.SourseKPP)) {
    case kKppEmpty:
      return "не указан КПП";
    case kKppNotNine:
      return "КПП должен содержать 9 цифр";
    default:
      return std::string();
  }
}

// The names of a housing object's dates in the messages.
const char* DateName(const char* attribute) {
  std::string_view name = attribute;
  if (name == n::ДатаАкт) return "дата акта о передаче объекта";
  if (name == n::ДатаРегЖил) return "дата регистрации права собственности на жилье";
  if (name == n::ДатаРегЗем) return "дата регистрации права собственности на земельный участок";
  return "дата заявления о распределении вычета";
}

bool ShareFits(int64_t value) {
  return value >= 1 && value <= kShareMax;
}

class ExchangeWalk {
 public:
  ExchangeWalk(const mTDeclaration& d, const kTSvodSum& sum, bool refundOnly,
               const ReturnFindingVisitor& visit)
      : d_(d), sum_(sum), refundOnly_(refundOnly), visit_(visit) {}

  bool Run() {
    writtenSources_ = SourcesInCountry(d_, sum_);
    for (size_t i = 0; i < writtenSources_.size(); ++i)
      written_[{writtenSources_[i].List, writtenSources_[i].Index}] = i;
    refundLists_ = RefundLists();
    for (const auto& [list, payers] : refundLists_)
      for (size_t p = 0; p < payers.size(); ++p) counted_.insert({list, p});
    FindSection1Owners();
    return TaxpayerOktmo() && Payers() && Business() && Objects() && Pensions() &&
           UnexplainedLines();
  }

 private:
  bool Report(uint16_t section, uint16_t field, const char* title, std::string message) {
    return visit_(ReturnFinding{section, field, title, std::move(message)});
  }

  bool IsForm4() const { return d_.DeclarationType == kDeclaration4NDFL; }

  // The lines of section 1 whose ОКТМО the file cannot carry, and who gave each its ОКТМО: the
  // taxpayer (the lines of tax to pay and of the refund beyond the payers' tax), or the payers
  // whose withheld tax the refund goes back to.
  void FindSection1Owners() {
    const std::vector<bmTList1>& lines = sum_.List6.Lines;
    explained_.assign(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
      const bmTList1& line = lines[i];
      if (IsOktmoCode(line.Oktmo)) {
        explained_[i] = true;
        continue;
      }
      if (line.Oktmo == d_.PersonInformation.OKTMO) {
        taxpayerInSection1_ = true;
        explained_[i] = true;
      }
      if (line.Kbk != kKbkAgentRefund) continue;
      for (const auto& [list, payers] : refundLists_) {
        for (size_t p = 0; p < payers.size(); ++p) {
          const mTSourseIncomeInfo& payer = *payers[p];
          if (payer.HoldSum > Money() && payer.SourseOKTMO == line.Oktmo) {
            payersInSection1_.insert({list, p});
            explained_[i] = true;
          }
        }
      }
    }
  }

  // The payer lists the computation counts for the return's residence, in the order a refund
  // goes back to them.
  std::vector<std::pair<SourceList, std::vector<const mTSourseIncomeInfo*>>> RefundLists() const {
    std::vector<std::pair<SourceList, std::vector<const mTSourseIncomeInfo*>>> lists;
    auto add = [&](SourceList list, auto records) {
      std::vector<const mTSourseIncomeInfo*> payers;
      for (const auto& record : records) payers.push_back(&record);
      lists.emplace_back(list, std::move(payers));
    };
    if (IsResident(d_)) {
      add(SourceList::kIncomes13, Incomes13Of(d_));
      add(SourceList::kInvestTovs, InvestTovsOf(d_));
      add(SourceList::kDividends, DividendsOf(d_));
      add(SourceList::kIncomes35, Incomes35Of(d_));
    } else if (IsNonResident(d_)) {
      add(SourceList::kIncomes13NR, Incomes13NROf(d_));
      add(SourceList::kInvestTovs, InvestTovsOf(d_));
      add(SourceList::kDividends, DividendsOf(d_));
      add(SourceList::kIncomes13, Incomes13Of(d_));
    }
    return lists;
  }

  // The taxpayer's ОКТМО that section 1 carries, where the address rules have not asked for it
  // already (a refund-only return without it, or one with blanks or other characters).
  bool TaxpayerOktmo() {
    if (!taxpayerInSection1_ || IsForm4()) return true;
    const std::string& oktmo = d_.PersonInformation.OKTMO;
    std::string_view trimmed = Trim(oktmo);
    bool askedAlready =
        trimmed.empty() ? !refundOnly_ : !IsOktmoLength(trimmed);  // the final address rules
    if (askedAlready) return true;
    std::string message =
        trimmed.empty()
            ? "Не введен код ОКТМО по месту жительства, а по нему в разделе 1 записывается "
              "сумма к возврату"
            : "Код ОКТМО по месту жительства (" + oktmo + ") " + kOktmoDigits;
    return Report(kSectionPersonAddress, kFieldPersonOktmo, kTitlePerson, message);
  }

  bool Payers() {
    bool nonResident = IsNonResident(d_);
    const char* title13 = nonResident ? kTitleNonResident : kTitleIncome13;
    return PayerRecords(SourceList::kIncomes13, d_.Incomes13, kSectionIncome13, title13) &&
           (nonResident || FixedPayments(kSectionIncome13, title13)) &&
           PayerRecords(SourceList::kDividends, d_.Dividends, kSectionDividends, kTitleDividends) &&
           PayerRecords(SourceList::kIncomes35, d_.Incomes35, kSectionIncome35, kTitleIncome35) &&
           PayerRecords(SourceList::kIncomes13NR, d_.Incomes13NR, kSectionIncome13NR,
                        kTitleIncome13NR) &&
           (!nonResident || FixedPayments(kSectionIncome13NR, kTitleIncome13NR)) &&
           PayerRecords(SourceList::kInvestTovs, d_.InvestTovs, kSectionInvestTov, kTitleInvestTov);
  }

  template <class Record>
  bool PayerRecords(SourceList list, const std::vector<Record>& records, uint16_t section,
                    const char* title) {
    for (size_t i = 0; i < records.size(); ++i) {
      const mTSourseIncomeInfo& payer = records[i];
      auto found = written_.find({list, i});
      const SourceInCountry* written =
          found == written_.end() ? nullptr : &writtenSources_[found->second];
      bool inSection1 = payersInSection1_.count({list, i}) != 0;
      // The tax it withheld counts in the totals of section 2 even when the payer itself is not
      // written (the material benefit of a housing loan).
      bool counted = counted_.count({list, i}) != 0;
      if (!written && !inSection1 && !counted) continue;
      std::string subject = Subject("Источник выплаты", RecordNumber(i), payer.SourseIncomeName);
      auto report = [&](const std::string& problem) {
        return problem.empty() || Report(section, RecordNumber(i), title, subject + problem);
      };
      if (written && !report(PayerIdentityProblem(payer))) return false;
      if (!report(PayerOktmoProblem(payer, written != nullptr, inSection1))) return false;
      if (written && !report(WholeAmountProblem("исчисленного налога", written->TaxComputed,
                                                kSourceTaxDigits)))
        return false;
      if (!report(WholeAmountProblem("удержанного налога", payer.HoldSum,
                                     written ? kSourceTaxDigits : kUnwrittenTaxDigits)))
        return false;
    }
    return true;
  }

  // The payer's ОКТМО is written beside its income when it is not blank, and in section 1 when
  // the refund goes back to its withheld tax: there it must be a code of 8 or 11 digits.
  static std::string PayerOktmoProblem(const mTSourseIncomeInfo& payer, bool written,
                                       bool inSection1) {
    const std::string& oktmo = payer.SourseOKTMO;
    if (IsOktmoCode(oktmo)) return std::string();
    if (IsBlank(oktmo)) {
      if (!inSection1) return std::string();
      return "не указан код ОКТМО, а по нему в разделе 1 записывается возврат налога, "
             "удержанного этим источником";
    }
    if (!written && !inSection1) return std::string();
    return "код ОКТМО (" + oktmo + ") " + kOktmoDigits;
  }

  bool FixedPayments(uint16_t section, const char* title) {
    Money payments = sum_.List1.FixedAdvancesCredited;
    if (payments.IsZero()) return true;
    std::string problem =
        WholeAmountProblem("фиксированных авансовых платежей", payments, kFixedPaymentDigits, true);
    return problem.empty() || Report(section, kFieldForeignerFixedPayments, title, problem);
  }

  bool Business() {
    const kTSvodSumPrilV1& v = sum_.PrilV1;
    auto check = [&](uint16_t field, std::string_view what, Money amount) {
      if (amount.IsZero()) return true;
      std::string problem = WholeAmountProblem(what, amount, kBusinessDigits, true);
      return problem.empty() || Report(kSectionBusiness, field, kTitleBusiness, problem);
    };
    if (!check(kFieldNachPrepayment, "начисленных авансовых платежей", v.AdvancesAccrued))
      return false;
    if (!check(kFieldActualPrepayment, "фактически уплаченных авансовых платежей", v.AdvancesPaid))
      return false;
    bool corrected = d_.CorIncome > Money() || d_.CorExpense > Money();
    if (!BusinessIncomesOf(d_).empty() && corrected &&
        !check(kFieldCorExpense, "скорректированного налога", d_.CorExpense))
      return false;
    return true;
  }

  bool Objects() {
    if (!WritesNewHousing(d_)) return true;
    const std::vector<mTConstructionDeductObj>& objects = d_.ConstructionDeduct.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
      const mTConstructionDeductObj& o = objects[i];
      uint16_t number = RecordNumber(i);
      std::string subject = "По объекту № " + std::to_string(number);
      auto report = [&](std::string message) {
        return Report(kSectionPropertyObjects, number, kTitleProperty, std::move(message));
      };
      for (const auto& [attribute, date] : ObjectDates(o)) {
        if (IsExchangeDate(date)) continue;
        std::string text = DateText(date);
        std::string message = date.Days == 0
                                  ? subject + " не указана " + DateName(attribute)
                                  : subject + " неверно указана " + DateName(attribute) +
                                        (text.empty() ? std::string() : " (" + text + ")");
        if (!report(message)) return false;
      }
      std::string share = ObjectShareText(o);
      const Share counted = CountedShare(o);  // what the file writes: 1/1 without a denominator
      if (!share.empty() && !(ShareFits(counted.Numerator) && ShareFits(counted.Denominator)) &&
          !report(subject + " неверно указана доля в праве собственности (" + share +
                  "): числитель и знаменатель должны быть от 1 до 999999"))
        return false;
    }
    return true;
  }

  bool Pensions() {
    if (sum_.PrilE3.NpfContracts.empty()) return true;
    const std::vector<mTPens>& contracts = d_.SocialDeduct.PensContracts;
    for (size_t i = 0; i < contracts.size(); ++i) {
      const mTPens& contract = contracts[i];
      if (contract.PensKind != kPensKindNpf) continue;
      std::string problem = FundIdentityProblem(contract);
      if (problem.empty()) continue;
      uint16_t number = std::min<uint16_t>(RecordNumber(i), kCheckCancelled - 1 - kFieldControls);
      if (!Report(kSectionSocialDeductions, kFieldPensionContracts + number, kTitlePensions,
                  Subject("Пенсионный договор", number, contract.SourseIncomeName) + problem))
        return false;
    }
    return true;
  }

  // A line whose ОКТМО neither the taxpayer nor a payer gave it.
  bool UnexplainedLines() {
    const std::vector<bmTList1>& lines = sum_.List6.Lines;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (explained_[i]) continue;
      if (!Report(kSectionTaxLines, RecordNumber(i), kTitleTaxLines,
                  "Строка № " + std::to_string(RecordNumber(i)) + " раздела 1 (КБК " +
                      lines[i].Kbk + "): код ОКТМО (" + lines[i].Oktmo + ") " + kOktmoDigits))
        return false;
    }
    return true;
  }

  const mTDeclaration& d_;
  const kTSvodSum& sum_;
  bool refundOnly_;
  const ReturnFindingVisitor& visit_;
  std::vector<SourceInCountry> writtenSources_;
  std::map<std::pair<SourceList, size_t>, size_t> written_;
  std::vector<std::pair<SourceList, std::vector<const mTSourseIncomeInfo*>>> refundLists_;
  std::set<std::pair<SourceList, size_t>> counted_;
  std::set<std::pair<SourceList, size_t>> payersInSection1_;
  bool taxpayerInSection1_ = false;
  std::vector<bool> explained_;
};

}  // namespace

bool WalkExchangeRules(const mTDeclaration& declaration, const kTSvodSum& sum, bool refundOnly,
                       const ReturnFindingVisitor& visit) {
  return ExchangeWalk(declaration, sum, refundOnly, visit).Run();
}

}  // namespace kvor
