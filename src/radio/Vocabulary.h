// The radio words: each names one clip field of a voice pack. Words are matched exactly, with
// case ("runway" has a clip, "Runway" none); a word outside the vocabulary has no clip.
#pragma once

#include "radio/VoiceScript.h"

#include <string_view>

// The clip field that `word` names, or null.
VoiceClipField vocabularyClip(std::string_view word);
// How many words the vocabulary holds.
size_t vocabularySize();
