#pragma once

#include <functional>
#include <string_view>

namespace rt {

// The platform's debug output (stderr by default).
void debugLog(std::string_view message);
// Redirects debug output (tests capture it); an empty function restores stderr.
void setDebugSink(std::function<void(std::string_view)> sink);

}  // namespace rt
