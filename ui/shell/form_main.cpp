#include "ui/shell/form_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/directories/activity_codes.h"
#include "core/directories/countries.h"
#include "core/directories/currency_rates.h"
#include "core/directories/directory_set.h"
#include "core/directories/inspections.h"
#include "core/directories/rate_import.h"
#include "core/model/declaration.h"
#include "core/storage/recovery_copy.h"
#include "core/validation/exchange_schema.h"
#include "ui/controls/flash_button.h"
#include "ui/dialogs/input_inspection_number.h"
#include "ui/dialogs/list_picker.h"
#include "ui/dialogs/load_soun.h"
#include "ui/shell/glyphs.h"
#include "ui/shell/help_window.h"
#include "ui/shell/program_folder.h"
#include "ui/shell/texts.h"
#include "ui/shell/thinking_frame.h"
#include "ui/shell/translations.h"

namespace kvor::ui {

namespace {

const QString kOrganisation = QStringLiteral("Таливер");

struct SectionButtonInfo {
  TSection Section;
  const char* Name;
  QString Caption;
  QString Hint;
  const char* Glyph;
};

const SectionButtonInfo kSectionButtons[] = {
    {TSection::kInitialData, "fbInitialData", QStringLiteral("Задание условий"),
     QStringLiteral("Выбор режима ввода"), "initial_data"},
    {TSection::kPersonData, "fbPrsonInfo", QStringLiteral("Сведения о декларанте"),
     QStringLiteral("Персональные данные налогоплательщика"), "person"},
    {TSection::kRussianIncome, "fbRussianIncome", QStringLiteral("Доходы, полученные в РФ"),
     QStringLiteral("Доходы, полученные от налоговых агентов или иных источников, в т.ч. физлиц"),
     "russian_income"},
    {TSection::kInvestTov, "fbInvestTov", QStringLiteral("Инвест. товарищества"),
     QStringLiteral("Данные по участию в инвестиционных товариществах"), "invest_tov"},
    {TSection::kForeignIncome, "fbForeignIncome", QStringLiteral("Доходы за пределами РФ"),
     QStringLiteral("Доходы, полученные в иностранной валюте"), "foreign_income"},
    {TSection::kBusinessIncome, "fbBusinessIncome", QStringLiteral("Предприниматели"),
     QStringLiteral("Доходы, полученные от предпринимательской деятельности без образования "
                    "юридического лица и частной практики"),
     "business"},
    {TSection::kDeduction, "fbDeduction", QStringLiteral("Вычеты"),
     QStringLiteral("Стандартные, социальные и имущественный налоговые вычеты"), "deduction"},
};

constexpr QSize kSectionButtonSize(128, 72);
// The lowest a section button gets in a low window: its picture and two lines of caption.
constexpr int kSectionButtonMinHeight = 56;
constexpr QSize kSectionGlyphSize(32, 32);
constexpr QSize kToolGlyphSize(24, 24);
constexpr QSize kToolButtonWithText(80, 47);
constexpr QSize kToolButtonPlain(35, 35);

// The names of the window settings.
const QString kShowStdToolbar = QStringLiteral("ShowStdToolbar");
const QString kTextLabels = QStringLiteral("TextLabels");

}  // namespace

TFormMain::TFormMain(TFormMainSetup setup, QWidget* parent)
    : QMainWindow(parent),
      screens_(std::move(setup.Screens)),
      dialogs_(std::move(setup.Dialogs)),
      services_(std::move(setup.Services)),
      printModules_(std::move(setup.PrintModules)),
      recoveryInterval_(setup.RecoveryInterval) {
  // Before any of the window's widgets is made: each takes the default locale when created.
  UseRussianLocale();
  setObjectName(QStringLiteral("FormMain"));
  tmRecovery = new QTimer(this);
  tmRecovery->setObjectName(QStringLiteral("tmRecovery"));
  tmRecovery->setSingleShot(true);
  connect(tmRecovery, &QTimer::timeout, this, &TFormMain::WriteRecoveryCopy);
  setMinimumSize(750, 550);
  resize(1000, 760);

  CreateMenu();
  CreateToolBar();
  CreateSections();

  QSettings settings(kOrganisation, texts::kAppTitle);
  miStdToolbar->setChecked(settings.value(kShowStdToolbar, true).toBool());
  miTextLabels->setChecked(settings.value(kTextLabels, true).toBool());
  CoolBarButtons->setVisible(miStdToolbar->isChecked());
  ApplyTextLabels(miTextLabels->isChecked());

  // The return named on the command line: the only parameter, or the one after "-p".
  QString fileName;
  const QStringList& arguments = setup.Arguments;
  if (arguments.size() == 1 || arguments.size() == 2) {
    if (arguments[0].toLower() == QStringLiteral("-p"))
      fileName = arguments.size() == 2 ? arguments[1] : QString();
    else
      fileName = arguments[0];
  }
  if (fileName.isEmpty())
    declaration_ = NewReturn();
  else
    LoadOrStartNew(fileName);
  UpdateTitle();
  LoadDirectories();

  ShowConditionsScreen();
  saved_ = true;
  EnableSectionButtons();
}

TFormMain::~TFormMain() {
  DropScreen();
  QSettings settings(kOrganisation, texts::kAppTitle);
  if (settings.isWritable()) {
    QRect frame = frameGeometry();
    settings.setValue(QStringLiteral("FullScreen"), isMaximized());
    settings.setValue(QStringLiteral("wLeft"), frame.left());
    settings.setValue(QStringLiteral("wTop"), frame.top());
    settings.setValue(QStringLiteral("wWidth"), frame.width());
    settings.setValue(QStringLiteral("wHeight"), frame.height());
  }
}

void TFormMain::CreateMenu() {
  auto add = [this](QMenu* menu, const char* name, const QString& text, auto command) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<decltype(command), std::nullptr_t>)
      connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return action;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  add(file, "miCreate", QStringLiteral("Создать"), &TFormMain::CommandNew)
      ->setShortcut(QKeySequence::New);
  add(file, "miOpen", QStringLiteral("Открыть"), &TFormMain::CommandOpen)
      ->setShortcut(QKeySequence::Open);
  add(file, "miSave", QStringLiteral("Сохранить"), &TFormMain::CommandSave)
      ->setShortcut(QKeySequence::Save);
  add(file, "miSaveAs", QStringLiteral("Сохранить как..."), &TFormMain::CommandSaveAs);
  file->addSeparator();
  add(file, "miImportStatement", QStringLiteral("Импорт выписки брокера…"),
      &TFormMain::CommandImportStatement);
  file->addSeparator();
  QAction* exit = add(file, "miExit", QStringLiteral("Выход"), nullptr);
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* kvor = menuBar()->addMenu(QStringLiteral("Квор"));
  add(kvor, "miView", QStringLiteral("Просмотр"), &TFormMain::CommandPreview);
  add(kvor, "miPrint", QStringLiteral("Печать"), &TFormMain::CommandPrint);
  add(kvor, "miExport", QStringLiteral("Экспорт в xml"), &TFormMain::CommandExport);
  add(kvor, "miCheck", QStringLiteral("Проверить"), &TFormMain::CommandCheck);
  kvor->addSeparator();
  add(kvor, "miExplain", QStringLiteral("Пояснение к расчету"), &TFormMain::CommandExplain);

