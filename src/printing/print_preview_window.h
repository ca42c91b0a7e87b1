#pragma once
// TfrmPPreview, "Print Preview": the pages of one list in the list printing
// component below a toolbar (print, close, the page text, page up/down, the
// zoom bar, page setup, print options). PrintList runs the print commands
// of the main window through it.

#include "printing/page_painter_widget.h"
#include "printing/print_layout.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QSlider;
class QToolButton;

namespace lexi::settings {
class TIniPlus;
}

namespace lexi::printing {

class ListPrintWidget;
class PrintPrompts;

class TfrmPPreview final : public QDialog {
    Q_OBJECT

  public:
    // A preview over the print settings in store (which, like prompts, must
    // outlive the window), with no list assigned.
    TfrmPPreview(settings::TIniPlus& store, PrintPrompts& prompts, QWidget* parent = nullptr);
    ~TfrmPPreview() override;

    [[nodiscard]] ListPrintWidget* listPrint() const noexcept { return m_listPrint; }

    // Assigns the list of table.listId (1, 2 or 4) to the component and adds
    // the list's name to the caption.
    void assignList(PrintTable table);
    // Rebuilds the pages, updates the page text, sets the zoom bar to the
    // component's zoom and applies it as if the bar had been moved.
    void showPages();
    // "Page n of m" in EditPageNum; the zoom bar's hint "Zoom n%".
    void UpdatePageStatus();

    // ---- The window's commands ----
    void nextPage();
    void previousPage();
    // The zoom bar moved to its present position.
    void zoomBarMoved();
    void printOptionsCommand();
    void pageSetupCommand();
    void printCommand();
    void exportPdfCommand();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ListPrintWidget* m_listPrint = nullptr;
    QLineEdit* m_editPageNum = nullptr;
    QSlider* m_trackBar = nullptr;
};

// Where PrintList finds what it needs.
struct PrintListContext {
    settings::TIniPlus& store;
    PrintPrompts& prompts;
    QWidget* parent = nullptr;
    // The list with the focus (None when no list has it).
    ListId focused = ListId::None;
    // The printed form of a list (Kanji, Dict or Study).
    std::function<PrintTable(ListId list)> tableOf;
};

// A print command: list id 1, 2, 4 or 666 (the list with the focus) and the
// action. Preview, print and export resolve the id, assign the list and lay
// it out; page setup and print options only change the stored settings.
// Printing or exporting a list without rows does nothing. An unknown id
// does nothing.
void PrintList(ListId id, PrintAction action, const PrintListContext& context);

} // namespace lexi::printing
