#pragma once
// Animation events name the operation they call; an event that passes a whole number spells it as
// "Operation(N)". IntArgument gives N when `name` is exactly that form for `operation`.
#include <charconv>
#include <optional>
#include <string_view>

namespace Common {

inline std::optional<int> IntArgument(std::string_view name, std::string_view operation) {
    if (name.size() < operation.size() + 3 || name.substr(0, operation.size()) != operation) return std::nullopt;
    std::string_view rest = name.substr(operation.size());
    if (rest.front() != '(' || rest.back() != ')') return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    int value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

}  // namespace Common
