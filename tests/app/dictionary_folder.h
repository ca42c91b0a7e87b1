#pragma once
// The working folder of the main window tests: copies of the fixture data
// files in a temporary folder, made the working folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>

namespace lexi::test {

// Copies "edict", "kanjidic" and "radkanji.dat" from the folder `fixtures`
// (its radkanji.dat is cut after the lists of the first two radicals) and
// "radimi.txt" from `radicalData` (the shipped meanings) into `dir`, and makes
// `dir` the working folder. Returns the folder that was the working folder,
// or an empty text (the working folder unchanged) when a copy failed.
inline QString enterDictionaryFolder(const QTemporaryDir& dir, const QString& fixtures,
                                     const QString& radicalData) {
    const std::pair<const QString&, const char*> files[] = {{fixtures, "edict"},
                                                            {fixtures, "kanjidic"},
                                                            {fixtures, "radkanji.dat"},
                                                            {radicalData, "radimi.txt"}};
    for (const auto& [folder, name] : files) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::copy(folder + QLatin1Char('/') + file, dir.filePath(file))) {
            return {};
        }
    }
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    return old;
}

} // namespace lexi::test
