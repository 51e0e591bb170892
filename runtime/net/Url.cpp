/*
 * Builds and checks addresses as plain text. Query building encodes names and values but leaves
 * the address itself as it stands. The web check asks for the scheme first, since its length tells
 * where the rest begins.
 */
#include "runtime/net/Url.h"

#include <cctype>

namespace rt {

std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A negative char would be undefined for isalnum and would index kHex wrongly; as
        // unsigned, byte 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string withQuery(std::string_view url,
                      const std::vector<std::pair<std::string, std::string>>& vars) {
    const std::size_t hash = url.find('#');
    std::string out(url.substr(0, hash));
    const std::string_view fragment = hash == std::string_view::npos ? "" : url.substr(hash);
    bool first = out.find('?') == std::string::npos;
    for (const auto& [name, value] : vars) {
        // With b = "x y", "p?a=1#top" becomes "p?a=1&b=x%20y#top"; an address ending in '?' or '&'
        // gets no second separator.
        if (first) {
            out += '?';
        } else if (out.back() != '?' && out.back() != '&') {
            out += '&';
        }
        first = false;
        out += urlEncode(name);
        out += '=';
        out += urlEncode(value);
    }
    out += fragment;
    return out;
}

std::string urlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        // A '/' or '?' before the colon ends here, so a colon inside a path is not taken for a
        // scheme.
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool isWebAddress(std::string_view url) {
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return false;
    // Without a '/', '?' or '#' the count is huge and substr stops at the end. From
    // "//me@host:80/x" this takes "me@host:80".
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // The host is what follows any user part; an address without one goes nowhere.
    const std::size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

}  // namespace rt