  QMenu* options = menuBar()->addMenu(QStringLiteral("Настройки"));
  miStdToolbar = add(options, "miStdToolbar", QStringLiteral("Стандартная панель"), nullptr);
  miStdToolbar->setCheckable(true);
  connect(miStdToolbar, &QAction::triggered, this, &TFormMain::ToggleStdToolbar);
  miTextLabels = add(options, "miTextLabels", QStringLiteral("Подписи под кнопками"), nullptr);
  miTextLabels->setCheckable(true);
  connect(miTextLabels, &QAction::triggered, this, &TFormMain::ToggleTextLabels);
  options->addSeparator();
  add(options, "miUpdateInspections", QStringLiteral("Обновить справочник инспекций (СОУН)…"),
      &TFormMain::CommandUpdateInspections);
  add(options, "miUpdateOkved", QStringLiteral("Обновить справочник ОКВЭД…"),
      &TFormMain::CommandUpdateOkved);
  add(options, "miImportRates", QStringLiteral("Загрузить курсы валют ЦБ…"),
      &TFormMain::CommandImportRates);

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  add(help, "miHelp", QStringLiteral("Справка"), &TFormMain::CommandHelp)
      ->setShortcut(QKeySequence::HelpContents);
  help->addSeparator();
  add(help, "miAbout", QStringLiteral("О программе"), &TFormMain::CommandAbout);
}

