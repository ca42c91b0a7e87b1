#pragma once
// A small result type: a value or an error message. The logic returns these;
// the window and the command-line tool decide how to show the error.

#include <string>
#include <utility>
#include <variant>

namespace lexi {

struct Error {
    std::string message; // UTF-8, ready to show to a user
};

template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {} // NOLINT: implicit by design
    Result(Error error) : m_v(std::in_place_index<1>, std::move(error)) {} // NOLINT

    [[nodiscard]] bool ok() const noexcept { return m_v.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }
    [[nodiscard]] T& value() & { return std::get<0>(m_v); }
    [[nodiscard]] const T& value() const& { return std::get<0>(m_v); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(m_v)); }
    [[nodiscard]] const std::string& error() const { return std::get<1>(m_v).message; }

  private:
    std::variant<T, Error> m_v;
};

// For operations that return nothing but may fail.
struct Ok {};
using Status = Result<Ok>;
inline Status success() {
    return Ok{};
}

} // namespace lexi
