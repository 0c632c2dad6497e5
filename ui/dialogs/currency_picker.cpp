#include "ui/dialogs/currency_picker.h"

#include "core/directories/currency_rates.h"

namespace kvor::ui {

TfmInputCurrencyCode::TfmInputCurrencyCode(const CurrencyDirectory& directory,
                                           const QString& currentCode, QWidget* parent)
    : TListPicker(QStringLiteral("Справочник валют"), QStringLiteral("Наименование валюты"),
                  CurrencyPickerRows(directory), parent) {
  setObjectName(QStringLiteral("TfmInputCurrencyCode"));
  const std::vector<CodeName> rows = CurrencyPickerRows(directory);
  if (std::optional<size_t> row = CurrencyPickerRow(rows, currentCode.toStdString()))
    SelectCode(QString::fromStdString(rows[*row].Code));
}

}  // namespace kvor::ui
