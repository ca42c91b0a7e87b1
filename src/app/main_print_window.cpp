// MainWindow: the print commands. The File menu's page setup, print options,
// preview, print and PDF export act on the list with the focus; each list's
// print button prints that list; "Print Input Area" prints the text with
// the Input Area's own printing.

#include "app/main_window.h"
#include "app/result_list_widget.h"
#include "input/input_area_widget.h"
#include "printing/print_dialogs_dialog.h"
#include "printing/print_job.h"
#include "printing/print_output_widget.h"
#include "settings/qsettings_backend.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>

namespace lexi::app {

namespace {

// Whether the focus is in area (or one of its children).
bool focusIn(const QWidget* focus, const QWidget* area) {
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (w == area) {
            return true;
        }
    }
    return false;
}

} // namespace

void MainWindow::connectPrintCommands() {
    using printing::PrintAction;
    const std::pair<const char*, PrintAction> items[] = {
        {"mnuPageSetup", PrintAction::PageSetup},
        {"mnuPrintOptions", PrintAction::PrintOptions},
        {"mnuPrintPreview", PrintAction::Preview},
        {"mnuPrint", PrintAction::Print},
        {"mnuExportPdf", PrintAction::ExportPdf}};
    for (const auto& [name, printAction] : items) {
        const PrintAction a = printAction;
        connect(action(name), &QAction::triggered, this, [this, a] {
            // Print with the Input Area focused prints the Input Area (the
            // other commands have only the lists to work on).
            if (a == PrintAction::Print && focusIn(focusWidget(), m_inputArea)) {
                onPrintInputArea();
                return;
            }
            PrintList(search::ListId::Focused, a);
        });
    }
    const std::pair<const char*, search::ListId> buttons[] = {{"btnKprint", search::ListId::Kanji},
                                                              {"btnDprint", search::ListId::Dict},
                                                              {"btnSprint", search::ListId::Study}};
    for (const auto& [name, list] : buttons) {
        const search::ListId id = list;
        connect(button(name), &QToolButton::clicked, this,
                [this, id] { PrintList(id, printing::PrintAction::Print); });
    }
    connect(button("SpeedButton14"), &QToolButton::clicked, this, &MainWindow::onPrintInputArea);
}

void MainWindow::PrintList(search::ListId id, printing::PrintAction action) {
    const auto store =
        settings::openSettingsStore(settings::keys::kListPrintKey, m_env.settingsRoot);
    printing::PrinterOutput output(printPrompts(), this);
    printing::ListPrinting printing(*store, printPrompts(), output);
    printing.run(id, action, screenLists());
}

void MainWindow::onPrintInputArea() {
    if (m_inputArea->lineCount() == 0) {
        printPrompts().showError("Nothing to print: the Input Area is empty.");
        return;
    }
    printing::printWithDialog(
        QStringLiteral("Lexidori - Input Area"), printPrompts(), [this](QPrinter& printer) {
            return printing::printTextDocument(*m_inputArea->document(), printer);
        });
}

search::ListId MainWindow::focusedList() const {
    for (const QWidget* w = focusWidget(); w; w = w->parentWidget()) {
        if (w == m_kanjiList) {
            return search::ListId::Kanji;
        }
        if (w == m_dictList) {
            return search::ListId::Dict;
        }
        if (w == m_studyList) {
            return search::ListId::Study;
        }
    }
    return search::ListId::None;
}

printing::ScreenLists MainWindow::screenLists() const {
    // Each list's columns as its view shows them: in their order, at their
    // widths, hidden or not.
    const auto onScreen = [](const ResultListWidget* view, const search::ResultList& rows) {
        printing::ListOnScreen list{&rows, {}};
        const QHeaderView* header = view->header();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical >= 0) {
                list.columns.push_back({static_cast<std::size_t>(logical),
                                        header->sectionSize(logical),
                                        header->isSectionHidden(logical)});
            }
        }
        return list;
    };
    return printing::ScreenLists{focusedList(), onScreen(m_kanjiList, m_kanjiRows),
                                 onScreen(m_dictList, m_dictRows),
                                 onScreen(m_studyList, m_studyRows)};
}

printing::PrinterPrompts& MainWindow::printPrompts() {
    if (m_env.printPrompts) {
        return *m_env.printPrompts;
    }
    if (!m_ownPrintPrompts) {
        m_ownPrintPrompts = std::make_unique<printing::PrintDialogs>(this);
    }
    return *m_ownPrintPrompts;
}

} // namespace lexi::app
