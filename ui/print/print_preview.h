#pragma once

// The preview of the printed return: its pages one under the other, each drawn only when it
// comes into view, with the tools to page, to zoom and to print.

#include <QDialog>
#include <functional>
#include <memory>

#include "core/export/printed_form.h"

class QLabel;
class QScrollArea;
class QSpinBox;

namespace kvor::ui {

class TPreviewPages;

class TPrintPreview : public QDialog {
  Q_OBJECT

 public:
  // `print` is called by "Печать…"; the preview stays open.
  TPrintPreview(std::shared_ptr<const TPrintedForm> form, std::function<void()> print,
                QWidget* owner);
  ~TPrintPreview() override;

  // The page in view, 1-based.
  int CurrentPage() const;
  void ShowPage(int number);
  // The zoom: 1 shows the sheet at its real size.
  double Zoom() const;
  void SetZoom(double zoom);
  void FitWidth();
  void FitPage();
  // How many pages have been drawn so far (every zoom counts anew).
  int PagesDrawn() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdatePageBox();

  std::shared_ptr<const TPrintedForm> form_;
  QScrollArea* scroll_ = nullptr;
  TPreviewPages* pages_ = nullptr;
  QSpinBox* sbPage_ = nullptr;
  QLabel* lbZoom_ = nullptr;
  bool fitted_ = false;
};

}  // namespace kvor::ui
