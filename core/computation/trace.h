#pragma once

// The trace of a computation: for every figure of sections 2 and 1, and for the sheet figures
// they are made of, the parts that make it up: the records it came from, the other figures it
// takes, and the rules that changed it (a cap, a norm, a cut to zero, an amount carried to later
// years or taken from earlier ones, the credit of foreign tax limited to the tax in the country).
//
// The computation records the trace as it goes, through a kTTracer. A tracer without a trace
// records nothing: the computation gives the same figures either way, and the trace never changes
// one of them. The parts of a figure add up to it exactly: a rule that changed an amount is a
// part of its own, the change it made (the amount after it less the amount before).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/common/money.h"

namespace kvor {

// A figure of the trace: a sheet figure (kTSheetFigure), a field of a tax-base block of section 2
// (BlockFigure), a figure of the foreign income at one rate (ForeignFigure) or a line of section 1
// (Section1Line).
using kTFigureId = uint32_t;

// The sheet figures that make up sections 2 and 1.
enum kTSheetFigure : kTFigureId {
  kFigA13Income,
  kFigA13TaxWithheld,
  kFigA13FixedAdvances,
  kFigA30Income,
  kFigA30TaxWithheld,
  kFigA6Income,
  kFigA6TaxableIncome,
  kFigA6TaxWithheld,
  kFigA15Income,
  kFigA15TaxWithheld,
  kFigA35Income,
  kFigA35TaxWithheld,
  kFigA35TaxWithheldExempt,
  kFigV1BusinessIncome,
  kFigV1ProfDeduction,
  kFigV1AdvancesPaid,
  kFigMExemptTotal,
  kFigMAdvertisingExempt,
  kFigGProfTotal,
  kFigGInProfTotal,
  kFigE1StandardTotal,
  kFigE2SocialTotal,
  kFigE2Charity,
  kFigE2ChildrenEducation,
  kFigE2WithinLimit,
  kFigE3Deductible,
  kFigE3ByAgents,
  kFigE3PensionDeduction,
  kFigH1PropertySaleTotal,
  kFigZCostTotal,
  kFigZBaseLeft,
  kFigZAgentsAcquisition,
  kFigZAgentsInterest,
  kFigZAcquisition,
  kFigZInterest,
  kFigZCarriedAcquisition,
  kFigZCarriedInterest,
  kFigIIncome,
  kFigITaxable,
  kFigIReductions,
  kFigJIncome,
  kFigJCBOrgTaxable,
  kFigJFissCBTaxable,
  kFigJFissNeCBTaxable,
  kFigJTaxable,
  kFigJReductions,
  kFigBusinessBase,  // business income less its professional deduction
  kFigBusinessTax,   // the business tax of section 1: 13 % of that base less the advances paid
  kSheetFigureCount
};

// The fields of a tax-base block of section 2, in the order of kTSvodSumTaxBase.
enum kTBlockField : kTFigureId {
  kBlockIncomeTotal,
  kBlockIncomeExempt,
  kBlockDeductions,
  kBlockIncomeTaxable,
  kBlockExpenseReductions,
  kBlockTaxBase,
  kBlockTaxComputed,
  kBlockTaxWithheld,
  kBlockTaxWithheldExempt,
  kBlockAdvancesPaid,
  kBlockFixedAdvancesCredited,
  kBlockForeignTaxCredited,
  kBlockTaxPayable,
  kBlockTaxRefundable,
  kBlockFieldCount
};

// The blocks of section 2 in the order of kTSvodSum (List1 … List5) and their rates.
inline constexpr int kBlockCount = 5;
inline constexpr int kBlock13 = 0;
inline constexpr int kBlock30 = 1;
inline constexpr int kBlock35 = 2;
inline constexpr int kBlock9 = 3;
inline constexpr int kBlock15 = 4;
inline constexpr int32_t kBlockRates[kBlockCount] = {13, 30, 35, 9, 15};

// The figures of the foreign income at one rate (kTSvodSum::PrilB, in the order 13, 9, 35).
enum kTForeignField : kTFigureId { kForeignIncome, kForeignTaxCredited, kForeignFieldCount };
inline constexpr int kForeignRateCount = 3;

inline constexpr kTFigureId kFirstBlockFigure = kSheetFigureCount;
inline constexpr kTFigureId kFirstForeignFigure =
    kFirstBlockFigure + kBlockCount * kBlockFieldCount;
inline constexpr kTFigureId kFirstSection1Line =
    kFirstForeignFigure + kForeignRateCount * kForeignFieldCount;

inline constexpr kTFigureId BlockFigure(int block, kTBlockField field) {
  return kFirstBlockFigure + static_cast<kTFigureId>(block) * kBlockFieldCount + field;
}
inline constexpr kTFigureId ForeignFigure(int rateIndex, kTForeignField field) {
  return kFirstForeignFigure + static_cast<kTFigureId>(rateIndex) * kForeignFieldCount + field;
}
inline constexpr kTFigureId Section1Line(size_t line) {
  return kFirstSection1Line + static_cast<kTFigureId>(line);
}
inline constexpr bool IsSection1Line(kTFigureId figure) {
  return figure >= kFirstSection1Line;
}

// The figure's key in the JSON form, stable between versions: the member of the computed summary
// it is ("kTSvodSumList1.TaxBase", "kTSvodSumPrilE2.SocialTotal", "kTSvodSumPrilB[1].TaxCredited",
// "kTSvodSumList6[0]"), or a name of its own for a figure the summary does not hold
// ("BusinessTax").
std::string FigureKey(kTFigureId figure);
// The figure's caption in Russian ("Налоговая база по ставке 13 %").
std::string FigureCaption(kTFigureId figure);
// The caption of a field of a block without its rate ("Налоговая база").
std::string BlockFieldCaption(kTBlockField field);

// Where an amount came from: a record of the return (or a field of one), as the user knows it.
enum class kTRecordKind : uint8_t {
  kNone,
  kPayer13,                 // Incomes13[Index]
  kPayer13Income,           // Incomes13[Index].Incomes[Sub]
  kPayer13NR,               // Incomes13NR[Index]
  kPayer13NRIncome,         // Incomes13NR[Index].Incomes[Sub]
  kDividend,                // Dividends[Index]
  kIncome35,                // Incomes35[Index]
  kCurrencyIncome,          // CurrencyIncomes[Index]
  kActivity,                // BusinessIncomes[Index]
  kPartnership,             // InvestTovs[Index]
  kPartnershipIncome,       // InvestTovs[Index].InvestIncomes[Sub]
  kForeignerFixedPayments,  // ForeignerFixedPayments
  kActualPrepayment,        // ActualPrepayment, the advance payments paid
  kCharity,                 // SocialDeduct.CharitySum
  kSelfEducation,           // SocialDeduct.SelfEducationSum
  kMedical,                 // SocialDeduct.MedicalSum
  kExpensiveMedical,        // SocialDeduct.ExpensiveMedicalSum
  kLifeInsurance,           // SocialDeduct.Strahovka
  kChildEducation,          // SocialDeduct.ChildEduSums[Index]
  kPensionContract,         // SocialDeduct.PensContracts[Index]
  kStandardSelf3000,        // standard deduction on oneself at 3000 a month; Sub: the month 0..11
  kStandardSelf500,         // the same at 500 a month
  kStandardChildren,        // children, both parents; Sub: the month
  kStandardChildrenSingle,  // children, single parent
  kStandardDisabled,        // disabled children, both parents
  kStandardDisabledSingle,  // disabled children, single parent
  kHousingObject,           // ConstructionDeduct.Objects[Index]: its cost
  kHousingInterest,         // ConstructionDeduct.Objects[Index]: its loan interest
  kHousingPostYears,        // acquisition deduction granted in earlier years
  kHousingPostYearsIp,      // interest deduction granted in earlier years
  kHousingVychNA,           // acquisition deduction granted by agents this year
  kHousingVychIpNA,         // interest deduction granted by agents this year
  kSecuritiesLosses,        // CBDeduct: securities losses of 2004–2013
  kDerivativesLosses,       // CBDeduct: derivatives losses of 2004–2013
};

struct kTRecordRef {
  kTRecordKind Kind = kTRecordKind::kNone;
  uint32_t Index = 0;
  uint32_t Sub = 0;
  friend bool operator==(const kTRecordRef&, const kTRecordRef&) = default;
};

// The rules the trace names. Each has its kind, its caption and its Tax Code reference
// (kTRuleInfo).
enum class kTRule : uint8_t {
  kNone,
  kTaxRate13,
  kTaxRate30,
  kTaxRate35,
  kTaxRate9,
  kTaxRate15,
  kTaxBaseNotNegative,
  kNotNegative,
  kForeignCreditNotRefunded,
  kForeignCreditLimit,
  kForeignCreditRounding,
  kBusinessNorm,
  kBusinessExpensesToIncome,
  kProfessionalNorm,
  kProfessionalToIncome,
  kExemptCap28,
  kExemptCap33,
  kExemptCap39,
  kAdvertisingExemptCap,
  kAdvertisingExemptToIncome,
  kStandardChildrenIncomeLimit,
  kStandardToIncome,
  kCharityShare,
  kChildEducationCap,
  kSocialLimit,
  kPensionLimit,
  kPensionByAgentsToPaid,
  kSaleExpensesToIncome,
  kSaleDwellingCap,
  kSaleOtherCap,
  kRedemptionToIncome,
  kHousingLimit,
  kHousingLimitBefore2008,
  kHousingShare,
  kHousingCarriedForward,
  kHousingInterestCarriedForward,
  kSecuritiesLossesOfEarlierYears,
  kSecuritiesLossesCarriedForward,
  kPartnershipLossCarriedForward,
  kRoundingToKopecks,
  kBusinessShareOfPayment,
  kAdvancesRefundToPaid,
  kRefundToAgents,
  kRefundBeyondWithheld,
  kNothingDue,
  kRuleCount
};

// How a rule changes an amount.
enum class kTRuleKind : uint8_t {
  kRate,                // the tax at a rate
  kCap,                 // held to a limit
  kNorm,                // a percentage of the income instead of expenses
  kCutToZero,           // a negative amount counts as 0
  kCarriedForward,      // what cannot be used now is carried to later years
  kCarriedFromEarlier,  // an amount of earlier years used now
  kCreditLimit,         // a credit held to the tax it is credited against
  kRounding,            // rounded to whole roubles
  kDistribution,        // how an amount is spread over lines
};

// How the explanation words a rule, in Russian: "<Subject>: <Before> X, <After> Y — <Phrase>
// (<Reference>)" for a rule that changed an amount from X to Y, "<Subject> — <Phrase>
// (<Reference>)" for a note. The phrase may name {limit}, {difference} (X − Y), {percent},
// {first}, {second}, {number}, {number2} and {month} (a month in the prepositional case).
struct kTRuleInfo {
  const char* Key;  // stable name in the JSON form: "social_limit"
  kTRuleKind Kind;
  const char* Subject;  // what the rule holds; empty: the figure's own caption
  const char* Before;   // the word for the amount before the rule: "заявлено"
  const char* After;    // the word for the amount after it: "предоставлено"
  const char* Phrase;
  const char* Reference;  // the Tax Code reference, or "" where none is named
};
const kTRuleInfo& RuleInfo(kTRule rule);
// The kind's stable name in the JSON form: "cap", "norm", "cut_to_zero", …
const char* RuleKindKey(kTRuleKind kind);

// One part of a figure. Its Amount is what it adds to the figure (negative: what it takes away).
enum class kTPartKind : uint8_t {
  kRecord,  // an amount of a record (Record); Rule may name the norm it follows (with Percent)
  kFigure,  // another figure (Figure), with the sign it is taken with
  kValue,   // an amount of the computation named by Caption
  kTax,     // the tax at Percent on the base figure (Figure) whose amount is Base
  kRule,    // the change a rule made: from Before to Before + Amount, held to Limit
};

struct kTPart {
  kTPartKind Kind = kTPartKind::kValue;
  kTRule Rule = kTRule::kNone;
  int32_t Percent = 0;
  Money Amount;
  Money Before;  // kRule: the amount before the rule; kTax: the base
  Money Limit;   // kRule: the limit, the norm's income or the amount carried
  kTRecordRef Record;
  kTFigureId Figure = 0;
  const char* Caption = nullptr;
};

// A rule that applied to a figure without an amount of its own (the month the children's limit
// was passed, a refund that goes to no line). First and Second are the amounts it names; Number
// and Number2 a month (0..11), a count or a share's numerator and denominator.
struct kTNote {
  kTRule Rule = kTRule::kNone;
  Money First;
  Money Second;
  int64_t Number = 0;
  int64_t Number2 = 0;
};

struct kTFigureTrace {
  bool Recorded = false;  // the computation gave the figure its amount
  Money Amount;
  std::vector<kTPart> Parts;
  std::vector<kTNote> Notes;
};

// The trace of one run. The computation appends to it (through kTTracer) as it goes, which costs
// little; the figures with their parts and notes are gathered the first time they are read.
class kTTrace {
 public:
  kTTrace();

