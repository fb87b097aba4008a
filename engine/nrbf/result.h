// A value or the reason there is none, returned by the MS-NRBF reader and writer.
// It never throws on failure; reading Value() of a failed result is a programming error.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

// What went wrong, in words for a log line.
struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool IsOk() const { return state_.index() == 0; }
    explicit operator bool() const { return IsOk(); }

    T& Value() & { return std::get<0>(state_); }
    const T& Value() const& { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }

    // The failure's message; empty when the result holds a value.
    const std::string& ErrorMessage() const {
        static const std::string none;
        return IsOk() ? none : std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

}  // namespace engine::nrbf
