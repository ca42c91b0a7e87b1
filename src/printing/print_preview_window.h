#pragma once
// PrintPreviewDialog, "Print Preview": the pages of one print job in the list
// printing component below a toolbar (print, close, the page text, page
// up/down, the zoom bar, page setup, print options). It draws the job; its
// commands are those of the ListPrinting it was opened by.

#include "printing/print_job.h"

#include <QDialog>

class QLineEdit;
class QSlider;
class QToolButton;

namespace lexi::printing {

class ListPrintWidget;

class PrintPreviewDialog final : public QDialog {
    Q_OBJECT

  public:
    // A preview whose commands printing runs (it must outlive the window),
    // with no job assigned.
    explicit PrintPreviewDialog(ListPrinting& printing, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    [[nodiscard]] ListPrintWidget* listPrint() const noexcept { return m_listPrint; }

    // Assigns job to the component and adds its list's name to the caption.
    void assignJob(PrintJob job);
    [[nodiscard]] const PrintJob& job() const noexcept { return m_job; }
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
    // The settings changed: the job takes them and the pages are laid out
    // again.
    void settingsChanged();

    ListPrinting& m_printing;
    PrintJob m_job;
    ListPrintWidget* m_listPrint = nullptr;
    QLineEdit* m_editPageNum = nullptr;
    QSlider* m_trackBar = nullptr;
};

} // namespace lexi::printing
