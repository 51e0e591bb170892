#pragma once
// The most money the game keeps: twelve digits, as many as the money fields have room for. A gain
// beyond it is lost, in the field and in the modern era alike, so that money once shown never
// falls back when the player returns to the field.

namespace ravu {

inline constexpr double MONEY_MAX = 999'999'999'999.0;

}  // namespace ravu
