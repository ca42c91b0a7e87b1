// The heap bytes one search takes, counted by this program's operator new (a
// test program of its own, so that no other test runs with the counting):
// repeated terms are compared once and cost only their place in the term
// list; distinct terms cost memory in step with their text, not a fixed block
// each; the search's working memory is freed when it ends.

#include "search_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> g_now{0};
std::atomic<std::size_t> g_peak{0};

// Each block carries its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (p == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = n;
    const std::size_t now = g_now += n;
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p + kHeader;
}

void uncounted(void* q) noexcept {
    if (q == nullptr)
        return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    g_now -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t n) {
    return counted(n);
}
void* operator new[](std::size_t n) {
    return counted(n);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    uncounted(p);
}
// The sanitizer's run time defines the other forms too; these must pair
// with the counting ones.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    uncounted(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    uncounted(p);
}

namespace lexi::search {
namespace {

using testing::EngineFixture;

class SearchMemory : public EngineFixture {
  protected:
    struct Use {
        std::size_t peak = 0; // bytes above the start during the search
        std::size_t kept = 0; // bytes above the start after it, lists emptied
        std::size_t rows = 0; // bytes above the start after it, rows still listed
    };
    // Heap use of one search of utf8 (the engine's summaries already made).
    Use measure(const std::string& utf8, SearchTarget target) {
        search("\xE6\xB0\xB4", target); // makes the entry summaries of both orders
        search("water", target);
        kanji.clear();
        dict.clear();
        ui = testing::ScriptedUi{};
        const std::string text = jtext::Utf8ToSjis(utf8);
        const std::size_t before = g_now.load();
        g_peak = before;
        engine.RunSearch(text, false, target);
        Use use;
        use.peak = g_peak.load() - before;
        use.rows = g_now.load() > before ? g_now.load() - before : 0;
        kanji.clear();
        dict.clear();
        ui = testing::ScriptedUi{}; // it keeps every status text shown
        use.kept = g_now.load() > before ? g_now.load() - before : 0;
        return use;
    }
};

std::string repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

TEST_F(SearchMemory, RepeatedTermsAreComparedOnce) {
    const int few = 20;
    const int many = 20000;
    for (const SearchTarget target : {SearchTarget::Dictionary, SearchTarget::Both}) {
        const Use small = measure(repeat("あ、", few), target);
        const Use large = measure(repeat("あ、", many), target);
        // The term list itself holds every occurrence (and its pattern):
        // about a hundred bytes each, where every occurrence used to take
        // 32 KB of its own.
        const std::size_t perTerm = (large.peak - small.peak) / (many - few);
        EXPECT_LT(perTerm, 512u) << "target " << static_cast<int>(target);
        EXPECT_LT(large.kept, 64u * 1024) << "target " << static_cast<int>(target);
    }
}

TEST_F(SearchMemory, DistinctTermsCostTheirTextNotAFixedBlock) {
    // 2,025 distinct terms of two hiragana each.
    const std::string kana =
        "かきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
    std::string text;
    int terms = 0;
    for (std::size_t a = 0; a < kana.size(); a += 3) {
        for (std::size_t b = 0; b < kana.size(); b += 3) {
            text += kana.substr(a, 3) + kana.substr(b, 3) + "、";
            ++terms;
        }
    }
    const Use one = measure("かき", SearchTarget::Dictionary);
    const Use all = measure(text, SearchTarget::Dictionary);
    EXPECT_LT((all.peak - one.peak) / static_cast<std::size_t>(terms), 2048u) << terms;
    EXPECT_LT(all.kept, 64u * 1024);
}

TEST_F(SearchMemory, AKanjiListedAgainCostsItsRowNotItsTexts) {
    // With Auto Clear on, the Kanji Info list shows a kanji once per
    // occurrence in the text; the rows share the texts of its line.
    const int few = 10;
    const int many = 5000;
    const Use small = measure(repeat("水", few), SearchTarget::Kanji);
    const Use large = measure(repeat("水", many), SearchTarget::Kanji);
    engine.RunSearch(jtext::Utf8ToSjis(repeat("水", 3)), false, SearchTarget::Kanji);
    EXPECT_EQ(kanji.rowCount(), 3u);
    const std::size_t perRow = (large.rows - small.rows) / (many - few);
    EXPECT_LT(perRow, 160u); // the row and its share of the list's growth
    EXPECT_LT(large.kept, 64u * 1024);
}

} // namespace
} // namespace lexi::search
