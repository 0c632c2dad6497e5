#pragma once

// The checks of the deduction dialogs: a housing object of the property deduction and a pension
// contract of the social deductions. Each puts its problems to the user one at a time, offering
// only "Исправить": "Исправить" ends the check with the field to fix, closing the message goes on
// with the next problem.

#include "core/common/money.h"
#include "core/validation/check_answerer.h"

namespace kvor {

struct mTConstructionDeductObj;
struct mTPens;

// The field of the object dialog a check asks to fix.
enum ObjectField : int {
  kObjectOk = 0,
  kObjectKind = 1,       // cbObjectNaim
  kObjectOwnership = 2,  // cbVidSob
  kObjectSign = 3,       // cbPrizNal
  kObjectPostIndex = 4,  // mePostIndex
  kObjectRegion = 5,     // the region picker
  kObjectFirstYear = 6,  // meBeginningUsePrivilegeDate
};

// The object as the dialog would store it: a kind, an ownership kind, the taxpayer's sign, a
// post index of six digits if any, a region, and a first year of the deduction not before the
// year of acquisition (unless the taxpayer is a pensioner). Returns an ObjectField.
int CheckConstructionObject(CheckAnswerer& answerer, const mTConstructionDeductObj& object);

// The field of the pension contract dialog a check asks to fix: the SourseField of the payer
// check (name, ИНН, КПП), or one of these.
enum PensField : int {
  kPensNumber = 5,         // meNomDog
  kPensContributions = 6,  // meVZSum
};

// The contract as the dialog would store it: for a non-state pension contract (kind 1) the fund
// passes the strict payer check and the contract has a number; for either kind the contributions
// are not below the tax agent's deduction. Returns a SourseField or a PensField.
int CheckPensContract(CheckAnswerer& answerer, const mTPens& contract);

// A sum paid for the education of a child: it must be given (more than 0). False when it is not,
// after the user was told so.
bool CheckChildEduSum(CheckAnswerer& answerer, const Money& sum);

}  // namespace kvor
