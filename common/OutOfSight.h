#pragma once

namespace ravu {

// Where a hidden pop-up, overlay or wall waits: moved left off every screen shape.
inline constexpr double OUT_OF_SIGHT = -3000;

}  // namespace ravu
