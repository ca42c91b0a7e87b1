#pragma once
// One value of the program's options, with the code that follows it.
//
// An option holds its value and a list of observers. set() stores a new value
// (after the option's own normalisation, such as a range) and tells every
// observer, in the order they were added; setting the value it already has
// tells no one. Observers live as long as the option: they are for the views
// and the parts of the program that keep a copy of the value.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace lexi::preferences {

template <typename T> class Option {
  public:
    using Observer = std::function<void(const T&)>;
    using Normaliser = std::function<T(T)>;

    explicit Option(T initial, Normaliser normalise = {})
        : m_normalise(std::move(normalise)),
          m_value(m_normalise ? m_normalise(std::move(initial)) : std::move(initial)) {}
    Option(const Option&) = delete;
    Option& operator=(const Option&) = delete;

    [[nodiscard]] const T& value() const noexcept { return m_value; }

    // Stores the value; true (and the observers told) when it changed.
    bool set(T value) {
        if (m_normalise) {
            value = m_normalise(std::move(value));
        }
        if (value == m_value) {
            return false;
        }
        m_value = std::move(value);
        // An observer may add observers or set this option again; each is
        // told of the value current when its turn comes.
        for (std::size_t i = 0; i < m_observers.size(); ++i) {
            const Observer observer = m_observers[i];
            observer(m_value);
        }
        return true;
    }

    void observe(Observer observer) { m_observers.push_back(std::move(observer)); }

  private:
    Normaliser m_normalise;
    T m_value;
    std::vector<Observer> m_observers;
};

} // namespace lexi::preferences
