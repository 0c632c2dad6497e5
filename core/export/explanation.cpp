#include "core/export/explanation.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "core/common/json_fields.h"
#include "core/computation/housing_objects.h"
#include "core/validation/return_check.h"

namespace kvor {

namespace {

constexpr const char* kTitle = "Пояснение к расчету";
constexpr const char* kMinus = "−";  // U+2212

// Months in the nominative and the prepositional case.
const char* const kMonths[12] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                 "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
const char* const kMonthsIn[12] = {"январе", "феврале", "марте",    "апреле",  "мае",    "июне",
                                   "июле",   "августе", "сентябре", "октябре", "ноябре", "декабре"};

std::string MonthName(uint32_t month, const char* const (&names)[12]) {
  return month < 12 ? names[month] : std::to_string(month + 1) + "-й месяц";
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "a, b, c" of the texts that are not blank.
std::string Joined(std::initializer_list<std::string> parts, const char* separator = ", ") {
  std::string text;
  for (const std::string& part : parts) {
    std::string trimmed = Trimmed(part);
    if (trimmed.empty()) continue;
    if (!text.empty()) text += separator;
    text += trimmed;
  }
  return text;
}

// Replaces each "{name}" of the phrase by its value.
std::string Filled(std::string phrase, const std::map<std::string, std::string>& values) {
  for (const auto& [name, value] : values) {
    const std::string key = "{" + name + "}";
    for (size_t at = phrase.find(key); at != std::string::npos;
         at = phrase.find(key, at + value.size()))
      phrase.replace(at, key.size(), value);
  }
  return phrase;
}

}  // namespace

std::string ExplanationAmount(Money amount) {
  std::string text = amount.ToShortText('.');
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  if (!fraction.empty() && fraction.size() < 2) fraction += '0';
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ' ';
    grouped += whole[i];
  }
  if (!fraction.empty()) grouped += "," + fraction;
  return negative ? kMinus + grouped : grouped;
}

namespace {

// What the user knows a record by, and where the window finds it.
struct RecordView {
  std::string Label;
  ExplanationJump Jump;
  bool Monthly = false;  // a standard deduction, counted month by month
};

std::string PayerName(const mTSourseIncomeInfo& payer, const char* fallback, uint32_t index) {
  std::string name = Trimmed(payer.SourseIncomeName);
  if (name.empty()) name = std::string(fallback) + " № " + std::to_string(index + 1);
  if (!Trimmed(payer.SourseINN).empty()) name += " (ИНН " + Trimmed(payer.SourseINN) + ")";
  return name;
}

std::string IncomeEntryLabel(const mTSourseIncome& income) {
  std::string text = "доход с кодом " + std::to_string(income.IncomeCode);
  if (income.Month >= 1 && income.Month <= 12)
    text += " за " + MonthName(income.Month - 1u, kMonths);
  if (income.SubtractCode != 0) text += ", вычет с кодом " + std::to_string(income.SubtractCode);
  return text;
}

std::string ObjectLabel(const mTConstructionDeductObj& object, uint32_t index) {
  std::string address = Joined({object.City, object.Locality, object.Street,
                                Trimmed(object.House).empty() ? "" : "д. " + object.House,
                                Trimmed(object.Flat).empty() ? "" : "кв. " + object.Flat});
  std::string label = ObjectKindShortName(object.ObjectKind);
  if (object.ObjectKind == 0) label = "Объект № " + std::to_string(index + 1);
  return address.empty() ? label : label + ", " + address;
}

template <class T>
const T* At(const std::vector<T>& list, uint32_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

RecordView ViewOf(const mTDeclaration& d, const kTRecordRef& ref) {
  const uint16_t number = RecordNumber(ref.Index);
  switch (ref.Kind) {
    case kTRecordKind::kPayer13:
    case kTRecordKind::kPayer13Income:
    case kTRecordKind::kPayer13NR:
    case kTRecordKind::kPayer13NRIncome: {
      const bool nonResident =
          ref.Kind == kTRecordKind::kPayer13NR || ref.Kind == kTRecordKind::kPayer13NRIncome;
      const mTThirteenPercent* payer = At(nonResident ? d.Incomes13NR : d.Incomes13, ref.Index);
      if (!payer) break;
      RecordView view{PayerName(*payer, "Источник выплаты", ref.Index),
                      {nonResident ? kSectionIncome13NR : kSectionIncome13, number}};
      if (ref.Kind == kTRecordKind::kPayer13Income || ref.Kind == kTRecordKind::kPayer13NRIncome) {
        if (const mTSourseIncome* income = At(payer->Incomes, ref.Sub))
          view.Label += ": " + IncomeEntryLabel(*income);
      }
      return view;
    }
    case kTRecordKind::kDividend:
      if (const mTThirtyPercent* payer = At(d.Dividends, ref.Index))
        return {PayerName(*payer, "Источник дивидендов", ref.Index), {kSectionDividends, number}};
      break;
    case kTRecordKind::kIncome35:
      if (const mTThirtyFivePercent* payer = At(d.Incomes35, ref.Index))
        return {PayerName(*payer, "Источник выплаты", ref.Index) + ": доход с кодом " +
                    std::to_string(payer->IncomeCode),
                {kSectionIncome35, number}};
      break;
    case kTRecordKind::kCurrencyIncome:
      if (const mTCurrencyIncome* income = At(d.CurrencyIncomes, ref.Index)) {
        std::string name = Trimmed(income->SourseIncomeName);
        if (name.empty()) name = "Источник за пределами РФ № " + std::to_string(ref.Index + 1);
        return {name + ": доход с кодом " + std::to_string(income->IncomeCode) + " от " +
                    income->IncomeDate.ToText('.'),
                {kSectionCurrency, number}};
      }
      break;
    case kTRecordKind::kActivity:
      if (const mTBusinessNew* activity = At(d.BusinessIncomes, ref.Index)) {
        std::string label = "Деятельность № " + std::to_string(ref.Index + 1);
        if (Trimmed(activity->OKVED) != ".." && !Trimmed(activity->OKVED).empty())
          label += " (ОКВЭД " + Trimmed(activity->OKVED) + ")";
        return {label, {kSectionBusiness, number}};
      }
      break;
    case kTRecordKind::kPartnership:
    case kTRecordKind::kPartnershipIncome:
      if (const mTInvestTov* partnership = At(d.InvestTovs, ref.Index)) {
        RecordView view{PayerName(*partnership, "Инвестиционное товарищество", ref.Index),
                        {kSectionInvestTov, number}};
        if (ref.Kind == kTRecordKind::kPartnershipIncome)
          if (const mTInvestTovIncome* income = At(partnership->InvestIncomes, ref.Sub))
            view.Label += ": операция вида " + std::to_string(income->OperationKind);
        return view;
      }
      break;
    case kTRecordKind::kForeignerFixedPayments:
      return {"Фиксированные авансовые платежи иностранного работника",
              {kSectionIncome13, kFieldForeignerFixedPayments}};
    case kTRecordKind::kActualPrepayment:
      return {"Авансовые платежи, уплаченные фактически",
              {kSectionBusiness, kFieldActualPrepayment}};
    case kTRecordKind::kCharity:
      return {"Благотворительность", {kSectionSocialDeductions, kFieldCharitySum}};
    case kTRecordKind::kSelfEducation:
      return {"Собственное обучение", {kSectionSocialDeductions, kFieldSelfEducationSum}};
    case kTRecordKind::kMedical:
      return {"Лечение", {kSectionSocialDeductions, kFieldMedicalSum}};
    case kTRecordKind::kExpensiveMedical:
      return {"Дорогостоящее лечение", {kSectionSocialDeductions, kFieldExpensiveMedicalSum}};
    case kTRecordKind::kLifeInsurance:
      return {"Добровольное страхование", {kSectionSocialDeductions, kFieldInsuranceSum}};
    case kTRecordKind::kChildEducation:
      return {"Обучение ребенка, сумма № " + std::to_string(ref.Index + 1),
              {kSectionSocialDeductions, static_cast<uint16_t>(kFieldChildEduSums + number)}};
    case kTRecordKind::kPensionContract:
      if (const mTPens* contract = At(d.SocialDeduct.PensContracts, ref.Index)) {
        std::string label = "Пенсионный договор";
        if (!Trimmed(contract->ContractNumber).empty())
          label += " № " + Trimmed(contract->ContractNumber);
        std::string date = contract->ContractDate.ToText('.');
        if (contract->ContractDate.Days > 0 && !date.empty()) label += " от " + date;
        if (!Trimmed(contract->SourseIncomeName).empty())
          label += ", " + Trimmed(contract->SourseIncomeName);
        return {label,
                {kSectionSocialDeductions, static_cast<uint16_t>(kFieldPensionContracts + number)}};
      }
      break;
    case kTRecordKind::kStandardSelf3000:
      return {"На себя, 3 000 руб. в месяц", {kSectionDeductions, kFieldStandardClaimed}, true};
    case kTRecordKind::kStandardSelf500:
      return {"На себя, 500 руб. в месяц", {kSectionDeductions, kFieldStandardClaimed}, true};
    case kTRecordKind::kStandardChildren:
      return {"На детей", {kSectionDeductions, kFieldStandardClaimed}, true};
    case kTRecordKind::kStandardChildrenSingle:
      return {"На детей в двойном размере (единственный родитель)",
              {kSectionDeductions, kFieldStandardClaimed},
              true};
    case kTRecordKind::kStandardDisabled:
      return {"На детей-инвалидов", {kSectionDeductions, kFieldStandardClaimed}, true};
    case kTRecordKind::kStandardDisabledSingle:
      return {"На детей-инвалидов в двойном размере (единственный родитель)",
              {kSectionDeductions, kFieldStandardClaimed},
              true};
    case kTRecordKind::kHousingObject:
      if (const mTConstructionDeductObj* object = At(d.ConstructionDeduct.Objects, ref.Index))
        return {ObjectLabel(*object, ref.Index) + ": стоимость", {kSectionPropertyObjects, number}};
      break;
    case kTRecordKind::kHousingInterest:
      if (const mTConstructionDeductObj* object = At(d.ConstructionDeduct.Objects, ref.Index))
        return {ObjectLabel(*object, ref.Index) + ": проценты по кредитам",
                {kSectionPropertyObjects, number}};
      break;
    case kTRecordKind::kHousingPostYears:
      return {"Вычет на приобретение жилья, предоставленный в прошлые годы",
              {kSectionPropertyObjects, 0}};
    case kTRecordKind::kHousingPostYearsIp:
      return {"Вычет по процентам, предоставленный в прошлые годы", {kSectionPropertyObjects, 0}};
    case kTRecordKind::kHousingVychNA:
      return {"Вычет на приобретение жилья, предоставленный налоговыми агентами в 2014 году",
              {kSectionPropertyObjects, 0}};
    case kTRecordKind::kHousingVychIpNA:
      return {"Вычет по процентам, предоставленный налоговыми агентами в 2014 году",
              {kSectionPropertyObjects, 0}};
    case kTRecordKind::kSecuritiesLosses:
      return {"Убытки 2004–2013 годов по операциям с ценными бумагами", {}};
    case kTRecordKind::kDerivativesLosses:
      return {"Убытки 2004–2013 годов по операциям с финансовыми инструментами срочных сделок", {}};
    case kTRecordKind::kNone:
      break;
  }
  return {"Запись декларации", {}};
}

// The text of a rule that changed an amount, or of a note.
std::string RuleText(const kTRuleInfo& info, const std::string& figureCaption,
                     const std::map<std::string, std::string>& values, bool changed, Money before,
                     Money after) {
  std::string subject = *info.Subject ? info.Subject : figureCaption;
  std::string text = subject;
  if (changed && *info.Before) {
    text += ": " + std::string(info.Before) + " " + ExplanationAmount(before) + ", " + info.After +
            " " + ExplanationAmount(after) + " — ";
  } else {
    text += " — ";
  }
  text += Filled(info.Phrase, values);
  if (*info.Reference) text += " (" + std::string(info.Reference) + ")";
  return text;
}

std::string RuleLine(const kTPart& part, const std::string& figureCaption) {
  const Money after = part.Before + part.Amount;
  return RuleText(RuleInfo(part.Rule), figureCaption,
                  {{"limit", ExplanationAmount(part.Limit)},
                   {"difference", ExplanationAmount(part.Before - after)}},
                  true, part.Before, after);
}

std::string NoteLine(const kTNote& note, const std::string& figureCaption) {
  return RuleText(RuleInfo(note.Rule), figureCaption,
                  {{"first", ExplanationAmount(note.First)},
                   {"second", ExplanationAmount(note.Second)},
                   {"number", std::to_string(note.Number)},
                   {"number2", std::to_string(note.Number2)},
                   {"month", MonthName(static_cast<uint32_t>(note.Number), kMonthsIn)}},
                  false, {}, {});
}

std::string TaxLine(const kTPart& part, const std::string& baseCaption) {
  const kTRuleInfo& info = RuleInfo(part.Rule);
  std::string text = std::to_string(part.Percent) + " % от суммы «" + baseCaption + "» " +
                     ExplanationAmount(part.Before) + ", с округлением до полного рубля";
  if (*info.Reference) text += " (" + std::string(info.Reference) + ")";
  return text + ": " + ExplanationAmount(part.Amount);
}

// The norm a record's amount follows: " — по нормативу 20 % от дохода (…)".
std::string NormText(const kTPart& part) {
  if (part.Rule == kTRule::kNone) return {};
  const kTRuleInfo& info = RuleInfo(part.Rule);
  std::string text = " — " + Filled(info.Phrase, {{"percent", std::to_string(part.Percent)}});
  if (*info.Reference) text += " (" + std::string(info.Reference) + ")";
  return text;
}

bool IsForeignCredit(kTFigureId figure) {
  return figure >= kFirstForeignFigure && figure < kFirstSection1Line &&
         (figure - kFirstForeignFigure) % kForeignFieldCount == kForeignTaxCredited;
}

bool IsBlockFigure(kTFigureId figure) {
  return figure >= kFirstBlockFigure && figure < kFirstForeignFigure;
}

// A figure that is one field of the return taken as it is (the advances paid, the charity sum),
// which its record's label would only repeat.
bool IsFieldFigure(kTFigureId figure, kTRecordKind kind) {
  switch (figure) {
    case kFigA13FixedAdvances:
      return kind == kTRecordKind::kForeignerFixedPayments;
    case kFigV1AdvancesPaid:
      return kind == kTRecordKind::kActualPrepayment;
    case kFigE2Charity:
      return kind == kTRecordKind::kCharity;
    case kFigZAgentsAcquisition:
      return kind == kTRecordKind::kHousingVychNA;
    case kFigZAgentsInterest:
      return kind == kTRecordKind::kHousingVychIpNA;
    default:
      return false;
  }
}

// A figure of section 2 that is a sheet figure taken whole.
bool IsTakenWhole(kTFigureId figure) {
  if (!IsBlockFigure(figure)) return false;
  switch ((figure - kFirstBlockFigure) % kBlockFieldCount) {
    case kBlockIncomeExempt:
    case kBlockTaxWithheld:
    case kBlockTaxWithheldExempt:
    case kBlockAdvancesPaid:
    case kBlockFixedAdvancesCredited:
    case kBlockForeignTaxCredited:
      return true;
    default:
      return false;
  }
}

// A figure worth listing: computed, and not an empty zero.
bool Listed(const kTFigureTrace& figure) {
  if (!figure.Recorded) return false;
  if (!figure.Amount.IsZero() || !figure.Notes.empty()) return true;
  return std::any_of(figure.Parts.begin(), figure.Parts.end(),
                     [](const kTPart& part) { return !part.Amount.IsZero(); });
}

// The figures of a block of section 2 the explanation lists, in the order of the return: none
// for a block without an amount (but the 13 % block, always listed with its base and tax); the
// base, the tax and the amounts to pay and to refund, and every other figure with an amount.
std::vector<kTFigureId> BlockFiguresShown(const kTTrace& trace, int block) {
  static const kTBlockField kOrder[] = {
      kBlockIncomeTotal,  kBlockIncomeExempt,          kBlockIncomeTaxable,
      kBlockDeductions,   kBlockExpenseReductions,     kBlockTaxBase,
      kBlockTaxComputed,  kBlockTaxWithheld,           kBlockTaxWithheldExempt,
      kBlockAdvancesPaid, kBlockFixedAdvancesCredited, kBlockForeignTaxCredited,
      kBlockTaxPayable,   kBlockTaxRefundable};
  std::vector<kTFigureId> shown;
  if (!trace.Figure(BlockFigure(block, kBlockTaxBase)).Recorded) return shown;
  bool any = block == kBlock13;
  for (kTBlockField field : kOrder) {
    const kTFigureTrace& figure = trace.Figure(BlockFigure(block, field));
    if (figure.Recorded && !figure.Amount.IsZero()) any = true;
  }
  if (!any) return shown;
  for (kTBlockField field : kOrder) {
    const kTFigureId id = BlockFigure(block, field);
    const kTFigureTrace& figure = trace.Figure(id);
    const bool always = field == kBlockTaxBase || field == kBlockTaxComputed ||
                        field == kBlockTaxPayable || field == kBlockTaxRefundable;
    if (figure.Recorded && (always || !figure.Amount.IsZero())) shown.push_back(id);
  }
  return shown;
}

// The parts of a figure as the explanation shows them: the amounts of one record (of one
// standard deduction over the months) taken together.
struct ShownPart {
  kTPart Part;
  int Count = 1;
};

std::vector<ShownPart> Gathered(const mTDeclaration& d, const std::vector<kTPart>& parts) {
  std::vector<ShownPart> shown;
  for (const kTPart& part : parts) {
    if (part.Kind == kTPartKind::kRecord) {
      const bool monthly = ViewOf(d, part.Record).Monthly;
      auto same = std::find_if(shown.begin(), shown.end(), [&](const ShownPart& s) {
        return s.Part.Kind == kTPartKind::kRecord && s.Part.Record.Kind == part.Record.Kind &&
               s.Part.Record.Index == part.Record.Index &&
               (monthly || s.Part.Record.Sub == part.Record.Sub) && s.Part.Rule == part.Rule;
      });
      if (same != shown.end()) {
        same->Part.Amount += part.Amount;
        ++same->Count;
        continue;
      }
    }
    shown.push_back({part, 1});
  }
  return shown;
}

class Builder {
 public:
  Builder(const mTDeclaration& d, const TracedComputation& c) : d_(d), c_(c) {}

  Explanation Build() {
    Explanation e;
    e.Title = kTitle;
    e.Subject = Subject();
    if (!c_.Error.empty()) {
      e.Message = c_.Error;
      return e;
    }
    if (d_.DeclarationType == kDeclaration4NDFL || !c_.Computed) {
      e.Message = "Для декларации по форме 4-НДФЛ налог не исчисляется: пояснять нечего.";
      return e;
    }
    if (c_.Trace.Incomplete()) {
      e.Message = "Суммы декларации слишком велики, чтобы пояснить расчет.";
      return e;
    }
    // Section 2 is built first, so that section 1 can refer to what it explains; the
    // explanation lists section 1 first, as the return does.
    std::vector<ExplanationSection> section2 = Section2();
    where_ = "раздел 2";
    e.Sections.push_back(Section1());
    for (ExplanationSection& section : section2) e.Sections.push_back(std::move(section));
    ExplanationSection carried = Carried();
    if (!carried.Lines.empty()) e.Sections.push_back(std::move(carried));
    return e;
  }

 private:
  std::string Subject() const {
    std::string form = d_.DeclarationType == kDeclaration4NDFL ? "4-НДФЛ" : "3-НДФЛ";
    std::string subject = "Декларация " + form + " за 2014 год";
    if (d_.DeclarationType == kDeclaration3NDFLNonResident) subject += " (налоговый нерезидент)";
    const mTPersonInformation& p = d_.PersonInformation;
    std::string name = Joined({p.SurName, p.Name, p.Patronymic}, " ");
    if (!name.empty()) subject += " — " + name;
    return subject;
  }

  const kTFigureTrace& Figure(kTFigureId id) const { return c_.Trace.Figure(id); }

  void Line(ExplanationSection& section, int depth, std::string text, ExplanationJump jump = {},
            bool heading = false) {
    section.Lines.push_back({depth, std::move(text), jump, heading});
  }

  // The caption of a figure; within the section of its own block, without the rate.
  std::string Caption(kTFigureId id) const {
    if (IsBlockFigure(id) && block_ >= 0 &&
        (id - kFirstBlockFigure) / kBlockFieldCount == static_cast<kTFigureId>(block_))
      return BlockFieldCaption(
          static_cast<kTBlockField>((id - kFirstBlockFigure) % kBlockFieldCount));
    return FigureCaption(id);
  }

  void FigureLine(ExplanationSection& section, kTFigureId id, int depth, bool heading) {
    Line(section, depth, Caption(id) + ": " + ExplanationAmount(Figure(id).Amount), {}, heading);
  }

  // A part that is another figure: its line, then its own parts the first time it is shown.
  void FigurePart(ExplanationSection& section, kTFigureId id, Money amount, int depth) {
    std::string text = Caption(id) + ": " + ExplanationAmount(amount);
    if (IsBlockFigure(id) || !Listed(Figure(id))) {
      if (IsBlockFigure(id) && !where_.empty()) text += " (см. " + where_ + ")";
      Line(section, depth, text);
      return;
    }
    if (shown_.count(id)) {
      Line(section, depth, text + " (см. " + (where_.empty() ? "выше" : where_) + ")");
      return;
    }
    Line(section, depth, text);
    Expand(section, id, depth + 1);
  }

  // The parts and notes of a figure. A figure of section 2 taken whole from a sheet figure (the
  // tax withheld, the advances, the credits) shows that figure's parts in its place.
  void Expand(ExplanationSection& section, kTFigureId id, int depth) {
    shown_.insert(id);
    const kTFigureTrace& figure = Figure(id);
    // A figure that is one field of the return is that field: its line leads there.
    if (figure.Parts.size() == 1 && figure.Notes.empty() && !section.Lines.empty()) {
      const kTPart& only = figure.Parts.front();
      if (only.Kind == kTPartKind::kRecord && IsFieldFigure(id, only.Record.Kind) &&
          only.Rule == kTRule::kNone && only.Amount == figure.Amount) {
        section.Lines.back().Jump = ViewOf(d_, only.Record).Jump;
        return;
      }
    }
    if (IsTakenWhole(id) && figure.Parts.size() == 1 && figure.Notes.empty()) {
      const kTPart& only = figure.Parts.front();
      if (only.Kind == kTPartKind::kFigure && only.Amount == figure.Amount &&
          !IsBlockFigure(only.Figure) && !shown_.count(only.Figure) &&
          Listed(Figure(only.Figure))) {
        Expand(section, only.Figure, depth);
        return;
      }
    }
    const std::string caption = Caption(id);
    for (const ShownPart& shown : Gathered(d_, figure.Parts)) {
      const kTPart& part = shown.Part;
      switch (part.Kind) {
        case kTPartKind::kRecord: {
          RecordView view = ViewOf(d_, part.Record);
          std::string label = view.Label;
          if (view.Monthly) label += ", " + std::to_string(shown.Count) + " мес.";
          if (IsSection1Line(id)) label = "Возврат налога, удержанного налоговым агентом " + label;
          if (IsForeignCredit(id)) label += ", налог, уплаченный за пределами РФ";
          Line(section, depth, label + ": " + ExplanationAmount(part.Amount) + NormText(part),
               view.Jump);
          break;
        }
        case kTPartKind::kFigure:
          FigurePart(section, part.Figure, part.Amount, depth);
          break;
        case kTPartKind::kValue:
          Line(section, depth,
               std::string(part.Caption ? part.Caption : "") + ": " +
                   ExplanationAmount(part.Amount));
          break;
        case kTPartKind::kTax:
          Line(section, depth, TaxLine(part, Caption(part.Figure)));
          if (!IsBlockFigure(part.Figure) && Listed(Figure(part.Figure)) &&
              !shown_.count(part.Figure))
            Expand(section, part.Figure, depth + 1);
          break;
        case kTPartKind::kRule:
          Line(section, depth, RuleLine(part, caption));
          break;
      }
    }
    for (const kTNote& note : figure.Notes) {
      if (note.Rule == kTRule::kStandardChildrenIncomeLimit && !HasChildren()) continue;
      Line(section, depth, NoteLine(note, caption));
    }
  }

  bool HasChildren() const {
    const mTStandartDeduct& r = d_.StandartDeduct;
    auto any = [](uint8_t constant, int32_t count, const auto& months) {
      if (constant) return count > 0;
      return std::any_of(std::begin(months), std::end(months), [](auto n) { return n > 0; });
    };
    return any(r.ChildConst, r.ChildCount, r.ChildMonths) ||
           any(r.InvalidConst, r.InvalidCount, r.InvalidMonths) ||
           any(r.ThirdConst, r.ThirdCount, r.ThirdMonths);
  }

  std::vector<ExplanationSection> Section2() {
    // The blocks in the order of the return: 13, 30, 35, 9, 15.
    std::vector<ExplanationSection> sections;
    for (int block : {kBlock13, kBlock30, kBlock35, kBlock9, kBlock15}) {
      const std::vector<kTFigureId> figures = BlockFiguresShown(c_.Trace, block);
      if (figures.empty()) continue;
      ExplanationSection section;
      section.Title = "Раздел 2. Расчет налоговой базы и суммы налога по ставке " +
                      std::to_string(kBlockRates[block]) + " %";
      block_ = block;
      for (kTFigureId id : figures) {
        FigureLine(section, id, 0, true);
        Expand(section, id, 1);
      }
      sections.push_back(std::move(section));
    }
    block_ = -1;
    return sections;
  }

  ExplanationSection Section1() {
    ExplanationSection section;
    section.Title = "Раздел 1. Суммы налога, подлежащие уплате (возврату) в бюджет";
    const std::vector<bmTList1>& lines = c_.Sum.List6.Lines;
    for (size_t i = 0; i < lines.size(); ++i) {
      const bmTList1& line = lines[i];
      const char* what = line.PayOrRefund == kToPay      ? "к уплате"
                         : line.PayOrRefund == kToRefund ? "к возврату"
                                                         : "нет суммы к уплате или возврату";
      std::string text = "Строка " + std::to_string(i + 1) + ": КБК " + line.Kbk + ", ОКТМО " +
                         (line.Oktmo.empty() ? std::string("не указан") : line.Oktmo) + ", " +
                         what + ": " + ExplanationAmount(line.Amount);
      Line(section, 0, text, {}, true);
      Expand(section, Section1Line(i), 1);
    }
    return section;
  }

  ExplanationSection Carried() {
    ExplanationSection section;
    section.Title = "Остатки вычетов, переносимые на следующие годы";
    for (kTFigureId id : {kFigZCarriedAcquisition, kFigZCarriedInterest}) {
      const kTFigureTrace& f = Figure(id);
      if (!f.Recorded || f.Amount.IsZero()) continue;
      FigureLine(section, id, 0, true);
      Expand(section, id, 1);
    }
    return section;
  }

  const mTDeclaration& d_;
  const TracedComputation& c_;
  std::set<kTFigureId> shown_;
  std::string where_;  // where the figures shown so far are, for the lines that refer to them
  int block_ = -1;     // the block of section 2 being built
};

}  // namespace

TracedComputation ComputeWithTrace(mTDeclaration& declaration) {
  TracedComputation c;
  try {
    c.RefundOnly = c.Sum.Run(declaration, &c.Trace);
    c.Computed = declaration.DeclarationType != kDeclaration4NDFL;
  } catch (const ComputationError& error) {
    c.Error = error.what();
  }
  return c;
}

Explanation Explain(const mTDeclaration& declaration, const TracedComputation& computation) {
  return Builder(declaration, computation).Build();
}

std::string ExplanationText(const Explanation& e) {
  std::string text = e.Title + "\n" + e.Subject + "\n";
  if (!e.Message.empty()) text += "\n" + e.Message + "\n";
  for (const ExplanationSection& section : e.Sections) {
    text += "\n" + section.Title + "\n";
    for (const ExplanationLine& line : section.Lines)
      text += std::string(static_cast<size_t>(line.Depth + 1) * 2, ' ') + line.Text + "\n";
  }
  return text;
}

namespace {

std::string Escaped(const std::string& text) {
  std::string html;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case ' ':
        // A space between digits groups an amount: it never breaks the line.
        if (i > 0 && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
          html += "&nbsp;";
        else
          html += ' ';
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace

std::string ExplanationLink(const ExplanationJump& jump) {
  return "kvor:jump?section=" + std::to_string(jump.Section) +
         "&field=" + std::to_string(jump.Field);
}

std::optional<ExplanationJump> ParseExplanationLink(std::string_view address) {
  constexpr std::string_view kPrefix = "kvor:jump?section=";
  if (address.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  address.remove_prefix(kPrefix.size());
  size_t amp = address.find("&field=");
  if (amp == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<uint16_t> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
  };
  std::optional<uint16_t> section = number(address.substr(0, amp));
  std::optional<uint16_t> field = number(address.substr(amp + 7));
  if (!section || !field || *section == 0) return std::nullopt;
  return ExplanationJump{*section, *field};
}

std::string ExplanationHtml(const Explanation& e, bool links) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
      Escaped(e.Title) +
      "</title>\n<style>\nbody { font-family: sans-serif; font-size: 10pt; }\n"
      "h1 { font-size: 14pt; margin-bottom: 4px; }\n"
      "h2 { font-size: 11pt; margin-top: 16px; margin-bottom: 6px; }\n"
      "p { margin-top: 1px; margin-bottom: 1px; }\np.figure { font-weight: bold; margin-top: "
      "6px; }\n"
      "a { color: #1a4f8b; }\n</style>\n</head>\n<body>\n";
  html += "<h1>" + Escaped(e.Title) + "</h1>\n<p>" + Escaped(e.Subject) + "</p>\n";
  if (!e.Message.empty()) html += "<p>" + Escaped(e.Message) + "</p>\n";
  for (const ExplanationSection& section : e.Sections) {
    html += "<h2>" + Escaped(section.Title) + "</h2>\n";
    for (const ExplanationLine& line : section.Lines) {
      html += "<p";
      if (line.Heading) html += " class=\"figure\"";
      html += " style=\"margin-left: " + std::to_string(line.Depth * 24) + "px\">";
      if (links && line.Jump.Section != 0)
        html += "<a href=\"" + Escaped(ExplanationLink(line.Jump)) + "\">" + Escaped(line.Text) +
                "</a>";
      else
        html += Escaped(line.Text);
      html += "</p>\n";
    }
  }
  return html + "</body>\n</html>\n";
}

namespace {

// The record in the JSON form: the list or field of the return it is, and where in it.
Json RecordJson(const kTRecordRef& ref) {
  Json json = Json::object();
  auto list = [&](const char* name, bool entry = false, const char* entryName = "entry") {
    json["list"] = name;
    json["index"] = ref.Index;
    if (entry) json[entryName] = ref.Sub;
  };
  auto field = [&](const char* name) { json["field"] = name; };
  auto monthly = [&](const char* name) {
    json["field"] = name;
    json["month"] = ref.Sub + 1;
  };
  switch (ref.Kind) {
    case kTRecordKind::kPayer13:
      list("Incomes13");
      break;
    case kTRecordKind::kPayer13Income:
      list("Incomes13", true);
      break;
    case kTRecordKind::kPayer13NR:
      list("Incomes13NR");
      break;
    case kTRecordKind::kPayer13NRIncome:
      list("Incomes13NR", true);
      break;
    case kTRecordKind::kDividend:
      list("Dividends");
      break;
    case kTRecordKind::kIncome35:
      list("Incomes35");
      break;
    case kTRecordKind::kCurrencyIncome:
      list("CurrencyIncomes");
      break;
    case kTRecordKind::kActivity:
      list("BusinessIncomes");
      break;
    case kTRecordKind::kPartnership:
      list("InvestTovs");
      break;
    case kTRecordKind::kPartnershipIncome:
      list("InvestTovs", true);
      break;
    case kTRecordKind::kForeignerFixedPayments:
      field("ForeignerFixedPayments");
      break;
    case kTRecordKind::kActualPrepayment:
      field("ActualPrepayment");
      break;
    case kTRecordKind::kCharity:
      field("SocialDeduct.CharitySum");
      break;
    case kTRecordKind::kSelfEducation:
      field("SocialDeduct.SelfEducationSum");
      break;
    case kTRecordKind::kMedical:
      field("SocialDeduct.MedicalSum");
      break;
    case kTRecordKind::kExpensiveMedical:
      field("SocialDeduct.ExpensiveMedicalSum");
      break;
    case kTRecordKind::kLifeInsurance:
      field("SocialDeduct.Strahovka");
      break;
    case kTRecordKind::kChildEducation:
      list("SocialDeduct.ChildEduSums");
      break;
    case kTRecordKind::kPensionContract:
      list("SocialDeduct.PensContracts");
      break;
    case kTRecordKind::kStandardSelf3000:
      monthly("StandartDeduct.Self3000");
      break;
    case kTRecordKind::kStandardSelf500:
      monthly("StandartDeduct.Self500");
      break;
    case kTRecordKind::kStandardChildren:
      monthly("StandartDeduct.Children");
      break;
    case kTRecordKind::kStandardChildrenSingle:
      monthly("StandartDeduct.ChildrenSingle");
      break;
    case kTRecordKind::kStandardDisabled:
      monthly("StandartDeduct.Disabled");
      break;
    case kTRecordKind::kStandardDisabledSingle:
      monthly("StandartDeduct.DisabledSingle");
      break;
    case kTRecordKind::kHousingObject:
      list("ConstructionDeduct.Objects");
      json["field"] = "ObjectCost";
      break;
    case kTRecordKind::kHousingInterest:
      list("ConstructionDeduct.Objects");
      json["field"] = "CreditInterest";
      break;
    case kTRecordKind::kHousingPostYears:
      field("ConstructionDeduct.PostYears");
      break;
    case kTRecordKind::kHousingPostYearsIp:
      field("ConstructionDeduct.PostYearsIp");
      break;
    case kTRecordKind::kHousingVychNA:
      field("ConstructionDeduct.VychNA");
      break;
    case kTRecordKind::kHousingVychIpNA:
      field("ConstructionDeduct.VychIpNA");
      break;
    case kTRecordKind::kSecuritiesLosses:
      field("CBDeduct.CBLoss");
      break;
    case kTRecordKind::kDerivativesLosses:
      field("CBDeduct.FissLoss");
      break;
    case kTRecordKind::kNone:
      break;
  }
  return json;
}

Json RuleJson(kTRule rule) {
  const kTRuleInfo& info = RuleInfo(rule);
  Json json = Json::object();
  json["key"] = info.Key;
  json["kind"] = RuleKindKey(info.Kind);
  json["reference"] = info.Reference;
  return json;
}

Json PartJson(const mTDeclaration& d, const kTPart& part, const std::string& caption) {
  Json json = Json::object();
  switch (part.Kind) {
    case kTPartKind::kRecord: {
      json["kind"] = "record";
      RecordView view = ViewOf(d, part.Record);
      json["text"] = view.Label + NormText(part);
      json["record"] = RecordJson(part.Record);
      if (view.Jump.Section != 0)
        json["jump"] = Json{{"section", view.Jump.Section}, {"field", view.Jump.Field}};
      if (part.Rule != kTRule::kNone) {
        json["rule"] = RuleJson(part.Rule);
        json["percent"] = part.Percent;
      }
      break;
    }
    case kTPartKind::kFigure:
      json["kind"] = "figure";
      json["figure"] = FigureKey(part.Figure);
      json["text"] = FigureCaption(part.Figure);
      break;
    case kTPartKind::kValue:
      json["kind"] = "value";
      json["text"] = part.Caption ? part.Caption : "";
      break;
    case kTPartKind::kTax:
      json["kind"] = "tax";
      json["figure"] = FigureKey(part.Figure);
      json["base"] = part.Before.ToShortText('.');
      json["percent"] = part.Percent;
      json["rule"] = RuleJson(part.Rule);
      json["text"] = TaxLine(part, FigureCaption(part.Figure));
      break;
    case kTPartKind::kRule:
      json["kind"] = "rule";
      json["rule"] = RuleJson(part.Rule);
      json["before"] = part.Before.ToShortText('.');
      json["after"] = (part.Before + part.Amount).ToShortText('.');
      json["limit"] = part.Limit.ToShortText('.');
      json["text"] = RuleLine(part, caption);
      break;
  }
  json["amount"] = part.Amount.ToShortText('.');
  return json;
}

}  // namespace

std::string ExplanationJsonText(const mTDeclaration& d, const TracedComputation& c) {
  Json json = Json::object();
  json["format"] = "kvor-explanation";
  json["version"] = 1;
  json["form"] = d.DeclarationType == kDeclaration4NDFL              ? "4-НДФЛ"
                 : d.DeclarationType == kDeclaration3NDFLNonResident ? "3-НДФЛ нерезидент"
                                                                     : "3-НДФЛ";
  Explanation e = Explain(d, c);
  json["message"] = e.Message;
  const bool explained = e.Message.empty();
  json["refundOnly"] = explained && c.RefundOnly;

  Json section1 = Json::array();
  Json section2 = Json::array();
  Json figures = Json::object();
  if (explained) {
    const kTTrace& trace = c.Trace;
    std::set<kTFigureId> blockFigures;
    for (int block : {kBlock13, kBlock30, kBlock35, kBlock9, kBlock15}) {
      const std::vector<kTFigureId> shown = BlockFiguresShown(trace, block);
      blockFigures.insert(shown.begin(), shown.end());
      if (shown.empty()) continue;
      Json keys = Json::array();
      for (kTFigureId id : shown) keys.push_back(FigureKey(id));
      section2.push_back(
          Json{{"rate", std::to_string(kBlockRates[block])}, {"figures", std::move(keys)}});
    }
    // The figures listed, and those their parts name.
    std::set<kTFigureId> included = blockFigures;
    for (kTFigureId id = 0; id < trace.FigureCount(); ++id)
      if (Listed(trace.Figure(id)) || IsSection1Line(id)) included.insert(id);
    for (size_t before = 0; before != included.size();) {
      before = included.size();
      for (kTFigureId id : std::set<kTFigureId>(included))
        for (const kTPart& part : trace.Figure(id).Parts)
          if ((part.Kind == kTPartKind::kFigure || part.Kind == kTPartKind::kTax) &&
              trace.Figure(part.Figure).Recorded)
            included.insert(part.Figure);
    }
    for (kTFigureId id : included) {
      const kTFigureTrace& figure = trace.Figure(id);
      const std::string caption = FigureCaption(id);
      Json item = Json::object();
      item["caption"] = caption;
      item["amount"] = figure.Amount.ToShortText('.');
      if (IsSection1Line(id)) {
        const bmTList1& line = c.Sum.List6.Lines.at(id - kFirstSection1Line);
        item["kbk"] = line.Kbk;
        item["oktmo"] = line.Oktmo;
        item["payOrRefund"] = line.PayOrRefund;
      }
      Json parts = Json::array();
      for (const kTPart& part : figure.Parts) parts.push_back(PartJson(d, part, caption));
      item["parts"] = std::move(parts);
      Json notes = Json::array();
      for (const kTNote& note : figure.Notes)
        notes.push_back(Json{{"rule", RuleJson(note.Rule)}, {"text", NoteLine(note, caption)}});
      item["notes"] = std::move(notes);
      figures[FigureKey(id)] = std::move(item);
    }
    for (size_t i = 0; i < c.Sum.List6.Lines.size(); ++i)
      section1.push_back(FigureKey(Section1Line(i)));
  }
  json["section1"] = std::move(section1);
  json["section2"] = std::move(section2);
  json["figures"] = std::move(figures);
  return json.dump(2, ' ', false) + "\n";
}

}  // namespace kvor
