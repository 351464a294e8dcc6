// The autopilot with the route planner of the airport's layout (content/airports/CODE.json):
// what the headless visit, the window and the page start for --autopilot CODE.
#pragma once

#include "app/Autopilot.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

// Null, with the layout's problem in `error`, when the layout cannot be read.
std::unique_ptr<Autopilot> startLayoutAutopilot(engine::Runtime& runtime,
                                                const std::filesystem::path& contentDir,
                                                const std::string& code, std::ostream& out,
                                                std::string& error);
