/*
 * Opens KANJIDIC and EDICT on a background thread from a snapshot of their data file settings, and
 * hands the results over only while that snapshot still holds. ReadFileStatusValues takes the
 * snapshot; OpenDictionaryAhead replays it into a RecordingStore, locates and opens the dictionary
 * with no prompt, and records every settings write. DictionaryPreload runs that for each kind in
 * turn and passes each outcome through its own promise. take waits on the matching future once,
 * then compares the working folder and freshly read settings with the snapshot. OpeningWillWait
 * predicts from stat alone whether opening would need a dialog or an index build.
 */
#include "app/dictionary_preload.h"

#include "dictdata/index_files.h"

#include <charconv>
#include <sys/stat.h>

namespace lexi::app {

namespace fs = std::filesystem;

namespace {

dictdata::DataFileKind fileKind(dictdata::DictKind kind) noexcept {
    return kind == dictdata::DictKind::Kanjidic ? dictdata::DataFileKind::Kanjidic
                                                : dictdata::DataFileKind::Edict;
}

// Stands for "nothing stored" in a read: no stored value is a lone 0x01.
constexpr std::string_view kNothingStored = "\x01";

// Linear search by key; nullptr when the key is not in the snapshot, otherwise a pointer into
// values that is valid only as long as values is.
const std::optional<std::string>* valueOf(const FileStatusValues& values, std::string_view ident) {
    for (const auto& [key, value] : values.values) {
        if (key == ident) {
            return &value;
        }
    }
    return nullptr;
}

// The settings as they were handed over, and every write, in order.
class RecordingStore final : public dictdata::FileStatusStore {
  public:
    // Only stored values are copied in, so an absent one keeps reading as the caller's default;
    // these copies go to m_values directly and are not recorded as writes.
    explicit RecordingStore(const FileStatusValues& values) {
        for (const auto& [ident, value] : values.values) {
            if (value) {
                m_values.writeString(ident, *value);
            }
        }
    }
    [[nodiscard]] std::int64_t readInteger(std::string_view ident,
                                           std::int64_t defaultValue) const override {
        return m_values.readInteger(ident, defaultValue);
    }
    // Integers go through writeString, so they are stored as decimal text and recorded like any
    // other write.
    void writeInteger(std::string_view ident, std::int64_t value) override {
        writeString(ident, std::to_string(value));
    }
    [[nodiscard]] std::string readString(std::string_view ident,
                                         std::string_view defaultValue) const override {
        return m_values.readString(ident, defaultValue);
    }
    void writeString(std::string_view ident, std::string_view value) override {
        m_values.writeString(ident, value);
        m_writes.emplace_back(std::string(ident), std::string(value));
    }
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> takeWrites() {
        return std::move(m_writes);
    }

  private:
    dictdata::MemoryFileStatusStore m_values;
    std::vector<std::pair<std::string, std::string>> m_writes;
};

// A file to locate is left to the window's thread.
class NoPrompt final : public dictdata::LocatePrompt {
  public:
    // Always declines, so a data file that needs locating is left undone on this thread.
    std::optional<std::string> askForDataFile(const dictdata::DataFileSpec&) override {
        return std::nullopt;
    }
};

} // namespace

FileStatusValues ReadFileStatusValues(dictdata::DictKind kind,
                                      const dictdata::FileStatusStore& store) {
    FileStatusValues out;
    // Three keys in fixed order (data path, size, index checksum); the order is part of what
    // operator== compares.
    for (const std::string_view ident :
         {dictdata::dataFileSpec(fileKind(kind)).ident, dictdata::sizeIdent(kind),
          dictdata::checksumIdent(kind)}) {
        std::string value = store.readString(ident, kNothingStored);
        out.values.emplace_back(std::string(ident), value == kNothingStored
                                                        ? std::nullopt
                                                        : std::optional<std::string>(value));
    }
    return out;
}

bool OpeningWillWait(dictdata::DictKind kind, const FileStatusValues& values,
                     const fs::path& folder) {
    const auto* storedPath = valueOf(values, dictdata::dataFileSpec(fileKind(kind)).ident);
    const fs::path data =
        folder / (storedPath != nullptr && *storedPath ? fs::path(**storedPath)
                                                       : fs::path(dictdata::dataName(kind)));
    struct stat dataSt {};
    // A missing data file, or one that is not a regular file, means a file to locate.
    if (::stat(data.c_str(), &dataSt) != 0 || !S_ISREG(dataSt.st_mode)) {
        return true;
    }
    std::int64_t storedSize = 0;
    // A size that is absent or not wholly a decimal integer counts as 0, so it matches only an
    // empty data file.
    if (const auto* size = valueOf(values, dictdata::sizeIdent(kind)); size && *size) {
        const std::string& text = **size;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), storedSize);
        if (ec != std::errc() || end != text.data() + text.size()) {
            storedSize = 0;
        }
    }
    if (storedSize != static_cast<std::int64_t>(dataSt.st_size)) {
        return true;
    }
    const fs::path index = folder / dictdata::indexFileName(kind);
    struct stat indexSt {};
    // A missing or empty index file means an index must be built.
    if (::stat(index.c_str(), &indexSt) != 0 || !S_ISREG(indexSt.st_mode) || indexSt.st_size <= 0) {
        return true;
    }
    // Seconds and nanoseconds are combined into one count, e.g. 12 s and 5 ns give 12000000005.
    const dictdata::FileTimeNs written =
        static_cast<dictdata::FileTimeNs>(indexSt.st_mtim.tv_sec) * 1000000000 +
        indexSt.st_mtim.tv_nsec;
    return !dictdata::WrittenAfterData(written, dictdata::FileChangedNs(data.string()));
}

