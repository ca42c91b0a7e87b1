#pragma once
// What a print command prints and how the commands run, without the
// devices: the job (which list, which of its columns at which widths, the
// title, the print settings and page setup) and ListPrinting, which runs
// the File menu's and the list buttons' print commands. The pages
// themselves are laid out and drawn by a PrintOutput (the printer, the PDF
// writer and the preview window, print_output_widget.h); the questions go
// through PrintPrompts.

#include "jtext/result.h"
#include "printing/print_layout.h"
#include "printing/print_settings.h"
#include "search/result_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lexi::settings {
class SettingsStore;
}

namespace lexi::printing {

class PrintPrompts;

// One column of a list as its view shows it, in the view's order.
struct ScreenColumn {
    std::size_t column = 0; // the list's column
    int widthPx = 0;
    bool hidden = false;
};

// One list as the window shows it.
struct ListOnScreen {
    const search::ResultList* rows = nullptr; // not owned; none: the list is not there
    std::vector<ScreenColumn> columns;
};

// The window's lists when a command runs, and which of them has the focus
// (None when the focus is in no list).
struct ScreenLists {
    ListId focused = ListId::None;
    ListOnScreen kanji;
    ListOnScreen dict;
    ListOnScreen study;

    // The entry of list Kanji, Dict or Study; nothing for any other id.
    [[nodiscard]] const ListOnScreen* find(ListId list) const noexcept;
};

// Paper, orientation and margins, as the page setup dialog edits them.
struct PageSetup {
    std::string paperSize = "A4";
    Orientation orientation = Orientation::Portrait;
    MarginsMm margins;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// The page setup list `list` prints with (its own orientation for the
// Kanji Info list, the common one for any other id).
[[nodiscard]] PageSetup PageSetupFor(const PrintSettings& printSettings, ListId list);
// Takes setup into the settings for `list`: the orientation as
// SetOrientationFor does, margins clamped to 0..kMaxMarginMm, and A4 for a
// paper without a name.
void ApplyPageSetup(PrintSettings& printSettings, ListId list, const PageSetup& setup);

// What one print command prints.
struct PrintJob {
    ListId list = ListId::None;
    // What it prints under (the document's title and the PDF's file name).
    std::string title;
    PrintSettings settings;
    // The rows (not owned; they outlive the command) and, in the order they
    // are printed, the list's columns with their captions (UTF-8) and
    // screen widths (pixels).
    const search::ResultList* rows = nullptr;
    std::vector<std::size_t> columns;
    std::vector<std::string> headings;
    std::vector<int> widthsPx;

    [[nodiscard]] std::size_t rowCount() const noexcept { return rows ? rows->rowCount() : 0; }
    [[nodiscard]] PageSetup pageSetup() const { return PageSetupFor(settings, list); }
};

// The job for list `list` as it stands on the screen: the columns the view
// shows, in its order and at its widths, leaving out hidden columns and
// those the list does not have.
[[nodiscard]] PrintJob MakePrintJob(ListId list, const ListOnScreen& screen,
                                    const PrintSettings& printSettings);

class ListPrinting;

// Where the pages go, over the platform's print support.
class PrintOutput {
  public:
    virtual ~PrintOutput() = default;

    // The preview window over job until the user closes it; its buttons
    // run their commands through printing.
    virtual void preview(ListPrinting& printing, const PrintJob& job) = 0;
    // The platform's print dialog with every page chosen, then the chosen
    // pages on the chosen printer or file. Ok also when cancelled; the
    // message when the printout could not be made.
    virtual Status print(const PrintJob& job) = 0;
    // The pages as a PDF document at path, the file replaced only once the
    // whole document is written.
    virtual Status writePdf(const PrintJob& job, const std::filesystem::path& path) = 0;
    // The platform's page setup dialog on current; the new setup on OK.
    virtual std::optional<PageSetup> pageSetup(const PageSetup& current) = 0;
};

// The print commands, over the print settings kept in store (read when
// made, written on every change). store, prompts and output must outlive
// it.
class ListPrinting {
  public:
    ListPrinting(settings::SettingsStore& store, PrintPrompts& prompts, PrintOutput& output);

    [[nodiscard]] const PrintSettings& printSettings() const noexcept { return m_settings; }

    // A print command on list id (Focused: the list with the focus, else
    // the Study List). Page setup and print options change the settings for
    // no list in particular; preview, print and export make the job of the
    // list as it stands in lists and hand it to the output. Printing or
    // exporting a list without rows does nothing, and so does an id that
    // names no list.
    void run(ListId id, PrintAction action, const ScreenLists& lists);

    // The job's settings and title brought up to date with the settings
    // (after page setup or print options from the preview).
    void refresh(PrintJob& job) const;

    // The commands the preview also runs. pageSetup and printOptions return
    // true when the user changed the settings (they are stored then).
    bool pageSetup(ListId list);
    bool printOptions(ListId list);
    void print(const PrintJob& job);
    void exportPdf(const PrintJob& job);

  private:
    void store();

    settings::SettingsStore& m_store;
    PrintPrompts& m_prompts;
    PrintOutput& m_output;
    PrintSettings m_settings;
};

} // namespace lexi::printing
