/*
 * Builds print jobs from the lists on screen and runs the print commands over ListPrinting's own
 * copy of the print settings. run either edits the settings (page setup, print options), storing
 * them after each accepted change, or turns the resolved list into a PrintJob for the PrintOutput.
 * Failures from the output and from flushing the settings file go to showError. The preview calls
 * back into pageSetup, printOptions and refresh so its job picks up changed settings.
 */
#include "printing/print_job.h"

#include "printing/print_prompts.h"
#include "settings/ini_plus.h"

#include <algorithm>

namespace lexi::printing {

namespace {

// What the Print Options dialog shows as the title while none is stored,
// when the command is for no list in particular.
constexpr const char* kEachListsOwnName = "(each list's own name)";

} // namespace

// Returns addresses of this object's members, so the pointer is valid only as long as this
// ScreenLists is.
const ListOnScreen* ScreenLists::find(ListId list) const noexcept {
    switch (list) {
    case ListId::Kanji:
        return &kanji;
    case ListId::Dict:
        return &dict;
    case ListId::Study:
        return &study;
    case ListId::None:
    case ListId::Focused:
        break;
    }
    return nullptr;
}

PageSetup PageSetupFor(const PrintSettings& printSettings, ListId list) {
    return PageSetup{printSettings.paperSize, OrientationFor(printSettings, list),
                     printSettings.margins};
}

void ApplyPageSetup(PrintSettings& printSettings, ListId list, const PageSetup& setup) {
    // An empty paper name falls back to the paper of a default PrintSettings. Each margin is
    // clamped on its own, so a negative left margin becomes 0 and any side above kMaxMarginMm
    // becomes kMaxMarginMm.
    printSettings.paperSize = setup.paperSize.empty() ? PrintSettings{}.paperSize : setup.paperSize;
    SetOrientationFor(printSettings, list, setup.orientation);
    const auto clamp = [](double mm) { return std::clamp(mm, 0.0, kMaxMarginMm); };
    const MarginsMm& m = setup.margins;
    printSettings.margins = MarginsMm{clamp(m.left), clamp(m.top), clamp(m.right), clamp(m.bottom)};
}

PrintJob MakePrintJob(ListId list, const ListOnScreen& screen, const PrintSettings& printSettings) {
    PrintJob job;
    job.list = list;
    job.title = PrintTitle(printSettings, list);
    job.settings = printSettings;
    job.rows = screen.rows;
    // A job without rows keeps empty column vectors. Its rowCount is then 0, which print and
    // exportPdf take as nothing to do.
    if (!screen.rows) {
        return job;
    }
    const std::vector<std::string>& captions = screen.rows->columnCaptions();
    for (const ScreenColumn& c : screen.columns) {
        // A column index past the captions is dropped together with its heading and width, so
        // columns, headings and widthsPx stay the same length and aligned.
        if (c.hidden || c.column >= captions.size()) {
            continue;
        }
        job.columns.push_back(c.column);
        job.headings.push_back(captions[c.column]);
        job.widthsPx.push_back(c.widthPx);
    }
    return job;
}

ListPrinting::ListPrinting(settings::SettingsStore& store, PrintPrompts& prompts,
                           PrintOutput& output)
    : m_store(store), m_prompts(prompts), m_output(output), m_settings(ReadPrintSettings(store)) {}

void ListPrinting::run(ListId id, PrintAction action, const ScreenLists& lists) {
    switch (action) {
    // These two edit the settings for no list in particular, so they need no resolved list and no
    // rows.
    case PrintAction::PageSetup:
        (void)pageSetup(ListId::None);
        return;
    case PrintAction::PrintOptions:
        (void)printOptions(ListId::None);
        return;
    case PrintAction::Preview:
    case PrintAction::Print:
    case PrintAction::ExportPdf:
        break;
    }
    // Only None resolves to nothing. Focused becomes the focused list or the Study List, so the id
    // is always Kanji, Dict or Study and find below cannot return null.
    const std::optional<ListId> list = ResolveListId(id, lists.focused);
    if (!list) {
        return;
    }
    const PrintJob job = MakePrintJob(*list, *lists.find(*list), m_settings);
    if (action == PrintAction::Preview) {
        m_output.preview(*this, job);
    } else if (action == PrintAction::Print) {
        print(job);
    } else {
        exportPdf(job);
    }
}

// Only settings and title change; the rows, columns and widths chosen when the job was made stay
// as they were.
void ListPrinting::refresh(PrintJob& job) const {
    job.settings = m_settings;
    job.title = PrintTitle(m_settings, job.list);
}

bool ListPrinting::pageSetup(ListId list) {
    const std::optional<PageSetup> chosen = m_output.pageSetup(PageSetupFor(m_settings, list));
    if (!chosen) {
        return false;
    }
    ApplyPageSetup(m_settings, list, *chosen);
    store();
    return true;
}

bool ListPrinting::printOptions(ListId list) {
    // With no list, the title field's placeholder says each list uses its own name; otherwise it
    // shows that list's default title.
    const std::string listTitle =
        list == ListId::None ? std::string(kEachListsOwnName) : DefaultPrintTitle(list);
    std::optional<PrintSettings> edited = m_prompts.printOptions(m_settings, listTitle);
    if (!edited) {
        return false;
    }
    // The dialog returns a whole PrintSettings, so it replaces the current one outright rather
    // than merging.
    m_settings = std::move(*edited);
    store();
    return true;
}

void ListPrinting::print(const PrintJob& job) {
    if (job.rowCount() == 0) {
        return;
    }
    if (const Status printed = m_output.print(job); !printed) {
        m_prompts.showError(printed.error());
    }
}

void ListPrinting::exportPdf(const PrintJob& job) {
    if (job.rowCount() == 0) {
        return;
    }
    // The suggested file name is the job's title plus ".pdf", so a title "Kanji" suggests
    // "Kanji.pdf"; a cancelled dialog writes nothing.
    const auto path = m_prompts.choosePdfFile(job.title + ".pdf");
    if (!path) {
        return;
    }
    if (const Status written = m_output.writePdf(job, *path); !written) {
        m_prompts.showError(written.error());
    }
}

// Writes the settings into the store and then flushes the store to its file. If the flush fails,
// the error is shown but the settings kept in memory still hold the change.
void ListPrinting::store() {
    WritePrintSettings(m_store, m_settings);
    if (const Status flushed = m_store.UpdateFile(); !flushed) {
        m_prompts.showError(flushed.error());
    }
}

} // namespace lexi::printing
