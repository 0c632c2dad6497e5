// The whole-return check over a freshly computed return.
#include "core/computation/svod_sum.h"
#include "core/export/export_return.h"
#include "core/model/declaration.h"
#include "core/validation/exchange_rules.h"
#include "core/validation/exchange_schema.h"
#include "core/validation/return_check.h"

namespace kvor {

namespace {

constexpr const char* kTitleExchangeFile = "Файл обмена";

// The file identifier of the document the check builds: the one the export will write, but for
// its GUID.
constexpr const char* kCheckGuid = "00000000-0000-0000-0000-000000000000";

// Builds the exchange document of the computed return as the export builds it and hands every
// complaint of its schema to `visit`. Nothing when the schema is not beside the program.
void WalkExchangeSchema(const mTDeclaration& d, const kTSvodSum& sum,
                        const ReturnFindingVisitor& visit) {
  bool form4 = d.DeclarationType == kDeclaration4NDFL;
  std::string schema = SchemaFolder() + (form4 ? kSchema4FileName : kSchema3FileName);
  Date today = Date::Today();
  std::string document =
      BuildExchangeDocument(d, sum, ExchangeFileIdentifier(d, today, kCheckGuid), today);
  std::optional<std::vector<SchemaComplaint>> complaints = SchemaComplaints(schema, document);
  if (!complaints) return;
  for (size_t i = 0; i < complaints->size(); ++i) {
    if (!visit(ReturnFinding{kSectionExchangeFile, RecordNumber(i), kTitleExchangeFile,
                             (*complaints)[i].Message}))
      return;
  }
}

}  // namespace

void WalkReturn(mTDeclaration& declaration, const ReturnFindingVisitor& visit) {
  kTSvodSum sum;
  bool refundOnly = sum.Run(declaration);
  bool found = false;
  bool stopped = false;
  ReturnFindingVisitor counting = [&](const ReturnFinding& finding) {
    found = true;
    stopped = !visit(finding);
    return !stopped;
  };
  WalkReturnRules(declaration, refundOnly, counting);
  if (stopped) return;
  WalkExchangeRules(declaration, sum, refundOnly, counting);
  // The schema's complaints would repeat what a rule said: the document is held against the
  // schema only when no rule found anything.
  if (!found) WalkExchangeSchema(declaration, sum, visit);
}

std::vector<ReturnFinding> AllReturnFindings(mTDeclaration& declaration) {
  std::vector<ReturnFinding> findings;
  WalkReturn(declaration, [&](const ReturnFinding& finding) {
    findings.push_back(finding);
    return true;
  });
  return findings;
}

std::optional<ReturnFinding> FirstReturnFinding(mTDeclaration& declaration) {
  std::optional<ReturnFinding> first;
  WalkReturn(declaration, [&](const ReturnFinding& finding) {
    first = finding;
    return false;
  });
  return first;
}

uint32_t CheckDoc(mTDeclaration& declaration, ReturnCheckAnswerer& answerer) {
  std::optional<ReturnFinding> finding = FirstReturnFinding(declaration);
  if (!finding) return 0;
  uint16_t field =
      answerer.AskFix(finding->Title, finding->Message) ? finding->Field : kCheckCancelled;
  return finding->Section | (static_cast<uint32_t>(field) << 16);
}

}  // namespace kvor
