#pragma once

#include <array>
#include <cstdint>
#include <optional>

// What a pick colours: the page background or one of the four text roles.
enum class Target : uint8_t { Background, Text, Link, Vlink, Alink };

inline constexpr int kRoleCount = 4;

// Role index 0..3 (Text, Link, Vlink, Alink) and its target.
constexpr Target roleTarget(int role) {
    return static_cast<Target>(role + 1);
}
// The role index of a target; -1 for the background.
constexpr int roleOf(Target target) {
    return static_cast<int>(target) - 1;
}

// The names shown above the text code and written into the copied tags, in every language.
inline constexpr std::array<const char*, kRoleCount> kRoleNames{"Text", "Link", "Vlink", "Alink"};

// The letter a history entry carries: B for the background, T, L, V, A for the roles.
constexpr char targetLetter(Target target) {
    constexpr char kLetters[] = "BTLVA";
    return kLetters[static_cast<int>(target)];
}

constexpr std::optional<Target> targetOfLetter(char letter) {
    constexpr char kLetters[] = "BTLVA";
    for (int i = 0; i < 5; ++i) {
        if (kLetters[i] == letter) {
            return static_cast<Target>(i);
        }
    }
    return std::nullopt;
}

static_assert(targetLetter(roleTarget(3)) == 'A' && roleOf(Target::Background) == -1);
