#include "platform/web/PagePreferences.h"

#include <cstdlib>
#include <emscripten.h>

namespace engine {

namespace {

// Each answers with a string made by malloc: "=" and the stored text, "-" when nothing is
// stored, "!" and the browser's reason when storage refused.
// (the bodies below are JavaScript)
// clang-format off
EM_JS(char*, pageStorageCall, (const char* key, const char* text, int writing), {
    let answer;
    try {
        if (writing) {
            localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
            answer = '=';
        } else {
            const value = localStorage.getItem(UTF8ToString(key));
            answer = value === null ? '-' : '=' + value;
        }
    } catch (e) {
        answer = '!' + (e && e.message ? e.message : String(e));
    }
    const size = lengthBytesUTF8(answer) + 1;
    const out = _malloc(size);
    stringToUTF8(answer, out, size);
    return out;
});
// clang-format on

constexpr const char* kKey = "holdshort.preferences";

std::string storageCall(const std::string& text, bool writing) {
    char* answer = pageStorageCall(kKey, text.c_str(), writing ? 1 : 0);
    std::string result = answer;
    std::free(answer);
    return result;
}

} // namespace

std::optional<std::string> PagePreferences::read(std::string& problem) {
    const std::string answer = storageCall("", false);
    if (answer.starts_with('='))
        return answer.substr(1);
    if (answer.starts_with('!'))
        problem = "the browser refuses its storage: " + answer.substr(1);
    return std::nullopt;
}

bool PagePreferences::write(const std::string& text, std::string& problem) {
    const std::string answer = storageCall(text, true);
    if (answer.starts_with('!'))
        problem = "the browser refuses its storage: " + answer.substr(1);
    return answer == "=";
}

} // namespace engine