void TFormMain::CreateToolBar() {
  CoolBarButtons = new QToolBar(QStringLiteral("Стандартная панель"), this);
  CoolBarButtons->setObjectName(QStringLiteral("CoolBarButtons"));
  CoolBarButtons->setMovable(false);
  CoolBarButtons->setFloatable(false);
  CoolBarButtons->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  addToolBar(Qt::TopToolBarArea, CoolBarButtons);

  struct ToolButtonInfo {
    const char* Name;
    QString Caption;
    QString Hint;
    const char* Glyph;
    void (TFormMain::*Command)();
  };
  const ToolButtonInfo buttons[] = {
      {"fbCreate", QStringLiteral("Создать"), QStringLiteral("Создать"), "create",
       &TFormMain::CommandNew},
      {"fbOpen", QStringLiteral("Открыть"), QStringLiteral("Открыть"), "open",
       &TFormMain::CommandOpen},
      {"fbSave", QStringLiteral("Сохранить"), QStringLiteral("Сохранить"), "save",
       &TFormMain::CommandSave},
      {nullptr, {}, {}, nullptr, nullptr},
      {"fbView", QStringLiteral("Просмотр"), QStringLiteral("Просмотр"), "view",
       &TFormMain::CommandPreview},
      {"fbPrint", QStringLiteral("Печать"), QStringLiteral("Печать"), "print",
       &TFormMain::CommandPrint},
      {nullptr, {}, {}, nullptr, nullptr},
      {"fbExsport", QStringLiteral("Файл xml"), QStringLiteral("Экспорт в xml"), "export",
       &TFormMain::CommandExport},
      {"fbCheck", QStringLiteral("Проверить"), QStringLiteral("Проверить"), "check",
       &TFormMain::CommandCheck},
  };
  for (const ToolButtonInfo& info : buttons) {
    if (!info.Name) {
      CoolBarButtons->addSeparator();
      continue;
    }
    auto* button = new TFlashButton(CoolBarButtons);
    button->setObjectName(QLatin1String(info.Name));
    button->setProperty("caption", info.Caption);
    button->setToolTip(info.Hint);
    button->SetLayout(TFlashButton::GlyphLayout::kTop);
    button->SetSpacing(2);
    button->FieldNormalColor = Qt::transparent;  // the tool bar's own background shows through
    button->SetGlyph(GlyphPixmap(QLatin1String(info.Glyph), kToolGlyphSize));
    auto command = info.Command;
    connect(button, &TFlashButton::clicked, this, [this, command] { (this->*command)(); });
    CoolBarButtons->addWidget(button);
    toolButtons_.push_back(button);
  }
}

