#include "ui/screens/paged_frame.h"

#include <QBoxLayout>

#include "ui/controls/flash_button.h"
#include "ui/shell/form_main.h"

namespace kvor::ui {

TPagedFrame::TPagedFrame(QWidget* owner, TFormMain& main)
    : TThinkingFrame(owner, main.DeclarationPointer()), main_(main) {}

void TPagedFrame::Store() {
  if (page_) page_->Store();
}

uint16_t TPagedFrame::Check() {
  return page_ ? page_->Check() : 0;
}

void TPagedFrame::FocusField(uint16_t field) {
  if (page_) page_->FocusField(field);
}

void TPagedFrame::Entered() {
  if (page_) page_->Entered();
}

TFlashButton* TPagedFrame::PageButton(int page) const {
  auto found = buttons_.find(page);
  return found == buttons_.end() ? nullptr : found->second;
}

void TPagedFrame::SetPageButton(int page, TFlashButton* button) {
  buttons_[page] = button;
  button->SetGroupIndex(1);
  connect(button, &TFlashButton::clicked, this, [this, page] { PageButtonClicked(page); });
}

void TPagedFrame::ShowPage(int page, uint16_t field) {
  if (!buttons_.count(page)) return;
  if (page != pageIndex_)
    BuildPage(page);
  else
    PressPageButton();
  if (page_) page_->FocusField(field);
}

void TPagedFrame::PageButtonClicked(int page) {
  if (page == pageIndex_ || !page_) {
    PressPageButton();
    if (!page_) BuildPage(page);
    return;
  }
  // The button of the page shown stays highlighted while that page is asked whether the user may
  // leave it.
  PressPageButton();
  page_->Store();
  const uint16_t field = page_->Check();
  if (field != 0) {
    PressPageButton();
    page_->FocusField(field);
    return;
  }
  BuildPage(page);
  if (page_) page_->Entered();
}

void TPagedFrame::BuildPage(int page) {
  TThinkingFrame* next = CreatePage(page);
  if (!next) return;
  if (page_) {
    pageHost_->removeWidget(page_);
    delete page_;
  }
  next->setParent(this);
  page_ = next;
  pageIndex_ = page;
  pageHost_->addWidget(page_, 1);
  page_->show();
  PressPageButton();
}

void TPagedFrame::PressPageButton() {
  if (TFlashButton* button = PageButton(pageIndex_)) button->SetDown(true);
}

}  // namespace kvor::ui
