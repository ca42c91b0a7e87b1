#pragma once
// MainWindow, the main window ("Lexidori"): the four panes with their lists,
// the menus and toolbars, the start-up and shutdown sequence, and the
// switchboard between the commands and the subsystems. The window adds no
// search or data logic of its own: it implements the interfaces the search
// engine and the data layer talk through, and forwards commands to them.
//
// Its members are implemented in several files by concern:
//   main_window.cpp          construction of the panes, toolbars and lists
//   main_menus_window.cpp    the main menu and the pop-up menus
//   main_view_window.cpp     view commands, fonts, hints, activation
//   main_search_window.cpp   search wiring, options and sort modes
//   main_lists_window.cpp    row commands and double-clicks
//   main_study_window.cpp    the Study List's commands, start-up step, Auto Save
//   main_flashcard_window.cpp  the flashcard commands
//   main_startup_window.cpp  start-up, close, shutdown and the Save commands
//   main_radicals_window.cpp the radical lookup panel and "Add All Kanji"
//   main_handwriting_window.cpp  "Draw Kanji", the drawing pad's tool window
//   main_imelaunch_window.cpp  the display-system launcher and its closing
//   main_print_window.cpp    the print commands

#include "app/help_window.h"
#include "app/pane_layout.h"
#include "app/progress_window.h"
#include "app/startup_steps.h"
#include "dictdata/data_files.h"
#include "imelaunch/window_list.h"
#include "preferences/window_options.h"
#include "printing/print_layout.h"
#include "printing/print_output_widget.h"
#include "search/result_list.h"
#include "search/search_engine.h"
#include "search/search_options.h"
#include "search/search_ui.h"
#include "settings/font_spec.h"
#include "settings/ini_plus.h"
#include "study/flashcard_bounds.h"
#include "study/flashcards.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;

namespace lexi::input {
class InputAreaWidget;
class InputCommands;
class InputPrompts;
} // namespace lexi::input

namespace lexi::radicals {
class RadicalPanelWidget;
class RadicalSplitterWidget;
} // namespace lexi::radicals

namespace lexi::handwriting {
class HandwritingPadWidget;
class StrokeRecognizer;
} // namespace lexi::handwriting

namespace lexi::study {
class StudyCommands;
class StudyLocale;
class StudyPrompts;
} // namespace lexi::study

namespace lexi::printing {
struct ScreenLists;
} // namespace lexi::printing

