#pragma once

// Helpers of the deduction screens' tests: the window opened over a return on a page of the
// deductions section, the page shown, typing, and a return computed.

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/computation/svod_sum.h"
#include "core/model/declaration.h"
#include "ui/controls/flash_button.h"
#include "ui/screens/frame_deduct_data.h"
#include "ui/shell/form_main.h"
#include "ui_test_support.h"

namespace kvor::test {

// A window over a 3-NDFL return with income in the country (changed by `edit`), saved into
// `folder` and opened as a file, showing the deductions section on `page`.
inline std::unique_ptr<ui::TFormMain> OpenDeductions(
    const QString& folder, const std::shared_ptr<ScriptedDialogs>& dialogs,
    const std::function<void(mTDeclaration&)>& edit, int page = 0) {
  mTDeclaration declaration;
  declaration.PrepareNew();
  declaration.InspectionNumber = "7701";
  declaration.SetIncomeFlags(kIncomeInCountry);
  edit(declaration);
  const QString path = folder + QStringLiteral("/return.kv4");
  declaration.SaveToFile(path.toStdString());
  ui::TFormMainSetup setup;
  setup.Arguments = {path};
  setup.Dialogs = dialogs;
  auto main = std::make_unique<ui::TFormMain>(std::move(setup));
  main->SectionButton(ui::TSection::kDeduction)->Click();
  auto* screen = qobject_cast<ui::TfrFrameDeductData*>(main->CurrentScreen());
  if (!screen) qFatal("the deductions screen is not shown");
  if (page != 0) screen->PageButton(page)->Click();
  return main;
}

inline ui::TfrFrameDeductData& DeductionsOf(ui::TFormMain& main) {
  auto* screen = qobject_cast<ui::TfrFrameDeductData*>(main.CurrentScreen());
  if (!screen) qFatal("the deductions screen is not shown");
  return *screen;
}

// The page of the deductions section shown, as `Page`.
template <class Page>
Page& PageOf(ui::TFormMain& main) {
  auto* page = qobject_cast<Page*>(DeductionsOf(main).CurrentPage());
  if (!page) qFatal("another deductions page is shown");
  return *page;
}

// Types the text key by key (any character, Cyrillic too), as a user would.
inline void Keys(QWidget* field, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key =
        c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

// Replaces the field's text by typing (an empty text clears it).
inline void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  if (text.isEmpty())
    QTest::keyClick(field, Qt::Key_Delete);
  else
    Keys(field, text);
}

// The return of the window computed, with what the screen shows stored first.
inline kTSvodSum Computed(ui::TFormMain& main) {
  main.CurrentScreen()->Store();
  kTSvodSum sum;
  sum.Run(main.Declaration());
  return sum;
}

inline Money Roubles(int64_t roubles) {
  return Money::Roubles(roubles);
}

}  // namespace kvor::test
