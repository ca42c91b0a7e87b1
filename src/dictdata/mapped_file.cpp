#include "mapped_file.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#define LEXI_HAVE_MMAP 1
#include <cerrno>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lexi::dictdata {

#if defined(LEXI_HAVE_MMAP)

namespace {

// The guarded mappings, read by the signal handler without locks. A slot is
// free while begin is 0; a thread claims one by setting its begin from 0 to
// kClaimed (a range that holds no address while end is 0), so that several
// threads may map and release files at once.
struct GuardSlot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> shrank{false};
};
constexpr std::size_t kSlots = 64;
constexpr std::uintptr_t kClaimed = 1;
std::array<GuardSlot, kSlots> g_slots;
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previous {};
bool g_installed = false;

// A bus error inside a guarded mapping is a read past the end of a file
// that became shorter: the rest of the mapping is replaced by zero pages and
// the access is tried again. Any other bus error goes to the handler that
// was there before (by default: the process ends).
void onBusError(int sig, siginfo_t* info, void* context) {
    const auto addr = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardSlot& slot : g_slots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (begin == 0 || addr < begin || addr >= end)
            continue;
        const std::uintptr_t page = addr & ~(g_pageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.shrank.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(sig, info, context);
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN &&
               g_previous.sa_handler != nullptr) {
        g_previous.sa_handler(sig);
    } else {
        // Returning makes the access fault again, now with the default action.
        ::signal(SIGBUS, SIG_DFL);
    }
}

bool installGuard() {
    static std::mutex installing;
    const std::lock_guard lock(installing);
    if (g_installed)
        return true;
    g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &g_previous) != 0)
        return false;
    g_installed = true;
    return true;
}

int claimSlot(const void* base, std::size_t size) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        GuardSlot& slot = g_slots[i];
        std::uintptr_t free = 0;
        if (!slot.begin.compare_exchange_strong(free, kClaimed, std::memory_order_acq_rel))
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(base);
        slot.shrank.store(false, std::memory_order_relaxed);
        slot.end.store(begin + size, std::memory_order_release);
        slot.begin.store(begin, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

} // namespace

Result<MappedFile> MappedFile::map(int fd, std::size_t size) {
    MappedFile file;
    if (size == 0)
        return file;
    if (!installGuard())
        return Error{std::string("cannot guard mapped files: ") + std::strerror(errno)};
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (base == MAP_FAILED)
        return Error{std::string("cannot map the file: ") + std::strerror(errno)};
    const int slot = claimSlot(base, size);
    if (slot < 0) {
        ::munmap(base, size);
        return Error{"too many mapped files"};
    }
    file.m_base = base;
    file.m_size = size;
    file.m_slot = slot;
    return file;
}

void MappedFile::release() noexcept {
    if (m_slot >= 0) {
        GuardSlot& slot = g_slots[static_cast<std::size_t>(m_slot)];
        // The range first, then the slot: once begin is 0 another thread may
        // claim it.
        slot.end.store(0, std::memory_order_release);
        ::munmap(m_base, m_size);
        slot.begin.store(0, std::memory_order_release);
    }
    m_base = nullptr;
    m_size = 0;
    m_slot = -1;
}

bool MappedFile::shrank() const noexcept {
    return m_slot >= 0 &&
           g_slots[static_cast<std::size_t>(m_slot)].shrank.load(std::memory_order_acquire);
}

#else

Result<MappedFile> MappedFile::map(int, std::size_t size) {
    if (size == 0)
        return MappedFile{};
    return Error{"files cannot be mapped here"};
}

void MappedFile::release() noexcept {}

bool MappedFile::shrank() const noexcept {
    return false;
}

#endif

MappedFile::~MappedFile() {
    release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_base(std::exchange(other.m_base, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_slot(std::exchange(other.m_slot, -1)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        m_base = std::exchange(other.m_base, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_slot = std::exchange(other.m_slot, -1);
    }
    return *this;
}

} // namespace lexi::dictdata
