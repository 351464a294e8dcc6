// The picture carousel of the interstitial panel: one of seven pictures shows at a time; each
// call hides it and shows the next, wrapping from the seventh to the first.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Image;
}

class ImageManager : public engine::Component {
public:
    static constexpr int kPictures = 7;
    std::vector<engine::Ref<engine::Image>> images;

    void start() override;
    void ShowNextImage();
    int current() const { return currentIndex; }

private:
    // Shows or hides picture `index` if the scene gave it.
    void setShown(int index, bool shown);

    int currentIndex = kPictures - 1;
};