namespace lexi::app {

class DictionaryPreload;
class PaneAreaWidget;
class PaneWidget;
class ResultListWidget;
class ResultPane;
class StatusBarWidget;

// What the program entry hands to the window; tests fill it with their own
// folders and scripted collaborators.
struct MainWindowEnvironment {
    // Program arguments without the program's own name.
    QStringList arguments;
    // Settings key named after the executable, and the folder of the
    // settings files (empty: the user's configuration folder).
    std::string settingsKey = "lexidori";
    QString settingsRoot;
    // Collaborators; null means the window's own dialogs.
    dictdata::LocatePrompt* locatePrompt = nullptr;
    dictdata::IndexProgress* indexProgress = nullptr;
    search::SearchPrompt* searchPrompt = nullptr;
    input::InputPrompts* inputPrompts = nullptr;
    printing::PrinterPrompts* printPrompts = nullptr;
    study::StudyPrompts* studyPrompts = nullptr;
    const study::StudyLocale* studyLocale = nullptr; // null: the system locale
    // Shows an error message box (UTF-8 text); null means a QMessageBox.
    std::function<void(const QString&)> showError;
    // The desktop's top-level windows; null means the platform's own.
    imelaunch::WindowList* windowList = nullptr;
    // Makes the drawing pad's recognizer; null means libzinnia with its
    // Japanese model.
    std::function<std::unique_ptr<handwriting::StrokeRecognizer>()> makeRecognizer;
    // Said in the status bar once start-up has ended, before the window's
    // own notices (what the program entry found out about the platform).
    QStringList startupNotices;
    // The dictionaries the program entry started opening ahead; null: the
    // start-up steps open them. Must live until start-up has ended.
    DictionaryPreload* preload = nullptr;
};

class MainWindow final : public QMainWindow,
                         private search::SearchHost,
                         private search::SearchPrompt,
                         private search::InputArea,
                         private search::SearchButtons,
                         private StartupHost {
    Q_OBJECT

  public:
    explicit MainWindow(MainWindowEnvironment env);
    ~MainWindow() override;

    // Runs the start-up sequence. False when the program must end (a data
    // file was not located or could not be opened; the message was shown).
    [[nodiscard]] bool runStartup();

    // ---- State other parts and tests look at ----
    [[nodiscard]] bool isStarting() const noexcept { return m_isStarting; }
    [[nodiscard]] bool isClosing() const noexcept { return m_isClosing; }
    [[nodiscard]] const std::vector<StartupStep>& stepsRun() const noexcept { return m_stepsRun; }
    [[nodiscard]] const PaneLayout& paneLayout() const;
    [[nodiscard]] PaneAreaWidget* paneArea() const noexcept { return m_area; }
    [[nodiscard]] settings::SettingsStore* settingsStore() const noexcept { return m_ini.get(); }
    // Every option of the window; the menus and toolbars show it.
    [[nodiscard]] preferences::WindowOptions& options() noexcept { return m_options; }
    [[nodiscard]] search::ResultList& kanjiList() noexcept { return m_kanjiRows; }
    [[nodiscard]] search::ResultList& dictList() noexcept { return m_dictRows; }
    [[nodiscard]] search::ResultList& studyList() noexcept { return m_studyRows; }
    [[nodiscard]] const dictdata::Dictionaries& dictionaries() const noexcept { return m_dicts; }
    [[nodiscard]] search::SearchEngine* searchEngine() const noexcept { return m_engine.get(); }
    [[nodiscard]] HelpWindow* helpWindow() const noexcept { return m_help; }
    [[nodiscard]] input::InputCommands* inputCommands() const noexcept { return m_inputCmds; }
    [[nodiscard]] radicals::RadicalPanelWidget* radicalPanel() const noexcept {
        return m_radicalPanel;
    }
    [[nodiscard]] study::StudyCommands* studyCommands() const noexcept { return m_studyCmds; }
    // The drawing pad; null until "Draw Kanji" first shows it.
    [[nodiscard]] handwriting::HandwritingPadWidget* drawingPad() const noexcept {
        return m_drawingPad;
    }
    // The generator of the random flashcard order, kept for the whole run.
    [[nodiscard]] const study::FlashcardRandom& flashcardRandom() const noexcept {
        return m_flashcardRandom;
    }

    // ---- Operations a menu item and a toolbar button share ----
    void SetMatchMode(search::MatchMode mode);
    void SetRomajiInput(bool on);
    void SetCaseSensitive(bool on);
    void SetMatchSubstrings(bool on);
    void SetClipboardLink(bool on);
    void SetRadicalPanel(bool on);
    void SetDrawKanji(bool on);
    void SetDefaultCodeIndex(int index);
    void SetMaxMatches(int count);
    // Presses the mode's button, checks its menu item and sorts the list.
    void ApplyKanjiSortMode(search::ListSortMode mode);
    void ApplyDictSortMode(search::ListSortMode mode);

    // One search (see search::SearchEngine::RunSearch); nothing before the
    // data files are open.
    void RunSearch(jtext::SjisView text, bool autoSelect, search::SearchTarget target);

    // Starts the display program named by IMEpath; reports a bad path
    // (silently while starting) or a program that cannot start.
    void RunDisplaySystem();

    // Prints, previews or exports list id (ListId::Focused: the list with
    // the focus), or opens the page setup or print options.
    void PrintList(search::ListId id, printing::PrintAction action);

    // The font commands' targets, for tests and start-up.
    [[nodiscard]] QFont matchFont() const { return m_matchFont; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // ---- main_window.cpp: construction ----
    void buildInputPane();
    // Kanji Info and Dictionary: one result pane class each.
    void buildKanjiPane();
    void buildDictPane();
    // Lists the pane's toolbar buttons among the window's commands and
    // connects its clear and move-to-Study-List requests to its list.
    void addResultPane(ResultPane* pane);
    void buildStudyPane();
    QToolButton* toolButton(PaneWidget* pane, const char* name, const QString& caption,
                            const QString& hint, bool checkable = false);
    // The commands that are not options, by object name.
    [[nodiscard]] QAction* action(const char* name) const;
    [[nodiscard]] QToolButton* button(const char* name) const;

    // ---- main_menus_window.cpp ----
    void buildMenus();
    void buildPopupMenus();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}, bool checkable = false);
    void connectCommands();

