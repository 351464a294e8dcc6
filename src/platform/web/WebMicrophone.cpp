#include "platform/web/WebMicrophone.h"

#include <cstdlib>
#include <emscripten.h>

namespace engine {

namespace {

// (the bodies below are JavaScript)
// clang-format off
// Asks for the microphone (once); null while it may be had, else why it cannot.
EM_JS(char*, pageMicrophoneProblem, (), {
    const microphone = Module.page.microphone;
    microphone.request();
    if (microphone.state !== 'refused') return 0;
    const size = lengthBytesUTF8(microphone.problem) + 1;
    const text = _malloc(size);
    stringToUTF8(microphone.problem, text, size);
    return text;
});
EM_JS(void, pageMicrophoneBegin, (), { Module.page.microphone.begin(); });
EM_JS(void, pageMicrophoneEnd, (), { Module.page.microphone.end(); });
EM_JS(int, pageMicrophonePending, (), { return Module.page.microphone.length; });
// Moves at most `count` samples taken from the page to `out`.
EM_JS(int, pageMicrophoneTake, (float* out, int count), {
    const samples = Module.page.microphone.take().subarray(0, count);
    HEAPF32.set(samples, out >> 2);
    return samples.length;
});
// clang-format on

} // namespace

bool WebMicrophone::available(std::string& problem) {
    char* why = pageMicrophoneProblem();
    if (!why)
        return true;
    problem = why;
    free(why);
    return false;
}

bool WebMicrophone::open(std::string& problem) {
    if (!available(problem))
        return false;
    pageMicrophoneBegin();
    return true;
}

void WebMicrophone::read(std::vector<float>& out) {
    const int pending = pageMicrophonePending();
    if (pending <= 0)
        return;
    const size_t at = out.size();
    out.resize(at + size_t(pending));
    out.resize(at + size_t(pageMicrophoneTake(out.data() + at, pending)));
}

void WebMicrophone::close() {
    pageMicrophoneEnd();
}

} // namespace engine
