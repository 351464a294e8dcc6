#include "app/TaxiwayNameCheck.h"

#include "airport/AirportLayout.h"
#include "challenge/ChallengeScripts.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

namespace {

std::set<std::string> designators(const airport::AirportLayout& layout) {
    std::set<std::string> out;
    for (const auto& t : layout.taxiways)
        if (std::string d = airport::taxiwayDesignator(t.name); !d.empty())
            out.insert(d);
    return out;
}

// The taxiways a clearance names, as it says them: a word of the spelling alphabet and the number
// after it ("Alpha", "Charlie 4").
std::vector<std::string> taxiwaysNamed(std::string_view clearance) {
    std::string text(clearance);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ',' || c == '.'; }, ' ');
    std::istringstream words(text);
    std::vector<std::string> all{std::istream_iterator<std::string>(words), {}}, named;
    for (size_t i = 0; i < all.size(); ++i) {
        if (airport::taxiwayDesignator(all[i]).empty())
            continue;
        const bool numbered =
            i + 1 < all.size() && !airport::taxiwayDesignator(all[i] + " " + all[i + 1]).empty();
        named.push_back(numbered ? all[i] + " " + all[i + 1] : all[i]);
    }
    return named;
}

void checkClearances(const airport::AirportLayout& layout, const std::string& airport,
                     std::vector<std::string>& failures) {
    const std::set<std::string> known = designators(layout);
    for (int level = 1; level <= 20; ++level)
        if (const ChallengeScript* script = challengeScript(airport, level))
            for (const std::string& name : taxiwaysNamed(script->text))
                if (!known.count(airport::taxiwayDesignator(name)))
                    failures.push_back(
                        airport + " level " + std::to_string(level) + ": the clearance names " + name +
                        ", but no taxiway of the layout is " + airport::taxiwayDesignator(name));
}

bool namesARunway(const airport::AirportLayout& layout, const std::string& text) {
    return std::any_of(layout.runways.begin(), layout.runways.end(), [&](const auto& r) {
        return text == r.designators[0] + "-" + r.designators[1] ||
               text == r.designators[1] + "-" + r.designators[0];
    });
}

void checkLegends(const airport::AirportLayout& layout, const std::string& airport,
                  std::vector<std::string>& failures) {
    const std::set<std::string> known = designators(layout);
    for (const auto& sign : layout.signs)
        for (const auto& panel : sign.panels) {
            const bool runway = panel.kind == airport::SignKind::Location && namesARunway(layout, panel.text);
            if (panel.kind != airport::SignKind::Runway && !runway && !known.count(panel.text)) {
                std::ostringstream at;
                at << "(" << sign.at.x << ", " << sign.at.y << ")";
                failures.push_back(airport + " sign at " + at.str() + ": its legend \"" + panel.text +
                                   "\" is no taxiway's designator");
            }
        }
}

} // namespace

std::vector<std::string> checkTaxiwayNames(const airport::AirportLayout& layout, const std::string& airport) {
    std::vector<std::string> failures;
    checkClearances(layout, airport, failures);
    checkLegends(layout, airport, failures);
    return failures;
}
