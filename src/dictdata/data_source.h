#pragma once
// Where a search reads dictionary bytes from: the open data file or its
// in-memory copy. Both give the same bytes at the same offsets.

#include "mapped_file.h"

#include "jtext/result.h"
#include "jtext/sjis.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace lexi::dictdata {

using jtext::SjisBytes;
using jtext::SjisView;

// The largest data file (line offsets are signed 32-bit numbers).
inline constexpr std::int64_t kMaxDataFileSize = 0x7FFFFFFF;

class DataSource {
  public:
    virtual ~DataSource() = default;

    // Size of the data in bytes.
    [[nodiscard]] virtual std::int64_t size() const noexcept = 0;

    // The bytes [offset, offset + length), cut at the end of the data. An
    // offset below 0 or at/after the end gives an empty view, as does a read
    // error. A memory source returns a view into its own bytes (valid while
    // the source lives; scratch is untouched); a file source reads into
    // scratch and returns a view of it (valid until scratch changes).
    [[nodiscard]] virtual SjisView read(std::int64_t offset, std::size_t length,
                                        SjisBytes& scratch) const = 0;

    // True for the in-memory copy.
    [[nodiscard]] virtual bool inMemory() const noexcept = 0;
};

// A data file's bytes held in memory: a copy, or the file mapped read-only
// (mapped_file.h: a file that shrinks underneath reads as zeros from its new
// end, it never faults). Reads never copy.
class MemoryDataSource final : public DataSource {
  public:
    explicit MemoryDataSource(SjisBytes bytes) : m_copy(std::move(bytes)), m_bytes(m_copy) {}
    explicit MemoryDataSource(MappedFile mapped)
        : m_mapped(std::move(mapped)), m_bytes(m_mapped.bytes()) {}
    MemoryDataSource(const MemoryDataSource&) = delete;
    MemoryDataSource& operator=(const MemoryDataSource&) = delete;

    [[nodiscard]] std::int64_t size() const noexcept override {
        return static_cast<std::int64_t>(m_bytes.size());
    }
    [[nodiscard]] SjisView read(std::int64_t offset, std::size_t length,
                                SjisBytes& scratch) const override;
    [[nodiscard]] bool inMemory() const noexcept override { return true; }

    // All bytes.
    [[nodiscard]] SjisView bytes() const noexcept { return m_bytes; }
    // True when the bytes are the file mapped rather than a copy.
    [[nodiscard]] bool mapped() const noexcept { return m_mapped.size() > 0; }
    // True when the mapped file became shorter underneath (see MappedFile).
    [[nodiscard]] bool shrank() const noexcept { return m_mapped.shrank(); }

  private:
    SjisBytes m_copy;
    MappedFile m_mapped;
    SjisView m_bytes;
};

// A data file kept open for reading for the whole run.
class FileDataSource final : public DataSource {
  public:
    // Opens path for reading, without waiting (a pipe is refused, not
    // waited on). Error: a message naming the file and the system's reason
    // (missing, not readable, a folder, not a regular file, 2 GiB or more).
    [[nodiscard]] static Result<std::unique_ptr<FileDataSource>> open(const std::string& path);
    ~FileDataSource() override;
    FileDataSource(const FileDataSource&) = delete;
    FileDataSource& operator=(const FileDataSource&) = delete;

    // The size at the time it was opened.
    [[nodiscard]] std::int64_t size() const noexcept override { return m_size; }
    // When it last changed, as of its opening (FileChangedNs: nanoseconds
    // since 1970; 0 when unknown).
    [[nodiscard]] std::int64_t changedNs() const noexcept { return m_changedNs; }
    // Its modification time alone (FileWrittenNs): when a kept file was
    // written.
    [[nodiscard]] std::int64_t writtenNs() const noexcept { return m_writtenNs; }
    [[nodiscard]] SjisView read(std::int64_t offset, std::size_t length,
                                SjisBytes& scratch) const override;
    [[nodiscard]] bool inMemory() const noexcept override { return false; }

    // All bytes of the file, read now (no more than size()). Error: a message
    // naming the file and the system's reason.
    [[nodiscard]] Result<SjisBytes> readAll() const;
    // The file's first size() bytes held in memory: mapped read-only where
    // the system allows it, else read into a copy. Error: as readAll().
    [[nodiscard]] Result<std::unique_ptr<MemoryDataSource>> loadAll() const;

    [[nodiscard]] const std::string& path() const noexcept { return m_path; }

  private:
    FileDataSource(std::string path, int fd, std::int64_t size)
        : m_path(std::move(path)), m_fd(fd), m_size(size) {}
    std::string m_path;
    int m_fd = -1;
    std::int64_t m_size = 0;
    std::int64_t m_changedNs = 0;
    std::int64_t m_writtenNs = 0;
};

// One dictionary's data: the open file and, while "Load Data in Memory" is
// on, its in-memory copy. source() is what a search starting now reads.
class DictionaryFile {
  public:
    DictionaryFile() = default;
    explicit DictionaryFile(std::unique_ptr<FileDataSource> file) : m_file(std::move(file)) {}

    [[nodiscard]] bool isOpen() const noexcept { return m_file != nullptr; }
    // The open file; requires isOpen().
    [[nodiscard]] const FileDataSource& file() const noexcept { return *m_file; }
    // The in-memory copy, or null.
    [[nodiscard]] const MemoryDataSource* memory() const noexcept { return m_memory.get(); }
    // The copy while there is one, else the file; requires isOpen() or a copy.
    [[nodiscard]] const DataSource& source() const noexcept {
        return m_memory ? static_cast<const DataSource&>(*m_memory) : *m_file;
    }

    // Makes the in-memory copy of the file (FileDataSource::loadAll: mapped,
    // or read now). Keeps an existing copy. Error: the file could not be read
    // (no copy is made).
    [[nodiscard]] Status loadIntoMemory();
    // Makes the in-memory copy from bytes already read from the file.
    void adoptMemoryCopy(SjisBytes bytes) {
        m_memory = std::make_unique<MemoryDataSource>(std::move(bytes));
    }
    // Takes bytes the file already gave (FileDataSource::loadAll) as the copy.
    void adoptMemory(std::unique_ptr<MemoryDataSource> memory) { m_memory = std::move(memory); }
    // Frees the in-memory copy; later reads go to the file.
    void freeMemory() noexcept { m_memory.reset(); }

  private:
    std::unique_ptr<FileDataSource> m_file;
    std::unique_ptr<MemoryDataSource> m_memory;
};

} // namespace lexi::dictdata
