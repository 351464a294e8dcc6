#include "radio/Vocabulary.h"

#include "engine/core/Registry.h"
#include "radio/VoicePacks.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

const VoiceClipInfo& clipNamed(std::string_view name) {
    for (const VoiceClipInfo& clip : kVoiceClips)
        if (clip.name == name)
            return clip;
    throw std::invalid_argument("no clip field " + std::string(name));
}

TEST(Vocabulary, MapsEachWordExactlyToItsClipField) {
    const struct {
        const char* word;
        const char* field; // "" for no clip
    } cases[] = {
        {"runway", "runway"},
        {"holdshort", "holdshort"},
        {"and", "and"},
        {"start", "start"},
        {"luftanza", "luftanza"},
        {"ok", "okay"},
        {"okay", ""},
        {"for", "for_"},
        {"decimal", "decimal_"},
        {"is", "is_"},
        {"0", "zero"},
        {"7", "seven"},
        {"9", "nine"},
        {"L", "left"},
        {"R", "right"},
        {"l", ""},
        {"r", ""},
        {"EGLL", "heathrow"},
        {"PHNL", "honolulu"},
        {"KJFK", "johnfkennedy"},
        {"RKSI", "seoul"},
        {"KMIA", "miami"},
        {"heathrow", ""}, // a city is reached only through its code
        {"miami", ""},
        {"Runway", ""},
        {"RUNWAY", ""},
        {"egll", ""},
        {"CYBW", ""}, // the playable airports are not radio words
        {"CYXX", ""},
        {"CYPK", ""},
        {"CYYJ", ""},
        {"aircanada", ""}, // call signs are loaded but never spoken
        {"fedex", ""},
        {"cockpitSound", ""},
        {"its", ""},
        {"taxiway", ""},
        {"continue", ""},
        {"", ""},
        {"runway ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voiceClipName(vocabularyClip(c.word)), c.field) << "word '" << c.word << "'";
    EXPECT_EQ(vocabularySize(), 255u);
}

TEST(VoicePacks, HaveTheClipFieldsInDeclarationOrderUnderTheirSceneNames) {
    ASSERT_EQ(std::size(kVoiceClips), 263u);
    EXPECT_EQ(kVoiceClips[0].name, "aborttakeoff");
    EXPECT_EQ(kVoiceClips[std::size(kVoiceClips) - 1].name, "cockpitSound");
    TestRuntime t; // registers the components
    for (const char* type : {"VoiceScript", "Voice1", "Voice2", "Voice3", "Voice4", "Voice5", "Voice6"}) {
        const engine::ComponentType* registered = engine::Registry::global().find(type);
        ASSERT_NE(registered, nullptr) << type;
        ASSERT_EQ(registered->fields.size(), std::size(kVoiceClips)) << type;
        for (size_t i = 0; i < registered->fields.size(); ++i)
            EXPECT_EQ(registered->fields[i].name, kVoiceClips[i].name) << type;
    }
}

TEST(VoicePacks, LoadEachClipFromTheirFolderAndTheSharedCockpitLoop) {
    const struct {
        int pack;
        const char* field;
        const char* path;
    } cases[] = {
        {1, "alpha", "au_kelvor/alpha"},
        {1, "decimal_", "au_kelvor/decimal"},
        {1, "for_", "au_kelvor/for"},
        {1, "is_", "au_kelvor/is"},
        {1, "okay", "au_kelvor/okay"},
        {1, "and", "au_kelvor/and"},
        {1, "start", "au_kelvor/start"},
        {1, "portland", "au_kelvor/portland"},
        {2, "holdshort", "uk_sunnel/holdshort"},
        {3, "alpha", "us_drova/alpha"},
        {3, "newark", "us_drova/newark"},
        {3, "vancouver", "us_drova/vancouver"},
        {3, "portland", "us_ostra/portland"}, // the 34 cities added last come from pack 5
        {3, "miami", "us_ostra/miami"},
        {4, "miami", "us_pelquin/miami"},
        {5, "miami", "us_ostra/miami"},
        {6, "zulu", "us_fendle/zulu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voiceClipPath(clipNamed(c.field), kVoicePackFolders[static_cast<size_t>(c.pack - 1)]),
                  c.path);
    for (const VoiceFolders& folders : kVoicePackFolders)
        EXPECT_EQ(voiceClipPath(clipNamed("cockpitSound"), folders), "cockpit-sound");
    size_t borrowed = 0;
    for (const VoiceClipInfo& clip : kVoiceClips)
        borrowed += voiceClipPath(clip, kVoicePackFolders[2]).starts_with("us_ostra/");
    EXPECT_EQ(borrowed, 34u);
}

} // namespace
