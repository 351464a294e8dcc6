/*
 * Start-up hides the assigned pictures and then shows the current one; each later step hides that
 * picture and shows its successor through the same bounds-checked helper.
 */
#include "ui/ImageManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void ImageManager::start() {
    if (images.empty()) {
        engine::log().error("No images assigned to the ImageManager script.");
        return;
    }
    if (images.size() < static_cast<size_t>(kPictures))
        engine::log().error("ImageManager on \"" + gameObject().name() + "\" has " +
                            std::to_string(images.size()) + " of its " + std::to_string(kPictures) +
                            " pictures; the missing ones are skipped");
    for (size_t i = 0; i < images.size(); ++i)
        setShown(static_cast<int>(i), false);
    setShown(currentIndex, true);
}

// The index runs over seven pictures whatever the array holds; pictures beyond the seventh stay hidden.
void ImageManager::ShowNextImage() {
    setShown(currentIndex, false);
    // The index starts at 6, so the first call wraps to picture 0, the next goes to 1.
    currentIndex = currentIndex == kPictures - 1 ? 0 : currentIndex + 1;
    setShown(currentIndex, true);
}

void ImageManager::setShown(int index, bool shown) {
    // An index past the array or an empty reference is skipped: with four pictures, steps 4 to 6
    // show nothing.
    if (index < 0 || static_cast<size_t>(index) >= images.size() || !images[static_cast<size_t>(index)])
        return;
    images[static_cast<size_t>(index)]->gameObject().setActive(shown);
}
