#pragma once
// A small writer of one-line JSON, for the headless protocol.

#include <string>
#include <string_view>

namespace engine::json {

/// A JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
std::string quote(std::string_view s);
/// A number written the shortest way that reads back the same ("0.75", "12", "-3.5").
std::string number(double v);
inline std::string boolean(bool b) {
    return b ? "true" : "false";
}

/// Builds an object key by key: `Object o; o.add("ok", "true"); o.str()`.
class Object {
  public:
    /// Adds a key with a value that is already JSON.
    Object& raw(std::string_view key, const std::string& jsonValue);
    Object& add(std::string_view key, std::string_view text) { return raw(key, quote(text)); }
    Object& add(std::string_view key, const char* text) { return raw(key, quote(text)); }
    Object& add(std::string_view key, double v) { return raw(key, number(v)); }
    Object& add(std::string_view key, int v) { return raw(key, std::to_string(v)); }
    Object& add(std::string_view key, bool b) { return raw(key, boolean(b)); }
    std::string str() const { return body_.empty() ? "{}" : "{" + body_ + "}"; }

  private:
    std::string body_;
};

/// Builds an array of JSON values.
class Array {
  public:
    Array& raw(const std::string& jsonValue) {
        body_ += (body_.empty() ? "" : ",") + jsonValue;
        return *this;
    }
    std::string str() const { return "[" + body_ + "]"; }

  private:
    std::string body_;
};

} // namespace engine::json
