#include "radio/VoiceScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

#include <cctype>

namespace {

std::string fileName(std::string_view fieldName) {
    if (fieldName.ends_with('_'))
        fieldName.remove_suffix(1);
    std::string file;
    for (char c : fieldName) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            file += '-';
            file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            file += c;
        }
    }
    return file;
}

} // namespace

std::string voiceClipPath(const VoiceClipInfo& clip, const VoiceFolders& folders) {
    switch (clip.source) {
    case ClipSource::Pack:
        return std::string(folders.folder) + "/" + fileName(clip.name);
    case ClipSource::ExtraCity:
        return std::string(folders.extraCities) + "/" + fileName(clip.name);
    case ClipSource::Shared:
        break;
    }
    return fileName(clip.name);
}

std::string_view voiceClipName(VoiceClipField field) {
    for (const VoiceClipInfo& clip : kVoiceClips)
        if (field && clip.field == field)
            return clip.name;
    return {};
}

void VoiceScript::loadClips(const VoiceFolders& folders) {
    engine::Resources& resources = runtime().resources();
    for (const VoiceClipInfo& clip : kVoiceClips)
        this->*clip.field = resources.load<engine::AudioClip>(voiceClipPath(clip, folders));
}