  // The figure with its parts and notes, in the order they were recorded; a note recorded twice
  // is listed once. Not to be called while a run records into the trace.
  const kTFigureTrace& Figure(kTFigureId figure) const;
  // The figures the trace knows: the sheet, block and foreign figures, and the lines of
  // section 1.
  size_t FigureCount() const { return totals_.size(); }
  size_t Section1LineCount() const { return totals_.size() - kFirstSection1Line; }

  // The trace could not hold everything it was given (an amount beyond the range of money, no
  // memory left): its figures are not to be explained.
  bool Incomplete() const { return incomplete_; }
  void MarkIncomplete() { incomplete_ = true; }

  // Forgets everything: every run starts with it.
  void Reset();

  // Recording, for kTTracer; they may throw std::bad_alloc. A part is kept compact in the log: the
  // amounts before a rule and its limit, and a value's caption, lie beside it.
  void AddPart(kTFigureId figure, kTPartKind kind, Money amount, kTRule rule, int32_t percent,
               kTRecordRef record, kTFigureId other) {
    if (figure >= totals_.size()) Know(figure);
    if (next_ == end_) NewChunk();
    *next_++ = {figure,       kind,       rule,  record.Kind, percent,
                record.Index, record.Sub, other, kNoExtra,    amount};
    ++count_;
    gathered_ = false;
  }
  void AddPartWithExtra(kTFigureId figure, kTPartKind kind, Money amount, kTRule rule,
                        int32_t percent, kTFigureId other, Money before, Money limit,
                        const char* caption);
  void AddNote(kTFigureId figure, const kTNote& note);
  void SetTotal(kTFigureId figure, Money amount);

