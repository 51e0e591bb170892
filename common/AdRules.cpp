/*
 * Judges page titles and builds and takes apart ad addresses, with no state of its own: xram()
 * makes the suffix a request adds, and current() cuts it off again so that leavesAd() can compare
 * against the plain address.
 */
#include <cmath>
#include <cstdlib>

#include "common/AdView.h"
#include "common/MyUtil.h"

namespace ravu {

bool AdRules::errorTitle(const std::string& title, std::size_t from) {
    if (title.empty()) return true;
    for (const char* marker : {"404", "Not", "ページが"}) {
        if (title.find(marker, from) != std::string::npos) return true;
    }
    return false;
}

std::string AdRules::current(const std::string& location) {
    const std::size_t at = location.find("&xram=");
    if (at != std::string::npos && at > 0) return location.substr(0, at);
    return location;
}

bool AdRules::leavesAd(const std::string& location, const std::string& next,
                       const std::string& adUrl, const std::string& adUrlRam, int compFlg) {
    const std::string cur = current(location);
    // Going to adUrl itself or to the same address stays in the view, as does a redirect while
    // compFlg is still 0.
    return cur == adUrl && location != next && cur != next && compFlg == 1 && location == adUrlRam;
}

std::string AdRules::xram() {
    return "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
}

int AdRules::airVer(const std::string& descriptorNamespace) {
    const std::size_t slash = descriptorNamespace.rfind('/');
    const std::string last =
        slash == std::string::npos ? descriptorNamespace : descriptorNamespace.substr(slash + 1);
    if (last.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(last.c_str(), &end);
    // "33.1" gives 33; trailing text as in "33b" gives 0, and the upper limit keeps the cast
    // within int.
    if (end == last.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e9) return 0;
    return static_cast<int>(std::trunc(v));
}

}  // namespace ravu
