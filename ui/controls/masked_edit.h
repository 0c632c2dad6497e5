#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "ui/controls/masked_field.h"

namespace kvor::ui {

// The general entry field of the screens: money sums, counts, percentages, codes typed as digits,
// names, addresses and other free text. Its kind and its two length limits are set per field.
//
//   auto* meSum = new TMaskedEdit(TMaskedEdit::edtCurrency, 12, 2, this);
//   meSum->setText(MoneyText(record.Sum));           // shown as it is
//   connect(meSum, &TMaskedEdit::OnChange, this, …);  // only for kept changes
//
// What the user may type and paste (see TMaskedField for the rest):
// - edtCurrency: a non-negative decimal number within the money range; "." and "," both type the
//   decimal separator ","; at most one separator; at most WholeLength digits before it and
//   FractionalLength after it (0 = no limit). Pasting blanks only empties the field.
// - edtDigital: digits only, at most WholeLength of them.
// - edtChar: any text without digits, at most WholeLength characters.
// - edtNone: any text, at most WholeLength characters.
// A typed character is judged on the candidate text (the text with the character put in at the
// caret, a selection left in), so with text selected a field at its limit refuses the key.
class TMaskedEdit : public TMaskedField {
  Q_OBJECT

 public:
  enum TEditTypeControl { edtCurrency, edtDigital, edtChar, edtNone };
  Q_ENUM(TEditTypeControl)

  explicit TMaskedEdit(QWidget* parent = nullptr);
  TMaskedEdit(TEditTypeControl type, uint16_t wholeLength, uint16_t fractionalLength = 0,
              QWidget* parent = nullptr);

  // Changing the kind or the limits does not re-check the text already shown.
  TEditTypeControl EditType() const { return editType_; }
  void SetEditType(TEditTypeControl type) { editType_ = type; }
  // edtCurrency: most characters before the decimal separator; other kinds: most characters of
  // the whole text; 0 = no limit.
  uint16_t WholeLength() const { return wholeLength_; }
  void SetWholeLength(uint16_t length) { wholeLength_ = length; }
  // edtCurrency only: most characters after the decimal separator; 0 = no limit.
  uint16_t FractionalLength() const { return fractionalLength_; }
  void SetFractionalLength(uint16_t length) { fractionalLength_ = length; }

  // Whether the field would keep `text` as it stands if the user put it in: a value the program
  // means to show as though typed (a rate from a directory) is shown only when it fits.
  bool Takes(const QString& text) const;

  // A digits field that holds a sum in whole roubles (a tax withheld, an advance payment). A
  // decimal separator typed or pasted never glues the kopecks onto the roubles: the whole part
  // stays, the digits after the separator are not taken (typed ones are passed over until the
  // caret moves or another key is pressed), and the field tells the user why in a tip beside it.
  void SetWholeRoubles(bool on) { wholeRoubles_ = on; }
  bool WholeRoubles() const { return wholeRoubles_; }
  // The tip a whole-rouble field shows when kopecks were typed or pasted.
  static const QString kWholeRoublesHint;

 signals:
  // The field told the user something (the tip it shows).
  void Hinted(const QString& hint);

 protected:
  std::optional<QChar> FilterKey(QChar typed) override;
  std::optional<QString> FilterChange(const QString& text) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Whether `text` is a money text within the limits: digits, at most one separator, and the
  // whole and fractional parts no longer than allowed.
  bool CurrencyFits(const QString& text) const;
  // The change filter's verdict on a text: nothing when refused, else the text to stand.
  std::optional<QString> Judged(const QString& text) const;
  bool LengthFits(qsizetype length) const { return wholeLength_ == 0 || length <= wholeLength_; }
  // A whole-rouble field: the roubles of a sum typed with a separator, nothing when `text` is no
  // such sum.
  std::optional<QString> WholePart(const QString& text) const;
  // The key typed goes after a separator the field passed over: it is a kopeck.
  bool InKopecks() const;
  void Hint(const QString& hint);

  TEditTypeControl editType_ = edtCurrency;
  uint16_t wholeLength_ = 0;
  uint16_t fractionalLength_ = 0;
  bool wholeRoubles_ = false;
  // Where a separator was passed over: the text and the caret as they stood then.
  std::optional<std::pair<QString, int>> kopecks_;
};

}  // namespace kvor::ui
