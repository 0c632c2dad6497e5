#include "ui/controls/masked_edit.h"

#include <QToolTip>
#include <algorithm>

#include "core/common/money.h"

namespace kvor::ui {

const QString TMaskedEdit::kWholeRoublesHint =
    QStringLiteral("Сумма указывается в целых рублях: копейки не вводятся");

TMaskedEdit::TMaskedEdit(QWidget* parent) : TMaskedField(parent) {}

TMaskedEdit::TMaskedEdit(TEditTypeControl type, uint16_t wholeLength, uint16_t fractionalLength,
                         QWidget* parent)
    : TMaskedField(parent),
      editType_(type),
      wholeLength_(wholeLength),
      fractionalLength_(fractionalLength) {}

bool TMaskedEdit::CurrencyFits(const QString& text) const {
  // The field holds a non-negative amount: a sign is never part of it.
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'-') || trimmed.startsWith(u'+')) return false;
  if (!Money::Parse(text.toStdString(), static_cast<char>(kDecimalSeparator))) return false;
  const qsizetype separator = text.indexOf(kDecimalSeparator);
  const qsizetype whole = separator < 0 ? text.size() : separator;
  const qsizetype fraction = separator < 0 ? 0 : text.size() - separator - 1;
  if (wholeLength_ != 0 && whole > wholeLength_) return false;
  if (fractionalLength_ != 0 && fraction > fractionalLength_) return false;
  return true;
}

std::optional<QChar> TMaskedEdit::FilterKey(QChar typed) {
  const qsizetype length = text().size();
  switch (editType_) {
    case edtCurrency:
      if (typed == u'.' || typed == u',') {
        if (text().contains(kDecimalSeparator) || text().contains(u'.')) return std::nullopt;
        return QChar(kDecimalSeparator);
      }
      if (IsAsciiDigit(typed) && CurrencyFits(Candidate(typed))) return typed;
      return std::nullopt;
    case edtDigital:
      if (wholeRoubles_ && (typed == u'.' || typed == u',')) {
        kopecks_ = std::make_pair(text(), cursorPosition());
        Hint(kWholeRoublesHint);
        return std::nullopt;
      }
      if (wholeRoubles_ && IsAsciiDigit(typed) && InKopecks()) return std::nullopt;
      kopecks_.reset();
      if (IsAsciiDigit(typed) && LengthFits(length + 1)) return typed;
      return std::nullopt;
    case edtChar:
      if (IsAsciiDigit(typed)) return std::nullopt;
      [[fallthrough]];
    case edtNone:
      if (LengthFits(length + 1)) return typed;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> TMaskedEdit::FilterChange(const QString& changed) {
  std::optional<QString> kept = Judged(changed);
  if (kept || editType_ != edtDigital || !wholeRoubles_) return kept;
  kept = WholePart(changed);
  if (kept) Hint(kWholeRoublesHint);
  return kept;
}

std::optional<QString> TMaskedEdit::WholePart(const QString& text) const {
  const QString trimmed = text.trimmed();
  const qsizetype separator = std::max(trimmed.indexOf(u'.'), trimmed.indexOf(u','));
  if (separator < 0) return std::nullopt;
  const QString whole = trimmed.left(separator);
  const QString kopecks = trimmed.mid(separator + 1);
  if (!std::all_of(whole.begin(), whole.end(), IsAsciiDigit) ||
      !std::all_of(kopecks.begin(), kopecks.end(), IsAsciiDigit) || !LengthFits(whole.size()))
    return std::nullopt;
  return whole;
}

bool TMaskedEdit::InKopecks() const {
  return kopecks_ && !hasSelectedText() && kopecks_->first == text() &&
         kopecks_->second == cursorPosition();
}

void TMaskedEdit::Hint(const QString& hint) {
  // A tip beside the field moves nothing on the screen.
  QToolTip::showText(mapToGlobal(QPoint(0, height())), hint, this, QRect(), 5000);
  emit Hinted(hint);
}

void TMaskedEdit::focusOutEvent(QFocusEvent* event) {
  kopecks_.reset();
  TMaskedField::focusOutEvent(event);
}

bool TMaskedEdit::Takes(const QString& text) const {
  return IsCp1251Text(text) && Judged(text) == text;
}

std::optional<QString> TMaskedEdit::Judged(const QString& changed) const {
  switch (editType_) {
    case edtCurrency:
      if (changed.trimmed().isEmpty()) return QString();
      if (CurrencyFits(changed)) return changed;
      return std::nullopt;
    case edtDigital:
      if (!LengthFits(changed.trimmed().size())) return std::nullopt;
      if (!std::all_of(changed.begin(), changed.end(), IsAsciiDigit)) return std::nullopt;
      return changed;
    case edtChar:
      if (!LengthFits(changed.size())) return std::nullopt;
      if (std::any_of(changed.begin(), changed.end(), IsAsciiDigit)) return std::nullopt;
      return changed;
    case edtNone:
      if (!LengthFits(changed.size())) return std::nullopt;
      return changed;
  }
  return std::nullopt;
}

}  // namespace kvor::ui
