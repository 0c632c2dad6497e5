#pragma once

#include <QString>

#include "ui/dialogs/list_picker.h"

namespace kvor {
struct CurrencyDirectory;
}

namespace kvor::ui {

// "Справочник валют": the currencies of the currency-rate directory, in its order, opened on the
// current code ("0" when none is given), else on the first row. Made for one choice.
class TfmInputCurrencyCode : public TListPicker {
  Q_OBJECT

 public:
  TfmInputCurrencyCode(const CurrencyDirectory& directory, const QString& currentCode,
                       QWidget* parent = nullptr);
};

}  // namespace kvor::ui
