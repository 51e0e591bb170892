#pragma once
// One value of the saved game record: null, a number (a 64-bit real; whole numbers are
// what the game calls integers), a text, or an array of values that is always dense from
// index 0. Values copy deeply, so a copy never shares an array with its source.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ravu {

class Value;
using Array = std::vector<Value>;

class Value {
  public:
    enum class Kind { Null, Number, Text, Array };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(double n) : v_(n) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(bool) = delete;  // the record holds no booleans; store 0 or 1

    // An array value: Value::array({0, 1, 0}) or Value::array(13, 0).
    static Value array(std::initializer_list<Value> items) { return Value(Array(items)); }
    static Value array(std::size_t count, const Value& fill) { return Value(Array(count, fill)); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isArray() const { return kind() == Kind::Array; }

    // Raw access; the kind must match (checked, throws std::bad_variant_access).
    double number() const { return std::get<double>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }
    const Array& items() const { return std::get<Array>(v_); }
    Array& items() { return std::get<Array>(v_); }

    // The game's conversions, as the classic runtime made them:
    // toNumber: null -> 0, text parsed as a number (blank -> 0, not a number -> NaN),
    //   an array through its text form.
    // toInt: toNumber, then NaN and infinities -> 0, truncated toward zero and wrapped
    //   to 32 bits (int(3.9) == 3, int(-3.9) == -3).
    // toText: numbers in their shortest form ("12", "0.5", "NaN"), null -> "null",
    //   arrays joined with ",".
    double toNumber() const;
    int toInt() const;
    std::string toText() const;

    // Array entries. The const form reads null past the end (and on a non-array); the
    // mutable form turns a non-array into an empty array and grows it densely with nulls
    // up to index i, so `v.at(5) = 1` always works.
    const Value& at(std::size_t i) const;
    Value& at(std::size_t i);
    // Number of entries of an array, 0 for any other kind.
    std::size_t size() const;

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

  private:
    std::variant<std::monostate, double, std::string, Array> v_;
};

// The classic conversions on their own, for texts read from elsewhere.
double textToNumber(std::string_view s);
int numberToInt(double n);
std::string numberToText(double n);

}  // namespace ravu
