/*
 * Joins the name and the already formatted value into one info-level log line.
 */
#include "ui/GlobalDebug.h"

#include "engine/core/Log.h"

void GlobalDebug::write(std::string_view name, std::string_view value) {
    engine::log().info(std::string(name) + ": " + std::string(value));
}
