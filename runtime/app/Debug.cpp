/*
 * Sends debug text to one process-wide sink, or to stderr when none is set.
 */
#include "runtime/app/Debug.h"

#include <cstdio>
#include <string>

namespace rt {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
}  // namespace

void debugLog(std::string_view message) {
    if (sink()) {
        sink()(message);
        return;
    }
    // A string_view need not end in NUL, so the precision bounds it.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void setDebugSink(std::function<void(std::string_view)> s) {
    sink() = std::move(s);
}

}  // namespace rt
