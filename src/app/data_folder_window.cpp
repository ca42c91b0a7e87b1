/*
 * Makes the program's data folder under the platform's generic data location the working folder,
 * then prepares in it each data file the system and the installed shared data offer, reporting
 * problems through a callback instead of stopping. enterDataFolder creates the folder and changes
 * into it, then passes every source from dataFileSources to PrepareDataFile, together with a
 * progress sink that makes its window only when it is first needed. sharedDataPath resolves a
 * folder relative to the executable's own folder, using a path fixed at build time.
 */
#include "app/data_folder_window.h"

#include "app/progress_window.h"
#include "dictdata/data_folder.h"
#include "jtext/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace lexi::app {

QString dataFolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/lexidori");
}

QString sharedDataPath() {
    const QDir shared(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/" LEXI_SHARED_DATA_FROM_BIN));
    // Empty when the folder does not exist, so an installation without shared data can be told
    // apart.
    return shared.exists() ? shared.absolutePath() : QString();
}

void enterDataFolder(const std::function<void(const QString&)>& showError) {
    const QString folder = dataFolderPath();
    // The folder is created before it is entered; on either failure nothing is prepared, since the
    // files are prepared in that folder.
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        showError(QStringLiteral("Cannot use the data folder \"%1\".").arg(folder));
        return;
    }
    const std::filesystem::path here = jtext::toPath(folder);
    const std::filesystem::path shared = jtext::toPath(sharedDataPath());
    // The progress window is made only when a file is converted.
    class ProgressWhenNeeded final : public dictdata::IndexProgress {
      public:
        void begin(jtext::SjisView title) override {
            // The first begin makes the window; setPercent and end before any begin do nothing.
            if (!m_window) {
                m_window = std::make_unique<ProgressWindow>();
            }
            m_window->begin(title);
        }
        void setPercent(int percent) override {
            if (m_window) {
                m_window->setPercent(percent);
            }
        }
        void end() override {
            if (m_window) {
                m_window->end();
            }
        }

      private:
        std::unique_ptr<ProgressWindow> m_window;
    } progress;
    for (const dictdata::DataFileSource& source : dictdata::dataFileSources(shared)) {
        std::string notice;
        const Result<bool> prepared = dictdata::PrepareDataFile(source, here, progress, &notice);
        // A failed file is reported and the loop goes on with the next source; a notice from a
        // successful preparation goes through the same callback.
        if (!prepared) {
            showError(QString::fromStdString(prepared.error()));
        } else if (!notice.empty()) {
            showError(QString::fromStdString(notice));
        }
    }
}

} // namespace lexi::app
