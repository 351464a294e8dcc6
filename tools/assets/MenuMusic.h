// The menu's music: a calm loop of pads, arpeggios, bass and a small tune, synthesised.
#pragma once

#include "AudioBuffer.h"

namespace assets {

// 44.1 kHz stereo, 32 s; its end runs seamlessly into its start.
[[nodiscard]] AudioBuffer makeMenuMusic();

} // namespace assets
