#include "app/HoldShortCheck.h"

#include "app/LayoutPlanner.h"

#include <algorithm>
#include <sstream>

using airport::LayoutHoldShort;
using engine::Vec2;

namespace {

constexpr float kTolerance = 0.05f; // how far a zone's edge may lie from the line
constexpr float kLook = 60;         // how far past the line a runway zone is looked for
constexpr float kStep = 0.01f;

std::string where(const std::string& airport, const LayoutHoldShort& hold) {
    std::ostringstream s;
    s << airport << " holding position (" << hold.at.x << ", " << hold.at.y << ") of runway " << hold.runway;
    return s.str();
}

constexpr float kApproach = 5; // short of the line, where the aircraft comes from

// How far past the line (negative: short of it) the aircraft taxiing towards the runway meets a
// runway zone on the centre line, leaving out the runway it may be taxiing on; kLook when it
// meets none.
float runwayZoneStart(const LayoutPlanner& planner, const LayoutHoldShort& hold) {
    const Vec2 line = airport::holdingLine(hold), forward = airport::headingDirection(hold.heading);
    std::vector<const airport::LayoutBox*> ahead;
    for (const auto& z : planner.zones())
        if (z.kind == "Runway" && boxDistance(z.box, line - forward * kApproach) > 0)
            ahead.push_back(&z.box);
    auto entered = [&](Vec2 p) {
        return std::any_of(ahead.begin(), ahead.end(), [&](auto* box) { return boxDistance(*box, p) == 0; });
    };
    for (int i = 0;; ++i) // counted, so that the steps add no rounding
        if (const float s = -kApproach + static_cast<float>(i) * kStep;
            s >= kLook || entered(line + forward * s))
            return s;
}

// The runway's zone begins at the solid lines: a nose short of them is in no runway zone, one
// past them is.
void checkRunwayZoneStartsAtTheLine(const LayoutPlanner& planner, const std::string& airport,
                                    const LayoutHoldShort& hold, std::vector<std::string>& failures) {
    const float start = runwayZoneStart(planner, hold);
    if (start >= kLook)
        failures.push_back(where(airport, hold) + ": faces no runway zone");
    else if (start > kTolerance)
        failures.push_back(where(airport, hold) + ": the runway zone starts past its line (by " +
                           std::to_string(start) + ")");
    else if (start < -kTolerance) // within kApproach: a zone ahead of the aircraft begins there
        failures.push_back(where(airport, hold) + ": the runway zone starts short of its line (by " +
                           std::to_string(-start) + ")");
}

// A finish that holds short of the line ends at it, never past it; `what` names the line. Whether
// any finish ends there.
bool checkFinishEndsAtTheLine(const LayoutPlanner& planner, const std::string& what, Vec2 line, Vec2 forward,
                              std::vector<std::string>& failures) {
    bool found = false;
    for (const auto& z : planner.zones()) {
        if (z.kind.rfind("Finish", 0) != 0 || boxDistance(z.box, line - forward * 1.0f) != 0)
            continue;
        found = true;
        float past = 0;
        while (past < kLook && boxDistance(z.box, line + forward * (past + kTolerance)) == 0)
            past += kStep;
        if (past > 0)
            failures.push_back(what + ": zone \"" + z.object + "\" reaches past its line (by " +
                               std::to_string(past + kTolerance) + ")");
    }
    return found;
}

// A finish that holds short of a taxiway ends the length of the nose before the intermediate holding
// position: the nose is in it only while it stands short of the line.
constexpr float kNoseLength = 2 * (LayoutPlanner::kNoseFront - LayoutPlanner::kNoseAhead);

void checkTaxiwayHold(const LayoutPlanner& planner, const std::string& airport,
                      const airport::LayoutTaxiwayHold& hold, std::vector<std::string>& failures) {
    std::ostringstream what;
    what << airport << " intermediate holding position (" << hold.at.x << ", " << hold.at.y << ") short of "
         << hold.taxiway;
    const Vec2 forward = airport::headingDirection(hold.heading);
    if (!checkFinishEndsAtTheLine(planner, what.str(), hold.at - forward * kNoseLength, forward, failures))
        failures.push_back(what.str() + ": no finish ends at it");
}

} // namespace

std::vector<std::string> checkHoldShort(const LayoutPlanner& planner, const std::string& airport) {
    std::vector<std::string> failures;
    for (const auto& hold : planner.layout().holdShortLines) {
        checkRunwayZoneStartsAtTheLine(planner, airport, hold, failures);
        checkFinishEndsAtTheLine(planner, where(airport, hold), airport::holdingLine(hold),
                                 airport::headingDirection(hold.heading), failures);
    }
    for (const auto& hold : planner.layout().taxiwayHolds)
        checkTaxiwayHold(planner, airport, hold, failures);
    return failures;
}
