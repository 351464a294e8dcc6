#include "SpeechData.h"

#include "engine/core/Files.h"
#include "engine/core/JsonLocate.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace assets {

namespace {

using Json = nlohmann::ordered_json;

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's own reader of JSON texts: it names line and column, refuses a key given twice and
// nesting deeper than the files need (an ordered object copies its members as it grows, and a copy
// walks a nested value as deep as it goes).
Json readJson(const std::filesystem::path& path) {
    const std::optional<std::string> text = engine::readFile(path);
    if (!text)
        throw std::runtime_error(path.string() + ": cannot open");
    try {
        return engine::parseOrderedJsonText(*text, path.string());
    } catch (const engine::JsonTextError& e) {
        throw std::runtime_error(e.what());
    }
}

bool isLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Lower-case letters and digits, with at most a trailing '_' ("decimal_").
bool isClipField(std::string_view name) {
    if (name.ends_with('_'))
        name.remove_suffix(1);
    return !name.empty() && std::all_of(name.begin(), name.end(), isLowerOrDigit);
}

// Lower-case letters, digits and '_'.
bool isFolderName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return isLowerOrDigit(c) || c == '_'; });
}

constexpr size_t kLongestQuote = 60;     // characters of a name or value an error message shows
constexpr size_t kLongestClipField = 64; // a clip names its files: far below any file name limit

std::string shortened(std::string_view text) {
    return std::string(text.substr(0, kLongestQuote)) + (text.size() > kLongestQuote ? "…" : "");
}

std::string shown(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string inQuotes(std::string_view text) {
    return "\"" + shortened(text) + "\"";
}

// A value as an error message shows it: scalars written out (shortened), lists and objects by
// kind only, so that a value nested ever so deep is never walked.
std::string describe(const Json& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "a list";
    if (value.is_string())
        return inQuotes(value.get_ref<const std::string&>());
    return value.dump();
}

std::string expectString(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw DataError(where + ": expected a non-empty string, got " + describe(value));
    return value.get<std::string>();
}

int expectInt(const Json& value, const std::string& where, int low, int high) {
    if (!value.is_number_integer() || value.get<int>() < low || value.get<int>() > high)
        throw DataError(where + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got " + describe(value));
    return value.get<int>();
}

double expectNumber(const Json& value, const std::string& where) {
    if (!value.is_number())
        throw DataError(where + ": expected a number, got " + describe(value));
    return value.get<double>();
}

const Json& expectObject(const Json& value, const std::string& where) {
    if (!value.is_object())
        throw DataError(where + ": expected an object, got " + describe(value));
    return value;
}

// A text to say, as words.json gives it or a carrier phrase: short enough to say in a breath.
constexpr size_t kLongestSaying = 64; // characters
constexpr size_t kMostWords = 12;

std::string expectSaying(const Json& value, const std::string& where) {
    const std::string text = expectString(value, where);
    const size_t words = static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    if (text.size() > kLongestSaying || words > kMostWords)
        throw DataError(where + ": at most " + std::to_string(kMostWords) + " words and " +
                        std::to_string(kLongestSaying) + " characters, got " + std::to_string(text.size()) +
                        " characters");
    return text;
}

std::vector<SpokenWord> parseWords(const Json& json) {
    std::vector<SpokenWord> words;
    std::set<std::string> clips;
    for (const auto& [field, text] : expectObject(json, "the file").items()) {
        if (!isClipField(field))
            throw DataError(inQuotes(field) +
                            ": a clip field is lower-case letters and digits, with at most a trailing '_'");
        if (field.size() > kLongestClipField)
            throw DataError(inQuotes(field) + ": a clip field is at most " +
                            std::to_string(kLongestClipField) +
                            " letters and digits (it names the clip's files)");
        const std::string clip = field.ends_with('_') ? field.substr(0, field.size() - 1) : field;
        if (!clips.insert(clip).second)
            throw DataError(inQuotes(field) + ": a second word with the clip '" + clip + "'");
        words.push_back({field, clip, expectSaying(text, inQuotes(field))});
    }
    if (words.empty())
        throw DataError("no words");
    return words;
}

double expectRange(const Json& value, const std::string& where, double low, double high) {
    const double v = expectNumber(value, where);
    if (!(v >= low && v <= high))
        throw DataError(where + ": expected a number from " + shown(low) + " to " + shown(high) + ", got " +
                        describe(value));
    return v;
}

// Each setting of the radio chain, where it goes and the values it may take: far wider than a
// radio sounds like, narrow enough that every clip stays a short, unclipped sound.
struct RadioSetting {
    const char* key;
    double RadioSettings::*field;
    double low, high;
};

const RadioSetting kRadioSettings[] = {
    {"lowCutHz", &RadioSettings::lowCutHz, 20, 20000}, {"highCutHz", &RadioSettings::highCutHz, 20, 24000},
    {"drive", &RadioSettings::drive, 0, 10},           {"targetRmsDb", &RadioSettings::targetRmsDb, -60, 0},
    {"ceilingDb", &RadioSettings::ceilingDb, -60, 0},  {"noiseDb", &RadioSettings::noiseDb, -120, -20},
    {"leadSeconds", &RadioSettings::lead, 0, 1},       {"tailSeconds", &RadioSettings::tail, 0, 1},
};

// The radio chain of `json` over `base`: a voice's own settings replace the shared ones.
RadioSettings parseRadio(const Json& json, const std::string& at, RadioSettings radio) {
    for (const auto& [key, value] : expectObject(json, at).items()) {
        const std::string where = at + "." + shortened(key);
        const auto setting = std::find_if(std::begin(kRadioSettings), std::end(kRadioSettings),
                                          [&](const RadioSetting& s) { return key == s.key; });
        if (setting != std::end(kRadioSettings))
            radio.*setting->field = expectRange(value, where, setting->low, setting->high);
        else if (key == "sampleRate")
            radio.sampleRate = expectInt(value, where, 8000, 48000);
        else if (key == "trimThresholdDb")
            radio.trim.thresholdDb = expectRange(value, where, -120, 0);
        else if (key == "compressorThresholdDb")
            radio.compressor.thresholdDb = expectRange(value, where, -60, 0);
        else if (key == "compressorRatio")
            radio.compressor.ratio = expectRange(value, where, 1, 20);
        else
            throw DataError(where + ": unknown setting");
    }
    if (!(radio.lowCutHz < radio.highCutHz && radio.highCutHz < radio.sampleRate / 2.0))
        throw DataError(at + ": the band must satisfy 20 < lowCutHz < highCutHz < sampleRate / 2");
    return radio;
}

// Words of plain letters, as a carrier phrase must be: it is cut away by counting its words.
std::string expectCarrier(const Json& value, const std::string& where) {
    const std::string text = expectSaying(value, where);
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
    });
    if (!plain)
        throw DataError(where + ": a carrier phrase is words of letters and blanks, got " + inQuotes(text));
    return text;
}

