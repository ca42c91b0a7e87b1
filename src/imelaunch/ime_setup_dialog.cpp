// The display-system setup dialog.

#include "imelaunch/ime_setup_dialog.h"

#include "widgets/control_names_widget.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace lexi::imelaunch {

namespace {

using widgets::Named;

// The designed client area; larger fonts make the dialog grow, never shrink.
constexpr QSize kClientSize(312, 188);

const QString kExeFilter = QStringLiteral("Executable (*.exe)");
const QString kAllExecutablesFilter = QStringLiteral("All Executable Files (*)");

// The width a title bar needs to show `title` whole: the text in a bold
// face (as title bars commonly draw it) and room for the window icon and
// the close button. Window managers differ; this errs on the roomy side.
int titleWidth(const QString& title) {
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    constexpr int kIconAndButtons = 120;
    return QFontMetrics(bold).horizontalAdvance(title) + kIconAndButtons;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

#ifndef Q_OS_WIN
// Lists the folders and the files this user may run.
class ExecutableFilesProxy final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) {
            return true;
        }
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || files->permissions(index).testFlag(QFile::ExeUser);
    }
};
#endif

} // namespace

TdlgIMEsetup::TdlgIMEsetup(const DisplaySystemSettings& current, bool canCloseWindows,
                           QWidget* parent)
    : QDialog(parent),
      m_chkAutoRunIME(
          Named(new QCheckBox(QStringLiteral("Auto &Run IME on Startup"), this), "chkAutoRunIME")),
      m_txtIMEpath(Named(new QLineEdit(this), "txtIMEpath")),
      m_chkIMEautoclose(
          Named(new QCheckBox(QStringLiteral("&Auto Close on Exit"), this), "chkIMEautoclose")),
      m_txtIMEwindow(Named(new QLineEdit(this), "txtIMEwindow")) {
    Named(this, "dlgIMEsetup");
    setWindowTitle(QStringLiteral("Setup Japanese Font Display System"));

    m_chkAutoRunIME->setChecked(current.chkAutoRunIME);
    m_txtIMEpath->setText(fromUtf8(current.IMEpath));
    m_txtIMEpath->setAccessibleName(QStringLiteral("Program"));
    m_chkIMEautoclose->setChecked(current.IMEautoClose);
    m_txtIMEwindow->setText(fromUtf8(current.IMEwindow));

    auto* browse = Named(new QPushButton(QStringLiteral("&Browse..."), this), "Button1");
    connect(browse, &QPushButton::clicked, this, &TdlgIMEsetup::browse);
    auto* label = Named(new QLabel(QStringLiteral("Window Name:"), this), "Label2");
    label->setBuddy(m_txtIMEwindow);
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkAutoRunIME);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_txtIMEpath, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    layout->addWidget(m_chkIMEautoclose);
    auto* windowRow = new QHBoxLayout;
    windowRow->addWidget(label);
    windowRow->addWidget(m_txtIMEwindow, 1);
    layout->addLayout(windowRow);
    if (!canCloseWindows) {
        auto* note = Named(new QLabel(QStringLiteral("This display system gives no list of other "
                                                     "programs' windows: no window is closed on "
                                                     "exit here."),
                                      this),
                           "lblNoWindowList");
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // A fixed border at the designed size (or what the fonts need), with a
    // title and a close button only, centred on the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(
        sizeHint().expandedTo(kClientSize).expandedTo(QSize(titleWidth(windowTitle()), 0)));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

DisplaySystemSettings TdlgIMEsetup::values() const {
    DisplaySystemSettings s;
    s.IMEpath = m_txtIMEpath->text().toStdString();
    s.IMEwindow = m_txtIMEwindow->text().toStdString();
    s.IMEautoClose = m_chkIMEautoclose->isChecked();
    s.chkAutoRunIME = m_chkAutoRunIME->isChecked();
    return s;
}

void TdlgIMEsetup::prepareProgramDialog(QFileDialog& dialog) {
    dialog.setObjectName(QStringLiteral("exeOpenDialog"));
    dialog.setWindowTitle(QStringLiteral("Select Program To Run"));
    dialog.setDirectory(QDir::rootPath());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
#ifdef Q_OS_WIN
    dialog.setNameFilter(kExeFilter);
    dialog.setDefaultSuffix(QStringLiteral("exe"));
#else
    // Programs here have no ".exe": the second filter lists every file the
    // user may run, and no filter lists a file that cannot be run. Only Qt's
    // own dialog takes a filter model, so the platform's dialog is not used.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ExecutableFilesProxy(&dialog));
    dialog.setNameFilters({kExeFilter, kAllExecutablesFilter});
    dialog.selectNameFilter(kAllExecutablesFilter);
#endif
}

void TdlgIMEsetup::browse() {
    QFileDialog dialog(this);
    prepareProgramDialog(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        m_txtIMEpath->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    }
}

std::optional<DisplaySystemSettings> TdlgIMEsetup::edit(const DisplaySystemSettings& current,
                                                        bool canCloseWindows, QWidget* parent) {
    TdlgIMEsetup dialog(current, canCloseWindows, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.values();
}

} // namespace lexi::imelaunch