    // ---- main_view_window.cpp ----
    void onViewPane(Pane pane, bool show);
    void onMinimise(Pane pane);
    void onMaximise(Pane pane);
    void onShowAll();
    // The view options follow the panes shown.
    void syncViewChecks();
    void onToolbars(bool on);
    void onStatusBar(bool on);
    void onMenuTitle(bool on);
    void onStayOnTop(bool on);
    void applyStayOnTop();
    void onWordWrap(bool on);
    void onAutoSizeColumns(ResultListWidget* list, bool on);
    enum class FontTarget { Input, Kanji, Dict, Study, StatusBar, Match };
    void onFontCommand(FontTarget target);
    void applyFont(FontTarget target, const settings::FontSpec& fontSpec);
    [[nodiscard]] settings::FontSpec currentFont(FontTarget target) const;
    void showHint(const QString& text);
    void onListHover(ResultListWidget* list, int row);
    // Hands the Input Area options to the Input Area commands, which keep
    // a copy of them.
    void syncInputOptions();

    // ---- main_search_window.cpp ----
    void onInputKey(QKeyEvent* event, bool* swallow);
    void onFindSelected();
    void onAbort();
    void createSearchEngine();
    // Applies a "Load Data in Memory" choice made while a search ran, once
    // the search has ended.
    void applyPendingInMemory();
    // SearchHost
    void setStatusText(jtext::SjisView text) override;
    void showSimpleStatus() override;
    void showStatusPanels() override;
    void setPanelText(jtext::SjisView text) override;
    void setGauge(int percent) override;
    void processPendingMessages() override;
    [[nodiscard]] std::chrono::nanoseconds pumpInterval() const override;
    // SearchPrompt
    bool confirm(std::string_view message) override;
    // InputArea
    [[nodiscard]] jtext::SjisBytes wholeText() const override;
    void selectAll() override;
    // SearchButtons
    void showSearchRunning(bool running) override;

    // ---- main_lists_window.cpp ----
    void onRemoveSelected(ResultListWidget* list);
    void onRemoveUnselected(ResultListWidget* list);
    void onToggleSelected(ResultListWidget* list);
    void onClearList(ResultListWidget* list);
    void onHeaderClicked(ResultListWidget* list, int column);
    void onKanjiDoubleClick();
    void onDictDoubleClick();
    void onStudyDoubleClick();

    // ---- main_study_window.cpp ----
    void connectStudyCommands();
    void moveToStudyList(ResultListWidget* source);
    void copyToStudyList(ResultListWidget* source);
    void onStudyDrop(ResultListWidget* source);
    // The close request for the Study List: Auto Save of a changed list, or
    // Save / Discard / Cancel; false when the user cancelled.
    [[nodiscard]] bool studyListAllowsClose();

    // ---- main_flashcard_window.cpp ----
    void connectFlashcardCommands();
    void onFlashCards();
    void onFlashcardFont();

    // ---- main_print_window.cpp ----
    void connectPrintCommands();
    void onPrintInputArea();
    [[nodiscard]] search::ListId focusedList() const;
    [[nodiscard]] printing::ScreenLists screenLists() const;
    [[nodiscard]] printing::PrinterPrompts& printPrompts();

    // ---- main_startup_window.cpp ----
    bool runStep(StartupStep step) override;
    void stepReadInputOptions();
    void stepReadFonts(FontTarget target, const settings::FontKey& key);
    void stepCreateMatchFont();
    void stepReadListOptions();
    void stepOpenStudyList();
    void stepLoadInputFile();
    void stepRunDisplaySystem();
    void stepRestoreGeometry();
    void stepRestoreView();
    void stepShowRadicalPanel();
    bool stepOpenDictionary(dictdata::DataFileKind kind);
    // Takes over the dictionary of kind from what the program entry opened
    // ahead; false when there is nothing it can take (the step then opens
    // the dictionary itself).
    bool adoptPreloadedDictionary(dictdata::DataFileKind kind);
    // Keeps what opening a dictionary found for the status bar at the end
    // of start-up.
    void noteIndexReport(dictdata::DictKind kind, const dictdata::IndexReport& report);
    [[nodiscard]] dictdata::LocatePrompt& locatePrompt();
    void stepSortEdictIndex();
    void stepJoinClipboardChain();
    void shutdown();
    void leaveClipboardChain();
    void autoCloseDisplaySystem();
    void reportError(const QString& message);
    // Puts the settings written so far into their file; a failure is shown
    // in the error box.
    void writeSettings();
    void onSaveOptions();
    void onSavePosition();
    void onSaveView();
    void onLoadDataInMemory(bool on);
    [[nodiscard]] QString firstArgument() const;
    // True when the file named on the command line is a regular file;
    // otherwise the error box says why it is not opened.
    bool argumentFileOpenable(const QString& arg);
    // The rectangle moved and shrunk into the available area of the
    // screen it overlaps most (the window's own screen when none).
    [[nodiscard]] study::WindowRect onScreen(const study::WindowRect& rect) const;

