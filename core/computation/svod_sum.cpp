#include "core/computation/svod_sum.h"

#include <span>
#include <unordered_map>

#include "core/common/json_fields.h"
#include "core/computation/tax_rules.h"

namespace kvor {

namespace {

// The income kinds whose presence makes the deduction and remaining sheets run.
constexpr uint8_t kIncomeKindsWithSheets =
    kIncomeInCountry | kIncomeForeign | kIncomeBusiness | kIncomeInvestTov;

// Taxpayer categories (TaxpayerKind) that pay tax under the business code.
bool PaysAsBusiness(uint8_t taxpayerKind) {
  switch (taxpayerKind) {
    case 0:  // individual entrepreneur
    case 1:  // head of a farm household
    case 2:  // private notary
    case 3:  // lawyer
    case 6:  // arbitration manager
      return true;
    default:
      return false;
  }
}

// The rule of the tax at each rate of a block.
constexpr kTRule kBlockRateRules[kBlockCount] = {kTRule::kTaxRate13, kTRule::kTaxRate30,
                                                 kTRule::kTaxRate35, kTRule::kTaxRate9,
                                                 kTRule::kTaxRate15};

// A figure of a block taken whole from a sheet figure: the amount, traced as that figure.
Money Take(const kTTracer& tr, kTFigureId figure, kTFigureId from, Money amount) {
  tr.Sum(figure, amount, {{from, amount}});
  return amount;
}

// Fills the tax, the amount to pay and the amount to refund of a block from its base and credits.
void FinishBlock(kTSvodSumTaxBase& block, int index, int64_t percent, const kTTracer& tr) {
  auto f = [index](kTBlockField field) { return BlockFigure(index, field); };
  block.TaxComputed = TaxAtRate(block.TaxBase, percent);
  tr.Tax(f(kBlockTaxComputed), kBlockRateRules[index], f(kBlockTaxBase), block.TaxBase,
         static_cast<int32_t>(percent), block.TaxComputed);
  tr.Total(f(kBlockTaxComputed), block.TaxComputed);
  tr.Terms(f(kBlockTaxRefundable), {{f(kBlockTaxWithheld), block.TaxWithheld},
                                    {f(kBlockTaxWithheldExempt), block.TaxWithheldExempt},
                                    {f(kBlockAdvancesPaid), block.AdvancesPaid},
                                    {f(kBlockFixedAdvancesCredited), block.FixedAdvancesCredited},
                                    {f(kBlockTaxComputed), -block.TaxComputed}});
  tr.Terms(f(kBlockTaxPayable), {{f(kBlockTaxComputed), block.TaxComputed},
                                 {f(kBlockTaxWithheld), -block.TaxWithheld},
                                 {f(kBlockTaxWithheldExempt), -block.TaxWithheldExempt},
                                 {f(kBlockAdvancesPaid), -block.AdvancesPaid},
                                 {f(kBlockFixedAdvancesCredited), -block.FixedAdvancesCredited},
                                 {f(kBlockForeignTaxCredited), -block.ForeignTaxCredited}});
  Money paid = block.TaxWithheld + block.TaxWithheldExempt + block.AdvancesPaid +
               block.FixedAdvancesCredited;
  // The foreign credit never refunds.
  block.TaxRefundable =
      tr.NotNegative(f(kBlockTaxRefundable), kTRule::kNotNegative, paid - block.TaxComputed);
  if (block.ForeignTaxCredited > Money())
    tr.Note(f(kBlockTaxRefundable), kTRule::kForeignCreditNotRefunded, block.ForeignTaxCredited);
  block.TaxPayable = tr.NotNegative(f(kBlockTaxPayable), kTRule::kNotNegative,
                                    block.TaxComputed - (paid + block.ForeignTaxCredited));
  tr.Total(f(kBlockTaxRefundable), block.TaxRefundable);
  tr.Total(f(kBlockTaxPayable), block.TaxPayable);
}

// The tax base of a block: its taxable income less deductions and expenses, never negative.
void TaxBaseOfBlock(kTSvodSumTaxBase& block, int index, const kTTracer& tr) {
  auto f = [index](kTBlockField field) { return BlockFigure(index, field); };
  tr.Terms(f(kBlockTaxBase), {{f(kBlockIncomeTaxable), block.IncomeTaxable},
                              {f(kBlockDeductions), -block.Deductions},
                              {f(kBlockExpenseReductions), -block.ExpenseReductions}});
  block.TaxBase = tr.NotNegative(f(kBlockTaxBase), kTRule::kTaxBaseNotNegative,
                                 block.IncomeTaxable - block.Deductions - block.ExpenseReductions);
  tr.Total(f(kBlockTaxBase), block.TaxBase);
}

void ComputeTaxBases(kTSvodSum& s, const mTDeclaration& d, const kTTracer& tr) {
  const kTSvodSumPrilB& foreign13 = s.PrilB[kForeign13];
  const kTSvodSumPrilB& foreign9 = s.PrilB[kForeign9];
  const kTSvodSumPrilB& foreign35 = s.PrilB[kForeign35];
  Money expenseReductions = s.PrilJ.ИтогСовОпер.ОбщРасхПрмВыч + s.PrilI.ИтогСовОпер.ОбщРасхПрмВыч;
  const std::initializer_list<kTTerm> expenseTerms = {
      {kFigJReductions, s.PrilJ.ИтогСовОпер.ОбщРасхПрмВыч},
      {kFigIReductions, s.PrilI.ИтогСовОпер.ОбщРасхПрмВыч}};
  bool resident = IsResident(d);
  bool nonResident = IsNonResident(d);

  kTSvodSumTaxBase& b13 = s.List1;
  auto f13 = [](kTBlockField field) { return BlockFigure(kBlock13, field); };
  b13.Rate = "13";
  if (resident) {
    b13.IncomeTotal = s.PrilA13.Income + s.PrilV1.BusinessIncome + foreign13.IncomeRub;
    tr.Sum(f13(kBlockIncomeTotal), b13.IncomeTotal,
           {{kFigA13Income, s.PrilA13.Income},
            {kFigV1BusinessIncome, s.PrilV1.BusinessIncome},
            {ForeignFigure(kForeign13, kForeignIncome), foreign13.IncomeRub}});
    b13.IncomeExempt = Take(tr, f13(kBlockIncomeExempt), kFigMExemptTotal, s.PrilM.ExemptTotal);
    b13.IncomeTaxable = b13.IncomeTotal - b13.IncomeExempt;
    tr.Sum(
        f13(kBlockIncomeTaxable), b13.IncomeTaxable,
        {{f13(kBlockIncomeTotal), b13.IncomeTotal}, {f13(kBlockIncomeExempt), -b13.IncomeExempt}});
    b13.Deductions = s.PrilE1.StandardTotal + s.PrilE2.SocialTotal +
                     s.PrilE3.ContributionsByAgents + s.PrilH1.PropertySaleTotal +
                     s.PrilZ.ВычНАУвед + s.PrilZ.ПроцНАУвед + s.PrilZ.РасхНовВычНД +
                     s.PrilZ.ПроцВычНД + s.PrilV1.BusinessProfDeduction + s.PrilG.ProfTotal +
                     s.PrilG_In.ProfTotal;
    tr.Sum(f13(kBlockDeductions), b13.Deductions,
           {{kFigE1StandardTotal, s.PrilE1.StandardTotal},
            {kFigE2SocialTotal, s.PrilE2.SocialTotal},
            {kFigE3ByAgents, s.PrilE3.ContributionsByAgents},
            {kFigH1PropertySaleTotal, s.PrilH1.PropertySaleTotal},
            {kFigZAgentsAcquisition, s.PrilZ.ВычНАУвед},
            {kFigZAgentsInterest, s.PrilZ.ПроцНАУвед},
            {kFigZAcquisition, s.PrilZ.РасхНовВычНД},
            {kFigZInterest, s.PrilZ.ПроцВычНД},
            {kFigV1ProfDeduction, s.PrilV1.BusinessProfDeduction},
            {kFigGProfTotal, s.PrilG.ProfTotal},
            {kFigGInProfTotal, s.PrilG_In.ProfTotal}});
    b13.ExpenseReductions = expenseReductions;
    tr.Sum(f13(kBlockExpenseReductions), b13.ExpenseReductions, expenseTerms);
    b13.AdvancesPaid = Take(tr, f13(kBlockAdvancesPaid), kFigV1AdvancesPaid, s.PrilV1.AdvancesPaid);
    b13.ForeignTaxCredited =
        Take(tr, f13(kBlockForeignTaxCredited), ForeignFigure(kForeign13, kForeignTaxCredited),
             foreign13.TaxCredited);
  } else if (nonResident) {
    b13.IncomeTotal = Take(tr, f13(kBlockIncomeTotal), kFigA13Income, s.PrilA13.Income);
    b13.IncomeTaxable = b13.IncomeTotal;
    tr.Sum(f13(kBlockIncomeTaxable), b13.IncomeTaxable,
           {{f13(kBlockIncomeTotal), b13.IncomeTotal}});
    b13.Deductions = s.PrilH1.PropertySaleTotal + s.PrilG.ProfTotal + s.PrilG_In.ProfTotal;
    tr.Sum(f13(kBlockDeductions), b13.Deductions,
           {{kFigH1PropertySaleTotal, s.PrilH1.PropertySaleTotal},
            {kFigGProfTotal, s.PrilG.ProfTotal},
            {kFigGInProfTotal, s.PrilG_In.ProfTotal}});
  }
  if (resident || nonResident) {
    TaxBaseOfBlock(b13, kBlock13, tr);
    b13.TaxWithheld = Take(tr, f13(kBlockTaxWithheld), kFigA13TaxWithheld, s.PrilA13.TaxWithheld);
    b13.FixedAdvancesCredited =
        Take(tr, f13(kBlockFixedAdvancesCredited), kFigA13FixedAdvances, s.PrilA13.FixedAdvances);
    FinishBlock(b13, kBlock13, kRate13, tr);
  }

  kTSvodSumTaxBase& b30 = s.List2;
  auto f30 = [](kTBlockField field) { return BlockFigure(kBlock30, field); };
  b30.Rate = "30";
  if (nonResident) {
    b30.IncomeTotal = Take(tr, f30(kBlockIncomeTotal), kFigA30Income, s.PrilA30.Income);
    b30.IncomeExempt = s.PrilM.ExemptTotal + s.PrilM.AdvertisingExempt;
    tr.Sum(f30(kBlockIncomeExempt), b30.IncomeExempt,
           {{kFigMExemptTotal, s.PrilM.ExemptTotal},
            {kFigMAdvertisingExempt, s.PrilM.AdvertisingExempt}});
    b30.IncomeTaxable = b30.IncomeTotal - b30.IncomeExempt;
    tr.Sum(
        f30(kBlockIncomeTaxable), b30.IncomeTaxable,
        {{f30(kBlockIncomeTotal), b30.IncomeTotal}, {f30(kBlockIncomeExempt), -b30.IncomeExempt}});
    b30.ExpenseReductions = expenseReductions;
    tr.Sum(f30(kBlockExpenseReductions), b30.ExpenseReductions, expenseTerms);
    TaxBaseOfBlock(b30, kBlock30, tr);
    b30.TaxWithheld = Take(tr, f30(kBlockTaxWithheld), kFigA30TaxWithheld, s.PrilA30.TaxWithheld);
    FinishBlock(b30, kBlock30, kRate30, tr);
  }

  if (resident) {
    kTSvodSumTaxBase& b35 = s.List3;
    auto f35 = [](kTBlockField field) { return BlockFigure(kBlock35, field); };
    b35.Rate = "35";
    b35.IncomeTotal = s.PrilA35.Income + foreign35.IncomeRub;
    tr.Sum(f35(kBlockIncomeTotal), b35.IncomeTotal,
           {{kFigA35Income, s.PrilA35.Income},
            {ForeignFigure(kForeign35, kForeignIncome), foreign35.IncomeRub}});
    b35.IncomeExempt =
        Take(tr, f35(kBlockIncomeExempt), kFigMAdvertisingExempt, s.PrilM.AdvertisingExempt);
    tr.Terms(f35(kBlockIncomeTaxable), {{f35(kBlockIncomeTotal), b35.IncomeTotal},
                                        {f35(kBlockIncomeExempt), -b35.IncomeExempt}});
    b35.IncomeTaxable = tr.NotNegative(f35(kBlockIncomeTaxable), kTRule::kNotNegative,
                                       b35.IncomeTotal - b35.IncomeExempt);
    tr.Total(f35(kBlockIncomeTaxable), b35.IncomeTaxable);
    b35.TaxBase = b35.IncomeTaxable;
    tr.Sum(f35(kBlockTaxBase), b35.TaxBase, {{f35(kBlockIncomeTaxable), b35.IncomeTaxable}});
    b35.TaxWithheld = Take(tr, f35(kBlockTaxWithheld), kFigA35TaxWithheld, s.PrilA35.TaxWithheld);
    b35.TaxWithheldExempt = Take(tr, f35(kBlockTaxWithheldExempt), kFigA35TaxWithheldExempt,
                                 s.PrilA35.TaxWithheldExempt);
    b35.ForeignTaxCredited =
        Take(tr, f35(kBlockForeignTaxCredited), ForeignFigure(kForeign35, kForeignTaxCredited),
             foreign35.TaxCredited);
    FinishBlock(b35, kBlock35, kRate35, tr);

    kTSvodSumTaxBase& b9 = s.List4;
    auto f9 = [](kTBlockField field) { return BlockFigure(kBlock9, field); };
    b9.Rate = "09";
    b9.IncomeTotal = s.PrilA6.Income + foreign9.IncomeRub;
    tr.Sum(f9(kBlockIncomeTotal), b9.IncomeTotal,
           {{kFigA6Income, s.PrilA6.Income},
            {ForeignFigure(kForeign9, kForeignIncome), foreign9.IncomeRub}});
    b9.IncomeTaxable = s.PrilA6.TaxableIncome + foreign9.IncomeRub;
    tr.Sum(f9(kBlockIncomeTaxable), b9.IncomeTaxable,
           {{kFigA6TaxableIncome, s.PrilA6.TaxableIncome},
            {ForeignFigure(kForeign9, kForeignIncome), foreign9.IncomeRub}});
    b9.TaxBase = b9.IncomeTaxable;
    tr.Sum(f9(kBlockTaxBase), b9.TaxBase, {{f9(kBlockIncomeTaxable), b9.IncomeTaxable}});
    b9.TaxWithheld = Take(tr, f9(kBlockTaxWithheld), kFigA6TaxWithheld, s.PrilA6.TaxWithheld);
    b9.ForeignTaxCredited =
        Take(tr, f9(kBlockForeignTaxCredited), ForeignFigure(kForeign9, kForeignTaxCredited),
             foreign9.TaxCredited);
    FinishBlock(b9, kBlock9, kRate9, tr);
  }

  if (nonResident) {
    kTSvodSumTaxBase& b15 = s.List5;
    auto f15 = [](kTBlockField field) { return BlockFigure(kBlock15, field); };
    b15.Rate = "15";
    b15.IncomeTotal = Take(tr, f15(kBlockIncomeTotal), kFigA15Income, s.PrilA15.Income);
    b15.IncomeTaxable = b15.IncomeTotal;
    tr.Sum(f15(kBlockIncomeTaxable), b15.IncomeTaxable,
           {{f15(kBlockIncomeTotal), b15.IncomeTotal}});
    b15.TaxBase = b15.IncomeTaxable;
    tr.Sum(f15(kBlockTaxBase), b15.TaxBase, {{f15(kBlockIncomeTaxable), b15.IncomeTaxable}});
    b15.TaxWithheld = Take(tr, f15(kBlockTaxWithheld), kFigA15TaxWithheld, s.PrilA15.TaxWithheld);
    FinishBlock(b15, kBlock15, kRate15, tr);
  }
}

// Section 1 as it is built: lines in creation order, found by code and municipality in constant
// time so that many sources stay cheap. Each method returns the number of the line it changed.
class Section1 {
 public:
  explicit Section1(std::vector<bmTList1>& lines) : lines_(lines) {}

