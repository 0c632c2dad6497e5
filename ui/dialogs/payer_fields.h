#pragma once

#include <QString>
#include <cstdint>

class QGridLayout;
class QWidget;

namespace kvor {
struct mTSourseIncomeInfo;
}

namespace kvor::ui {

class TMaskedEdit;

// The payer's four fields of the payer dialogs: "Наименование источника выплаты", "ИНН", "КПП"
// and "ОКТМО" (meSourseName, meINN, meKPP, meOKATO), with the payer check that walks them.
//
//   payer_ = TPayerFields(this, 12);        // the ИНН of an organisation or of a person
//   payer_.AddTo(grid, 0);                  // two rows of the dialog's grid
//   payer_.Load(record);
//   …
//   if (!payer_.Check(this, QStringLiteral("Доходы, облагаемые по ставке 13%"),
//                     TPayerFields::kLenientWithSkip)) return false;
//   payer_.Store(record);
class TPayerFields {
 public:
  // Which payer check runs: the lenient one with or without "Пропустить", or the strict one.
  enum TCheck { kLenientWithSkip, kLenient, kStrict };

  TPayerFields() = default;
  // Builds the fields in `parent`; `innLength` digits may be typed into the ИНН.
  TPayerFields(QWidget* parent, uint16_t innLength);

  // Lays the fields out in `grid` from row `row` on: the name over the whole width, then ИНН,
  // КПП and ОКТМО side by side. Takes two rows.
  void AddTo(QGridLayout* grid, int row) const;

  void Load(const mTSourseIncomeInfo& payer) const;
  void Store(mTSourseIncomeInfo& payer) const;
  // The name holds something besides blanks.
  bool HasName() const;

  // Runs the payer check over the fields in the check dialog under `title`; on "Исправить"
  // focuses the field named and returns false.
  bool Check(QWidget* dialog, const QString& title, TCheck kind) const;
  // Focuses the field of a SourseField (1 name, 2 ИНН, 3 КПП, 4 ОКТМО).
  void Focus(int field) const;

  TMaskedEdit* meSourseName = nullptr;
  TMaskedEdit* meINN = nullptr;
  TMaskedEdit* meKPP = nullptr;
  TMaskedEdit* meOKATO = nullptr;
};

}  // namespace kvor::ui