 private:
  struct Total {
    bool Recorded = false;
    Money Amount;
  };
  // A part as the log keeps it.
  struct LoggedPart {
    kTFigureId Figure;  // the figure it is a part of
    kTPartKind Kind;
    kTRule Rule;
    kTRecordKind RecordKind;
    int32_t Percent;
    uint32_t Index;
    uint32_t Sub;
    kTFigureId Other;  // the figure a figure or tax part names
    uint32_t Extra;    // its place in extras_, or kNoExtra
    Money Amount;
  };
  struct Extra {
    Money Before;
    Money Limit;
    const char* Caption;
  };
  static constexpr uint32_t kNoExtra = UINT32_MAX;
  // The log grows by chunks small enough to come from the heap, kept for the next run.
  static constexpr size_t kChunkSize = 2048;

  void Know(kTFigureId figure);
  void NewChunk();
  void Gather() const;

  std::vector<Total> totals_;
  std::vector<std::unique_ptr<LoggedPart[]>> chunks_;
  size_t count_ = 0;            // parts in the log
  size_t chunk_ = 0;            // the chunk being filled, one past the last when none is
  LoggedPart* next_ = nullptr;  // where the next part goes in it
  LoggedPart* end_ = nullptr;
  std::vector<Extra> extras_;
  std::vector<std::pair<kTFigureId, kTNote>> notes_;
  bool incomplete_ = false;
  mutable std::vector<kTFigureTrace> figures_;  // gathered from the log
  mutable bool gathered_ = false;
};

// A term of a sum: a figure and the amount it adds.
struct kTTerm {
  kTFigureId Figure;
  Money Amount;
};

// What the computation calls to record its trace: a thin recorder that does nothing without a
// trace. It never throws: what it cannot record marks the trace incomplete. Parts of zero are
// left out. The helpers that return an amount (Min, NotNegative) compute exactly what the plain
// helpers of tax_rules.h compute, and record the rule when it changed the amount.
class kTTracer {
 public:
  kTTracer() = default;
  explicit kTTracer(kTTrace* trace) : trace_(trace) {}
  bool On() const { return trace_ != nullptr; }

