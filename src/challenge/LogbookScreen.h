// The logbook screen (its own scene, from the menu): one airport at a time, chosen with its tab.
// It says how many of the airport's challenges have been flown clean, draws the chart of its
// visits, lists the latest visits, and shows the challenges of the visit chosen as a row of
// cells coloured by how each went; a cell opens that challenge's debrief map again. It also says
// what went wrong with the logbook itself, and offers the logbook as CSV where the platform can
// hand the player a file.
#pragma once

#include "challenge/DebriefDrawing.h"
#include "challenge/LogbookVisits.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

class LogbookChart;

class LogbookScreen : public engine::Component {
public:
    engine::Ref<LogbookChart> chart;
    engine::Ref<engine::GameObject> tabs; // one button a child, named by the airport's code
    engine::Ref<engine::Text> summary;
    engine::Ref<engine::GameObject> visitList;    // rows go here, from its top down
    engine::Ref<engine::GameObject> rowTemplate;  // a button with a "Label" text, bound to chooseVisit
    engine::Ref<engine::GameObject> cellRow;      // challenge cells go here, left to right
    engine::Ref<engine::GameObject> cellTemplate; // a button with a "Label" text, bound to openChallenge
    engine::Ref<engine::Text> visitCaption;
    engine::Ref<engine::Text> notice;
    engine::Ref<engine::RectTransform> exportButton; // shown where the platform offers files
    // the debrief map
    engine::Ref<engine::RectTransform> debriefPanel;
    engine::Ref<engine::GameObject> maps; // one image a child, named by the airport's code
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> debriefSummary;
    engine::Ref<engine::Image> clearedSwatch, pathSwatch, routeSwatch, taxiErrorSwatch, incursionSwatch;
    std::string airport = "CYBW"; // the airport shown first
    int visitsListed = 6;
    float rowStep = 46;  // reference pixels between two rows
    float cellStep = 58; // and between two cells

    void start() override;

    void chooseAirport(const std::string& code);
    void chooseVisit(const std::string& index); // of the visits listed, 0 the latest
    void openChallenge(const std::string& level);
    void closeDebrief();
    void exportCsv();

    bool debriefOpen() const { return debriefOpen_; }
    const std::vector<LogbookVisit>& visits() const { return visits_; }
    int visitChosen() const { return visit_; }

private:
    void showVisitList();
    void showVisit();
    void tintRows();
    void showDebriefPanel(bool on);
    engine::GameObject& copyOf(const engine::Ref<engine::GameObject>& source,
                               const engine::Ref<engine::GameObject>& parent, engine::Vec2 at,
                               const std::string& label, const std::string& argument);

    std::vector<LogbookVisit> visits_; // into the logbook's entries, which grow only at an airport
    int visit_ = -1;                   // into visits_
    std::vector<engine::Ref<engine::GameObject>> rows_, cells_;
    engine::Vec2 panelShown_{0, 0}, exportShown_{0, 0};
    DebriefDrawing drawing_;
    DebriefPieces pieces_;
    bool debriefOpen_ = false;
};