  size_t Append(const char* kbk, const std::string& oktmo, const char* payOrRefund, Money amount) {
    index_.emplace(Key(kbk, oktmo), lines_.size());
    lines_.push_back({kbk, oktmo, payOrRefund, amount});
    return lines_.size() - 1;
  }

  // Adds to the line of the code and municipality, or appends a refund line.
  size_t AddTo(const char* kbk, const std::string& oktmo, Money amount) {
    if (auto found = index_.find(Key(kbk, oktmo)); found != index_.end()) {
      lines_[found->second].Amount += amount;
      return found->second;
    }
    return Append(kbk, oktmo, kToRefund, amount);
  }

  // Adds to the taxpayer's payment line, or appends it.
  size_t MergePayment(const std::string& oktmo, Money amount) {
    if (auto found = index_.find(Key(kKbkOther, oktmo)); found != index_.end()) {
      lines_[found->second].Amount += amount;
      return found->second;
    }
    return Append(kKbkOther, oktmo, kToPay, amount);
  }

  // Spreads a refund over the sources in list order, each up to the tax it withheld, onto the
  // refund lines of the sources' municipalities. Returns what is left. The trace shows each
  // source's share under its line.
  template <class Source>
  Money Distribute(Money refund, std::span<const Source> sources, kTRecordKind kind,
                   const kTTracer& tr) {
    for (uint32_t i = 0; i < sources.size(); ++i) {
      const Source& source = sources[i];
      if (refund <= Money()) break;
      Money withheld = source.HoldSum;
      if (withheld <= Money()) continue;
      Money part = Min(refund, withheld);
      const kTFigureId line = Section1Line(AddTo(kKbkAgentRefund, source.SourseOKTMO, part));
      tr.Record(line, {kind, i}, part);
      tr.Note(line, kTRule::kRefundToAgents);
      refund -= part;
    }
    return refund;
  }

