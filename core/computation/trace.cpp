#include "core/computation/trace.h"

#include <algorithm>
#include <array>
#include <exception>

namespace kvor {

namespace {

struct SheetFigureInfo {
  const char* Key;
  const char* Caption;
};

// In the order of kTSheetFigure.
const SheetFigureInfo kSheetFigures[] = {
    {"kTSvodSumPrilA13.Income", "Доходы от источников в Российской Федерации"},
    {"kTSvodSumPrilA13.TaxWithheld", "Налог, удержанный налоговыми агентами"},
    {"kTSvodSumPrilA13.FixedAdvances", "Фиксированные авансовые платежи (ст. 227.1 НК РФ)"},
    {"kTSvodSumPrilA30.Income", "Доходы от источников в Российской Федерации по ставке 30 %"},
    {"kTSvodSumPrilA30.TaxWithheld", "Налог, удержанный налоговыми агентами по ставке 30 %"},
    {"kTSvodSumPrilA6.Income", "Дивиденды"},
    {"kTSvodSumPrilA6.TaxableIncome", "Дивиденды, подлежащие налогообложению"},
    {"kTSvodSumPrilA6.TaxWithheld", "Налог, удержанный с дивидендов"},
    {"kTSvodSumPrilA15.Income", "Дивиденды"},
    {"kTSvodSumPrilA15.TaxWithheld", "Налог, удержанный с дивидендов"},
    {"kTSvodSumPrilA35.Income", "Доходы по ставке 35 %"},
    {"kTSvodSumPrilA35.TaxWithheld", "Налог, удержанный с доходов по ставке 35 %"},
    {"kTSvodSumPrilA35.TaxWithheldExempt",
     "Налог, удержанный с материальной выгоды на новое строительство (код 2620)"},
    {"kTSvodSumPrilV1.BusinessIncome", "Доходы от предпринимательской деятельности"},
    {"kTSvodSumPrilV1.BusinessProfDeduction",
     "Профессиональный вычет по предпринимательской "
     "деятельности"},
    {"kTSvodSumPrilV1.AdvancesPaid", "Авансовые платежи, уплаченные фактически"},
    {"kTSvodSumPrilM.ExemptTotal", "Доходы, не подлежащие налогообложению (ст. 217 НК РФ)"},
    {"kTSvodSumPrilM.AdvertisingExempt",
     "Выигрыши в конкурсах в целях рекламы, не подлежащие налогообложению"},
    {"kTSvodSumPrilG.ProfTotal", "Профессиональные вычеты по доходам от источников в РФ"},
    {"kTSvodSumPrilG_In.ProfTotal",
     "Профессиональные вычеты по доходам от источников за пределами РФ"},
    {"kTSvodSumPrilE1.StandardTotal", "Стандартные вычеты"},
    {"kTSvodSumPrilE2.SocialTotal", "Социальные вычеты"},
    {"kTSvodSumPrilE2.Charity", "Благотворительность"},
    {"kTSvodSumPrilE2.ChildrenEducation", "Обучение детей"},
    {"kTSvodSumPrilE2.WithinLimitTotal",
     "Социальные вычеты в пределах общего ограничения (обучение, лечение, страхование, "
     "пенсионные взносы)"},
    {"kTSvodSumPrilE3.ContributionsDeductible", "Пенсионные взносы, принимаемые к вычету"},
    {"kTSvodSumPrilE3.ContributionsByAgents", "Пенсионные взносы, учтенные налоговыми агентами"},
    {"kTSvodSumPrilE3.PensionDeduction", "Вычет по пенсионным взносам"},
    {"kTSvodSumPrilH1.PropertySaleTotal", "Имущественный вычет при продаже имущества"},
    {"kTSvodSumPrilZ.CostTotal", "Расходы на приобретение жилья в пределах ограничения"},
    {"kTSvodSumPrilZ.НалБаз13БезВыч",
     "Налоговая база по ставке 13 % без вычета на приобретение жилья"},
    {"kTSvodSumPrilZ.ВычНАУвед",
     "Вычет на приобретение жилья, предоставленный налоговыми агентами"},
    {"kTSvodSumPrilZ.ПроцНАУвед",
     "Вычет по процентам по кредитам на жилье, предоставленный налоговыми агентами"},
    {"kTSvodSumPrilZ.РасхНовВычНД", "Вычет на приобретение жилья за этот год"},
    {"kTSvodSumPrilZ.ПроцВычНД", "Вычет по процентам по кредитам на жилье за этот год"},
    {"kTSvodSumPrilZ.ОстИВБезПроц",
     "Остаток вычета на приобретение жилья, переносимый на следующие годы"},
    {"kTSvodSumPrilZ.ОстИВУплПроц",
     "Остаток вычета по процентам по кредитам на жилье, переносимый на следующие годы"},
    {"kTSvodSumPrilI.ИтогСовОпер.ОбщДохСовОпер",
     "Доходы от участия в инвестиционных товариществах"},
    {"kTSvodSumPrilI.ИтогСовОпер.ОбщДоходОбл",
     "Налоговая база по участию в инвестиционных товариществах"},
    {"kTSvodSumPrilI.ИтогСовОпер.ОбщРасхПрмВыч",
     "Расходы и убытки по участию в инвестиционных товариществах"},
    {"kTSvodSumPrilJ.ИтогСовОпер.ОбщДохСовОпер",
     "Доходы от операций с ценными бумагами и финансовыми инструментами срочных сделок"},
    {"kTSvodSumPrilJ.ДохОперЦБОрг.ДоходОбл",
     "Налоговая база по ценным бумагам, обращающимся на организованном рынке"},
    {"kTSvodSumPrilJ.ДохФИССОргЦБ.ДоходОбл",
     "Налоговая база по обращающимся срочным сделкам с ценными бумагами"},
    {"kTSvodSumPrilJ.ДохФИССОргНеЦБ.ДоходОбл",
     "Налоговая база по обращающимся срочным сделкам с иными базисными активами"},
    {"kTSvodSumPrilJ.ИтогСовОпер.ОбщДоходОбл",
     "Налоговая база по операциям с ценными бумагами и финансовыми инструментами срочных "
     "сделок"},
    {"kTSvodSumPrilJ.ИтогСовОпер.ОбщРасхПрмВыч",
     "Расходы и убытки по операциям с ценными бумагами и финансовыми инструментами срочных "
     "сделок"},
    {"BusinessBase",
     "Доходы от предпринимательской деятельности за вычетом профессионального вычета"},
    {"BusinessTax", "Налог по предпринимательской деятельности к уплате"},
};
static_assert(std::size(kSheetFigures) == kSheetFigureCount);

const char* const kBlockKeys[kBlockCount] = {"kTSvodSumList1", "kTSvodSumList2", "kTSvodSumList3",
                                             "kTSvodSumList4", "kTSvodSumList5"};

struct BlockFieldInfo {
  const char* Key;
  const char* Caption;
};

// In the order of kTBlockField.
const BlockFieldInfo kBlockFields[] = {
    {"IncomeTotal", "Общая сумма дохода"},
    {"IncomeExempt", "Доходы, не подлежащие налогообложению"},
    {"Deductions", "Налоговые вычеты"},
    {"IncomeTaxable", "Доходы, подлежащие налогообложению"},
    {"ExpenseReductions", "Расходы и убытки, уменьшающие налоговую базу"},
    {"TaxBase", "Налоговая база"},
    {"TaxComputed", "Сумма налога исчисленная"},
    {"TaxWithheld", "Сумма налога, удержанная налоговыми агентами"},
    {"TaxWithheldExempt", "Налог, удержанный с дохода, не подлежащего налогообложению"},
    {"AdvancesPaid", "Авансовые платежи, уплаченные фактически"},
    {"FixedAdvancesCredited", "Фиксированные авансовые платежи, подлежащие зачету"},
    {"ForeignTaxCredited", "Налог, уплаченный за пределами РФ и подлежащий зачету"},
    {"TaxPayable", "Сумма налога к уплате"},
    {"TaxRefundable", "Сумма налога к возврату"},
};
static_assert(std::size(kBlockFields) == kBlockFieldCount);

// The foreign sheets in the order of kTSvodSum::PrilB.
const int32_t kForeignSheetRates[kForeignRateCount] = {13, 9, 35};

// In the order of kTRule.
const kTRuleInfo kRules[] = {
    {"none", kTRuleKind::kCap, "", "", "", "", ""},
    {"tax_rate_13", kTRuleKind::kRate, "Налог", "", "", "по ставке 13 %, округляется до рубля",
     "п. 1 ст. 224, п. 6 ст. 52 НК РФ"},
    {"tax_rate_30", kTRuleKind::kRate, "Налог", "", "", "по ставке 30 %, округляется до рубля",
     "п. 3 ст. 224, п. 6 ст. 52 НК РФ"},
    {"tax_rate_35", kTRuleKind::kRate, "Налог", "", "", "по ставке 35 %, округляется до рубля",
     "п. 2 ст. 224, п. 6 ст. 52 НК РФ"},
    {"tax_rate_9", kTRuleKind::kRate, "Налог", "", "", "по ставке 9 %, округляется до рубля",
     "п. 4 ст. 224, п. 6 ст. 52 НК РФ"},
    {"tax_rate_15", kTRuleKind::kRate, "Налог", "", "", "по ставке 15 %, округляется до рубля",
     "п. 3 ст. 224, п. 6 ст. 52 НК РФ"},
    {"tax_base_not_negative", kTRuleKind::kCutToZero, "Налоговая база", "получилось", "принимается",
     "вычеты и расходы больше дохода, налоговая база принимается равной нулю",
     "п. 3 ст. 210 НК РФ"},
    {"not_negative", kTRuleKind::kCutToZero, "", "получилось", "принимается",
     "отрицательная сумма принимается равной нулю", ""},
    {"foreign_credit_not_refunded", kTRuleKind::kCreditLimit, "Налог, уплаченный за пределами РФ",
     "", "", "засчитывается в уплату налога ({first} руб.), но не возвращается", "ст. 232 НК РФ"},
    {"foreign_credit_limit", kTRuleKind::kCreditLimit, "Налог, уплаченный за пределами РФ",
     "уплачено", "засчитано", "не больше налога, исчисленного в РФ, {limit} руб.", "ст. 232 НК РФ"},
    {"foreign_credit_rounding", kTRuleKind::kRounding, "Засчитываемый налог", "до округления",
     "после округления", "округляется до полного рубля", "п. 6 ст. 52 НК РФ"},
    {"business_norm", kTRuleKind::kNorm, "Расходы", "", "", "по нормативу {percent} % от дохода",
     "абз. 4 п. 1 ст. 221 НК РФ"},
    {"business_expenses_to_income", kTRuleKind::kCap, "Профессиональный вычет", "заявлено",
     "предоставлено", "не больше дохода {limit} руб.", "п. 1 ст. 221 НК РФ"},
    {"professional_norm", kTRuleKind::kNorm, "Расходы", "", "", "по нормативу затрат {percent} %",
     "п. 3 ст. 221 НК РФ"},
    {"professional_to_income", kTRuleKind::kCap, "Профессиональный вычет", "заявлено",
     "предоставлено", "не больше дохода {limit} руб.", "ст. 221 НК РФ"},
    {"exempt_cap_28", kTRuleKind::kCap, "Доход, освобожденный от налога", "получено",
     "не облагается", "ограничение {limit} руб. за год", "п. 28 ст. 217 НК РФ"},
    {"exempt_cap_33", kTRuleKind::kCap, "Доход, освобожденный от налога", "получено",
     "не облагается", "ограничение {limit} руб. за год", "п. 33 ст. 217 НК РФ"},
    {"exempt_cap_39", kTRuleKind::kCap, "Доход, освобожденный от налога", "получено",
     "не облагается", "ограничение {limit} руб. за год", "п. 39 ст. 217 НК РФ"},
    {"advertising_exempt_cap", kTRuleKind::kCap, "Выигрыш в конкурсе в целях рекламы", "заявлено",
     "не облагается", "не больше {limit} руб. (4 000 руб. за год на все выигрыши)",
     "п. 28 ст. 217 НК РФ"},
    {"advertising_exempt_to_income", kTRuleKind::kCap, "Вычет из выигрыша", "заявлено",
     "предоставлено", "не больше выигрыша {limit} руб.", "п. 28 ст. 217 НК РФ"},
    {"children_income_limit", kTRuleKind::kCap, "Вычеты на детей", "", "",
     "предоставлены за {number2} мес.: в {month} доход с начала года ({first} руб.) превысил "
     "{second} руб.",
     "пп. 4 п. 1 ст. 218 НК РФ"},
    {"standard_to_income", kTRuleKind::kCap, "Стандартные вычеты", "заявлено", "предоставлено",
     "не больше дохода за год {limit} руб.", "п. 3 ст. 210 НК РФ"},
    {"charity_share", kTRuleKind::kCap, "Благотворительность", "заявлено", "предоставлено",
     "ограничение 25 % дохода — {limit} руб.", "пп. 1 п. 1 ст. 219 НК РФ"},
    {"child_education_cap", kTRuleKind::kCap, "Обучение ребенка", "заявлено", "предоставлено",
     "ограничение {limit} руб. на каждого ребенка", "пп. 2 п. 1 ст. 219 НК РФ"},
    {"social_limit", kTRuleKind::kCap, "Социальные вычеты", "заявлено", "предоставлено",
     "ограничение {limit} руб.", "п. 2 ст. 219 НК РФ"},
    {"pension_limit", kTRuleKind::kCap, "Пенсионные взносы", "уплачено", "принято к вычету",
     "ограничение {limit} руб. (120 000 руб. на все взносы)", "п. 2 ст. 219 НК РФ"},
    {"pension_by_agents_to_paid", kTRuleKind::kCap, "Взносы, учтенные налоговым агентом", "указано",
     "учтено", "не больше уплаченных взносов {limit} руб.", ""},
    {"sale_expenses_to_income", kTRuleKind::kCap, "Расходы на приобретение имущества", "заявлено",
     "учтено", "не больше дохода от продажи {limit} руб.", "пп. 2 п. 2 ст. 220 НК РФ"},
    {"sale_dwelling_cap", kTRuleKind::kCap, "Вычет при продаже жилья и земли", "заявлено",
     "предоставлено", "ограничение {limit} руб.", "пп. 1 п. 2 ст. 220 НК РФ"},
    {"sale_other_cap", kTRuleKind::kCap, "Вычет при продаже иного имущества", "заявлено",
     "предоставлено", "ограничение {limit} руб.", "пп. 1 п. 2 ст. 220 НК РФ"},
    {"redemption_to_income", kTRuleKind::kCap, "Вычет при выкупе имущества", "заявлено",
     "предоставлено", "не больше выкупной стоимости {limit} руб.", "пп. 1.1 п. 1 ст. 220 НК РФ"},
    {"housing_limit", kTRuleKind::kCap, "Расходы на приобретение жилья", "заявлено", "учтено",
     "ограничение {limit} руб.", "пп. 1 п. 3 ст. 220 НК РФ"},
    {"housing_limit_before_2008", kTRuleKind::kCap, "Расходы на приобретение жилья", "заявлено",
     "учтено", "ограничение {limit} руб. для жилья, приобретенного до 2008 года",
     "пп. 2 п. 1 ст. 220 НК РФ в редакции до 1 января 2008 года"},
    {"housing_share", kTRuleKind::kCap, "Ограничение вычета", "", "",
     "{first} руб. × доля {number}/{number2} = {second} руб.: объект, которым определяется "
     "ограничение, приобретен в долевую собственность",
     ""},
    {"housing_carried_forward", kTRuleKind::kCarriedForward, "Вычет на приобретение жилья",
     "заявлено", "предоставлено",
     "не больше налоговой базы {limit} руб., остаток {difference} руб. переносится на "
     "следующие годы",
     "п. 9 ст. 220 НК РФ"},
    {"housing_interest_carried_forward", kTRuleKind::kCarriedForward,
     "Вычет по процентам по кредитам на жилье", "заявлено", "предоставлено",
     "не больше налоговой базы, оставшейся после вычета на приобретение, {limit} руб., остаток "
     "{difference} руб. переносится на следующие годы",
     "п. 9 ст. 220 НК РФ"},
    {"securities_losses_of_earlier_years", kTRuleKind::kCarriedFromEarlier, "Убытки прошлых лет",
     "результат", "после их учета",
     "учтено {difference} руб. из {limit} руб. убытков 2004–2013 годов", "п. 16 ст. 214.1 НК РФ"},
    {"securities_losses_carried_forward", kTRuleKind::kCarriedForward,
     "Убыток по операциям с ценными бумагами и финансовыми инструментами срочных сделок", "", "",
     "{first} руб. переносится на следующие годы", "п. 16 ст. 214.1 НК РФ"},
    {"partnership_loss_carried_forward", kTRuleKind::kCarriedForward,
     "Убыток от участия в инвестиционном товариществе", "", "",
     "{first} руб. переносится на следующие годы", "ст. 214.5 НК РФ"},
    {"rounding_to_kopecks", kTRuleKind::kRounding, "", "до округления", "после округления",
     "сумма округляется до копеек", ""},
    {"business_share_of_payment", kTRuleKind::kCap, "Налог по предпринимательской деятельности",
     "исчислено", "по этому КБК", "не больше налога к уплате по ставке 13 % {limit} руб.", ""},
    {"advances_refund_to_paid", kTRuleKind::kCap, "Авансовые платежи", "уплачено", "возвращается",
     "не больше налога к возврату по ставке 13 % {limit} руб.", ""},
    {"refund_to_agents", kTRuleKind::kDistribution, "Возврат налога", "", "",
     "распределяется по налоговым агентам в порядке списка, каждому не больше удержанного им "
     "налога, по ОКТМО агента; остаток — по ОКТМО налогоплательщика",
     ""},
    {"refund_beyond_withheld", kTRuleKind::kDistribution, "Возврат налога", "", "",
     "{first} руб. сверх налога, удержанного налоговыми агентами, не относится ни к одной строке "
     "раздела 1",
     ""},
    {"nothing_due", kTRuleKind::kDistribution, "Строка", "", "", "нет сумм к уплате или возврату",
     ""},
};
static_assert(std::size(kRules) == static_cast<size_t>(kTRule::kRuleCount));

}  // namespace

std::string FigureKey(kTFigureId figure) {
  if (figure < kSheetFigureCount) return kSheetFigures[figure].Key;
  if (figure < kFirstForeignFigure) {
    kTFigureId offset = figure - kFirstBlockFigure;
    return std::string(kBlockKeys[offset / kBlockFieldCount]) + "." +
           kBlockFields[offset % kBlockFieldCount].Key;
  }
  if (figure < kFirstSection1Line) {
    kTFigureId offset = figure - kFirstForeignFigure;
    return "kTSvodSumPrilB[" + std::to_string(offset / kForeignFieldCount) + "]." +
           (offset % kForeignFieldCount == kForeignIncome ? "IncomeRub" : "TaxCredited");
  }
  return "kTSvodSumList6[" + std::to_string(figure - kFirstSection1Line) + "]";
}

std::string FigureCaption(kTFigureId figure) {
  if (figure < kSheetFigureCount) return kSheetFigures[figure].Caption;
  if (figure < kFirstForeignFigure) {
    kTFigureId offset = figure - kFirstBlockFigure;
    return std::string(kBlockFields[offset % kBlockFieldCount].Caption) + " по ставке " +
           std::to_string(kBlockRates[offset / kBlockFieldCount]) + " %";
  }
  if (figure < kFirstSection1Line) {
    kTFigureId offset = figure - kFirstForeignFigure;
    std::string rate = std::to_string(kForeignSheetRates[offset / kForeignFieldCount]);
    return offset % kForeignFieldCount == kForeignIncome
               ? "Доходы, полученные за пределами РФ, по ставке " + rate + " %"
               : "Налог, уплаченный за пределами РФ и засчитываемый (ставка " + rate + " %)";
  }
  return "Строка " + std::to_string(figure - kFirstSection1Line + 1) + " раздела 1";
}

std::string BlockFieldCaption(kTBlockField field) {
  return field < kBlockFieldCount ? kBlockFields[field].Caption : "";
}

const kTRuleInfo& RuleInfo(kTRule rule) {
  size_t index = static_cast<size_t>(rule);
  return kRules[index < std::size(kRules) ? index : 0];
}

const char* RuleKindKey(kTRuleKind kind) {
  switch (kind) {
    case kTRuleKind::kRate:
      return "rate";
    case kTRuleKind::kCap:
      return "cap";
    case kTRuleKind::kNorm:
      return "norm";
    case kTRuleKind::kCutToZero:
      return "cut_to_zero";
    case kTRuleKind::kCarriedForward:
      return "carried_forward";
    case kTRuleKind::kCarriedFromEarlier:
      return "carried_from_earlier";
    case kTRuleKind::kCreditLimit:
      return "credit_limit";
    case kTRuleKind::kRounding:
      return "rounding";
    case kTRuleKind::kDistribution:
      return "distribution";
  }
  return "cap";
}

kTTrace::kTTrace() {
  Reset();
}

void kTTrace::Reset() {
  totals_.assign(kFirstSection1Line, Total());
  count_ = 0;
  chunk_ = 0;
  next_ = end_ = nullptr;
  extras_.clear();
  notes_.clear();
  incomplete_ = false;
  figures_.clear();
  gathered_ = false;
}

void kTTrace::Know(kTFigureId figure) {
  if (figure >= totals_.size()) totals_.resize(static_cast<size_t>(figure) + 1);
  gathered_ = false;
}

void kTTrace::NewChunk() {
  // Chunks of an earlier run are filled again; their parts need no clearing.
  if (count_ > 0) ++chunk_;
  if (chunk_ == chunks_.size())
    chunks_.push_back(std::unique_ptr<LoggedPart[]>(new LoggedPart[kChunkSize]));
  next_ = chunks_[chunk_].get();
  end_ = next_ + kChunkSize;
}

void kTTrace::AddPartWithExtra(kTFigureId figure, kTPartKind kind, Money amount, kTRule rule,
                               int32_t percent, kTFigureId other, Money before, Money limit,
                               const char* caption) {
  extras_.push_back({before, limit, caption});
  try {
    AddPart(figure, kind, amount, rule, percent, {}, other);
  } catch (...) {
    extras_.pop_back();
    throw;
  }
  next_[-1].Extra = static_cast<uint32_t>(extras_.size() - 1);
}

void kTTrace::AddNote(kTFigureId figure, const kTNote& note) {
  Know(figure);
  notes_.emplace_back(figure, note);
}

void kTTrace::SetTotal(kTFigureId figure, Money amount) {
  Know(figure);
  totals_[figure] = {true, amount};
}

void kTTrace::Gather() const {
  figures_.assign(totals_.size(), kTFigureTrace());
  for (size_t i = 0; i < totals_.size(); ++i) {
    figures_[i].Recorded = totals_[i].Recorded;
    figures_[i].Amount = totals_[i].Amount;
  }
  for (size_t i = 0; i < count_; ++i) {
    const LoggedPart& logged = chunks_[i / kChunkSize][i % kChunkSize];
    kTPart part;
    part.Kind = logged.Kind;
    part.Rule = logged.Rule;
    part.Percent = logged.Percent;
    part.Amount = logged.Amount;
    part.Record = {logged.RecordKind, logged.Index, logged.Sub};
    part.Figure = logged.Other;
    if (logged.Extra != kNoExtra) {
      const Extra& extra = extras_[logged.Extra];
      part.Before = extra.Before;
      part.Limit = extra.Limit;
      part.Caption = extra.Caption;
    }
    figures_[logged.Figure].Parts.push_back(part);
  }
  for (const std::pair<kTFigureId, kTNote>& logged : notes_) {
    const kTNote& note = logged.second;
    std::vector<kTNote>& notes = figures_[logged.first].Notes;
    const bool known = std::any_of(notes.begin(), notes.end(), [&](const kTNote& n) {
      return n.Rule == note.Rule && n.First == note.First && n.Second == note.Second &&
             n.Number == note.Number && n.Number2 == note.Number2;
    });
    if (!known) notes.push_back(note);
  }
  gathered_ = true;
}

const kTFigureTrace& kTTrace::Figure(kTFigureId figure) const {
  static const kTFigureTrace kNone;
  if (!gathered_) Gather();
  return figure < figures_.size() ? figures_[figure] : kNone;
}

void kTTracer::AddTerms(kTFigureId figure, std::initializer_list<kTTerm> terms) const noexcept {
  for (const kTTerm& term : terms) AddFigure(figure, term.Figure, term.Amount);
}

void kTTracer::AddValue(kTFigureId figure, const char* caption, Money amount) const noexcept {
  if (amount.IsZero()) return;
  try {
    trace_->AddPartWithExtra(figure, kTPartKind::kValue, amount, kTRule::kNone, 0, 0, {}, {},
                             caption);
  } catch (...) {
    trace_->MarkIncomplete();
  }
}

void kTTracer::AddTax(kTFigureId figure, kTRule rate, kTFigureId base, Money baseAmount,
                      int32_t percent, Money tax) const noexcept {
  try {
    trace_->AddPartWithExtra(figure, kTPartKind::kTax, tax, rate, percent, base, baseAmount, {},
                             nullptr);
  } catch (...) {
    trace_->MarkIncomplete();
  }
}

void kTTracer::AddRule(kTFigureId figure, kTRule rule, Money before, Money after,
                       Money limit) const noexcept {
  try {
    const Money change = after - before;  // may be beyond the range of money
    if (change.IsZero()) return;
    trace_->AddPartWithExtra(figure, kTPartKind::kRule, change, rule, 0, 0, before, limit, nullptr);
  } catch (...) {
    trace_->MarkIncomplete();
  }
}

void kTTracer::AddNote(kTFigureId figure, const kTNote& note) const noexcept {
  try {
    trace_->AddNote(figure, note);
  } catch (...) {
    trace_->MarkIncomplete();
  }
}

void kTTracer::SetTotal(kTFigureId figure, Money amount) const noexcept {
  try {
    trace_->SetTotal(figure, amount);
  } catch (...) {
    trace_->MarkIncomplete();
  }
}

}  // namespace kvor
