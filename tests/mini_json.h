#pragma once
// A small JSON reader for tests that talk to `pyramid --headless`.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class Json {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    static Json parse(const std::string& text); ///< throws std::runtime_error when malformed

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool asBool() const;
    double asNumber() const;
    int asInt() const { return static_cast<int>(asNumber()); }
    const std::string& asString() const;
    const std::vector<Json>& items() const;
    /// The keys of an object, in alphabetical order.
    std::vector<std::string> keys() const;
    bool has(const std::string& key) const;
    /// The value under `key` (throws when absent); `a.b.c` paths are allowed.
    const Json& operator[](const std::string& key) const;
    const Json& operator[](std::size_t i) const { return items().at(i); }
    std::size_t size() const { return items().size(); }

  private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::map<std::string, Json> members_;
    friend class JsonParser;
};
