#pragma once

// What the exchange file must hold that the rules of the whole-return check do not ask: the
// identity of every payer the file names (ИНН and КПП as an organisation or a person), the ОКТМО
// of the payers and of every line of section 1, real dates and shares of the housing objects,
// and amounts the file writes in whole roubles that are whole and fit their digits. Each problem
// leads to the payer, object or field to fix (the section and field codes of return_check.h).

#include "core/validation/return_check.h"

namespace kvor {

struct kTSvodSum;

// Walks these rules over a computed return: `sum` is its computation and `refundOnly` the flag
// that computation answered. Hands every problem to `visit` in rule order; returns false when the
// visitor asked to stop. Changes nothing.
bool WalkExchangeRules(const mTDeclaration& declaration, const kTSvodSum& sum, bool refundOnly,
                       const ReturnFindingVisitor& visit);

}  // namespace kvor