  // The amount of a record as a part of the figure; `rule` names the norm it follows.
  void Record(kTFigureId figure, kTRecordRef record, Money amount, kTRule rule = kTRule::kNone,
              int32_t percent = 0) const {
    if (trace_) AddRecord(figure, record, amount, rule, percent);
  }
  // Another figure as a part (its amount, or its negative to subtract it).
  void Figure(kTFigureId figure, kTFigureId part, Money amount) const {
    if (trace_) AddFigure(figure, part, amount);
  }
  // The terms of a sum, each another figure.
  void Terms(kTFigureId figure, std::initializer_list<kTTerm> terms) const {
    if (trace_) AddTerms(figure, terms);
  }
  // The terms of a sum and the sum's amount.
  void Sum(kTFigureId figure, Money total, std::initializer_list<kTTerm> terms) const {
    if (trace_) {
      AddTerms(figure, terms);
      SetTotal(figure, total);
    }
  }
  // An amount of the computation named by `caption` (a text that lives as long as the program).
  void Value(kTFigureId figure, const char* caption, Money amount) const {
    if (trace_) AddValue(figure, caption, amount);
  }
  // The tax at `percent` on the figure `base` of amount `baseAmount`, as computed.
  void Tax(kTFigureId figure, kTRule rate, kTFigureId base, Money baseAmount, int32_t percent,
           Money tax) const {
    if (trace_) AddTax(figure, rate, base, baseAmount, percent, tax);
  }
  // The change a rule made: the amount was `before`, is `after`, held to `limit`.
  void Rule(kTFigureId figure, kTRule rule, Money before, Money after, Money limit = {}) const {
    if (trace_ && before != after) AddRule(figure, rule, before, after, limit);
  }
  // A rule that applied without an amount of its own.
  void Note(kTFigureId figure, kTRule rule, Money first = {}, Money second = {}, int64_t number = 0,
            int64_t number2 = 0) const {
    if (trace_) AddNote(figure, {rule, first, second, number, number2});
  }
  // The figure's amount as the computation gave it.
  void Total(kTFigureId figure, Money amount) const {
    if (trace_) SetTotal(figure, amount);
  }

