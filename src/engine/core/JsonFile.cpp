// The parser's own document builder, behind a handler that counts the nesting and keeps the byte
// offset of the first fault instead of throwing, so that every message can name its position.
#include "engine/core/JsonFile.h"

#include "engine/core/Files.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Receives the parser's events and forwards them to dom_, which fills the caller's root. Any
// handler that returns false ends the parse, and the reason is then kept here: tooDeep_ for
// nesting, offset_ and problem_ for a fault the parser reported.
class LimitedDocument {
public:
    // The false turns off exceptions in the library's builder. It keeps a reference to `root`,
    // which must therefore outlive this object.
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
    // enter() runs first, so a container past the limit is never added to the document.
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
    // A template because the parser passes different exception types, such as one for syntax and
    // one for a number out of range.
    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        offset_ = offset > 0 ? offset - 1 : 0; // the last character read
        problem_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    size_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }

private:
    bool enter() {
        // With a limit of 64, the 64th open container passes and the 65th stops the parse.
        if (++depth_ <= kMaxJsonDepth)
            return true;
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
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string; brackets inside strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For 65 opening brackets in a row this returns 64, the index of the last one.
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
    // In the example above this removes everything up to and including "] ", and the next step
    // cuts through "column 5: ". A message that does not begin with "parse error" after the tag
    // keeps the rest of its text.
    if (const size_t tag = what.find("] "); tag != std::string::npos)
        what.erase(0, tag + 2);
    if (what.rfind("parse error", 0) == 0)
        if (const size_t colon = what.find(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
    return what;
}

std::string prefix(const std::string& displayName, TextPosition at) {
    return displayName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

} // namespace

std::string readTextFile(const std::filesystem::path& path, const std::string& displayName) {
    std::optional<std::string> text = readFile(path);
    if (!text)
        throw JsonFileError(displayName + ": cannot read the file");
    // An empty file gets this far as an empty string; only a failed read throws.
    return std::move(*text);
}

nlohmann::json parseJsonText(std::string_view text, const std::string& displayName) {
    Json root;
    LimitedDocument document(root);
    if (Json::sax_parse(text, &document))
        return root;
    // Has to be tested before the general case: when enter() stops the parse, parse_error is not
    // called, so offset() is still 0 and problem() is empty.
    if (document.tooDeep())
        throw JsonFileError(prefix(displayName, positionOfOffset(text, offsetOfTooDeep(text))) +
                            "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
    throw JsonFileError(prefix(displayName, positionOfOffset(text, document.offset())) +
                        plainProblem(document.problem()));
}

std::string jsonPosition(const std::string& displayName, std::string_view text, std::string_view pointer) {
    return prefix(displayName, locateJsonPointer(text, pointer));
}

} // namespace engine
