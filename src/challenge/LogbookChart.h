// The logbook screen's chart: one airport's visits over time, oldest on the left. For each visit
// a bar of its taxi errors and one of its runway incursions (on the left scale, counted), and a dot
// of its readback accuracy (on the right scale, 0 to 100 %), joined from visit to visit. Each bar
// and dot is a copy of its legend swatch.
#pragma once

#include "challenge/LogbookVisits.h"
#include "engine/core/Component.h"
#include "engine/ui/Marks.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

class LogbookChart : public engine::Component {
public:
    engine::Ref<engine::RectTransform> area; // the plot; the bars stand on its bottom edge
    engine::Ref<engine::Image> taxiErrorSwatch, incursionSwatch, readbackSwatch;
    engine::Ref<engine::Image> lineSwatch; // the line from one readback dot to the next
    engine::Ref<engine::Text> topLabel;    // the count at the top of the left scale
    engine::Ref<engine::Text> firstLabel;  // the first visit's date, under the left end
    engine::Ref<engine::Text> lastLabel;   // the last visit's, under the right end
    engine::Ref<engine::Text> emptyLabel;  // said when there is no visit
    int visitsShown = 24;                  // the latest this many
    float dotSize = 12;
    float lineWidth = 3;

    void start() override;
    void show(const std::vector<LogbookVisit>& visits);
    // Bars and dots drawn now, for tests.
    size_t marks() const { return marks_.size(); }

private:
    engine::GameObject& place(const engine::Image& swatch, engine::Vec2 at, engine::Vec2 size,
                              engine::Vec2 pivot);
    void clear();

    engine::Marks marks_;
};
