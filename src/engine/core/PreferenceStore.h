// Where the player's preferences live between runs: one short text that the game writes and reads
// back, kept by the platform (a file in the user's configuration folder, the page's localStorage).
// The game owns what the text says; the store only keeps it.
#pragma once

#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The stored text; nothing when nothing is stored yet (`problem` left empty) or when the store
    // cannot be read (`problem` says why).
    virtual std::optional<std::string> read(std::string& problem) = 0;
    // Replaces the stored text; false, with the reason in `problem`, when it was not kept.
    virtual bool write(const std::string& text, std::string& problem) = 0;
    // The store in messages: a file's path, the page's storage.
    virtual std::string name() const = 0;
};

} // namespace engine