VoicePack parsePack(const Json& json, const std::string& where, const std::set<std::string>& fields,
                    const RadioSettings& radio, const std::set<std::string>& takenFolders) {
    VoicePack pack;
    pack.radio = radio;
    for (const auto& [key, value] : expectObject(json, where).items()) {
        const std::string at = where + "." + shortened(key);
        if (key == "folder")
            pack.folder = expectString(value, at);
        else if (key == "synth") {
            pack.voice.synth = expectString(value, at);
            if (pack.voice.synth != "espeak-ng" && pack.voice.synth != "flite")
                throw DataError(at + ": expected \"espeak-ng\" or \"flite\", got " +
                                inQuotes(pack.voice.synth));
        } else if (key == "voice")
            pack.voice.name = expectString(value, at);
        else if (key == "stretch")
            pack.voice.stretch = expectRange(value, at, 0.5, 2);
        else if (key == "speed")
            pack.voice.speed = expectRange(value, at, 0.8, 1.25);
        else if (key == "pitchHz")
            pack.voice.pitchHz = expectRange(value, at, 50, 400);
        else if (key == "before")
            pack.voice.before = expectCarrier(value, at);
        else if (key == "after")
            pack.voice.after = expectCarrier(value, at);
        else if (key == "radio")
            pack.radio = parseRadio(value, at, radio);
        else if (key == "rate")
            pack.voice.rate = expectInt(value, at, 80, 450);
        else if (key == "pitch")
            pack.voice.pitch = expectInt(value, at, 0, 100);
        else if (key == "range")
            pack.voice.range = expectInt(value, at, 0, 100);
        else if (key == "omit" && value.is_array())
            for (const auto& field : value) {
                const std::string name = expectString(field, at);
                if (!fields.contains(name))
                    throw DataError(at + ": " + inQuotes(name) + " is not a word of words.json");
                pack.omit.insert(name);
            }
        else
            throw DataError(at + ": unknown setting or not a list");
    }
    if (!isFolderName(pack.folder) || pack.folder.size() > kLongestClipField)
        throw DataError(where + ".folder: expected a lower-case folder name of at most " +
                        std::to_string(kLongestClipField) + " letters");
    if (takenFolders.contains(pack.folder))
        throw DataError(where + ".folder: " + inQuotes(pack.folder) +
                        " is a folder the asset tool writes other files into");
    if (pack.voice.name.empty())
        throw DataError(where + ".voice: missing");
    const bool flite = pack.voice.synth == "flite";
    if (!flite && (!pack.voice.before.empty() || !pack.voice.after.empty() || json.contains("stretch") ||
                   json.contains("pitchHz")))
        throw DataError(where + ": stretch, pitchHz, before and after are settings of flite voices");
    if (flite && (json.contains("rate") || json.contains("pitch") || json.contains("range")))
        throw DataError(where + ": rate, pitch and range are settings of espeak-ng voices");
    return pack;
}

template <class Parse>
auto parseFile(const std::filesystem::path& path, Parse parse) {
    const Json json = readJson(path);
    try {
        return parse(json);
    } catch (const DataError& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

} // namespace

SpeechData loadSpeech(const std::filesystem::path& speechDir, const std::set<std::string>& takenFolders) {
    SpeechData data;
    data.words = parseFile(speechDir / "words.json", parseWords);
    std::set<std::string> fields;
    for (const auto& w : data.words)
        fields.insert(w.field);

    parseFile(speechDir / "voices.json", [&](const Json& json) {
        expectObject(json, "the file");
        for (const auto& [key, value] : json.items())
            if (key != "radio" && key != "voices")
                throw DataError(inQuotes(key) + ": unknown section");
        if (json.contains("radio"))
            data.radio = parseRadio(json["radio"], "radio", data.radio);
        if (!json.contains("voices") || !json["voices"].is_array() || json["voices"].empty())
            throw DataError("voices: expected a list of voice packs");
        std::set<std::string> folders;
        for (size_t i = 0; i < json["voices"].size(); ++i) {
            const std::string where = "voices[" + std::to_string(i) + "]";
            data.packs.push_back(parsePack(json["voices"][i], where, fields, data.radio, takenFolders));
            if (!folders.insert(data.packs.back().folder).second)
                throw DataError(where + ".folder: " + inQuotes(data.packs.back().folder) + " is used twice");
        }
        return 0;
    });
    return data;
}

} // namespace assets
