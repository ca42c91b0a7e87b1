#pragma once
// The sub-item texts of one result row. Copies of a row share one block of
// texts until one of them changes a text (copy on write), so a list that
// shows the same dictionary line many times (the Kanji Info list of a long
// text lists a kanji once per occurrence) holds its texts once. Reading is
// as from a std::vector<SjisBytes>; every member that can change a text
// first makes the block this object's own.

#include "jtext/sjis.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace lexi::search {

class RowCells {
  public:
    using Texts = std::vector<jtext::SjisBytes>;
    using value_type = jtext::SjisBytes;
    using size_type = std::size_t;
    using const_iterator = Texts::const_iterator;
    using iterator = Texts::iterator;

    RowCells() = default;
    RowCells(std::initializer_list<jtext::SjisBytes> texts) // NOLINT(google-explicit-constructor)
        : RowCells(Texts(texts)) {}
    RowCells(Texts texts) // NOLINT(google-explicit-constructor): used as the vector it was
        : m_texts(texts.empty() ? nullptr : std::make_shared<Texts>(std::move(texts))) {}

    // ---- Reading (never copies) ----
    [[nodiscard]] const Texts& texts() const noexcept { return m_texts ? *m_texts : noTexts(); }
    [[nodiscard]] size_type size() const noexcept { return texts().size(); }
    [[nodiscard]] bool empty() const noexcept { return texts().empty(); }
    [[nodiscard]] const jtext::SjisBytes& operator[](size_type i) const noexcept {
        return texts()[i];
    }
    [[nodiscard]] const_iterator begin() const noexcept { return texts().begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return texts().end(); }
    [[nodiscard]] const_iterator cbegin() const noexcept { return begin(); }
    [[nodiscard]] const_iterator cend() const noexcept { return end(); }
    // True when this object and other read the same block (for tests).
    [[nodiscard]] bool sharesWith(const RowCells& other) const noexcept {
        return m_texts != nullptr && m_texts == other.m_texts;
    }

    // ---- Changing (the block becomes this object's own first) ----
    [[nodiscard]] jtext::SjisBytes& operator[](size_type i) { return own()[i]; }
    [[nodiscard]] iterator begin() { return own().begin(); }
    [[nodiscard]] iterator end() { return own().end(); }
    // A size that is already right changes nothing and keeps the sharing.
    void resize(size_type n) {
        if (n != size())
            own().resize(n);
    }
    void reserve(size_type n) { own().reserve(n); }
    void clear() noexcept { m_texts.reset(); }
    void push_back(jtext::SjisBytes text) { own().push_back(std::move(text)); }
    template <typename... Args> jtext::SjisBytes& emplace_back(Args&&... args) {
        return own().emplace_back(std::forward<Args>(args)...);
    }
    template <typename It> void assign(It first, It last) { *this = RowCells(Texts(first, last)); }

    friend bool operator==(const RowCells& a, const RowCells& b) noexcept {
        return a.m_texts == b.m_texts || a.texts() == b.texts();
    }
    friend bool operator==(const RowCells& a, const Texts& b) noexcept { return a.texts() == b; }

  private:
    static const Texts& noTexts() noexcept {
        static const Texts none;
        return none;
    }
    Texts& own() {
        if (!m_texts)
            m_texts = std::make_shared<Texts>();
        else if (m_texts.use_count() > 1)
            m_texts = std::make_shared<Texts>(*m_texts);
        return *m_texts;
    }

    std::shared_ptr<Texts> m_texts; // null: no texts
};

} // namespace lexi::search
