#include "save/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ravu {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

const Value& nullValue() {
    // One shared null, so that the const at() can return a reference that outlives the call.
    static const Value none;
    return none;
}

}  // namespace

double textToNumber(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0.0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double n = 0;
        for (char c : s.substr(2)) {
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return std::nan("");
            n = n * 16 + d;
        }
        return n;
    }
    std::string_view body = s;
    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return negative ? -INFINITY : INFINITY;
    // Only plain decimal forms count; "inf", "nan" and hex floats are not numbers here.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::nan("");
    double n = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), n);
    if (end != body.data() + body.size()) return std::nan("");
    if (ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero, as a real parser of the era gives.
        std::string copy(body);
        n = std::strtod(copy.c_str(), nullptr);
    } else if (ec != std::errc()) {
        return std::nan("");
    }
#else
    // A C++ library without number parsing for doubles (the web build's): strtod, which
    // also takes a plus sign that the parse above refuses.
    if (body.empty() || body.front() == '+') return std::nan("");
    std::string copy(body);
    char* end = nullptr;
    n = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nan("");
#endif
    return negative ? -n : n;
}

int numberToInt(double n) {
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    // fmod keeps the sign of t, so a negative remainder is shifted into 0..4294967295 before the
    // cast, which is undefined outside that range. 4294967295 comes out as -1, and so does -1
    // itself.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<uint32_t>(m);
    return static_cast<int>(u);
}

std::string numberToText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0) return "0";
    // Shortest digits that read back as the same number, laid out the way the classic
    // runtime prints numbers: plain notation from 1e-6 up to 1e21, exponent form outside.
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
#else
    // The fewest digits that read back as n, as to_chars gives them.
    std::string sci;
    for (int digits = 0; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits, n);
        sci = buf;
        if (std::strtod(buf, nullptr) == n) break;
    }
#endif
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    std::size_t e = sci.find('e');
    int exp10 = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    int k = static_cast<int>(digits.size());
    int point = exp10 + 1;  // digits before the decimal point
    std::string out;
    if (k <= point && point <= 21) {
        out = digits + std::string(point - k, '0');
    } else if (0 < point && point <= 21) {
        out = digits.substr(0, point) + "." + digits.substr(point);
    } else if (-6 < point && point <= 0) {
        // Appended piece by piece: g++ 12 misreads `"0." + std::string(...)` (-Wrestrict).
        out.assign("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
    } else {
        out = digits.substr(0, 1);
        if (k > 1) out.append(".").append(digits, 1);
        out.append(exp10 < 0 ? "e-" : "e+").append(std::to_string(std::abs(exp10)));
    }
    if (negative) out.insert(out.begin(), '-');
    return out;
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Null:
            return 0.0;
        case Kind::Number:
            return number();
        case Kind::Text:
            return textToNumber(text());
        case Kind::Array:
            // An empty array gives 0 and [5] gives 5, but [1,2] becomes "1,2" and so NaN.
            return textToNumber(toText());
    }
    return 0.0;
}

int Value::toInt() const {
    return numberToInt(toNumber());
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Number:
            return numberToText(number());
        case Kind::Text:
            return text();
        case Kind::Array: {
            std::string out;
            const Array& a = items();
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                // A null entry leaves its place empty, so [1,null,2] is "1,,2", although a null on
                // its own reads "null".
                if (!a[i].isNull()) out += a[i].toText();
            }
            return out;
        }
    }
    return {};
}

const Value& Value::at(std::size_t i) const {
    if (!isArray() || i >= items().size()) return nullValue();
    return items()[i];
}

Value& Value::at(std::size_t i) {
    // Any earlier text or number is dropped here. The resize below can move the entries, so
    // references from earlier calls must not be kept across it.
    if (!isArray()) v_ = Array{};
    Array& a = items();
    if (i >= a.size()) a.resize(i + 1);
    return a[i];
}

std::size_t Value::size() const {
    return isArray() ? items().size() : 0;
}

}  // namespace ravu
