#include "ui/print/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui/print/render/form_render.h"

namespace kvor::ui {

namespace {

// Around and between the sheets, in pixels.
constexpr int kMargin = 14;
constexpr int kGap = 14;
// Sheets drawn and kept for showing again; farther ones are drawn anew when they come back.
constexpr size_t kKeptSheets = 8;
constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 4;
constexpr double kZoomStep = 1.25;

}  // namespace

// The sheets one under the other at the zoom chosen; a sheet is drawn when it is painted.
class TPreviewPages : public QWidget {
 public:
  TPreviewPages(std::shared_ptr<const TPrintedForm> form, QWidget* parent)
      : QWidget(parent), form_(std::move(form)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  double Zoom() const { return zoom_; }
  void SetZoom(double zoom) {
    zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    if (std::abs(zoom - zoom_) < 1e-9 && sized_) return;
    zoom_ = zoom;
    sized_ = true;
    drawn_.clear();
    QSize sheet = SheetSize();
    int count = std::max<int>(1, static_cast<int>(form_->Pages.size()));
    resize(sheet.width() + 2 * kMargin, count * (sheet.height() + kGap) - kGap + 2 * kMargin);
    update();
  }

  // The sheet's size on the screen at this zoom, in pixels.
  QSize SheetSize() const {
    double perMm = PixelsPerMm();
    return QSize(qRound(kPrintedPageWidth * perMm), qRound(kPrintedPageHeight * perMm));
  }
  static double PixelsPerMmAt(double zoom, const QWidget* widget) {
    return zoom * widget->logicalDpiX() / 25.4;
  }
  double PixelsPerMm() const { return PixelsPerMmAt(zoom_, this); }
  // The top of the sheet of the page (0-based) in the widget.
  int SheetTop(int index) const { return kMargin + index * (SheetSize().height() + kGap); }
  // The page whose sheet lies at `y`, 0-based.
  int PageAt(int y) const {
    int count = static_cast<int>(form_->Pages.size());
    int index = (y - kMargin) / std::max(1, SheetSize().height() + kGap);
    return std::clamp(index, 0, std::max(0, count - 1));
  }
  int PagesDrawn() const { return pagesDrawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (form_->Pages.empty()) return;
    QSize sheet = SheetSize();
    int x = (width() - sheet.width()) / 2;
    for (int index = PageAt(event->rect().top()); index <= PageAt(event->rect().bottom());
         ++index) {
      QRect place(QPoint(x, SheetTop(index)), sheet);
      if (!place.intersects(event->rect())) continue;
      painter.fillRect(place.translated(3, 3), palette().color(QPalette::Shadow));
      painter.drawImage(place.topLeft(), Sheet(index));
    }
  }

 private:
  // The page drawn at this zoom, from those kept or anew.
  const QImage& Sheet(int index) {
    auto kept = drawn_.find(index);
    if (kept != drawn_.end()) return kept->second;
    while (drawn_.size() >= kKeptSheets) {
      // The sheet farthest from this one is given up.
      auto farthest = std::max_element(drawn_.begin(), drawn_.end(), [&](auto& a, auto& b) {
        return std::abs(a.first - index) < std::abs(b.first - index);
      });
      drawn_.erase(farthest);
    }
    double ratio = devicePixelRatioF();
    QImage image =
        RenderPrintedPageImage(form_->Pages[static_cast<size_t>(index)], PixelsPerMm() * ratio);
    image.setDevicePixelRatio(ratio);
    ++pagesDrawn_;
    return drawn_.emplace(index, std::move(image)).first->second;
  }

  std::shared_ptr<const TPrintedForm> form_;
  double zoom_ = 1;
  bool sized_ = false;
  std::map<int, QImage> drawn_;
  int pagesDrawn_ = 0;
};

TPrintPreview::TPrintPreview(std::shared_ptr<const TPrintedForm> form, std::function<void()> print,
                             QWidget* owner)
    : QDialog(owner), form_(std::move(form)) {
  setObjectName(QStringLiteral("PrintPreview"));
  int count = static_cast<int>(form_->Pages.size());

  auto* tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("tbPreview"));
  auto action = [&](const char* name, const QString& text, QStyle::StandardPixmap icon,
                    const QKeySequence& keys, auto handler) {
    auto* item = new QAction(text, this);
    item->setObjectName(QLatin1String(name));
    if (icon != QStyle::SP_CustomBase) item->setIcon(style()->standardIcon(icon));
    item->setToolTip(text);
    if (!keys.isEmpty()) item->setShortcut(keys);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  // Tool buttons that show their text, beside the icon when there is one.
  auto button = [&](QAction* item) {
    auto* tool = new QToolButton(tools);
    tool->setDefaultAction(item);
    tool->setToolButtonStyle(item->icon().isNull() ? Qt::ToolButtonTextOnly
                                                   : Qt::ToolButtonTextBesideIcon);
    tool->setAutoRaise(true);
    tools->addWidget(tool);
  };

  tools->addAction(action("acFirstPage", QStringLiteral("Первая страница"),
                          QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home),
                          [this] { ShowPage(1); }));
  tools->addAction(action("acPreviousPage", QStringLiteral("Предыдущая страница"),
                          QStyle::SP_ArrowLeft, QKeySequence(),
                          [this] { ShowPage(CurrentPage() - 1); }));
  sbPage_ = new QSpinBox(tools);
  sbPage_->setObjectName(QStringLiteral("sbPage"));
  sbPage_->setRange(1, std::max(1, count));
  sbPage_->setToolTip(QStringLiteral("Номер страницы"));
  sbPage_->setKeyboardTracking(false);
  connect(sbPage_, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value); });
  tools->addWidget(sbPage_);
  auto* pageCount = new QLabel(QStringLiteral(" из %1 ").arg(count), tools);
  pageCount->setObjectName(QStringLiteral("lbPageCount"));
  tools->addWidget(pageCount);
  tools->addAction(action("acNextPage", QStringLiteral("Следующая страница"), QStyle::SP_ArrowRight,
                          QKeySequence(), [this] { ShowPage(CurrentPage() + 1); }));
  tools->addAction(action("acLastPage", QStringLiteral("Последняя страница"),
                          QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End),
                          [this, count] { ShowPage(count); }));
  tools->addSeparator();
  button(action("acZoomOut", QStringLiteral("Уменьшить"), QStyle::SP_CustomBase,
                QKeySequence(QKeySequence::ZoomOut), [this] { SetZoom(Zoom() / kZoomStep); }));
  lbZoom_ = new QLabel(tools);
  lbZoom_->setObjectName(QStringLiteral("lbZoom"));
  lbZoom_->setAlignment(Qt::AlignCenter);
  lbZoom_->setMinimumWidth(lbZoom_->fontMetrics().horizontalAdvance(QStringLiteral(" 400 % ")));
  tools->addWidget(lbZoom_);
  button(action("acZoomIn", QStringLiteral("Увеличить"), QStyle::SP_CustomBase,
                QKeySequence(QKeySequence::ZoomIn), [this] { SetZoom(Zoom() * kZoomStep); }));
  button(action("acFitWidth", QStringLiteral("По ширине"), QStyle::SP_CustomBase, QKeySequence(),
                [this] { FitWidth(); }));
  button(action("acFitPage", QStringLiteral("Страница целиком"), QStyle::SP_CustomBase,
                QKeySequence(), [this] { FitPage(); }));
  tools->addSeparator();
  QAction* printing = action("acPrint", QStringLiteral("Печать…"), QStyle::SP_CustomBase,
                             QKeySequence(QKeySequence::Print), [print = std::move(print)] {
                               if (print) print();
                             });
  button(printing);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("saPages"));
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter);
  pages_ = new TPreviewPages(form_, scroll_);
  pages_->SetZoom(1);
  scroll_->setWidget(pages_);
  scroll_->setFocusPolicy(Qt::StrongFocus);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { UpdatePageBox(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(scroll_, 1);
  SetZoom(1);
}

TPrintPreview::~TPrintPreview() = default;

int TPrintPreview::CurrentPage() const {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  return pages_->PageAt(bar->value() + scroll_->viewport()->height() / 2) + 1;
}

void TPrintPreview::ShowPage(int number) {
  int count = static_cast<int>(form_->Pages.size());
  number = std::clamp(number, 1, std::max(1, count));
  scroll_->verticalScrollBar()->setValue(pages_->SheetTop(number - 1) - kMargin);
  UpdatePageBox();
}

double TPrintPreview::Zoom() const {
  return pages_->Zoom();
}

void TPrintPreview::SetZoom(double zoom) {
  int page = CurrentPage();
  pages_->SetZoom(zoom);
  lbZoom_->setText(QStringLiteral("%1 %").arg(qRound(pages_->Zoom() * 100)));
  ShowPage(page);
}

void TPrintPreview::FitWidth() {
  int room = scroll_->viewport()->width() - 2 * kMargin;
  SetZoom(room / (kPrintedPageWidth * TPreviewPages::PixelsPerMmAt(1, pages_)));
}

void TPrintPreview::FitPage() {
  double perMm = TPreviewPages::PixelsPerMmAt(1, pages_);
  double width = (scroll_->viewport()->width() - 2 * kMargin) / (kPrintedPageWidth * perMm);
  double height = (scroll_->viewport()->height() - 2 * kMargin) / (kPrintedPageHeight * perMm);
  SetZoom(std::min(width, height));
}

int TPrintPreview::PagesDrawn() const {
  return pages_->PagesDrawn();
}

void TPrintPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first sight shows the first sheet whole, once the window has its size.
  if (!fitted_) {
    fitted_ = true;
    FitPage();
    ShowPage(1);
  }
}

void TPrintPreview::UpdatePageBox() {
  QSignalBlocker blocked(sbPage_);
  sbPage_->setValue(CurrentPage());
}

}  // namespace kvor::ui
