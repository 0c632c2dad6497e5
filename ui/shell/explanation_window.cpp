#include "ui/shell/explanation_window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/shell/texts.h"
#include "ui/shell/user_dialogs.h"

namespace kvor::ui {

namespace {

const QString kPdfFilters = QStringLiteral("Документ PDF (*.pdf)");
const QString kHtmlFilters = QStringLiteral("Страница HTML (*.html *.htm)");

QString SaveFailed(const QString& path, const QString& reason) {
  return QStringLiteral("Не удалось сохранить пояснение в файл ") + QDir::toNativeSeparators(path) +
         (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason);
}

}  // namespace

TExplanationWindow::TExplanationWindow(std::shared_ptr<TUserDialogs> dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(std::move(dialogs)) {
  setObjectName(QStringLiteral("ExplanationWindow"));
  setWindowTitle(QStringLiteral("Пояснение к расчету - Квор 2014"));
  setAttribute(Qt::WA_DeleteOnClose);

  tbExplanation = new QTextBrowser(this);
  tbExplanation->setObjectName(QStringLiteral("tbExplanation"));
  tbExplanation->setOpenLinks(false);
  connect(tbExplanation, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (std::optional<ExplanationJump> jump = ParseExplanationLink(url.toString().toStdString()))
      emit JumpRequested(jump->Section, jump->Field);
  });

  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
  };
  bnPrint = button("bnPrint", QStringLiteral("Печать…"));
  bnSavePdf = button("bnSavePdf", QStringLiteral("Сохранить в PDF…"));
  bnSaveHtml = button("bnSaveHtml", QStringLiteral("Сохранить в HTML…"));
  bnClose = button("bnClose", QStringLiteral("Закрыть"));
  connect(bnPrint, &QPushButton::clicked, this, &TExplanationWindow::Print);
  connect(bnSavePdf, &QPushButton::clicked, this, &TExplanationWindow::SavePdf);
  connect(bnSaveHtml, &QPushButton::clicked, this, &TExplanationWindow::SaveHtml);
  connect(bnClose, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the window, as it closes a dialog.
  connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bnPrint);
  buttons->addWidget(bnSavePdf);
  buttons->addWidget(bnSaveHtml);
  buttons->addStretch();
  buttons->addWidget(bnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tbExplanation, 1);
  layout->addLayout(buttons);
  setMinimumSize(600, 400);
  resize(900, 680);
}

void TExplanationWindow::SetExplanation(const Explanation& explanation) {
  explanation_ = explanation;
  const QString html = QString::fromStdString(ExplanationHtml(explanation, true));
  if (html == html_) return;
  QScrollBar* scroll = tbExplanation->verticalScrollBar();
  const int position = html_.isEmpty() ? 0 : scroll->value();
  html_ = html;
  tbExplanation->setHtml(html_);
  scroll->setValue(position);
}

std::unique_ptr<QTextDocument> TExplanationWindow::PrintedDocument() const {
  auto document = std::make_unique<QTextDocument>();
  document->setHtml(QString::fromStdString(ExplanationHtml(explanation_, false)));
  return document;
}

void TExplanationWindow::Print() {
  TPrintChoice choice;
  if (!dialogs_->ChoosePrinter(this, 0, choice)) return;
  QPrinter printer;
  // Printing to a PDF file: the file stands for the printer.
  if (choice.Printer.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(choice.Printer);
  } else {
    printer.setPrinterName(choice.Printer);
  }
  printer.setCopyCount(choice.Copies);
  if (choice.FromPage > 0) printer.setFromTo(choice.FromPage, choice.ToPage);
  printer.setDocName(windowTitle());
  PrintedDocument()->print(&printer);
}

void TExplanationWindow::SavePdf() {
  const QString path = dialogs_->SaveFileName(this, texts::kExplanationPdfTitle, kPdfFilters,
                                              QStringLiteral("pdf"), QString());
  if (path.isEmpty()) return;
  // Written in one step: a failed save leaves the old file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    dialogs_->Error(this, SaveFailed(path, file.errorString()));
    return;
  }
  {
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("Пояснение к расчету"));
    writer.setCreator(texts::kAppTitle);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    PrintedDocument()->print(&writer);
  }
  if (!file.commit()) dialogs_->Error(this, SaveFailed(path, file.errorString()));
}

void TExplanationWindow::SaveHtml() {
  const QString path = dialogs_->SaveFileName(this, texts::kExplanationHtmlTitle, kHtmlFilters,
                                              QStringLiteral("html"), QString());
  if (path.isEmpty()) return;
  const std::string html = ExplanationHtml(explanation_, false);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(html.data(), static_cast<qint64>(html.size())) !=
          static_cast<qint64>(html.size()) ||
      !file.commit())
    dialogs_->Error(this, SaveFailed(path, file.errorString()));
}

bool TExplanationWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) emit Activated();
  return QWidget::event(event);
}

}  // namespace kvor::ui
