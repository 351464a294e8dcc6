#include "challenge/LogbookScreen.h"

#include "challenge/LogbookChart.h"
#include "engine/core/Log.h"
#include "engine/core/Logbook.h"
#include "engine/core/LogbookFormat.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AirportProgress.h"

namespace {

constexpr const char* kWho = "LogbookScreen";
constexpr float kParkedY = 3000; // above the screen
constexpr engine::Color kChosen{1, 1, 1, 1}, kUnchosen{0.5f, 0.55f, 0.65f, 1};
constexpr engine::Color kClean{0.3f, 0.8f, 0.4f, 1}, kTaxiError{1, 0.68f, 0.05f, 1},
    kIncursion{0.92f, 0.1f, 0.08f, 1}, kAbandoned{0.45f, 0.48f, 0.55f, 1}, kNotFlown{0.16f, 0.2f, 0.3f, 1};

void moveTo(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 position) {
    if (rect)
        rect->anchoredPosition = position;
}

void say(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

std::string counted(int n, const char* one, const char* several) {
    return std::to_string(n) + " " + (n == 1 ? one : several);
}

engine::Color colourOf(const engine::LogbookEntry& e) {
    if (e.verdict == "abandoned")
        return kAbandoned;
    if (e.incursions > 0)
        return kIncursion;
    return e.taxiErrors > 0 ? kTaxiError : kClean;
}

DebriefRecorder::Debrief debriefOf(const engine::LogbookEntry& e) {
    DebriefRecorder::Debrief debrief;
    debrief.level = e.level;
    debrief.taxiErrors = e.taxiErrors;
    debrief.incursions = e.incursions;
    debrief.path = e.path;
    debrief.cleared = e.cleared;
    for (const engine::LogbookEvent& event : e.events)
        debrief.events.push_back({event.kind, event.zone, event.at});
    return debrief;
}

} // namespace

void LogbookScreen::start() {
    requireField(chart, kWho, "chart");
    for (auto [ref, name] : {std::pair{&visitList, "visitList"},
                             {&rowTemplate, "rowTemplate"},
                             {&cellRow, "cellRow"},
                             {&cellTemplate, "cellTemplate"},
                             {&maps, "maps"}})
        requireField(*ref, kWho, name);
    if (requireField(debriefPanel, kWho, "debriefPanel"))
        panelShown_ = debriefPanel->anchoredPosition;
    if (exportButton)
        exportShown_ = exportButton->anchoredPosition;
    pieces_ = {picture.get(),     clearedSwatch.get(),   pathSwatch.get(),
               routeSwatch.get(), taxiErrorSwatch.get(), incursionSwatch.get()};
    showDebriefPanel(false);
    moveTo(exportButton,
           runtime().platform().offersDownloads() ? exportShown_ : engine::Vec2(exportShown_.x, kParkedY));
    const engine::Logbook& book = engine::logbook();
    say(notice, book.notice().empty() ? (book.keeping() ? "" : "This run keeps no logbook.")
                                      : "The logbook: " + book.notice());
    chooseAirport(airport);
}

void LogbookScreen::chooseAirport(const std::string& code) {
    airport = code;
    for (size_t i = 0; tabs && i < tabs->transform().childCount(); ++i) {
        engine::GameObject& tab = tabs->transform().child(i).gameObject();
        if (auto* image = tab.getComponent<engine::Image>())
            image->color = tab.name() == code ? kChosen : kUnchosen;
    }
    const engine::Logbook& book = engine::logbook();
    visits_ = visitsAt(book.entries(), code);
    say(summary, code + ": " + std::to_string(book.cleanChallenges(code)) + " of " +
                     std::to_string(AirportProgress::kChallenges) + " challenges flown clean, " +
                     counted(static_cast<int>(visits_.size()), "visit", "visits"));
    if (chart)
        chart->show(visits_);
    visit_ = visits_.empty() ? -1 : static_cast<int>(visits_.size()) - 1;
    showVisitList();
    showVisit();
}

void LogbookScreen::showVisitList() {
    for (auto& row : rows_)
        if (row)
            runtime().destroy(*row);
    rows_.clear();
    const int listed = std::min(visitsListed, static_cast<int>(visits_.size()));
    for (int i = 0; i < listed; ++i) {
        const LogbookVisit& v = visits_[visits_.size() - 1 - static_cast<size_t>(i)];
        const std::string words = v.startWords(false) + "    " + std::to_string(v.clean) + "/" +
                                  std::to_string(v.entries.size()) + " clean    " +
                                  counted(v.taxiErrors, "error", "errors") + "    " +
                                  counted(v.incursions, "incursion", "incursions");
        rows_.push_back(
            &copyOf(rowTemplate, visitList, {0, -rowStep * static_cast<float>(i)}, words, std::to_string(i)));
    }
}

void LogbookScreen::chooseVisit(const std::string& index) {
    const int i = std::atoi(index.c_str());
    if (i < 0 || i >= static_cast<int>(visits_.size()))
        return;
    visit_ = static_cast<int>(visits_.size()) - 1 - i;
    showVisit();
}

// The row of the visit shown lit, the others dimmed as the airport tabs are.
void LogbookScreen::tintRows() {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (auto* image = rows_[i] ? rows_[i]->getComponent<engine::Image>() : nullptr)
            image->color = static_cast<int>(visits_.size() - 1 - i) == visit_ ? kChosen : kUnchosen;
}

// One cell a challenge of the airport, coloured by its last try in the visit.
void LogbookScreen::showVisit() {
    for (auto& cell : cells_)
        if (cell)
            runtime().destroy(*cell);
    cells_.clear();
    tintRows();
    if (visit_ < 0) {
        say(visitCaption, "");
        return;
    }
    const LogbookVisit& v = visits_[static_cast<size_t>(visit_)];
    say(visitCaption, "Visit of " + v.startWords() + ": press a challenge for its debrief map");
    for (int level = 1; level <= AirportProgress::kChallenges; ++level) {
        const engine::LogbookEntry* last = nullptr;
        for (const engine::LogbookEntry* e : v.entries)
            if (e->level == level)
                last = e;
        engine::GameObject& cell =
            copyOf(cellTemplate, cellRow, {cellStep * static_cast<float>(level - 1), 0},
                   std::to_string(level), std::to_string(level));
        if (auto* image = cell.getComponent<engine::Image>())
            image->color = last ? colourOf(*last) : kNotFlown;
        if (auto* button = cell.getComponent<engine::Button>())
            button->interactable = last != nullptr;
        cells_.push_back(&cell);
    }
}

engine::GameObject& LogbookScreen::copyOf(const engine::Ref<engine::GameObject>& source,
                                          const engine::Ref<engine::GameObject>& parent, engine::Vec2 at,
                                          const std::string& label, const std::string& argument) {
    engine::GameObject& copy = runtime().instantiate(*source, parent.get());
    if (auto* rect = copy.getComponent<engine::RectTransform>())
        rect->anchoredPosition = at;
    if (auto* button = copy.getComponent<engine::Button>()) {
        button->onClick.argument = argument;
        button->onClick.hasArgument = true;
    }
    if (engine::Transform* text = copy.transform().find("Label"))
        if (auto* words = text->gameObject().getComponent<engine::Text>())
            words->text = label;
    return copy;
}

void LogbookScreen::openChallenge(const std::string& level) {
    if (visit_ < 0)
        return;
    const int wanted = std::atoi(level.c_str());
    const engine::LogbookEntry* entry = nullptr;
    for (const engine::LogbookEntry* e : visits_[static_cast<size_t>(visit_)].entries)
        if (e->level == wanted)
            entry = e;
    if (!entry)
        return;
    if (engine::Transform* map = maps ? maps->transform().find(airport) : nullptr)
        if (auto* image = map->gameObject().getComponent<engine::Image>(); image && picture)
            picture->sprite = image->sprite;
    const DebriefRecorder::Debrief debrief = debriefOf(*entry);
    say(debriefSummary,
        entry->finishedAt.substr(0, 10) + " " + entry->finishedAt.substr(11, 5) + "\n" +
            (entry->verdict == "abandoned" ? "Left before the finish\n" : "") +
            DebriefDrawing::verdictWords(debrief, [](const std::string& zone) { return zone; }));
    drawing_.draw(runtime(), pieces_, airport, debrief);
    showDebriefPanel(true);
    engine::log().info("Logbook: debrief of " + airport + " challenge " + level + " opened");
}

void LogbookScreen::closeDebrief() {
    drawing_.clear(runtime());
    showDebriefPanel(false);
}

void LogbookScreen::showDebriefPanel(bool on) {
    debriefOpen_ = on;
    moveTo(debriefPanel, on ? panelShown_ : engine::Vec2(panelShown_.x, kParkedY));
}

void LogbookScreen::exportCsv() {
    const std::string csv = engine::logbookCsv(engine::logbook().entries());
    if (!runtime().platform().offerDownload("holdshort-logbook.csv", csv))
        engine::log().error(std::string(kWho) +
                            ": this platform cannot hand over a file; export with --logbook-export");
}
