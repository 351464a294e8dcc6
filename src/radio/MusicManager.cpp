/*
 * Lets the first object to awake hold the shared instance until DestroyMusicManager clears it.
 */
#include "radio/MusicManager.h"

#include "engine/core/Runtime.h"

void MusicManager::awake() {
    const MusicManager* playing = instance.get();
    // A holder already destroyed gives way to the newcomer.
    if (playing && playing != this && !playing->gameObject().destroyed()) {
        runtime().destroy(gameObject());
        return;
    }
    instance = this;
    runtime().keepAcrossLoads(gameObject());
}

void MusicManager::DestroyMusicManager() {
    runtime().destroy(gameObject());
    instance = nullptr;
}
