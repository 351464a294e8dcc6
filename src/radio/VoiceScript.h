// A voice pack: one recorded clip per radio word of one controller's voice, loaded from the
// pack's resource folders when the scene starts, so that a transmission never waits for a load.
// The fields, their files and the vocabulary all come from the one list in VoiceClips.inc.
#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}

// Where a pack's recordings live, relative to the asset root.
struct VoiceFolders {
    std::string_view folder;      // "au_kelvor"
    std::string_view extraCities; // the 34 cities added last; usually the same folder
};

class VoiceScript : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

#define HOLDSHORT_VOICE_CLIP(member, name, source, word, alias) Clip member;
#include "radio/VoiceClips.inc"
#undef HOLDSHORT_VOICE_CLIP

    // The pack's start-up step, which fills the fields; a bare VoiceScript has nothing to load.
    void start() override {}

protected:
    // Loads every field in declaration order; a missing file leaves its field empty.
    void loadClips(const VoiceFolders& folders);
};

using VoiceClipField = VoiceScript::Clip VoiceScript::*;

enum class ClipSource { Pack, ExtraCity, Shared };

struct VoiceClipInfo {
    std::string_view name; // the field's name in scene files, "decimal_"
    VoiceClipField field;
    ClipSource source;
    std::string_view word;  // the radio word that names it, "" for none
    std::string_view alias; // a second radio word, "" for none
};

// The 263 clip fields in declaration order.
inline constexpr VoiceClipInfo kVoiceClips[] = {
#define HOLDSHORT_VOICE_CLIP(member, name, source, word, alias)                                              \
    {name, &VoiceScript::member, ClipSource::source, word, alias},
#include "radio/VoiceClips.inc"
#undef HOLDSHORT_VOICE_CLIP
};

// The resource path of a clip for a pack: the folder, a slash and the field's name without a
// trailing underscore ("au_kelvor/decimal"); a shared clip has no folder and its camel-case
// name is written with hyphens ("cockpit-sound").
std::string voiceClipPath(const VoiceClipInfo& clip, const VoiceFolders& folders);
// The name of a clip field; empty for a null field.
std::string_view voiceClipName(VoiceClipField field);
