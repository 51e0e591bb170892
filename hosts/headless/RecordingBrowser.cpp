/*
 * Sorts each address by isWebAddress into the opened or refused list and returns the verdict.
 */
#include "hosts/headless/RecordingBrowser.h"

#include "runtime/net/Url.h"

namespace rt {

bool RecordingBrowser::open(std::string_view url) {
    if (!isWebAddress(url)) {
        refused_.emplace_back(url);
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

}  // namespace rt
