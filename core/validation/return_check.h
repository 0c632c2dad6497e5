#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvor {

struct mTDeclaration;

// Section codes of the whole-return check: where the field to fix lives. The main window's jump
// turns the section into a screen (and a page of it) and hands the field code to that screen's
// ShowPage (screens with pages) or FocusField (the others). A screen that is not built yet simply
// gets no jump; the finding is listed all the same.
enum ReturnSection : uint16_t {
  kSectionConditions = 1,     // conditions of the return
  kSectionPersonName = 2,     // taxpayer: name and identity document
  kSectionPersonAddress = 3,  // taxpayer: address
  // Domestic income screen, page 0 (13 %): the field is the payer's number in Incomes13; or
  // kFieldForeignerFixedPayments.
  kSectionIncome13 = 4,
  // Domestic income screen, page 1 (dividends): the field is the payer's number in Dividends.
  kSectionDividends = 5,
  // Domestic income screen, page 2 (35 %): the field is the payer's number in Incomes35.
  kSectionIncome35 = 6,
  kSectionCurrency = 7,  // foreign-currency income; the field is the record's number
  // Business income: the field is the activity's number; or one of kFieldNachPrepayment,
  // kFieldActualPrepayment, kFieldCorExpense.
  kSectionBusiness = 8,
  // Deductions screen: kFieldSocialClaimed leads to page 2 (social deductions), where it focuses
  // meCharitySum; kFieldStandardClaimed to page 0 (standard deductions), which has no field to
  // focus.
  kSectionDeductions = 9,
  // Deductions screen, page 1 (property deduction): the field is the object's number in
  // ConstructionDeduct.Objects.
  kSectionPropertyObjects = 10,
  // Deductions screen, page 2 (social deductions): the page's own focus codes (1 meCharitySum,
  // 3 lvSumList, the other sums below), kFieldChildEduSums + n for a child's education sum, or
  // kFieldPensionContracts + n for pension contract n of SocialDeduct.PensContracts (select it
  // in lvPensInfo).
  kSectionSocialDeductions = 11,
  // Investment partnership screen: the field is the partnership's number in InvestTovs.
  kSectionInvestTov = 12,
  // Domestic income screen, page 3 (a non-resident's 13 %): the field is the payer's number in
  // Incomes13NR.
  kSectionIncome13NR = 13,
  // A line of section 1 whose ОКТМО no payer or taxpayer field explains: the field is the line's
  // number. No screen: no jump.
  kSectionTaxLines = 14,
  // A complaint of the exchange file's schema that no rule explains: the field is the
  // complaint's number. No screen: no jump.
  kSectionExchangeFile = 15,
};

// Field codes above every record number: controls of a page whose other field codes are record
// numbers, or records of a page whose other field codes are controls. A record number never
// reaches this value (RecordNumber stops below it).
inline constexpr uint16_t kFieldControls = 0x8000;
// 13 % page: the foreigner's fixed advance payments (meA25).
inline constexpr uint16_t kFieldForeignerFixedPayments = kFieldControls + 1;
// Business screen: the advance payments assessed (meNachPrepayment) and paid
// (meActualPrepayment), and the adjusted tax (meCorExpense).
inline constexpr uint16_t kFieldNachPrepayment = kFieldControls + 1;
inline constexpr uint16_t kFieldActualPrepayment = kFieldControls + 2;
inline constexpr uint16_t kFieldCorExpense = kFieldControls + 3;
// Deductions section: the social deductions claimed with nothing entered, and the standard
// deductions claimed from two payers in one month.
inline constexpr uint16_t kFieldSocialClaimed = 1;
inline constexpr uint16_t kFieldStandardClaimed = 2;
// Social deductions page: pension contract n (1-based) is kFieldPensionContracts + n.
inline constexpr uint16_t kFieldPensionContracts = kFieldControls;
// Social deductions page: its sums (meCharitySum, meSelfEducationSum, meMedicalSum,
// meExpensiveMedicalSum, meStrahovka), and the sum n (1-based) paid for a child's education,
// selected in lvSumList, as kFieldChildEduSums + n.
inline constexpr uint16_t kFieldCharitySum = 1;
inline constexpr uint16_t kFieldSelfEducationSum = 4;
inline constexpr uint16_t kFieldMedicalSum = 5;
inline constexpr uint16_t kFieldExpensiveMedicalSum = 6;
inline constexpr uint16_t kFieldInsuranceSum = 7;
inline constexpr uint16_t kFieldChildEduSums = 0x4000;

// Address page of the taxpayer screen: the ОКТМО of the place of residence (meOKATO).
inline constexpr uint16_t kFieldPersonOktmo = 4;
// Name page of the taxpayer screen: the birth date (dtBirthDate), after the page's fields 1 to 10.
inline constexpr uint16_t kFieldBirthDate = 11;

// The number the check gives the record at `index` of a list: its 1-based position, as far as
// a field code reaches below kFieldControls.
uint16_t RecordNumber(size_t index);

// One problem the whole-return check found: the section and field to go to (a field of the
// screen, or the 1-based number of a record in a list), the section's title and the message.
struct ReturnFinding {
  uint16_t Section = 0;
  uint16_t Field = 0;
  std::string Title;
  std::string Message;

  friend bool operator==(const ReturnFinding&, const ReturnFinding&) = default;
};

// Receives the findings in rule order; returns false to end the walk.
using ReturnFindingVisitor = std::function<bool(const ReturnFinding&)>;

// Walks the rules of the whole-return check over a computed return, in their fixed order,
// handing every problem to `visit` until it asks to stop. `refundOnly` is what the computation
// of the return answered: no rate shows tax to pay and section 1 has a line. Changes nothing.
void WalkReturnRules(const mTDeclaration& declaration, bool refundOnly,
                     const ReturnFindingVisitor& visit);

// Computes the return (which writes the computation's derived values into it), then walks the
// rules; then the rules of what the exchange file must hold (exchange_rules.h); and, when none of
// them found anything, checks the exchange document itself against its schema
// (exchange_schema.h). Errors of the computation are passed on to the caller.
void WalkReturn(mTDeclaration& declaration, const ReturnFindingVisitor& visit);

// Every problem of the return, in rule order.
std::vector<ReturnFinding> AllReturnFindings(mTDeclaration& declaration);
// The first problem of the return, or none.
std::optional<ReturnFinding> FirstReturnFinding(mTDeclaration& declaration);

// Whoever answers the whole-return check: the program's dialog, or a script in tests.
class ReturnCheckAnswerer {
 public:
  virtual ~ReturnCheckAnswerer() = default;
  // Puts the problem before the user (caption "Проверка: " and the section title); true for
  // "Исправить", false for "Отмена" or closing the dialog.
  virtual bool AskFix(const std::string& sectionTitle, const std::string& message) = 0;
};

// The field code of a result of CheckDoc that means the user cancelled.
inline constexpr uint16_t kCheckCancelled = 65535;

// The whole-return check: computes the return, stops at the first problem and asks `answerer`.
// Returns the section code in the low 16 bits and the field code in the high 16 bits: field 0
// when the return has no problem (the whole result is then 0), kCheckCancelled when the user
// cancelled, else the field to fix.
uint32_t CheckDoc(mTDeclaration& declaration, ReturnCheckAnswerer& answerer);

}  // namespace kvor