void TFormMain::CreateSections() {
  // The section column stays in view at every size of the window; only the screen scrolls.
  auto* client = new QWidget(this);
  setCentralWidget(client);

  PnlSelectGroup = new QFrame(client);
  PnlSelectGroup->setObjectName(QStringLiteral("PnlSelectGroup"));
  PnlSelectGroup->setFrameShape(QFrame::StyledPanel);
  PnlSelectGroup->setFixedWidth(kSectionButtonSize.width() + 8);
  // The column's height is the window's: the buttons fit themselves into it (FitSectionButtons).
  PnlSelectGroup->setMinimumHeight(1);
  auto* column = new QVBoxLayout(PnlSelectGroup);
  column->setSizeConstraint(QLayout::SetNoConstraint);
  column->setContentsMargins(3, 3, 3, 3);
  column->setSpacing(2);
  for (const SectionButtonInfo& info : kSectionButtons) {
    auto* button = new TFlashButton(PnlSelectGroup);
    button->setObjectName(QLatin1String(info.Name));
    button->SetCaption(info.Caption);
    button->setToolTip(info.Hint);
    button->SetLayout(TFlashButton::GlyphLayout::kTop);
    button->SetSpacing(3);
    button->SetGroupIndex(1);
    button->SetGlyph(GlyphPixmap(QLatin1String(info.Glyph), kSectionGlyphSize));
    button->setFixedSize(kSectionButtonSize);
    TSection section = info.Section;
    connect(button, &TFlashButton::clicked, this, [this, section] { SwitchSection(section); });
    column->addWidget(button);
    sectionButtons_[section] = button;
  }
  column->addStretch();
  PnlSelectGroup->installEventFilter(this);

  auto* scroll = new QScrollArea(client);
  scroll->setObjectName(QStringLiteral("ScrollMain"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  PnlFormContainer = new QWidget(scroll);
  PnlFormContainer->setObjectName(QStringLiteral("PnlFormContainer"));
  containerLayout_ = new QVBoxLayout(PnlFormContainer);
  containerLayout_->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(PnlFormContainer);

  auto* row = new QHBoxLayout(client);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(PnlSelectGroup);
  row->addWidget(scroll, 1);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PnlSelectGroup && event->type() == QEvent::Resize) FitSectionButtons();
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::FitSectionButtons() {
  // Each button is as tall as it is drawn for, or shorter when the window is too low for all of
  // them: every section stays in reach.
  const QLayout* column = PnlSelectGroup->layout();
  const QMargins margins = column->contentsMargins();
  const int count = static_cast<int>(sectionButtons_.size());
  const int available = PnlSelectGroup->contentsRect().height() - margins.top() - margins.bottom() -
                        column->spacing() * (count - 1);
  const int height =
      std::clamp(available / count, kSectionButtonMinHeight, kSectionButtonSize.height());
  for (auto& [section, button] : sectionButtons_) button->setFixedHeight(height);
}

void TFormMain::ApplyTextLabels(bool on) {
  for (TFlashButton* button : toolButtons_) {
    button->SetCaption(on ? button->property("caption").toString() : QString());
    button->setFixedSize(on ? kToolButtonWithText : kToolButtonPlain);
  }
}

void TFormMain::ToggleTextLabels(bool on) {
  QSettings settings(kOrganisation, texts::kAppTitle);
  if (!settings.isWritable()) return;
  settings.setValue(kTextLabels, on);
  ApplyTextLabels(on);
  if (CoolBarButtons->isVisible()) CoolBarButtons->setMinimumHeight(on ? 50 : 38);
}

void TFormMain::ToggleStdToolbar(bool on) {
  QSettings settings(kOrganisation, texts::kAppTitle);
  if (!settings.isWritable()) return;
  settings.setValue(kShowStdToolbar, on);
  if (on) CoolBarButtons->setMinimumHeight(miTextLabels->isChecked() ? 50 : 38);
  CoolBarButtons->setVisible(on);
}

void TFormMain::UpdateTitle() {
  QString name = fileName_.isEmpty() ? texts::kUntitled : QFileInfo(fileName_).fileName();
  setWindowTitle(name + texts::kTitleSuffix);
}

void TFormMain::LoadDirectories() {
  // The whole-return check reads the exchange file's schemas from the shipped files' folder.
  SetSchemaFolder(ProgramFolder().toStdString());
  LoadInspections(true);
  LoadCountries();
  LoadOkved();
  LoadCurrencyRates();
}

namespace {

// A directory that is there but cannot be read is as good as missing; the user hears why.
template <class T>
void ReportBroken(TUserDialogs& dialogs, QWidget* parent, const DirectoryResult<T>& result) {
  if (!result.Ok() && !result.Missing) dialogs.Error(parent, MessageText(result.Error));
}

}  // namespace

void TFormMain::LoadInspections(bool atStart) {
  const QString path = DirectoryFilePath(QString::fromUtf8(kInspectionFileName));
  DirectoryResult<InspectionDirectory> inspections = LoadInspectionDirectory(path.toStdString());
  if (inspections.Ok()) {
    const std::vector<CodeName>& rows = inspections.Value->Inspections;
    if (inspectionPicker_)
      inspectionPicker_->SetRows(rows);
    else
      inspectionPicker_ = new TfmInputInspectionNumber(
          rows, [this](QWidget* parent) { OpenInspectionImport(parent); }, this);
    directorySources_[QString::fromUtf8(kInspectionFileName)] = {path, rows.size()};
  } else if (!inspections.Missing) {
    if (atStart) {
      dialogs_->Error(this, texts::kInspectionsUnreadable + texts::kSupportEmail +
                                QStringLiteral("\n\n") + MessageText(inspections.Error));
      endRequested_ = true;
    } else {
      dialogs_->Error(this, MessageText(inspections.Error));
    }
  }
}

void TFormMain::LoadCountries() {
  const QString path = DirectoryFilePath(QString::fromUtf8(kCountryFileName));
  DirectoryResult<std::vector<CodeName>> countries = LoadCountryDirectory(path.toStdString());
  if (countries.Ok()) {
    countries_ = std::make_unique<std::vector<CodeName>>(std::move(*countries.Value));
    countryPicker_ = new TfmGrazhd(*countries_, this);
    directorySources_[QString::fromUtf8(kCountryFileName)] = {path, countries_->size()};
  }
  ReportBroken(*dialogs_, this, countries);
}

void TFormMain::LoadOkved() {
  const QString path = DirectoryFilePath(QString::fromUtf8(kActivityFileName));
  DirectoryResult<ActivityDirectory> okved = LoadActivityDirectory(path.toStdString());
  if (okved.Ok()) {
    // Replaced in place: whoever holds the directory sees the new rows.
    if (okved_)
      *okved_ = std::move(*okved.Value);
    else
      okved_ = std::make_unique<ActivityDirectory>(std::move(*okved.Value));
    directorySources_[QString::fromUtf8(kActivityFileName)] = {path, okved_->Activities.size()};
  }
  ReportBroken(*dialogs_, this, okved);
}

void TFormMain::LoadCurrencyRates() {
  const QString path = DirectoryFilePath(QString::fromUtf8(kCurrencyFileName));
  DirectoryResult<CurrencyDirectory> rates = LoadCurrencyDirectory(path.toStdString());
  if (rates.Ok()) {
    if (currencyRates_)
      *currencyRates_ = std::move(*rates.Value);
    else
      currencyRates_ = std::make_unique<CurrencyDirectory>(std::move(*rates.Value));
    directorySources_[QString::fromUtf8(kCurrencyFileName)] = {path,
                                                               currencyRates_->Currencies.size()};
  }
  ReportBroken(*dialogs_, this, rates);
}

std::vector<TFormMain::TDirectoryState> TFormMain::DirectoryStates() const {
  std::vector<TDirectoryState> states;
  for (const DirectoryKind& kind : kProgramDirectories) {
    TDirectoryState state{QString::fromUtf8(kind.Title), QString::fromUtf8(kind.FileName), {}, 0};
    if (auto found = directorySources_.find(state.FileName); found != directorySources_.end())
      std::tie(state.Path, state.Rows) = found->second;
    states.push_back(state);
  }
  return states;
}

void TFormMain::OpenInspectionImport(QWidget* parent) {
  TfmLoadSoun window(dialogs_, parent);
  connect(&window, &TfmLoadSoun::Imported, this, [this] {
    LoadInspections(false);
    emit DirectoriesChanged();
  });
  window.exec();
}

void TFormMain::CommandUpdateInspections() {
  OpenInspectionImport(this);
}

void TFormMain::CommandUpdateOkved() {
  const QString table = dialogs_->OpenFileName(this, texts::kOkvedTableTitle,
                                               texts::kOkvedTableFilters, QStringLiteral("csv"));
  if (table.isEmpty()) return;
  const QString target = ImportedDirectoryPath(QString::fromUtf8(kActivityFileName));
  if (target.isEmpty()) {
    dialogs_->Error(this, texts::kOkvedImportFailed +
                              QStringLiteral("\n\nНе удалось создать папку ") +
                              QDir::toNativeSeparators(UserDataFolder()));
    return;
  }
  const OkvedImportResult result = ImportOkvedTable(table.toStdString(), target.toStdString());
  if (!result.Ok) {
    dialogs_->Error(this,
                    texts::kOkvedImportFailed + QStringLiteral("\n\n") + MessageText(result.Error));
    return;
  }
  LoadOkved();
  emit DirectoriesChanged();
  dialogs_->Information(
      this, texts::kOkvedImported.arg(result.Imported).arg(QDir::toNativeSeparators(target)));
}

void TFormMain::CommandImportRates() {
  const QStringList files =
      dialogs_->OpenFileNames(this, texts::kRateFilesTitle, texts::kRateFileFilters);
  if (files.isEmpty()) return;
  const QString name = QString::fromUtf8(kCurrencyFileName);
  const QString target = ImportedDirectoryPath(name);
  if (target.isEmpty()) {
    dialogs_->Error(this, texts::kRatesImportFailed +
                              QStringLiteral("\n\nНе удалось создать папку ") +
                              QDir::toNativeSeparators(UserDataFolder()));
    return;
  }
  // The rates go into the directory the program reads now (the user's own, else the shipped
  // one), written to the user's folder.
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(QFile::encodeName(file).toStdString());
  const RateImportResult result =
      ImportCentralBankRates(QFile::encodeName(DirectoryFilePath(name)).toStdString(), paths,
                             QFile::encodeName(target).toStdString());
  QString warnings;
  for (const std::string& warning : result.Warnings)
    warnings += QStringLiteral("\n\n") + MessageText(warning);
  if (!result.Ok()) {
    dialogs_->Error(this, texts::kRatesImportFailed + QStringLiteral("\n\n") +
                              MessageText(result.Error) + warnings);
    return;
  }
  ReloadCurrencyRates();
  dialogs_->Information(this, texts::kRatesImported.arg(result.Report.Added)
                                      .arg(result.Report.AlreadyPresent)
                                      .arg(QDir::toNativeSeparators(target)) +
                                  warnings);
}

void TFormMain::ReloadCurrencyRates() {
  // A directory gone or broken since is no directory any more.
  currencyRates_.reset();
  directorySources_.erase(QString::fromUtf8(kCurrencyFileName));
  LoadCurrencyRates();
  emit CurrencyRatesChanged();
  emit DirectoriesChanged();
}

void TFormMain::ReceiveChangeNotice() {
  if (building_ || loading_) return;
  saved_ = false;
  ScheduleRecoveryCopy();
}

void TFormMain::EnableSectionButtons() {
  for (auto& [section, button] : sectionButtons_)
    button->setEnabled(
        SectionEnabled(section, declaration_->IncomeFlags, declaration_->DeclarationType));
}

void TFormMain::PressCurrentButton() {
  if (currentButton_) currentButton_->SetDown(true);
}

void TFormMain::SwitchSection(TSection target) {
  Guarded([&] {
    const TScreenFactory* factory = screens_.Find(target);
    if (!factory || (screen_ && screenSection_ == target)) {
      PressCurrentButton();
      return;
    }
    // The button of the screen shown stays highlighted while that screen is asked whether the
    // user may leave it: the clicked one lights up once its screen is there.
    PressCurrentButton();
    if (screen_) {
      screen_->Store();
      uint16_t field = screen_->Check();
      if (field != 0) {
        PressCurrentButton();
        screen_->FocusField(field);
        return;
      }
    }
    BuildScreen(target);
    screen_->Entered();
  });
}

void TFormMain::BuildScreen(TSection section) {
  struct BuildingFlag {
    bool& flag;
    explicit BuildingFlag(bool& f) : flag(f) { flag = true; }
    ~BuildingFlag() { flag = false; }
  } building(building_);

  const TScreenFactory* factory = screens_.Find(section);
  TThinkingFrame* next = factory ? (*factory)(PnlFormContainer, *this) : nullptr;
  DropScreen();
  currentButton_ = sectionButtons_.at(section);
  currentButton_->SetDown(true);
  if (!next) return;
  screen_ = next;
  screenSection_ = section;
  containerLayout_->addWidget(screen_);
  screen_->show();
}

void TFormMain::DropScreen() {
  if (!screen_) return;
  TThinkingFrame* old = screen_;
  screen_ = nullptr;
  screenSection_.reset();
  containerLayout_->removeWidget(old);
  delete old;
}

void TFormMain::ShowConditionsScreen() {
  BuildScreen(TSection::kInitialData);
}

void TFormMain::closeEvent(QCloseEvent* event) {
  bool close = true;
  Guarded([&] { close = SaveQuery(); });
  if (close) {
    // Saved, or left unsaved on purpose: nothing for a next start to offer.
    DropRecoveryCopy();
    event->accept();
  } else {
    event->ignore();
  }
}

void TFormMain::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    dialogs_->Error(this, MessageText(error.what()));
  }
}

}  // namespace kvor::ui