    // ---- main_radicals_window.cpp ----
    void connectRadicalCommands();
    void stepBuildRadicalButtons();
    bool stepLocateRadicalData();
    void onAddAllKanji();

    // ---- main_imelaunch_window.cpp ----
    void onIMEsetup();
    [[nodiscard]] imelaunch::WindowList& windowList();
    [[nodiscard]] std::vector<imelaunch::WindowId> ownWindowIds() const;

    MainWindowEnvironment m_env;
    preferences::WindowOptions m_options;
    preferences::LiveSearchOptions m_searchOptions{m_options}; // what the search reads
    bool m_isStarting = false;
    bool m_isClosing = false;
    bool m_inCloseRequest = false;         // a close request is running its steps
    QStringList m_startupNotices;          // index warnings and skipped lines, shown after sorting
    QString m_startupSettingsError;        // a settings write failure already shown while starting
    std::optional<bool> m_pendingInMemory; // "Load Data in Memory" chosen during a search
    bool m_routeHints = false;
    std::vector<StartupStep> m_stepsRun;

    std::unique_ptr<settings::SettingsStore> m_ini;
    std::map<ResultListWidget*, std::unique_ptr<settings::SettingsStore>> m_listStores;
    std::unique_ptr<dictdata::FileStatusStore> m_fileStatus;
    std::unique_ptr<dictdata::LocatePrompt> m_ownLocatePrompt;
    std::unique_ptr<ProgressWindow> m_ownProgress;
    std::unique_ptr<printing::PrinterPrompts> m_ownPrintPrompts;
    std::chrono::steady_clock::time_point m_lastPump{}; // the last message pump
    // Hints do not replace the start-up notices before this time.
    std::chrono::steady_clock::time_point m_noticeHeldUntil{};
    static constexpr std::chrono::seconds kNoticeHold{5};
    dictdata::Dictionaries m_dicts;
    std::unique_ptr<search::SearchEngine> m_engine;
    std::unique_ptr<imelaunch::WindowList> m_ownWindowList;

    search::ResultList m_kanjiRows;
    search::ResultList m_dictRows;
    search::ResultList m_studyRows;

    PaneWidget* m_inputFrame = nullptr;
    ResultPane* m_kanjiPane = nullptr; // owns m_kanjiFrame and m_kanjiList
    ResultPane* m_dictPane = nullptr;  // owns m_dictFrame and m_dictList
    PaneWidget* m_kanjiFrame = nullptr;
    PaneWidget* m_dictFrame = nullptr;
    PaneWidget* m_studyFrame = nullptr;
    PaneAreaWidget* m_area = nullptr;
    input::InputAreaWidget* m_inputArea = nullptr;
    std::unique_ptr<input::InputPrompts> m_ownInputPrompts;
    input::InputCommands* m_inputCmds = nullptr;
    study::StudyCommands* m_studyCmds = nullptr;
    ResultListWidget* m_kanjiList = nullptr;
    ResultListWidget* m_dictList = nullptr;
    ResultListWidget* m_studyList = nullptr;
    radicals::RadicalPanelWidget* m_radicalPanel = nullptr;
    radicals::RadicalSplitterWidget* m_radicalSplitter = nullptr;
    QPointer<QWidget> m_drawWindow;                            // frmDrawKanji, made on first use
    handwriting::HandwritingPadWidget* m_drawingPad = nullptr; // in m_drawWindow
    std::unique_ptr<dictdata::FileDataSource> m_radicalFile;   // RadicalFile
    int m_radMeaningLines = -1;                                // radimi.txt lines; -1: not found
    StatusBarWidget* m_statusBar = nullptr;
    QToolButton* m_findButton = nullptr;  // btnSelLookup, hidden while a search runs
    QToolButton* m_abortButton = nullptr; // spdAbort, shown while a search runs
    QComboBox* m_defaultCodeCombo = nullptr;
    QSpinBox* m_maxMatchesSpin = nullptr;
    QLabel* m_studyFileLabel = nullptr;
    QMenu* m_kanjiPopup = nullptr;
    QMenu* m_dictPopup = nullptr;
    QMenu* m_studyPopup = nullptr;
    QPointer<HelpWindow> m_help;

    std::map<std::string, QAction*> m_actions;
    std::map<std::string, QToolButton*> m_buttons;

    QFont m_matchFont;
    settings::Colour m_matchColour = settings::colours::clRed;
    std::map<FontTarget, settings::Colour> m_fontColours;
    int m_radHeight = 0;
    study::FlashcardRandom m_flashcardRandom; // state 0 at start, never seeded
};

} // namespace lexi::app
