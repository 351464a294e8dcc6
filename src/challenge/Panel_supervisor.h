// The supervisor on "scripts": shows the character's face in a mood and a one-line message on
// the speech panel "Panel_supervisor", and parks them again 3 s later.
#pragma once

#include "routes/SupervisorPanel.h"

#include <string>

class Panel_supervisor : public SupervisorPanel {
public:
    // SupervisorMood: see SupervisorPanel.

    // Names what the scene lacks of the panel, its label and the faces of every character and mood
    // at once (each is looked up again when a message shows).
    void start() override;

    // Shows the panel with the current character's face for `mood` and the message; parks it
    // 3 s later. An older scheduled removal is not cancelled and may park a newer message early.
    void addMessage(SupervisorMood mood, const std::string& message) override;
    // Puts the face for `mood` of the current character on the panel; `message` has no effect.
    void showFace(SupervisorMood mood, const std::string& message);
    // Parks the panel and the face last shown.
    void removeMessage() override;
    // Parks the face last shown.
    void hideUsedFace();

    // The mood word of the face pictures ("veryhappy"); empty for a value outside the moods.
    static std::string moodWord(SupervisorMood mood);
    // "faces/" + mood word + supervisor number (GameManager.supervisor + 1).
    static std::string facePath(SupervisorMood mood);

private:
    engine::Ref<engine::Transform> faceToShow_transform;
};
