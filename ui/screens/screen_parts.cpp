#include "ui/screens/screen_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "ui/controls/flash_button.h"
#include "ui/controls/masked_field.h"
#include "ui/shell/glyphs.h"

namespace kvor::ui {

TMaskedEdit* Edit(const char* name, TMaskedEdit::TEditTypeControl type, uint16_t wholeLength,
                  QWidget* parent, uint16_t fractionalLength) {
  return Named(new TMaskedEdit(type, wholeLength, fractionalLength, parent), name);
}

TMaskedEdit* MoneyEdit(const char* name, uint16_t whole, QWidget* parent) {
  TMaskedEdit* field = Edit(name, TMaskedEdit::edtCurrency, whole, parent, 2);
  field->setFixedWidth(DigitsWidth(field, whole + 3));
  return field;
}

TMaskedEdit* RoublesEdit(const char* name, QWidget* parent) {
  TMaskedEdit* field = Edit(name, TMaskedEdit::edtDigital, 12, parent);
  field->SetWholeRoubles(true);
  return field;
}

QLabel* Label(const char* name, const QString& caption, QWidget* parent) {
  return Named(new QLabel(caption, parent), name);
}

void ShownOnly(QLineEdit* field) {
  field->setReadOnly(true);
  QPalette palette = field->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
  field->setPalette(palette);
}

void EnableWithCaption(QWidget* field, bool enabled) {
  field->setEnabled(enabled);
  if (!field->parentWidget()) return;
  for (QLabel* caption : field->parentWidget()->findChildren<QLabel*>())
    if (caption->buddy() == field) caption->setEnabled(enabled);
}

namespace {

// A word-wrapping label that asks for the width of its text on one line: the layout breaks it only
// when it cannot give that much.
class TWrappingLabel : public QLabel {
 public:
  TWrappingLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setWordWrap(true);
  }
  QSize sizeHint() const override {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2,
            QLabel::sizeHint().height()};
  }
};

}  // namespace

QLabel* WrappingLabel(const char* name, const QString& caption, QWidget* parent) {
  return Named(new TWrappingLabel(caption, parent), name);
}

QLabel* NamePanel(const char* name, QWidget* parent) {
  auto* panel = Named(new QLabel(parent), name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setWordWrap(true);
  panel->setMinimumHeight(panel->fontMetrics().height() * 2 + 6);
  panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return panel;
}

QLabel* ValuePanel(const char* name, QWidget* parent) {
  auto* panel = Named(new QLabel(parent), name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setMinimumHeight(panel->fontMetrics().height() + 8);
  panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return panel;
}

QPushButton* PickerButton(const char* name, QWidget* parent, const QString& hint) {
  auto* button = Named(new QPushButton(QStringLiteral("..."), parent), name);
  button->setFixedWidth(28);
  button->setAutoDefault(false);
  button->setToolTip(hint);
  return button;
}

TFlashButton* ListButton(const char* name, TListCommand command, const QString& hint,
                         QWidget* parent) {
  static const char* const kGlyphs[] = {"list_add", "list_delete", "list_edit", "list_copy"};
  auto* button = Named(new TFlashButton(parent), name);
  button->setToolTip(hint);
  button->SetGlyph(GlyphPixmap(QLatin1String(kGlyphs[static_cast<int>(command)]), QSize(20, 20)));
  button->setFixedSize(28, 28);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

int DigitsWidth(const QWidget* field, int characters) {
  return field->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 16;
}

QString MoneyShown(Money amount) {
  // Nothing is "0": a field that shows it takes digits typed after it as the user expects.
  if (amount.IsZero()) return QStringLiteral("0");
  QString text = RoublesShown(amount);
  const qsizetype separator = text.indexOf(kDecimalSeparator);
  if (separator < 0) return text + kDecimalSeparator + QStringLiteral("00");
  if (text.size() - separator - 1 < 2) text += QLatin1Char('0');
  return text;
}

QString MoneyShownOrEmpty(Money amount) {
  return amount == Money() ? QString() : MoneyShown(amount);
}

QString RoublesShown(Money amount) {
  return QString::fromStdString(amount.ToShortText(static_cast<char>(kDecimalSeparator)));
}

QString RoublesShownOrEmpty(Money amount) {
  return amount == Money() ? QString() : RoublesShown(amount);
}

std::optional<Money> FieldMoneyIfAny(const QLineEdit* field) {
  const std::string text(Trim(field->text().toStdString()));
  if (text.empty()) return std::nullopt;
  return Money::Parse(text, static_cast<char>(kDecimalSeparator));
}

Money FieldMoney(const QLineEdit* field) {
  return FieldMoneyIfAny(field).value_or(Money());
}

int64_t FieldNumber(const QLineEdit* field) {
  bool ok = false;
  const qlonglong value = field->text().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

}  // namespace kvor::ui
