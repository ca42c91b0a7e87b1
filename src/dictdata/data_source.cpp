/*
 * Implements the memory and file data sources and the dictionary's switch to a memory copy. clip
 * bounds every request to the data. A memory source slices its own bytes, and a file source reads
 * with pread at explicit offsets into the caller's scratch, so reads never share a file position.
 * FileDataSource::open vets the descriptor before the object exists, closing it on each refusal,
 * and the object owns it afterwards. loadAll prefers mapping the file and falls back to readAll,
 * and loadIntoMemory installs the result only on success.
 */
#include "data_source.h"

#include "index_check.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace lexi::dictdata {

namespace {

// The part of [offset, offset + length) inside [0, size), as (start, count).
std::pair<std::size_t, std::size_t> clip(std::int64_t offset, std::size_t length,
                                         std::int64_t size) noexcept {
    // An offset below zero or at or past the size gives (0, 0), so the callers' substr and resize
    // see an empty range; e.g. size 100, offset 100 gives an empty read.
    if (offset < 0 || offset >= size) {
        return {0, 0};
    }
    // size - offset is positive here, so the unsigned cast is exact; e.g. size 100, offset 90,
    // length 30 gives left 10, count 10, result (90, 10).
    const auto left = static_cast<std::uint64_t>(size - offset);
    const std::size_t count = length < left ? length : static_cast<std::size_t>(left);
    return {static_cast<std::size_t>(offset), count};
}

std::string systemReason(int err) {
    return std::strerror(err);
}

} // namespace

SjisView MemoryDataSource::read(std::int64_t offset, std::size_t length, SjisBytes&) const {
    // start is never past the end of m_bytes (it is 0 when clipped away), so substr cannot throw.
    const auto [start, count] = clip(offset, length, size());
    return SjisView(m_bytes).substr(start, count);
}

Result<std::unique_ptr<FileDataSource>> FileDataSource::open(const std::string& path) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused
    // below as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // errno is read at once, before another call can change it.
    if (fd < 0) {
        return Error{"Cannot open \"" + path + "\": " + systemReason(errno)};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first because close may overwrite it.
        const int err = errno;
        ::close(fd);
        return Error{"Cannot read \"" + path + "\": " + systemReason(err)};
    }
    // A directory gets the system's EISDIR text; any other non-regular kind, such as a pipe or
    // device, gets a fixed message.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"Cannot read \"" + path +
                     "\": " + (S_ISDIR(st.st_mode) ? systemReason(EISDIR) : "Not a regular file")};
    }
    // A size equal to kMaxDataFileSize is accepted; one byte more is refused.
    if (st.st_size > kMaxDataFileSize) {
        ::close(fd);
        return Error{"Cannot read \"" + path + "\": the file is 2 GiB or larger"};
    }
    // The constructor is private, so make_unique cannot reach it; from here the object owns fd and
    // its destructor closes it.
    std::unique_ptr<FileDataSource> file(
        new FileDataSource(path, fd, static_cast<std::int64_t>(st.st_size)));
    file->m_changedNs = FileChangedNs(fd);
    file->m_writtenNs = FileWrittenNs(fd);
    return file;
}

FileDataSource::~FileDataSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

SjisView FileDataSource::read(std::int64_t offset, std::size_t length, SjisBytes& scratch) const {
    const auto [start, count] = clip(offset, length, m_size);
    // scratch is sized to the clipped count up front and shrunk to what was read, so an error or
    // an early end of file gives a shorter or empty view, not an error.
    scratch.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(m_fd, scratch.data() + done, count - done, static_cast<off_t>(start + done));
        // An interrupted call is retried at the same offset.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    scratch.resize(done);
    return scratch;
}

Result<SjisBytes> FileDataSource::readAll() const {
    SjisBytes bytes;
    try {
        // Allocating the whole file may fail for a large file; that is turned into an error result
        // instead of an exception.
        bytes.resize(static_cast<std::size_t>(m_size));
    } catch (const std::bad_alloc&) {
        return Error{"Cannot read \"" + m_path + "\": not enough memory to read it"};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Error{"Cannot read \"" + m_path + "\": " + systemReason(errno)};
        }
        // pread returns 0 at end of file, so the file now holds fewer than m_size bytes.
        if (got == 0) {
            return Error{"Cannot read \"" + m_path +
                         "\": the file became shorter while it was read"};
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

Result<std::unique_ptr<MemoryDataSource>> FileDataSource::loadAll() const {
    // A failed mapping is not reported; the copy is tried instead, and its error is what the
    // caller sees.
    if (auto mapped = MappedFile::map(m_fd, static_cast<std::size_t>(m_size)); mapped) {
        return std::make_unique<MemoryDataSource>(std::move(mapped).value());
    }
    auto bytes = readAll();
    if (!bytes) {
        return Error{bytes.error()};
    }
    return std::make_unique<MemoryDataSource>(std::move(bytes).value());
}

Status DictionaryFile::loadIntoMemory() {
    // An existing copy is kept, so repeated calls do no work.
    if (m_memory) {
        return success();
    }
    if (!m_file) {
        return Error{"No data file is open"};
    }
    auto memory = m_file->loadAll();
    if (!memory) {
        return Error{memory.error()};
    }
    // m_memory is set only after loadAll succeeded, so after a failure source() still reads the
    // file.
    m_memory = std::move(memory).value();
    return success();
}

} // namespace lexi::dictdata
