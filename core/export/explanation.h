#pragma once

// The explanation of a computed return ("Пояснение к расчету"): every line of section 1 and
// every figure of section 2, each with its parts — the records it came from, named as the user
// knows them, the figures it takes and the rules that changed it with their Tax Code references.
// It is read from the trace the computation records (trace.h), never computed on its own.
//
// The same explanation is given as text, as HTML (the window shows, prints and saves it) and as
// JSON for scripts (its form is described in docs/explanation-json.md).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/computation/svod_sum.h"
#include "core/computation/trace.h"
#include "core/model/declaration.h"

namespace kvor {

// Where a line leads: the section and field of the whole-return check (return_check.h), so that
// the window can open the screen and record as the check's "Исправить" does. Section 0: no
// screen holds it.
struct ExplanationJump {
  uint16_t Section = 0;
  uint16_t Field = 0;
  friend bool operator==(const ExplanationJump&, const ExplanationJump&) = default;
};

struct ExplanationLine {
  int Depth = 0;         // 0 for a figure of a section, one more for each level of its parts
  std::string Text;      // "Налоговые вычеты: 170 000"
  ExplanationJump Jump;  // the record the line came from
  bool Heading = false;  // a figure the section lists for its own sake
};

struct ExplanationSection {
  std::string Title;
  std::vector<ExplanationLine> Lines;
};

struct Explanation {
  std::string Title;    // "Пояснение к расчету"
  std::string Subject;  // "Декларация 3-НДФЛ за 2014 год — Смирнова Ольга Ивановна"
  // Why there is nothing to explain (a 4-NDFL return, a computation that failed); empty when the
  // sections explain the return.
  std::string Message;
  std::vector<ExplanationSection> Sections;
};

// A return computed with its trace.
struct TracedComputation {
  kTSvodSum Sum;
  kTTrace Trace;
  bool RefundOnly = false;
  bool Computed = false;  // the computation ran to its end (a 4-NDFL return computes nothing)
  std::string Error;      // the computation's failure as the user reads it; empty when it ran
};

// Computes the return, recording the trace. A failure of the computation is kept in Error.
TracedComputation ComputeWithTrace(mTDeclaration& declaration);

// The explanation of the computed return.
Explanation Explain(const mTDeclaration& declaration, const TracedComputation& computation);

// The explanation as UTF-8 text: the title, the subject, then each section with its title and
// its lines, indented two spaces a level.
std::string ExplanationText(const Explanation& explanation);
// The explanation as an HTML page. With `links`, a line that came from a record is a link whose
// address ParseExplanationLink reads back.
std::string ExplanationHtml(const Explanation& explanation, bool links);
// The address of a line's link, "kvor:jump?section=4&field=1", and the jump it names.
std::string ExplanationLink(const ExplanationJump& jump);
std::optional<ExplanationJump> ParseExplanationLink(std::string_view address);

// The explanation as JSON (docs/explanation-json.md): the figures with their parts and rules,
// and the order in which sections 1 and 2 list them.
std::string ExplanationJsonText(const mTDeclaration& declaration,
                                const TracedComputation& computation);

// An amount as the explanation shows it: groups of three digits, a comma before the kopecks,
// which are left out when there are none: "150 000", "3 265,87", "−30 000".
std::string ExplanationAmount(Money amount);

}  // namespace kvor
