#include "challenge/LogbookChart.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr const char* kWho = "LogbookChart";

void say(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

} // namespace

void LogbookChart::start() {
    requireField(area, kWho, "area");
    for (auto [ref, name] : {std::pair{&taxiErrorSwatch, "taxiErrorSwatch"},
                             {&incursionSwatch, "incursionSwatch"},
                             {&readbackSwatch, "readbackSwatch"},
                             {&lineSwatch, "lineSwatch"}})
        requireField(*ref, kWho, name);
}

void LogbookChart::clear() {
    marks_.clear(runtime());
}

void LogbookChart::show(const std::vector<LogbookVisit>& all) {
    clear();
    const size_t from =
        all.size() > static_cast<size_t>(std::max(1, visitsShown)) ? all.size() - visitsShown : 0;
    const std::vector<LogbookVisit> visits(all.begin() + static_cast<long>(from), all.end());
    say(emptyLabel, visits.empty() ? "No visits yet: fly a challenge and it shows here" : "");
    say(firstLabel, visits.empty() ? "" : visits.front().startWords());
    say(lastLabel, visits.size() < 2 ? "" : visits.back().startWords());
    if (!area || !taxiErrorSwatch || !incursionSwatch || !readbackSwatch || !lineSwatch || visits.empty()) {
        say(topLabel, "");
        return;
    }
    int most = 1;
    for (const LogbookVisit& v : visits)
        most = std::max({most, v.taxiErrors, v.incursions});
    most = most <= 5 ? 5 : (most + 4) / 5 * 5; // a round top
    say(topLabel, std::to_string(most));

    const engine::Vec2 size = area->sizeDelta;
    const float slot = size.x / static_cast<float>(visits.size());
    const float bar = std::min(slot * 0.32f, 28.0f);
    std::vector<engine::Vec2> readback; // the dots, for the line between them
    for (size_t i = 0; i < visits.size(); ++i) {
        const LogbookVisit& v = visits[i];
        const float centre = slot * (static_cast<float>(i) + 0.5f);
        const auto height = [&](int n) { return std::max(2.0f, size.y * static_cast<float>(n) / most); };
        place(*taxiErrorSwatch, {centre - bar * 0.55f, 0}, {bar, height(v.taxiErrors)}, {0.5f, 0});
        place(*incursionSwatch, {centre + bar * 0.55f, 0}, {bar, height(v.incursions)}, {0.5f, 0});
        if (v.readbackAccuracy)
            readback.emplace_back(centre,
                                  size.y * static_cast<float>(std::clamp(*v.readbackAccuracy, 0.0, 1.0)));
    }
    for (size_t i = 1; i < readback.size(); ++i) {
        const engine::Vec2 a = readback[i - 1], d = readback[i] - a;
        engine::GameObject& line =
            place(*lineSwatch, a + d * 0.5f, {glm::length(d), lineWidth}, {0.5f, 0.5f});
        line.transform().setLocalRotation(engine::quatFromEuler({0, 0, glm::degrees(std::atan2(d.y, d.x))}));
    }
    for (const engine::Vec2 at : readback)
        place(*readbackSwatch, at, {dotSize, dotSize}, {0.5f, 0.5f});
}

// A copy of `swatch` at `at` (from the area's bottom left) with its pivot there.
engine::GameObject& LogbookChart::place(const engine::Image& swatch, engine::Vec2 at, engine::Vec2 size,
                                        engine::Vec2 pivot) {
    return marks_.place(runtime(), swatch, area->gameObject(), {0, 0}, at, size, pivot);
}
