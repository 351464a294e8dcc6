// The page's speech model, cut down to the readback's words by tools/web/speech_model.py, hears
// what the whole en-us model hears: readbacks spoken by espeak-ng in a low and a high voice, each
// recognised against the readback grammar with both. A model folder that holds no model is
// refused with the file named.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/Resample.h"
#include "platform/speech/PocketsphinxRecogniser.h"
#include "readback/ReadbackGrammar.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

const std::string kModel = HOLDSHORT_SPEECH_MODEL_DIR "/en-us/en-us";
const std::string kDictionary = HOLDSHORT_TEST_ASSET_DIR "/readback/readback.dict";
const std::string kCutter = "python3 " HOLDSHORT_SPEECH_MODEL_PY;

std::vector<float> spoken(const ScratchDir& dir, const std::string& voice, const std::string& text) {
    const std::filesystem::path wav = dir.path / (voice + "-" + std::to_string(text.size()) + ".wav");
    const CommandResult said =
        runCommand("espeak-ng -v " + voice + " -s 150 -w " + wav.string() + " '" + text + "'");
    EXPECT_EQ(said.code, 0) << said.output;
    std::string problem;
    const auto clip = engine::decodeAudioFile(wav, text, problem);
    EXPECT_TRUE(clip) << problem;
    if (!clip)
        return {};
    std::vector<float> mono(clip->frames());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = clip->sample(i * size_t(clip->channels()));
    return engine::resample(mono, clip->sampleRate(), engine::Microphone::kSampleRate);
}

} // namespace

TEST(CutModel, HearsWhatTheWholeModelHears) {
    ScratchDir dir("cut-model");
    const CommandResult cut =
        runCommand(kCutter + " " + kModel + " " + kDictionary + " " + (dir.path / "model").string());
    ASSERT_EQ(cut.code, 0) << cut.output;
    PocketsphinxRecogniser whole(kModel, kDictionary), page((dir.path / "model").string(), kDictionary);
    std::string problem;
    ASSERT_TRUE(whole.setGrammar(readbackGrammar(), problem)) << problem;
    ASSERT_TRUE(page.setGrammar(readbackGrammar(), problem)) << problem;
    const char* readbacks[] = {
        "runway one seven, taxi via alpha, hold short runway zero eight",
        "cross runway zero eight, taxi via alpha, alpha two, hold short runway one seven",
        "cessna one two three alpha bravo, unable",
    };
    for (const char* voice : {"en-us", "en-us+f2"})
        for (const char* text : readbacks) {
            const std::vector<float> samples = spoken(dir, voice, text);
            const engine::Recognition heard = whole.recognise(samples);
            EXPECT_FALSE(heard.words.empty()) << voice << ": " << text;
            EXPECT_EQ(page.recognise(samples).words, heard.words) << voice << ": " << text;
        }
}

TEST(CutModel, AFolderWithoutAModelIsRefused) {
    ScratchDir dir("cut-model");
    dir.write("mdef", "not a model definition");
    const CommandResult cut =
        runCommand(kCutter + " " + dir.path.string() + " " + kDictionary + " " + (dir.path / "out").string());
    EXPECT_EQ(cut.code, 2);
    EXPECT_NE(cut.output.find((dir.path / "mdef").string() + ": not a binary model definition"),
              std::string::npos)
        << cut.output;
}
