#pragma once
// A read-only mapping of a file, for reading a data file (or a file made
// from it) in place instead of copying it into memory. The pages are read
// from the system's file cache when first touched, so a search that needs a
// few lines of a large file touches only those.
//
// A file that becomes shorter while it is mapped would make every access
// past its new end fault and end the process. The mappings are therefore
// guarded: such an access finds zero bytes from the faulting page to the
// end of the mapping, and shrank() says it happened. What the program then
// reads is wrong, as it is when the file is changed under any reader, but
// it cannot crash it.

#include "jtext/result.h"
#include "jtext/sjis.h"

#include <cstddef>

namespace lexi::dictdata {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the first size bytes of the open file fd (the descriptor is not
    // kept). A size of 0 maps nothing and gives an empty view. Error: the
    // file cannot be mapped here (not supported, too many mappings, or the
    // system refused); the caller reads the file instead.
    [[nodiscard]] static Result<MappedFile> map(int fd, std::size_t size);

    // The mapped bytes; valid while this object lives.
    [[nodiscard]] jtext::SjisView bytes() const noexcept {
        return {static_cast<const char*>(m_base), m_size};
    }
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    // True when an access met the end of a file that had become shorter
    // than the mapping; from that page on the mapping reads as zeros.
    [[nodiscard]] bool shrank() const noexcept;

  private:
    void release() noexcept;
    void* m_base = nullptr;
    std::size_t m_size = 0;
    int m_slot = -1; // guard slot, -1 when nothing is mapped
};

} // namespace lexi::dictdata
