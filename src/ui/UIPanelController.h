// The completion panel at the end of a visit: comes to its place and fades in; its fade-out
// parks it and loads the menu.
#pragma once

#include "ui/SlidingPanel.h"

class UIPanelController : public SlidingPanel {
public:
    void CenterAndFadeIn();
    void FadeOutAndMoveOffScreen();

protected:
    void fadedOut() override;
    const char* who() const override { return "UIPanelController"; }
    // The rectangle and the group alpha of its own object, whatever the scene set.
    void takeParts() override;
};
