#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Percent-encodes everything but the unreserved characters (letters, digits, - . _ ~), so a
// value cannot add a variable of its own or change the address it is sent to.
std::string urlEncode(std::string_view text);

// The address with the variables appended, each name and value encoded, after a '?' or, when
// the address already has a query, an '&'. A fragment ("#...") stays at the end.
std::string withQuery(std::string_view url,
                      const std::vector<std::pair<std::string, std::string>>& vars);

// The scheme in lower case ("http"), empty when the address has none.
std::string urlScheme(std::string_view url);

// An http or https address with a host, and without control characters or spaces: what the
// game may hand to the network, a web view or the system browser.
bool isWebAddress(std::string_view url);

}  // namespace rt
