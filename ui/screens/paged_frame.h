#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "ui/shell/thinking_frame.h"

class QBoxLayout;

namespace kvor::ui {

class TFlashButton;
class TFormMain;

// A section screen that shows one page at a time under its page buttons (the taxpayer, the
// income in the country, the deductions). The page shown is the screen: storing, checking and
// focusing go to it.
//
// A page button stores the page shown and runs its leave check; a field to fix keeps the page
// (its button goes down again and the field is focused), else the new page replaces it. Its own
// button does nothing. A page is built afresh from the return each time it is shown, and fills
// its controls before it joins the window, so filling is not taken for the user's changes.
//
// The subclass makes its buttons (SetPageButton), lays them out, gives the place of the pages
// (SetPageHost), builds the pages (CreatePage) and shows the first one (BuildPage).
class TPagedFrame : public TThinkingFrame {
  Q_OBJECT

 public:
  void Store() override;
  uint16_t Check() override;
  void FocusField(uint16_t field) override;
  // Shows page `page` (built afresh when another one is shown, which is then neither stored nor
  // checked) and focuses `field` there. Pages the screen does not have are ignored.
  void ShowPage(int page, uint16_t field) override;
  // Passed on to the page shown.
  void Entered() override;

  int CurrentPageIndex() const { return pageIndex_; }
  TThinkingFrame* CurrentPage() const { return page_; }
  TFlashButton* PageButton(int page) const;

 protected:
  TPagedFrame(QWidget* owner, TFormMain& main);

  // `button` shows page `page`: it joins the buttons of one group, one down at a time.
  void SetPageButton(int page, TFlashButton* button);
  // Where the pages are put (stretched to fill it).
  void SetPageHost(QBoxLayout* host) { pageHost_ = host; }
  // A new page of kind `page` over the return, parentless (BuildPage adopts it); nullptr for a
  // page the screen does not have.
  virtual TThinkingFrame* CreatePage(int page) = 0;
  // Replaces the page shown by a new page `page`, without storing or checking the old one.
  void BuildPage(int page);

  TFormMain& Main() const { return main_; }

 private:
  void PageButtonClicked(int page);
  void PressPageButton();

  TFormMain& main_;
  std::map<int, TFlashButton*> buttons_;
  QBoxLayout* pageHost_ = nullptr;
  TThinkingFrame* page_ = nullptr;
  int pageIndex_ = -1;
};

}  // namespace kvor::ui
