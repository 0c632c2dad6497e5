#include "ui/dialogs/about.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/directories/directory_set.h"
#include "ui/shell/glyphs.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"

namespace kvor::ui {

TfmAbout::TfmAbout(const std::vector<TDirectoryLine>& directories, const QString& rates,
                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TfmAbout"));
  setWindowTitle(QStringLiteral("О программе"));

  auto* icon = new QLabel(this);
  icon->setPixmap(ApplicationIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  lbProgram = new QLabel(this);
  lbProgram->setObjectName(QStringLiteral("lbProgram"));
  lbProgram->setTextFormat(Qt::RichText);
  lbProgram->setTextInteractionFlags(Qt::TextBrowserInteraction);
  lbProgram->setOpenExternalLinks(true);
  lbProgram->setText(
      QStringLiteral("<h2>Квор 2014</h2>"
                     "<p>Версия %1</p>"
                     "<p>Декларация о доходах физического лица за 2014 год: формы 3-НДФЛ "
                     "и 4-НДФЛ.</p>"
                     "<p>Вопросы и сообщения об ошибках: <a href=\"mailto:%2\">%2</a></p>")
          .arg(QStringLiteral(KVOR_VERSION), texts::kSupportEmail));

  lvDirectories = new QTreeWidget(this);
  lvDirectories->setObjectName(QStringLiteral("lvDirectories"));
  lvDirectories->setHeaderLabels({QStringLiteral("Справочник"), QStringLiteral("Файл"),
                                  QStringLiteral("Дата"), QStringLiteral("Строк")});
  lvDirectories->setRootIsDecorated(false);
  lvDirectories->setSelectionMode(QAbstractItemView::NoSelection);
  lvDirectories->setFocusPolicy(Qt::NoFocus);
  for (const TDirectoryLine& line : directories) {
    QStringList texts{line.Title};
    if (line.Path.isEmpty()) {
      texts << QString::fromUtf8(kNotLoaded) << QString() << QString();
    } else {
      const QFileInfo file(line.Path);
      texts << QDir::toNativeSeparators(file.absoluteFilePath())
            << file.lastModified().date().toString(QStringLiteral("dd.MM.yyyy"))
            << QString::number(line.Rows);
    }
    auto* item = new QTreeWidgetItem(texts);
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(1, texts[1]);
    lvDirectories->addTopLevelItem(item);
  }
  for (int column = 0; column < lvDirectories->columnCount(); ++column)
    lvDirectories->resizeColumnToContents(column);
  // As tall as its rows: no empty space under them.
  lvDirectories->setFixedHeight(lvDirectories->header()->sizeHint().height() +
                                lvDirectories->sizeHintForRow(0) *
                                    static_cast<int>(directories.size()) +
                                2 * lvDirectories->frameWidth() + 4);

  lbRates = new QLabel(rates, this);
  lbRates->setObjectName(QStringLiteral("lbRates"));
  lbRates->setWordWrap(true);
  lbRates->setTextInteractionFlags(Qt::TextSelectableByMouse);

  lbUserFolder =
      new QLabel(QStringLiteral("Обновлённые справочники записываются в папку %1 и читаются вместо "
                                "справочников, поставленных с программой (папка %2).")
                     .arg(QDir::toNativeSeparators(UserDataFolder()),
                          QDir::toNativeSeparators(ProgramFolder())),
                 this);
  lbUserFolder->setObjectName(QStringLiteral("lbUserFolder"));
  lbUserFolder->setWordWrap(true);
  lbUserFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

  bnOk = new QPushButton(QStringLiteral("OK"), this);
  bnOk->setObjectName(QStringLiteral("bnOk"));
  bnOk->setDefault(true);
  connect(bnOk, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(lbProgram, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOk);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(new QLabel(QStringLiteral("Справочники:"), this));
  layout->addWidget(lvDirectories);
  layout->addWidget(lbRates);
  layout->addWidget(lbUserFolder);
  layout->addLayout(buttons);
  resize(std::max(640, lvDirectories->header()->length() + 40), sizeHint().height());
}

}  // namespace kvor::ui
