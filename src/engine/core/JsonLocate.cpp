// Parsing: the parser's own document builder, behind a handler that checks what the builder
// would take silently (see CheckedDocument).
// Locating: a small scanner over the raw text follows the pointer's keys and indexes, skipping the
// values in between. It runs only for error messages, on text that already parsed.
#include "engine/core/JsonLocate.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

namespace engine {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    size_t at() const { return pos_; }
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    char peek() {
        skipSpace();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool consume(char c) {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    std::string readString() {
        std::string out;
        if (!consume('"'))
            return out;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
                out += text_[pos_ + 1]; // close enough for matching keys
                pos_ += 2;
                continue;
            }
            out += text_[pos_++];
        }
        ++pos_;
        return out;
    }
    void skipValue() {
        const char c = peek();
        if (c == '"') {
            readString();
        } else if (c == '{' || c == '[') {
            int depth = 0;
            while (pos_ < text_.size()) {
                const char d = text_[pos_];
                if (d == '"') {
                    readString();
                    continue;
                }
                ++pos_;
                if (d == '{' || d == '[')
                    ++depth;
                else if ((d == '}' || d == ']') && --depth == 0)
                    return;
            }
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']')
                ++pos_;
        }
    }
    // Moves to the member `key` of the object here; false if absent.
    bool enterKey(const std::string& key) {
        if (!consume('{'))
            return false;
        while (peek() == '"') {
            const std::string name = readString();
            consume(':');
            if (name == key) {
                skipSpace();
                return true;
            }
            skipValue();
            consume(',');
        }
        return false;
    }
    // In the object here: the offset of the second member named `key`, if there is one.
    std::optional<size_t> secondKey(const std::string& key) {
        if (!consume('{'))
            return std::nullopt;
        int seen = 0;
        while (peek() == '"') {
            const size_t at = pos_;
            const std::string name = readString();
            if (name == key && ++seen == 2)
                return at;
            consume(':');
            skipValue();
            consume(',');
        }
        return std::nullopt;
    }
    bool enterIndex(size_t index) {
        if (!consume('['))
            return false;
        for (size_t i = 0; i < index; ++i) {
            skipValue();
            if (!consume(','))
                return false;
        }
        skipSpace();
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Splits a JSON pointer into unescaped steps: "/objects/2/a~1b" gives "objects", "2" and "a/b". An
// empty pointer gives no steps and so means the root, while "/a/" gives "a" and an empty key.
std::vector<std::string> splitPointer(std::string_view pointer) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < pointer.size()) {
        if (pointer[i] == '/')
            ++i;
        std::string part;
        while (i < pointer.size() && pointer[i] != '/') {
            if (pointer[i] == '~' && i + 1 < pointer.size()) {
                part += pointer[i + 1] == '1' ? '/' : '~';
                i += 2;
                continue;
            }
            part += pointer[i++];
        }
        parts.push_back(part);
    }
    return parts;
}

// The parser's document builder, behind a handler that counts the nesting, refuses a key given
// twice in one object (the builder would keep the last silently) and keeps the byte offset of the
// first fault instead of throwing, so that every message names a position.
template <class Json>
class CheckedDocument {
public:
    explicit CheckedDocument(Json& root) : dom_(root, false) {}

