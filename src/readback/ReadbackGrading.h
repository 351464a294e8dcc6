// Grades a readback against its clearance, element by element, and says the verdict the player
// sees: "Readback correct", or what must be read back ("You must read back: hold short runway 08").
#pragma once

#include "readback/ClearanceElements.h"

#include <string>
#include <vector>

struct ElementGrade {
    enum class Result { Correct, Missing, Wrong };
    std::string kind;     // "runway", "route", "cross", "hold short"
    std::string expected; // as the verdict names it: "runway 17", "taxi via Alpha, Alpha 2"
    Result result = Result::Correct;
};

struct ReadbackGrade {
    std::vector<ElementGrade> elements; // in the clearance's order: runway, route, crossings, limit
    bool unable = false;                // the player said "unable": recorded, nothing is graded
    [[nodiscard]] bool correct() const;
    // "Readback correct", "Unable recorded" or "You must read back: ..." naming what is not right.
    [[nodiscard]] std::string verdict() const;
};

[[nodiscard]] ReadbackGrade gradeReadback(const ClearanceElements& clearance, const ClearanceElements& heard);

// "correct", "missing" or "wrong".
[[nodiscard]] const char* resultName(ElementGrade::Result result);
