// The interstitial panel between assignments: comes to the centre and fades in, stays until 5 s
// after the call, fades out, parks above the screen and then sets up the next challenge.
#pragma once

#include "ui/SlidingPanel.h"

class UIAdController : public SlidingPanel {
public:
    void CenterAndFadeIn();
    void FadeOutAndMoveOffScreen();
    // The promoted app's store page (a control of the panel).
    void OpenAppStore();

protected:
    void fadedOut() override;
    const char* who() const override { return "UIAdController"; }
};
