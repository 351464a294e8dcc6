#include "radio/VoicePacks.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace {

template <int... Index>
VoiceScript* findPack(const engine::GameObject& object, int number, std::integer_sequence<int, Index...>) {
    VoiceScript* found = nullptr;
    ((number == Index + 1 ? (found = object.getComponent<VoicePack<Index + 1>>()) : nullptr), ...);
    return found;
}

} // namespace

VoiceScript* findVoicePack(const engine::GameObject& object, int number) {
    return findPack(object, number, std::make_integer_sequence<int, kVoicePackCount>{});
}