  bool Empty() const { return lines_.empty(); }

 private:
  static std::string Key(const char* kbk, const std::string& oktmo) {
    return std::string(kbk) + '\n' + oktmo;
  }

  std::vector<bmTList1>& lines_;
  std::unordered_map<std::string, size_t> index_;
};

Money Net(const kTSvodSumTaxBase& block) {
  return block.TaxPayable - block.TaxRefundable;
}

// The caption of the part of a refund line beyond the tax the agents withheld.
constexpr const char* kRefundRemainder =
    "Налог к возврату по ставке 13 % сверх налога, удержанного налоговыми агентами";
// The caption of the business tax taken out of the individuals' payment line.
constexpr const char* kBusinessShare =
    "Налог по предпринимательской деятельности, уплачиваемый по своему КБК";

// Pays a rate's net amount N into the payment line, or spreads its refund over the rate's sources
// (the part beyond the tax they withheld goes to no line).
template <class Source>
void PayOrDistribute(Section1& section, const std::string& oktmo, const kTSvodSumTaxBase& block,
                     int index, std::span<const Source> sources, kTRecordKind kind,
                     const kTTracer& tr) {
  Money net = Net(block);
  if (net > Money())
    tr.Figure(Section1Line(section.MergePayment(oktmo, net)), BlockFigure(index, kBlockTaxPayable),
              net);
  if (net < Money()) {
    Money left = section.Distribute(-net, sources, kind, tr);
    if (left > Money())
      tr.Note(BlockFigure(index, kBlockTaxRefundable), kTRule::kRefundBeyondWithheld, left);
  }
}

// What is left of a 13 % refund after its payers: spread over the partnerships, and the rest on a
// line of its own.
void RefundBeyondAgents(Section1& section, const std::string& oktmo, Money refund,
                        const mTDeclaration& d, const kTTracer& tr) {
  refund = section.Distribute(refund, InvestTovsOf(d), kTRecordKind::kPartnership, tr);
  if (refund <= Money()) return;
  const kTFigureId line = Section1Line(section.AddTo(kKbkAgentRefund, oktmo, refund));
  tr.Value(line, kRefundRemainder, refund);
  tr.Note(line, kTRule::kRefundToAgents);
}

// Each line of section 1 as the trace's figure.
void TotalLines(const kTSvodSum& s, const kTTracer& tr) {
  for (size_t i = 0; i < s.List6.Lines.size(); ++i)
    tr.Total(Section1Line(i), s.List6.Lines[i].Amount);
}

bool ComputeSection1(kTSvodSum& s, const mTDeclaration& d, const kTTracer& tr) {
  const std::string& oktmo = d.PersonInformation.OKTMO;
  Section1 section(s.List6.Lines);
  if (IsResident(d)) {
    Money net = Net(s.List1);
    const kTFigureId payable = BlockFigure(kBlock13, kBlockTaxPayable);
    if (net > Money()) {
      const Money due = net;
      Money business;
      Money businessPart;
      if (d.HasIncome(kIncomeBusiness)) {
        Money base = s.PrilV1.BusinessIncome - s.PrilV1.BusinessProfDeduction;
        business = TaxAtRate(base, kRate13) - s.PrilV1.AdvancesPaid;
        if (tr.On()) {
          tr.Sum(kFigBusinessBase, base,
                 {{kFigV1BusinessIncome, s.PrilV1.BusinessIncome},
                  {kFigV1ProfDeduction, -s.PrilV1.BusinessProfDeduction}});
          tr.Tax(kFigBusinessTax, kTRule::kTaxRate13, kFigBusinessBase, base,
                 static_cast<int32_t>(kRate13), TaxAtRate(base, kRate13));
          tr.Figure(kFigBusinessTax, kFigV1AdvancesPaid, -s.PrilV1.AdvancesPaid);
          tr.Total(kFigBusinessTax, business);
        }
      }
      if (business > Money()) {
        businessPart = Min(net, business);
        const kTFigureId line =
            Section1Line(section.Append(kKbkBusiness, oktmo, kToPay, businessPart));
        tr.Figure(line, kFigBusinessTax, business);
        tr.Rule(line, kTRule::kBusinessShareOfPayment, business, businessPart, due);
        net -= businessPart;
      }
      if (net > Money()) {
        const kTFigureId line = Section1Line(section.Append(kKbkOther, oktmo, kToPay, net));
        tr.Figure(line, payable, due);
        tr.Value(line, kBusinessShare, -businessPart);
      }
    } else if (net < Money()) {
      Money refund = -net;
      if (d.HasIncome(kIncomeBusiness) && !BusinessIncomesOf(d).empty() &&
          s.PrilV1.AdvancesPaid > Money()) {
        Money part = Min(refund, s.PrilV1.AdvancesPaid);
        const kTFigureId line = Section1Line(section.Append(kKbkBusiness, oktmo, kToRefund, part));
        tr.Figure(line, kFigV1AdvancesPaid, s.PrilV1.AdvancesPaid);
        tr.Rule(line, kTRule::kAdvancesRefundToPaid, s.PrilV1.AdvancesPaid, part, refund);
        refund -= part;
      }
      refund = section.Distribute(refund, Incomes13Of(d), kTRecordKind::kPayer13, tr);
      RefundBeyondAgents(section, oktmo, refund, d, tr);
    }

    // 9 %: a refund beyond the tax withheld goes to no line.
    PayOrDistribute(section, oktmo, s.List4, kBlock9, DividendsOf(d), kTRecordKind::kDividend, tr);
    // 35 %: every source, including code 2620.
    PayOrDistribute(section, oktmo, s.List3, kBlock35, Incomes35Of(d), kTRecordKind::kIncome35, tr);
  } else if (IsNonResident(d)) {
    Money net = Net(s.List1);
    if (net > Money())
      tr.Figure(Section1Line(section.Append(kKbkOther, oktmo, kToPay, net)),
                BlockFigure(kBlock13, kBlockTaxPayable), net);
    if (net < Money()) {
      Money refund = section.Distribute(-net, Incomes13NROf(d), kTRecordKind::kPayer13NR, tr);
      RefundBeyondAgents(section, oktmo, refund, d, tr);
    }

    // 15 %.
    PayOrDistribute(section, oktmo, s.List5, kBlock15, DividendsOf(d), kTRecordKind::kDividend, tr);
    // 30 %: the 13 %-type list of a non-resident.
    PayOrDistribute(section, oktmo, s.List2, kBlock30, Incomes13Of(d), kTRecordKind::kPayer13, tr);
  }

  if (section.Empty()) {
    const size_t line = section.Append(PaysAsBusiness(d.TaxpayerKind) ? kKbkBusiness : kKbkOther,
                                       oktmo, kNothingDue, Money());
    tr.Note(Section1Line(line), kTRule::kNothingDue);
    TotalLines(s, tr);
    return false;
  }
  TotalLines(s, tr);
  for (const kTSvodSumTaxBase* block : {static_cast<const kTSvodSumTaxBase*>(&s.List1),
                                        static_cast<const kTSvodSumTaxBase*>(&s.List2),
                                        static_cast<const kTSvodSumTaxBase*>(&s.List3),
                                        static_cast<const kTSvodSumTaxBase*>(&s.List4),
                                        static_cast<const kTSvodSumTaxBase*>(&s.List5)})
    if (block->TaxRefundable < block->TaxPayable) return false;
  return true;
}

std::string ErrorText(const std::string& reason) {
  return std::string(kComputationErrorMessage) + " (" + reason + ")";
}

}  // namespace

ComputationError::ComputationError(const std::string& reason)
    : std::runtime_error(ErrorText(reason)), reason_(reason) {}

bool kTSvodSum::Run(mTDeclaration& d, kTTrace* trace) {
  Reset();
  if (trace) trace->Reset();
  if (d.DeclarationType == kDeclaration4NDFL) return true;
  const kTTracer tr(trace);
  try {
    PrilA6 = ComputePrilA6(d, tr);
    PrilA13 = ComputePrilA13(d, tr);
    PrilA15 = ComputePrilA15(d, tr);
    PrilA30 = ComputePrilA30(d, tr);
    PrilA35 = ComputePrilA35(d, tr);
    PrilV1 = ComputePrilV1(d, tr);
    if (d.IncomeFlags & kIncomeKindsWithSheets) {
      PrilM = ComputePrilM(d, tr);
      PrilG = ComputePrilG(d, tr);
      PrilG_In = ComputePrilG_In(d, tr);
      PrilH1 = ComputePrilH1(d, tr);
      PrilI = ComputePrilI(d, tr);
      PrilJ = ComputePrilJ(d, PrilI, tr);
      for (int i = 0; i < 3; ++i) PrilB[i] = ComputePrilB(d, kForeignRates[i], tr);
      PrilE1 = ComputePrilE1(d, tr);
      PrilE3 = ComputePrilE3(d, tr);
      PrilE2 = ComputePrilE2(d, *this, tr);
      // Counted at the cap above (and traced so); the record keeps what was counted.
      LowerChildEducationSums(d);
      PrilZ = ComputePrilZ(d, *this, tr);
    }
    ComputeTaxBases(*this, d, tr);
    return ComputeSection1(*this, d, tr);
  } catch (const std::exception& error) {
    Reset();
    if (trace) trace->Reset();
    throw ComputationError(error.what());
  }
}

std::string SvodSumToJsonText(const kTSvodSum& sum, bool refundOnly) {
  Json json = ToJson(sum);
  json["RefundOnly"] = refundOnly;
  return json.dump(2, ' ', false) + "\n";
}

}  // namespace kvor
