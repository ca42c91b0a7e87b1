// MainWindow: the display-system launcher: its setup command, "&Run Now", the
// start-up step and the closing of the display program's windows when the
// window is asked to close.

#include "app/main_window.h"

#include "imelaunch/display_settings.h"
#include "imelaunch/ime_setup_dialog.h"
#include "imelaunch/launcher.h"
#include "settings/settings_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

namespace lexi::app {

namespace keys = settings::keys;

imelaunch::WindowList& MainWindow::windowList() {
    if (m_env.windowList) {
        return *m_env.windowList;
    }
    if (!m_ownWindowList) {
        void* x11 = nullptr;
#if QT_CONFIG(xcb)
        if (const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            x11 = native->connection();
        }
#endif
        m_ownWindowList =
            imelaunch::makePlatformWindowList(QGuiApplication::platformName().toStdString(), x11);
    }
    return *m_ownWindowList;
}

std::vector<imelaunch::WindowId> MainWindow::ownWindowIds() const {
    // Only windows that exist on the platform already: asking a window for
    // its id would create it.
    std::vector<imelaunch::WindowId> ids;
    for (const QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle()) {
            ids.push_back(static_cast<imelaunch::WindowId>(w->winId()));
        }
    }
    return ids;
}

void MainWindow::onIMEsetup() {
    if (!m_ini) {
        return;
    }
    const auto chosen = imelaunch::TdlgIMEsetup::edit(imelaunch::readDisplaySystemSettings(*m_ini),
                                                      windowList().available(), this);
    if (!chosen) {
        return;
    }
    imelaunch::writeDisplaySystemSettings(*m_ini, *chosen);
    writeSettings();
}

void MainWindow::RunDisplaySystem() {
    if (!m_ini) {
        return;
    }
    const std::optional<std::string> message =
        imelaunch::RunDisplaySystem(m_ini->ReadString(keys::IMEpath), m_isStarting);
    if (!message) {
        return;
    }
    const QString text = QString::fromUtf8(message->c_str());
    if (m_isStarting) {
        // No dialog while starting: the status bar says it once start-up
        // has ended.
        m_startupNotices << text;
    } else {
        reportError(text);
    }
}

void MainWindow::stepRunDisplaySystem() {
    if (m_ini->ReadBool(keys::chkAutoRunIME) && !m_ini->ReadString(keys::IMEpath).empty()) {
        RunDisplaySystem();
    }
}

void MainWindow::autoCloseDisplaySystem() {
    if (!m_ini) {
        return;
    }
    const bool autoClose = m_ini->ReadBool(keys::IMEautoClose);
    if (!autoClose) {
        return;
    }
    imelaunch::CloseDisplaySystemWindows(autoClose, m_ini->ReadString(keys::IMEwindow),
                                         windowList(), ownWindowIds(),
                                         [] { QCoreApplication::processEvents(); });
}

} // namespace lexi::app