  // The smaller of `amount` and `limit`; a change is recorded as `rule`.
  Money Min(kTFigureId figure, kTRule rule, Money amount, Money limit) const {
    Money result = limit < amount ? limit : amount;
    Rule(figure, rule, amount, result, limit);
    return result;
  }
  // `amount`, or 0 when it is negative; a change is recorded as `rule`.
  Money NotNegative(kTFigureId figure, kTRule rule, Money amount) const {
    Money result = amount < Money() ? Money() : amount;
    Rule(figure, rule, amount, result);
    return result;
  }

 private:
  // Parts of zero are left out; a part the trace cannot take (no memory) marks it incomplete
  // rather than letting the computation fail.
  void AddRecord(kTFigureId figure, kTRecordRef record, Money amount, kTRule rule,
                 int32_t percent) const noexcept {
    if (amount.IsZero()) return;
    try {
      trace_->AddPart(figure, kTPartKind::kRecord, amount, rule, percent, record, 0);
    } catch (...) {
      trace_->MarkIncomplete();
    }
  }
  void AddFigure(kTFigureId figure, kTFigureId part, Money amount) const noexcept {
    if (amount.IsZero()) return;
    try {
      trace_->AddPart(figure, kTPartKind::kFigure, amount, kTRule::kNone, 0, {}, part);
    } catch (...) {
      trace_->MarkIncomplete();
    }
  }
  void AddTerms(kTFigureId figure, std::initializer_list<kTTerm> terms) const noexcept;
  void AddValue(kTFigureId figure, const char* caption, Money amount) const noexcept;
  void AddTax(kTFigureId figure, kTRule rate, kTFigureId base, Money baseAmount, int32_t percent,
              Money tax) const noexcept;
  void AddRule(kTFigureId figure, kTRule rule, Money before, Money after,
               Money limit) const noexcept;
  void AddNote(kTFigureId figure, const kTNote& note) const noexcept;
  void SetTotal(kTFigureId figure, Money amount) const noexcept;

  kTTrace* trace_ = nullptr;
};

}  // namespace kvor
