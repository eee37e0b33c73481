#pragma once
// The declared values of an enumeration, for code that must list them (C++ cannot). An enumeration
// opts in by specialising EnumValues next to its declaration:
//   template <> struct Engine::EnumValues<Foo> { static constexpr std::array Values{Foo::A, Foo::B}; };
// Values are listed once each, in ascending order of value.
#include <algorithm>
#include <array>
#include <type_traits>

namespace Engine {

template <class T>
struct EnumValues;

template <class T>
concept ListedEnum = std::is_enum_v<T> && requires { EnumValues<T>::Values; };

template <ListedEnum T>
constexpr bool EnumValuesAscending() {
    const auto& values = EnumValues<T>::Values;
    return std::adjacent_find(values.begin(), values.end(), [](T a, T b) {
               return static_cast<std::underlying_type_t<T>>(a) >= static_cast<std::underlying_type_t<T>>(b);
           }) == values.end();
}

}  // namespace Engine
