// The autopilot's planner on a small layout: a cross of two taxiways where the direct way is
// forbidden and the way round is allowed.
#include "app/LayoutPlanner.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// CYBW level 1 allows "alpha 3", "alpha 4" and ends in "finish 1". The straight line from the
// start east to the finish passes "golf 1" (not on the route); the way north, east, south stays
// on "alpha 3" and "alpha 4".
constexpr const char* kLayout = R"({
  "airport": "CYBW",
  "runways": [],
  "taxiways": [
    { "name": "Alpha", "width": 18, "centreline": [[0, 0], [0, 100], [200, 100], [200, 0]] },
    { "name": "Golf", "width": 18, "centreline": [[0, 0], [200, 0]] } ],
  "zones": [
    { "object": "alpha 3", "kind": "Taxiway", "display": "Alpha 3",
      "box": { "centre": [0, 60], "length": 140, "width": 30, "heading": 0 } },
    { "object": "alpha 4", "kind": "Taxiway", "display": "Alpha 4",
      "box": { "centre": [120, 100], "length": 260, "width": 30, "heading": 90 } },
    { "object": "golf 1", "kind": "Taxiway", "display": "Golf 1",
      "box": { "centre": [100, 0], "length": 150, "width": 30, "heading": 90 } },
    { "object": "finish 1", "kind": "Finish", "display": "finish 1",
      "box": { "centre": [200, 20], "length": 40, "width": 30, "heading": 0 } } ] })";

fs::path writeLayout(const ScratchDir& dir, const std::string& text) {
    return dir.write("CYBW.json", text);
}

} // namespace

TEST(LayoutPlanner, GoesRoundZonesTheRouteDoesNotAllow) {
    std::string error;
    auto planner = LayoutPlanner::load(writeLayout(ScratchDir("layout"), kLayout), error);
    ASSERT_TRUE(planner) << error;
    const auto path = planner->plan("CYBW", 1, {0, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, 200, 1e-3);
    EXPECT_NEAR(path.back().y, 20, 1e-3);
    for (auto p : path)
        EXPECT_GT(p.y, 15.0f) << "the path touched golf 1 at " << p.x << ", " << p.y;
    // no route for another level's finish, which this layout lacks
    EXPECT_TRUE(planner->plan("CYBW", 2, {0, 10}).empty());
}

TEST(LayoutPlanner, ADenseCentreLineLeadsTheSameWayAsACoarseOne) {
    // the same taxiway drawn with 500 points a segment: many pieces lie near the finish on the way in
    std::string error;
    auto layout = airport::parseAirportLayout(kLayout, "CYBW.json", error);
    ASSERT_TRUE(layout) << error;
    const LayoutPlanner coarse(*layout);
    std::vector<engine::Vec2> dense;
    const auto& line = layout->taxiways[0].centreline;
    for (size_t k = 0; k + 1 < line.size(); ++k)
        for (int i = 0; i < 500; ++i)
            dense.push_back(line[k] + (line[k + 1] - line[k]) * (static_cast<float>(i) / 500));
    dense.push_back(line.back());
    layout->taxiways[0].centreline = dense;
    const LayoutPlanner fine(*layout);
    auto lengthOf = [](const std::vector<engine::Vec2>& path) {
        float length = glm::distance(engine::Vec2(0, 10), path.front());
        for (size_t i = 0; i + 1 < path.size(); ++i)
            length += glm::distance(path[i], path[i + 1]);
        return length;
    };
    const auto a = coarse.plan("CYBW", 1, {0, 10}), b = fine.plan("CYBW", 1, {0, 10});
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NEAR(glm::distance(b.back(), a.back()), 0, 1e-3);
    EXPECT_NEAR(lengthOf(b), lengthOf(a), 0.05f) << "round golf 1, as the coarse line goes";
}

TEST(LayoutPlanner, ReachesAFinishWhoseCentreLiesAHairOffTheCentreLine) {
    // a finish box drawn from a heading rather than the line's own points sits off the line by
    // rounding; the approach touches the finish before the stub to its centre
    std::string layout = kLayout;
    layout.replace(layout.find("[200, 20]"), 9, "[200.04, 20]");
    std::string error;
    auto planner = LayoutPlanner::load(writeLayout(ScratchDir("layout"), layout), error);
    ASSERT_TRUE(planner) << error;
    const auto path = planner->plan("CYBW", 1, {0, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, 200.04, 1e-3);
}

TEST(LayoutPlanner, AMalformedLayoutNamesTheFile) {
    std::string error;
    const ScratchDir dir("layout");
    const fs::path file = writeLayout(dir, R"({ "taxiways": [ { "centreline": 3 } ] })");
    EXPECT_FALSE(LayoutPlanner::load(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}