    bool null() { return item() && dom_.null(); }
    bool boolean(bool v) { return item() && dom_.boolean(v); }
    bool number_integer(typename Json::number_integer_t v) { return item() && dom_.number_integer(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return item() && dom_.number_unsigned(v); }
    bool number_float(typename Json::number_float_t v, const typename Json::string_t& text) {
        return item() && dom_.number_float(v, text);
    }
    bool string(typename Json::string_t& v) { return item() && dom_.string(v); }
    bool binary(typename Json::binary_t& v) { return item() && dom_.binary(v); }
    bool key(typename Json::string_t& name) {
        Level& object = levels_.back();
        if (!object.keys.insert(name).second) {
            duplicate_ = name;
            return false;
        }
        object.step = name;
        return dom_.key(name);
    }
    bool start_object(std::size_t size) { return item() && enter(true) && dom_.start_object(size); }
    bool start_array(std::size_t size) { return item() && enter(false) && dom_.start_array(size); }
    bool end_object() {
        levels_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        levels_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        offset_ = offset > 0 ? offset - 1 : 0; // the last character read
        problem_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    size_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }
    // The key given twice, and the JSON pointer of the object that has it.
    const std::optional<std::string>& duplicate() const { return duplicate_; }
    std::string duplicatePointer() const {
        std::string pointer;
        for (size_t i = 0; i + 1 < levels_.size(); ++i)
            pointer += "/" + escapeJsonPointer(levels_[i].step);
        return pointer;
    }

private:
    // An object or array being read, with the step from it to the value being read in it.
    struct Level {
        bool object = false;
        std::set<std::string> keys; // of an object
        std::string step;           // the last key, or the index of the current item
        size_t items = 0;           // of an array
    };

    // A value begins: in an array, it is the next item. Always true, to go on parsing.
    bool item() {
        if (!levels_.empty() && !levels_.back().object)
            levels_.back().step = std::to_string(levels_.back().items++);
        return true;
    }
    bool enter(bool object) {
        if (levels_.size() + 1 > kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        levels_.push_back({object, {}, {}, 0});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Level> levels_;
    bool tooDeep_ = false;
    size_t offset_ = 0;
    std::string problem_;
    std::optional<std::string> duplicate_;
};

// Where the nesting first goes past the limit: the handler is not told the offset of a bracket.
size_t offsetOfTooDeep(std::string_view text) {
    // Repeats the handler's count over the raw text, so both must use the same limit for the
    // bracket found here to be the one that stopped the parse.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while ..." →
// "syntax error while ..."; the position is given by our own prefix.
std::string plainProblem(std::string what) {
    // Two cuts: first the bracketed tag, then, if "parse error" follows, everything through the
    // first ": ". A message with neither part comes back unchanged.
    if (const size_t tag = what.find("] "); tag != std::string::npos)
        what.erase(0, tag + 2);
    if (what.rfind("parse error", 0) == 0)
        if (const size_t colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
    return what;
}

std::string prefix(std::string_view name, TextPosition at) {
    return std::string(name) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

} // namespace

TextPosition positionOfOffset(std::string_view text, size_t offset) {
    TextPosition p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string messageAt(std::string_view name, std::string_view text, std::string_view pointer,
                      std::string_view problem) {
    return prefix(name, locateJsonPointer(text, pointer)) + std::string(problem);
}

std::string escapeJsonPointer(std::string_view key) {
    std::string out;
    // Works on one character at a time, so the "~" of an added "~1" is not escaped again: "a~/b"
    // becomes "a~0~1b", which splitPointer turns back.
    for (char c : key)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

namespace {

// A scanner at the value at `pointer`, or as far along it as it leads; the offset it reached.
size_t follow(Scanner& scanner, std::string_view pointer) {
    scanner.skipSpace();
    size_t best = scanner.at();
    for (const std::string& part : splitPointer(pointer)) {
        const bool isIndex = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        const bool ok =
            scanner.peek() == '[' && isIndex ? scanner.enterIndex(std::stoul(part)) : scanner.enterKey(part);
        if (!ok)
            break;
        best = scanner.at();
    }
    return best;
}

// Where `key` is given the second time in the object at `pointer`; the object if not found.
TextPosition locateSecondKey(std::string_view text, std::string_view pointer, const std::string& key) {
    Scanner scanner(text);
    const size_t object = follow(scanner, pointer);
    return positionOfOffset(text, scanner.secondKey(key).value_or(object));
}

// A key as a message shows it: a long one cut short.
std::string shortKey(const std::string& key) {
    constexpr size_t kShown = 60;
    return key.size() > kShown ? key.substr(0, kShown) + "..." : key;
}

template <class Json>
Json parseChecked(const std::string& text, std::string_view name) {
    // the parser would take a NUL byte as the end of the text and ignore whatever follows it
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        throw JsonTextError(prefix(name, positionOfOffset(text, nul)) +
                            "a NUL byte, which no JSON text holds");
    Json root;
    CheckedDocument<Json> document(root);
    if (Json::sax_parse(text, &document))
        return root;
    if (document.tooDeep())
        throw JsonTextError(prefix(name, positionOfOffset(text, offsetOfTooDeep(text))) +
                            "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
    if (const auto& key = document.duplicate())
        throw JsonTextError(prefix(name, locateSecondKey(text, document.duplicatePointer(), *key)) +
                            "the key \"" + shortKey(*key) + "\" is given twice in one object");
    throw JsonTextError(prefix(name, positionOfOffset(text, document.offset())) +
                        plainProblem(document.problem()));
}

} // namespace

nlohmann::json parseJsonText(const std::string& text, std::string_view name) {
    return parseChecked<nlohmann::json>(text, name);
}

nlohmann::ordered_json parseOrderedJsonText(const std::string& text, std::string_view name) {
    return parseChecked<nlohmann::ordered_json>(text, name);
}

TextPosition locateJsonPointer(std::string_view text, std::string_view pointer) {
    Scanner scanner(text);
    return positionOfOffset(text, follow(scanner, pointer));
}

} // namespace engine
