// Parsing: the parser's own document builder, behind a handler that counts the nesting and keeps
// the byte offset of the first fault instead of throwing, so that every message names a position.
// Locating: a small scanner over the raw text follows the pointer's keys and indexes, skipping the
// values in between. It runs only for error messages, on text that already parsed.
#include "engine/core/JsonLocate.h"

#include <vector>

namespace engine {

namespace {

// A cursor that only moves forward. Each enter call starts where the previous one stopped, so a
// chain of them walks down through nested values. It checks no syntax and relies on the text
// having parsed.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    size_t at() const { return pos_; }
    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    // Moves past whitespace but not past the character it returns; '\0' stands for the end of the
    // text.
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
    // Leaves the cursor after the closing quote. Without an opening quote it returns an empty
    // string and passes only whitespace.
    std::string readString() {
        std::string out;
        if (!consume('"'))
            return out;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // Taking both characters at once keeps an escaped quote from ending the string: a\"b
            // is read as a"b.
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
    // Leaves the cursor just after a string, object or array, or at the delimiter that follows any
    // other value.
    void skipValue() {
        const char c = peek();
        if (c == '"') {
            readString();
        } else if (c == '{' || c == '[') {
            int depth = 0;
            while (pos_ < text_.size()) {
                const char d = text_[pos_];
                // Strings are read whole so that brackets in them do not count. In [1,{"a":"]"}]
                // the depth goes 1, 2, 1, 0, and the quoted bracket changes nothing.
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
        // The loop ends at the closing brace, where peek() is no longer a quote. If a key is
        // repeated, the first one is taken. After a miss the cursor has already passed the
        // members, so it cannot be used to try another key.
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
    bool enterIndex(size_t index) {
        if (!consume('['))
            return false;
        // To reach index 2, two values and two commas are passed. If the array ends earlier, the
        // comma is missing and the result is false.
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

using Json = nlohmann::json;

// Sits between the parser and the library's document builder. Values pass straight through;
// opening a container first goes through the depth count, and closing one lowers it. After a
// failed parse the accessors tell which kind of fault ended it.
class LimitedDocument {
public:
    explicit LimitedDocument(Json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool key(Json::string_t& value) { return dom_.key(value); }
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        // The parser's offset counts the characters read, so 5 becomes index 4; the test keeps 0
        // from wrapping around.
        offset_ = offset > 0 ? offset - 1 : 0; // the last character read
        problem_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    size_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }

private:
    bool enter() {
        if (++depth_ <= kMaxJsonDepth)
            return true;
        // Returning false makes sax_parse give up without a call to parse_error, so this flag is
        // the only trace of the cause.
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    size_t depth_ = 0;
    bool tooDeep_ = false;
    size_t offset_ = 0;
    std::string problem_;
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

nlohmann::json parseJsonText(const std::string& text, std::string_view name) {
    Json root;
    LimitedDocument document(root);
    if (Json::sax_parse(text, &document))
        return root;
    // Depth comes first because in that case document.offset() and document.problem() were never
    // set.
    if (document.tooDeep())
        throw JsonTextError(prefix(name, positionOfOffset(text, offsetOfTooDeep(text))) +
                            "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
    throw JsonTextError(prefix(name, positionOfOffset(text, document.offset())) +
                        plainProblem(document.problem()));
}

std::string escapeJsonPointer(std::string_view key) {
    std::string out;
    // Works on one character at a time, so the "~" of an added "~1" is not escaped again: "a~/b"
    // becomes "a~0~1b", which splitPointer turns back.
    for (char c : key)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

TextPosition locateJsonPointer(std::string_view text, std::string_view pointer) {
    Scanner scanner(text);
    size_t best = 0;
    scanner.skipSpace();
    best = scanner.at();
    for (const std::string& part : splitPointer(pointer)) {
        // Digits alone do not make an index: in an object "2" is looked up as a key, so the choice
        // also depends on the bracket found here.
        const bool isIndex = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        const bool ok =
            scanner.peek() == '[' && isIndex ? scanner.enterIndex(std::stoul(part)) : scanner.enterKey(part);
        if (!ok)
            break;
        best = scanner.at();
    }
    return positionOfOffset(text, best);
}

} // namespace engine