std::optional<PreloadedDictionary> OpenDictionaryAhead(dictdata::DictKind kind,
                                                       const FileStatusValues& values,
                                                       const dictdata::FitVoucher* edictVoucher) {
    RecordingStore store(values);
    NoPrompt prompt;
    // The store holds a copy of the snapshot, so the real settings are never touched from this
    // thread.
    auto located = dictdata::LocateDataFile(fileKind(kind), store, prompt);
    if (!located) {
        return std::nullopt;
    }
    PreloadedDictionary out;
    std::optional<dictdata::IndexReport> report = dictdata::OpenIndexedDictionary(
        kind, std::move(located.value().file), store, out.dicts, edictVoucher);
    // A failed open returns nothing, and the recorded writes are dropped with the store.
    if (!report) {
        return std::nullopt;
    }
    if (kind == dictdata::DictKind::Edict) {
        // The arrangement the start-up sort asks for next.
        out.dicts.edictIndex.sortBy(dictdata::EdictIndexOrder::GlossLength);
    }
    out.report = std::move(*report);
    out.writes = store.takeWrites();
    return out;
}

// Members are initialised in declaration order, so both futures exist before m_thread starts run,
// which uses the promises and m_request.
DictionaryPreload::DictionaryPreload(Request request)
    : m_request(std::move(request)), m_kanjidic(m_kanjidicPromise.get_future()),
      m_edict(m_edictPromise.get_future()), m_thread([this] { run(); }) {}

DictionaryPreload::~DictionaryPreload() {
    // Joining here keeps the thread from outliving this object and the promises it sets.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void DictionaryPreload::run() noexcept {
    const auto open = [this](dictdata::DictKind kind, const FileStatusValues& values,
                             std::promise<std::optional<PreloadedDictionary>>& promise) {
        std::optional<PreloadedDictionary> opened;
        // Any exception leaves opened empty, so the step opens that dictionary itself; set_value
        // still runs, so take never waits forever.
        try {
            opened = OpenDictionaryAhead(kind, values, m_request.edictVoucher);
        } catch (...) { // NOLINT(bugprone-empty-catch): the step opens it itself
        }
        promise.set_value(std::move(opened));
    };
    // KANJIDIC is finished first, so taking it never waits on EDICT's opening.
    open(dictdata::DictKind::Kanjidic, m_request.kanjidic, m_kanjidicPromise);
    open(dictdata::DictKind::Edict, m_request.edict, m_edictPromise);
}

std::optional<PreloadedDictionary> DictionaryPreload::take(dictdata::DictKind kind,
                                                           const dictdata::FileStatusStore& store) {
    const bool kanjidic = kind == dictdata::DictKind::Kanjidic;
    auto& future = kanjidic ? m_kanjidic : m_edict;
    // A future is valid only until its first get, so a second take for the same kind returns
    // nothing.
    if (!future.valid()) {
        return std::nullopt;
    }
    std::optional<PreloadedDictionary> opened = future.get();
    if (!opened) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // A working folder that cannot be read or has changed, or settings that differ from the
    // snapshot, make the result stale; it is discarded and the caller opens normally.
    if (ec || here != m_request.folder ||
        ReadFileStatusValues(kind, store) != (kanjidic ? m_request.kanjidic : m_request.edict)) {
        return std::nullopt;
    }
    return opened;
}

} // namespace lexi::app
