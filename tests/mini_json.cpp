/*
 * Reads a JSON text in one pass by recursive descent into a tree of `Json` values, and gives
 * checked access to that tree. `Json::parse` takes one value from the parser and then requires the
 * end of the text, so only white space may follow the value. The parser fills the private fields
 * directly, as a friend. The typed accessors throw on a wrong type, so a test stops there instead
 * of going on with a default.
 */
#include "mini_json.h"

#include <cstdlib>

class JsonParser {
  public:
    explicit JsonParser(const std::string& t) : t_(t) {}

    Json value() {
        skip();
        if (i_ >= t_.size()) fail("unexpected end");
        char c = t_[i_];
        Json j;
        if (c == '{') {
            j.type_ = Json::Type::Object;
            ++i_;
            skip();
            // `peek` has already stepped over the brace when it returns true, so an empty object
            // is complete here.
            if (peek('}')) return j;
            do {
                skip();
                std::string key = string();
                skip();
                expect(':');
                // When a key comes twice, the later value replaces the earlier one.
                j.members_[key] = value();
                skip();
            } while (accept(','));
            expect('}');
        } else if (c == '[') {
            j.type_ = Json::Type::Array;
            ++i_;
            skip();
            if (peek(']')) return j;
            // A value must follow each comma, so `[1,]` fails with "bad value" at the bracket.
            do
                j.items_.push_back(value());
            while (accept(','));
            skip();
            expect(']');
        } else if (c == '"') {
            j.type_ = Json::Type::String;
            j.string_ = string();
        } else if (t_.compare(i_, 4, "true") == 0) {
            j.type_ = Json::Type::Bool;
            j.bool_ = true;
            i_ += 4;
        } else if (t_.compare(i_, 5, "false") == 0) {
            j.type_ = Json::Type::Bool;
            i_ += 5;
        } else if (t_.compare(i_, 4, "null") == 0) {
            // The type stays at its default, Null.
            i_ += 4;
        } else {
            char* end = nullptr;
            j.type_ = Json::Type::Number;
            j.number_ = std::strtod(t_.c_str() + i_, &end);
            // `strtod` leaves `end` at the start when it finds no number, which also catches
            // unknown words.
            if (end == t_.c_str() + i_) fail("bad value");
            i_ = static_cast<std::size_t>(end - t_.c_str());
        }
        return j;
    }
    void end() {
        skip();
        if (i_ != t_.size()) fail("trailing text");
    }

  private:
    void skip() {
        // The cast is needed because `isspace` is undefined for negative values, which bytes of
        // UTF-8 text can have as plain `char`.
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_])))
            ++i_;
    }
    // Skips white space and, when `c` comes next, also steps over it. `accept` and `expect` rely
    // on that step.
    bool peek(char c) {
        skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool accept(char c) { return peek(c); }
    void expect(char c) {
        if (!peek(c)) fail(std::string("expected ") + c);
    }
    std::string string() {
        expect('"');
        std::string s;
        while (i_ < t_.size() && t_[i_] != '"') {
            char c = t_[i_++];
            if (c == '\\' && i_ < t_.size()) {
                char e = t_[i_++];
                switch (e) {
                case 'n':
                    s += '\n';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 'u':
                    s += static_cast<char>(std::strtol(t_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                    break;
                default:
                    // A quote, a backslash or a slash after the backslash stands for itself.
                    s += e;
                }
            } else {
                s += c;
            }
        }
        // The loop also stops at the end of the text; a string without its closing quote fails
        // here.
        expect('"');
        return s;
    }
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error("bad JSON (" + why + ") at " + std::to_string(i_) + ": " + t_);
    }
    // Only a reference, so the text must outlive the parser.
    const std::string& t_;
    std::size_t i_ = 0;
};

Json Json::parse(const std::string& text) {
    JsonParser p(text);
    Json j = p.value();
    p.end();
    return j;
}

bool Json::asBool() const {
    if (type_ != Type::Bool) throw std::runtime_error("not a bool");
    return bool_;
}
double Json::asNumber() const {
    if (type_ != Type::Number) throw std::runtime_error("not a number");
    return number_;
}
const std::string& Json::asString() const {
    if (type_ != Type::String) throw std::runtime_error("not a string");
    return string_;
}
const std::vector<Json>& Json::items() const {
    if (type_ != Type::Array) throw std::runtime_error("not an array");
    return items_;
}
std::vector<std::string> Json::keys() const {
    if (type_ != Type::Object) throw std::runtime_error("not an object");
    std::vector<std::string> out;
    for (const auto& [key, value] : members_)
        out.push_back(key);
    return out;
}
bool Json::has(const std::string& key) const {
    auto dot = key.find('.');
    if (type_ != Type::Object) return false;
    auto it = members_.find(key.substr(0, dot));
    if (it == members_.end()) return false;
    // The path is cut at its first dot and the rest is asked of the value found: "a.b" looks up
    // "a" here, then "b" in it. A value on the way that is no object gives false.
    return dot == std::string::npos || it->second.has(key.substr(dot + 1));
}
const Json& Json::operator[](const std::string& key) const {
    auto dot = key.find('.');
    auto it = members_.find(key.substr(0, dot));
    // The message names only the part of the path still to be looked up at this level.
    if (type_ != Type::Object || it == members_.end()) throw std::runtime_error("no key " + key);
    return dot == std::string::npos ? it->second : it->second[key.substr(dot + 1)];
}
