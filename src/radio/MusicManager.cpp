#include "radio/MusicManager.h"

#include "engine/core/Runtime.h"

void MusicManager::awake() {
    if (instance && instance.get() != this) {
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
