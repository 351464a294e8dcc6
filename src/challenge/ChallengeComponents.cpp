#include "challenge/ChallengeComponents.h"

#include "challenge/DebriefMap.h"
#include "challenge/DebriefRecorder.h"
#include "challenge/GameManager.h"
#include "challenge/LogbookChart.h"
#include "challenge/LogbookKeeper.h"
#include "challenge/LogbookScreen.h"
#include "challenge/Panel_supervisor.h"
#include "challenge/PauseMenu.h"
#include "control/CameraControl.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void registerChallengeComponents(engine::Registry& registry) {
    // After the route checker: level 1 is set up inside the start-up step.
    registry.add<GameManager>("GameManager")
        .order(0)
        .field("airport", &GameManager::airport)
        .field("explosion", &GameManager::explosion)
        .field("textfield_instruction", &GameManager::textfield_instruction)
        .field("textfield_feedback_negative", &GameManager::textfield_feedback_negative)
        .field("textfield_feedback_positive", &GameManager::textfield_feedback_positive)
        .field("map_target", &GameManager::map_target)
        .field("map_target_large", &GameManager::map_target_large)
        .field("map", &GameManager::map)
        .field("map_large", &GameManager::map_large)
        .field("wasd_movement", &GameManager::wasd_movement)
        .field("camera_transform", &GameManager::camera_transform)
        .field("zoomTargetPlane", &GameManager::zoomTargetPlane)
        .field("text_gameComplete", &GameManager::text_gameComplete)
        .field("text_missions", &GameManager::text_missions)
        .field("text_taxiErrors", &GameManager::text_taxiErrors)
        .field("text_incursions", &GameManager::text_incursions)
        .field("QuitPopup", &GameManager::QuitPopup)
        .field("joystick_instructions", &GameManager::joystick_instructions)
        .field("joystick_instructions_hidden", &GameManager::joystick_instructions_hidden)
        .operation("loadNextLevel", &GameManager::loadNextLevel)
        .operation("stoppedAtFinish", &GameManager::stoppedAtFinish)
        .operation("postChallengeDelay", &GameManager::postChallengeDelay)
        .operation("loadNextLevelAfterDelay", &GameManager::loadNextLevelAfterDelay)
        .operation("toAirportMenu", &GameManager::toAirportMenu)
        .operation("movementBegins", &GameManager::movementBegins)
        .operation("map_switch", &GameManager::map_switch)
        .operation("showQuitPopup", &GameManager::showQuitPopup)
        .operation("hideQuitPopup", &GameManager::hideQuitPopup)
        .operation("loadMenu", &GameManager::loadMenu)
        .operation("RequestRating", &GameManager::RequestRating);
    registry.add<DebriefRecorder>("DebriefRecorder")
        .field("pointSeconds", &DebriefRecorder::pointSeconds)
        .field("pointDistance", &DebriefRecorder::pointDistance);
    registry.add<DebriefMap>("DebriefMap")
        .field("button", &DebriefMap::button)
        .field("panel", &DebriefMap::panel)
        .field("largeMap", &DebriefMap::largeMap)
        .field("picture", &DebriefMap::picture)
        .field("summary", &DebriefMap::summary)
        .field("clearedSwatch", &DebriefMap::clearedSwatch)
        .field("pathSwatch", &DebriefMap::pathSwatch)
        .field("routeSwatch", &DebriefMap::routeSwatch)
        .field("taxiErrorSwatch", &DebriefMap::taxiErrorSwatch)
        .field("incursionSwatch", &DebriefMap::incursionSwatch)
        .field("clearedWidth", &DebriefMap::clearedWidth)
        .field("dotSpacing", &DebriefMap::dotSpacing)
        .field("dotSize", &DebriefMap::dotSize)
        .field("markSize", &DebriefMap::markSize)
        .operation("open", &DebriefMap::open)
        .operation("close", &DebriefMap::close);
    registry.add<PauseMenu>("PauseMenu")
        .field("panel", &PauseMenu::panel)
        .operation("Pause", &PauseMenu::Pause)
        .operation("Resume", &PauseMenu::Resume)
        .operation("LeaveAirport", &PauseMenu::LeaveAirport);
    registry.add<LogbookKeeper>("LogbookKeeper");
    registry.add<LogbookChart>("LogbookChart")
        .field("area", &LogbookChart::area)
        .field("taxiErrorSwatch", &LogbookChart::taxiErrorSwatch)
        .field("incursionSwatch", &LogbookChart::incursionSwatch)
        .field("readbackSwatch", &LogbookChart::readbackSwatch)
        .field("lineSwatch", &LogbookChart::lineSwatch)
        .field("topLabel", &LogbookChart::topLabel)
        .field("firstLabel", &LogbookChart::firstLabel)
        .field("lastLabel", &LogbookChart::lastLabel)
        .field("emptyLabel", &LogbookChart::emptyLabel)
        .field("visitsShown", &LogbookChart::visitsShown)
        .field("dotSize", &LogbookChart::dotSize)
        .field("lineWidth", &LogbookChart::lineWidth);
    registry.add<LogbookScreen>("LogbookScreen")
        .field("chart", &LogbookScreen::chart)
        .field("tabs", &LogbookScreen::tabs)
        .field("summary", &LogbookScreen::summary)
        .field("visitList", &LogbookScreen::visitList)
        .field("rowTemplate", &LogbookScreen::rowTemplate)
        .field("cellRow", &LogbookScreen::cellRow)
        .field("cellTemplate", &LogbookScreen::cellTemplate)
        .field("visitCaption", &LogbookScreen::visitCaption)
        .field("notice", &LogbookScreen::notice)
        .field("exportButton", &LogbookScreen::exportButton)
        .field("debriefPanel", &LogbookScreen::debriefPanel)
        .field("maps", &LogbookScreen::maps)
        .field("picture", &LogbookScreen::picture)
        .field("debriefSummary", &LogbookScreen::debriefSummary)
        .field("clearedSwatch", &LogbookScreen::clearedSwatch)
        .field("pathSwatch", &LogbookScreen::pathSwatch)
        .field("routeSwatch", &LogbookScreen::routeSwatch)
        .field("taxiErrorSwatch", &LogbookScreen::taxiErrorSwatch)
        .field("incursionSwatch", &LogbookScreen::incursionSwatch)
        .field("airport", &LogbookScreen::airport)
        .field("visitsListed", &LogbookScreen::visitsListed)
        .field("rowStep", &LogbookScreen::rowStep)
        .field("cellStep", &LogbookScreen::cellStep)
        .operation("chooseAirport", &LogbookScreen::chooseAirport)
        .operation("chooseVisit", &LogbookScreen::chooseVisit)
        .operation("openChallenge", &LogbookScreen::openChallenge)
        .operation("closeDebrief", &LogbookScreen::closeDebrief)
        .operation("exportCsv", &LogbookScreen::exportCsv);
    registry.add<Panel_supervisor>("Panel_supervisor")
        .operation("removeMessage", &Panel_supervisor::removeMessage)
        .operation("hideUsedFace", &Panel_supervisor::hideUsedFace);
}
