#include "readback/ReadbackGrading.h"

#include <algorithm>

namespace {

using Result = ElementGrade::Result;

Result compare(const std::string& expected, const std::string& heard) {
    if (heard == expected)
        return Result::Correct;
    return heard.empty() ? Result::Missing : Result::Wrong;
}

std::string listed(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool ReadbackGrade::correct() const {
    return !unable && std::all_of(elements.begin(), elements.end(),
                                  [](const ElementGrade& e) { return e.result == Result::Correct; });
}

std::string ReadbackGrade::verdict() const {
    if (unable)
        return "Unable recorded";
    std::string missing;
    for (const ElementGrade& e : elements)
        if (e.result != Result::Correct)
            missing += (missing.empty() ? "" : ", ") + e.expected;
    return missing.empty() ? "Readback correct" : "You must read back: " + missing;
}

ReadbackGrade gradeReadback(const ClearanceElements& clearance, const ClearanceElements& heard) {
    ReadbackGrade grade;
    grade.unable = heard.unable;
    std::vector<std::string> heardRoute = heard.route;
    if (!clearance.runway.empty()) {
        std::string heardRunway = heard.runway;
        // the runway read back after the route ("Alpha, runway 17") is still the runway assigned
        const std::string assigned = "runway " + clearance.runway;
        if (heardRunway != clearance.runway && contains(heardRoute, assigned) &&
            !contains(clearance.route, assigned)) {
            heardRunway = clearance.runway;
            heardRoute.erase(std::find(heardRoute.begin(), heardRoute.end(), assigned));
        }
        grade.elements.push_back({"runway", assigned, compare(clearance.runway, heardRunway)});
    } else if (!heard.runway.empty()) {
        heardRoute.insert(heardRoute.begin(), "runway " + heard.runway); // "Runway 35" for "onto runway 35"
    }
    if (!clearance.route.empty()) {
        const Result route = heardRoute == clearance.route ? Result::Correct
                             : heardRoute.empty()          ? Result::Missing
                                                           : Result::Wrong;
        grade.elements.push_back({"route", "taxi via " + listed(clearance.route), route});
    }
    for (const std::string& runway : clearance.crossings)
        grade.elements.push_back({"cross", "cross runway " + runway,
                                  contains(heard.crossings, runway) ? Result::Correct
                                  : heard.crossings.empty()         ? Result::Missing
                                                                    : Result::Wrong});
    if (!clearance.holdShort.empty())
        grade.elements.push_back({"hold short", "hold short " + clearance.holdShort,
                                  compare(clearance.holdShort, heard.holdShort)});
    return grade;
}

const char* resultName(ElementGrade::Result result) {
    switch (result) {
    case Result::Correct:
        return "correct";
    case Result::Missing:
        return "missing";
    case Result::Wrong:
        return "wrong";
    }
    return "correct";
}
