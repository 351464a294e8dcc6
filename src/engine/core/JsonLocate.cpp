// A small scanner over the raw text: it follows the pointer's keys and indexes, skipping the
// values in between. It runs only for error messages, on text that already parsed.
#include "engine/core/JsonLocate.h"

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

std::string escapeJsonPointer(std::string_view key) {
    std::string out;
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
