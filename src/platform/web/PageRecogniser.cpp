#include "platform/web/PageRecogniser.h"

#include "engine/core/Log.h"
#include "platform/speech/PocketsphinxRecogniser.h"

#include <emscripten.h>
#include <stdexcept>

namespace engine {

namespace {

// Where the readback pack puts its files (tools/web/packs.json).
constexpr const char* kModel = "/speech/en-us";
constexpr const char* kDictionary = "/assets/readback/readback.dict";

// (the body below is JavaScript)
// clang-format off
// 0 loading, 1 ready, -1 failed
EM_JS(int, pageReadbackPack, (), { return Module.page.preparePack('readback'); });
// clang-format on

} // namespace

PageRecogniser::PageRecogniser() = default;
PageRecogniser::~PageRecogniser() = default;

bool PageRecogniser::prepare() {
    if (recogniser_ || failed_)
        return bool(recogniser_);
    switch (pageReadbackPack()) {
    case 0:
        return false;
    case 1:
        break;
    default:
        failed_ = true; // the page has said why
        return false;
    }
    try {
        recogniser_ = std::make_unique<PocketsphinxRecogniser>(kModel, kDictionary);
    } catch (const std::exception& e) {
        log().error(std::string("readback: ") + e.what());
        failed_ = true;
        return false;
    }
    std::string problem;
    if (!grammar_.empty() && !recogniser_->setGrammar(grammar_, problem))
        log().error("readback: the grammar: " + problem);
    return true;
}

bool PageRecogniser::setGrammar(const std::string& jsgf, std::string& problem) {
    if (recogniser_)
        return recogniser_->setGrammar(jsgf, problem);
    grammar_ = jsgf;
    return true;
}

Recognition PageRecogniser::recognise(const std::vector<float>& samples) {
    return prepare() ? recogniser_->recognise(samples) : Recognition{};
}

} // namespace engine
