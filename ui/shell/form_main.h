#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/change_notice.h"
#include "ui/print/print_module.h"
#include "ui/shell/return_services.h"
#include "ui/shell/sections.h"
#include "ui/shell/user_dialogs.h"

class QAction;
class QFrame;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace kvor {
struct mTDeclaration;
struct CodeName;
struct ActivityDirectory;
struct CurrencyDirectory;
class RecoveryStore;
}  // namespace kvor

namespace kvor::ui {

class TExplanationWindow;
class TFlashButton;
class TThinkingFrame;
class TfmInputInspectionNumber;
class TfmGrazhd;

// What the main window is built with: the command-line parameters and the parts that tests
// replace.
struct TFormMainSetup {
  QStringList Arguments;  // the parameters after the program's name
  TScreenRegistry Screens = SectionScreens();
  std::shared_ptr<TUserDialogs> Dialogs = std::make_shared<TUserDialogs>();
  TReturnServices Services = ProgramReturnServices();
  TPrintModuleFactory PrintModules = CreatePrintModule;
  // The least time between two recovery copies of an unsaved return, in milliseconds.
  int RecoveryInterval = 30000;
};

// The main window: it holds the one current return, shows one section screen at a time and runs
// the document commands.
class TFormMain : public QMainWindow, public TChangeNoticeReceiver {
  Q_OBJECT

