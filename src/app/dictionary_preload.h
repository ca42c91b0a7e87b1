#pragma once
// The two dictionaries opened ahead, on a thread of their own, while the
// program entry builds the main window. The thread is handed only what the
// entry knew (the working folder and the data file settings as they were
// then) and hands back open files, their indexes (EDICT's already arranged
// by gloss length) and the settings the opening writes. Only the window's
// thread takes them over, at the start-up steps that open the dictionaries,
// and only when nothing they were made from has changed since. What the
// thread cannot do without asking or showing something (a file to locate, an
// index to build, an error to say) it leaves undone, and the step does it as
// it would without the thread: in the same order, through the same prompts.

#include "dictdata/data_files.h"

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace lexi::app {

// The data file settings (section "FileStatus") one dictionary is opened
// from: its path, its size and its index checksum, each as stored or nothing.
struct FileStatusValues {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    friend bool operator==(const FileStatusValues&, const FileStatusValues&) = default;
};
[[nodiscard]] FileStatusValues ReadFileStatusValues(dictdata::DictKind kind,
                                                    const dictdata::FileStatusStore& store);

// True unless opening the dictionary of kind from these settings, in folder,
// will take the stored index file as it is, judged from the files' status
// alone: a data file to locate, a size that differs from the one stored, an
// index file that is missing, empty or older than the data each mean a wait
// (a dialog, or an index to build).
[[nodiscard]] bool OpeningWillWait(dictdata::DictKind kind, const FileStatusValues& values,
                                   const std::filesystem::path& folder);

// One dictionary opened ahead.
struct PreloadedDictionary {
    // Its file (with the whole file as the in-memory copy) and its index;
    // the other dictionary's members stay empty.
    dictdata::Dictionaries dicts;
    dictdata::IndexReport report;
    // What the opening wrote to the data file settings, in order.
    std::vector<std::pair<std::string, std::string>> writes;
};

class DictionaryPreload {
  public:
    struct Request {
        std::filesystem::path folder; // the working folder, where the files are
        FileStatusValues kanjidic;
        FileStatusValues edict;
        // Passed on for EDICT's index; must outlive the preload.
        const dictdata::FitVoucher* edictVoucher = nullptr;
    };

    // Starts opening KANJIDIC, then EDICT.
    explicit DictionaryPreload(Request request);
    // Waits for the thread.
    ~DictionaryPreload();
    DictionaryPreload(const DictionaryPreload&) = delete;
    DictionaryPreload& operator=(const DictionaryPreload&) = delete;

    // What was opened ahead for kind, when it stands for opening it now: the
    // working folder is still the one given and store holds the values
    // given for kind. Waits for the thread to finish kind. Nothing when the
    // thread left it undone, when something changed, or when it was taken
    // (or asked for) before.
    [[nodiscard]] std::optional<PreloadedDictionary> take(dictdata::DictKind kind,
                                                          const dictdata::FileStatusStore& store);

  private:
    void run() noexcept;

    Request m_request;
    std::promise<std::optional<PreloadedDictionary>> m_kanjidicPromise;
    std::promise<std::optional<PreloadedDictionary>> m_edictPromise;
    std::future<std::optional<PreloadedDictionary>> m_kanjidic;
    std::future<std::optional<PreloadedDictionary>> m_edict;
    std::thread m_thread; // last: started once everything above exists
};

// Opens the dictionary of kind from the settings in values, in the working
// folder, without asking or building anything (the work of the preload's
// thread, and what its tests check).
[[nodiscard]] std::optional<PreloadedDictionary>
OpenDictionaryAhead(dictdata::DictKind kind, const FileStatusValues& values,
                    const dictdata::FitVoucher* edictVoucher);

} // namespace lexi::app