 public:
  explicit TFormMain(TFormMainSetup setup = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  mTDeclaration& Declaration() { return *declaration_; }
  // The pointer the section screens hold by reference.
  std::unique_ptr<mTDeclaration>& DeclarationPointer() { return declaration_; }
  TThinkingFrame* CurrentScreen() const { return screen_; }
  std::optional<TSection> CurrentSection() const { return screenSection_; }
  TFlashButton* CurrentSectionButton() const { return currentButton_; }
  TFlashButton* SectionButton(TSection section) const { return sectionButtons_.at(section); }
  // The panel the section screens fill.
  QWidget* FormContainer() const { return PnlFormContainer; }
  bool Saved() const { return saved_; }
  // The message boxes and choosers of the window, for the screens' own questions.
  TUserDialogs& Dialogs() const { return *dialogs_; }
  bool Building() const { return building_; }
  const QString& FileName() const { return fileName_; }

  // The screens' change notice: the return now differs from its file, unless a screen is being
  // built or is loading a record.
  void ReceiveChangeNotice() override;
  // While it lives, a screen fills its controls from the return (a list screen shows another
  // record): the change notices this sends are not the user's changes.
  class TLoading {
   public:
    explicit TLoading(TFormMain& main) : main_(main), was_(main.loading_) { main.loading_ = true; }
    ~TLoading() { main_.loading_ = was_; }
    TLoading(const TLoading&) = delete;
    TLoading& operator=(const TLoading&) = delete;

   private:
    TFormMain& main_;
    bool was_;
  };
  // Enables the section buttons by the return's income flags and form type.
  void EnableSectionButtons();

  // Offers the unsaved returns that windows ended without closing (a crash, a killed session)
  // left in the user's state folder, newest first: "Да" opens one as unsaved, under its own file
  // name, "Нет" deletes it. A damaged copy is reported and deleted. Run once at start-up.
  void OfferRecovery();
  // The file where this window keeps the copy of its unsaved return; empty before the first.
  QString RecoveryCopyPath() const;

  // The check of the whole return with the jump to the field: 0 when the return passed, 1 when
  // the user went to fix a problem, 2 when the user cancelled.
  int CheckAndJump();

  // Menu commands, also run by the tool bar buttons.
  void CommandNew();
  void CommandOpen();
  void CommandSave();
  void CommandSaveAs();
  void CommandPreview();
  void CommandPrint();
  void CommandExport();
  void CommandCheck();
  // "Пояснение к расчету": the window that explains each figure of sections 1 and 2, computed
  // from what the screens show; it follows the return while it is open.
  void CommandExplain();
  void CommandHelp();
  void CommandAbout();
  // "Настройки": the import window of the inspection directory, and the import of the activity
  // directory from the statistics authority's ОКВЭД2 table. A new directory is used at once.
  void CommandUpdateInspections();
  void CommandUpdateOkved();
  // "Загрузить курсы валют ЦБ…": adds the rates of the Central Bank's XML files (daily rates or
  // a rate history) to the currency directory, which the program reads again at once.
  void CommandImportRates();
  // "Файл" → "Импорт выписки брокера…": the payments of a broker's statement previewed, then
  // added to the foreign-income section all at once, which then shows them selected.
  void CommandImportStatement();
  // Shows the import window of the inspection directory over `parent` (the window or the
  // inspection picker); a directory it writes replaces the picker's rows at once.
  void OpenInspectionImport(QWidget* parent);

  // The inspection picker built at start-up from the inspection directory; nullptr when the
  // directory was not there.
  TfmInputInspectionNumber* InspectionPicker() const { return inspectionPicker_; }
  // The other directories read at start-up from the program folder; nullptr for a directory that
  // was not there (or could not be read: the user was told so).
  // The countries of "Oksm.xml", for the country pickers.
  const std::vector<CodeName>* Countries() const { return countries_.get(); }
  // The country picker built once from them, which keeps its last choice; nullptr without them.
  TfmGrazhd* CountryPicker() const { return countryPicker_; }
  // The activity codes of "Sp_OKVED2.xml".
  const ActivityDirectory* Okved() const { return okved_.get(); }
  // The currencies and their rates of "CurrencyRates.xml".
  const CurrencyDirectory* CurrencyRates() const { return currencyRates_.get(); }
  // The inspection directory could not be read at start-up: the program ends instead of running.
  bool EndRequested() const { return endRequested_; }
  // Shows the page `topic` ("runprogramm.htm") of the program's help in the help window, or
  // tells the user that the help is missing.
  void ShowHelpTopic(const QString& topic);

  // The help window, once the help command opened it.
  QWidget* HelpWindow() const { return helpWindow_; }
  // The explanation window, while it is open.
  TExplanationWindow* ExplanationWindow() const;

  // Reads the currency-rate directory again (after an import added rates to it).
  void ReloadCurrencyRates();

  // What the window knows of one directory file: where it was read from and how many rows it
  // gave; an empty path for a directory not loaded.
  struct TDirectoryState {
    QString Title;     // "Справочник инспекций"
    QString FileName;  // "InspectionNumbers.xml"
    QString Path;
    size_t Rows = 0;
  };
  std::vector<TDirectoryState> DirectoryStates() const;

 signals:
  // The currency-rate directory was read again: the screens that look rates up look again.
  void CurrencyRatesChanged();
  // A directory was read again (an import): screens that offer its picker update themselves.
  void DirectoriesChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenu();
  void CreateToolBar();
  void CreateSections();
  void FitSectionButtons();
  void ApplyTextLabels(bool on);
  void ToggleTextLabels(bool on);
  void ToggleStdToolbar(bool on);
  void UpdateTitle();
  void LoadDirectories();
  // Each reads its directory file (the user's own, else the shipped one); `atStart` tells
  // whether an unreadable inspection directory ends the program (at start-up) or is only
  // reported (after an import).
  void LoadInspections(bool atStart);
  void LoadCountries();
  void LoadOkved();
  void LoadCurrencyRates();

  void SwitchSection(TSection target);
  void BuildScreen(TSection section);
  void DropScreen();
  void PressCurrentButton();
  void ShowConditionsScreen();
  void JumpToField(uint16_t sectionCode, uint16_t field);
  uint32_t CheckDoc();

  static std::unique_ptr<mTDeclaration> NewReturn();
  void LoadOrStartNew(const QString& fileName);
  void NoteEarlierYear();
  void ReplaceReturn(std::unique_ptr<mTDeclaration> next);
  bool SaveQuery();
  bool SaveUnderCurrentName();
  bool WriteReturn(const QString& fileName);
  // The recovery copy: due after a change, written when due (at most once an interval), and
  // dropped when the return is saved or given up on purpose.
  RecoveryStore* Recovery();
  void ScheduleRecoveryCopy();
  void WriteRecoveryCopy();
  void DropRecoveryCopy();
  void PrintOrPreview(bool preview);
  void ShowCoreMessages(const std::vector<std::string>& messages);
  // Computes the return as the screens show it and puts its explanation in the window.
  void RefreshExplanation();
  // Runs a command; a failure it raises is shown in an error box.
  void Guarded(const std::function<void()>& command);

  TScreenRegistry screens_;
  std::shared_ptr<TUserDialogs> dialogs_;
  TReturnServices services_;
  TPrintModuleFactory printModules_;

  std::unique_ptr<mTDeclaration> declaration_;
  TThinkingFrame* screen_ = nullptr;
  std::optional<TSection> screenSection_;
  TFlashButton* currentButton_ = nullptr;
  TfmGrazhd* countryPicker_ = nullptr;
  bool building_ = false;
  bool loading_ = false;
  bool saved_ = true;
  QString fileName_;
  std::unique_ptr<RecoveryStore> recovery_;
  QTimer* tmRecovery = nullptr;
  int recoveryInterval_ = 30000;
  QElapsedTimer sinceCopy_;  // since the last copy was written; not started before the first
  bool copyDue_ = false;
  // The earlier year's file the return was made from (while fileName_ still names it).
  QString earlierYearFile_;

  QToolBar* CoolBarButtons = nullptr;
  QFrame* PnlSelectGroup = nullptr;
  QWidget* PnlFormContainer = nullptr;
  QVBoxLayout* containerLayout_ = nullptr;
  QAction* miStdToolbar = nullptr;
  QAction* miTextLabels = nullptr;
  std::vector<TFlashButton*> toolButtons_;
  std::map<TSection, TFlashButton*> sectionButtons_;
  QPointer<QWidget> helpWindow_;
  QPointer<TExplanationWindow> explanationWindow_;
  TfmInputInspectionNumber* inspectionPicker_ = nullptr;
  std::unique_ptr<std::vector<CodeName>> countries_;
  std::unique_ptr<ActivityDirectory> okved_;
  std::unique_ptr<CurrencyDirectory> currencyRates_;
  // Where each directory was read from, by file name ("Oksm.xml"), and its rows.
  std::map<QString, std::pair<QString, size_t>> directorySources_;
  bool endRequested_ = false;
};

}  // namespace kvor::ui
