#include "engine/core/LogbookFormat.h"

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

double rounded(float v) {
    return std::round(v * 10) / 10; // a tenth of a unit is finer than the path is recorded
}

json point(Vec2 p) {
    return json::array({rounded(p.x), rounded(p.y)});
}

bool readPoint(const json& value, Vec2& p) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    p = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

json pathJson(const std::vector<Vec2>& path) {
    json out = json::array();
    for (Vec2 p : path)
        out.push_back(point(p));
    return out;
}

json eventsJson(const std::vector<LogbookEvent>& events) {
    json out = json::array();
    for (const LogbookEvent& e : events)
        out.push_back({{"kind", e.kind}, {"zone", e.zone}, {"at", point(e.at)}});
    return out;
}

json clearedJson(const std::vector<std::array<Vec2, 2>>& cleared) {
    json out = json::array();
    for (const auto& [a, b] : cleared)
        out.push_back(json::array({point(a), point(b)}));
    return out;
}

bool readPath(const json& value, std::vector<Vec2>& path) {
    if (!value.is_array())
        return false;
    path.clear();
    for (const json& p : value)
        if (Vec2 at; readPoint(p, at))
            path.push_back(at);
        else
            return false;
    return true;
}

bool readEvents(const json& value, std::vector<LogbookEvent>& events) {
    if (!value.is_array())
        return false;
    events.clear();
    for (const json& e : value) {
        LogbookEvent event;
        if (!e.is_object() || !e.value("kind", json()).is_string() || !e.value("zone", json()).is_string() ||
            !readPoint(e.value("at", json()), event.at))
            return false;
        event.kind = e["kind"].get<std::string>();
        event.zone = e["zone"].get<std::string>();
        events.push_back(std::move(event));
    }
    return true;
}

bool readCleared(const json& value, std::vector<std::array<Vec2, 2>>& cleared) {
    if (!value.is_array())
        return false;
    cleared.clear();
    for (const json& line : value) {
        std::array<Vec2, 2> ends;
        if (!line.is_array() || line.size() != 2 || !readPoint(line[0], ends[0]) ||
            !readPoint(line[1], ends[1]))
            return false;
        cleared.push_back(ends);
    }
    return true;
}

template <class Read, class Out>
bool fromText(const std::string& text, Read read, Out& out) {
    const json value = json::parse(text, nullptr, false);
    return !value.is_discarded() && read(value, out);
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The zones of one kind, in the order entered, separated by blanks.
std::string zonesOf(const LogbookEntry& entry, const char* kind) {
    std::string zones;
    for (const LogbookEvent& e : entry.events)
        if (e.kind == kind)
            zones += (zones.empty() ? "" : " ") + e.zone;
    return zones;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

std::optional<double> LogbookEntry::readbackAccuracy() const {
    if (!readback)
        return std::nullopt;
    const json value = json::parse(*readback, nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    if (value.contains("accuracy") && value["accuracy"].is_number())
        return value["accuracy"].get<double>();
    // the share of what the clearance asks to be read back that was read back right; an
    // "unable" grades nothing
    const json cleared = value.value("clearance", json()), elements = value.value("elements", json());
    if (!cleared.is_array() || cleared.empty() || value.value("verdict", "") == "unable")
        return std::nullopt;
    int right = 0;
    for (const json& e : elements.is_array() ? elements : json::array())
        right += e.is_object() && e.value("result", "") == "correct";
    return static_cast<double>(right) / static_cast<double>(cleared.size());
}

std::string pathToJson(const std::vector<Vec2>& path) {
    return pathJson(path).dump();
}
std::string eventsToJson(const std::vector<LogbookEvent>& events) {
    return eventsJson(events).dump();
}
std::string clearedToJson(const std::vector<std::array<Vec2, 2>>& cleared) {
    return clearedJson(cleared).dump();
}
bool pathFromJson(const std::string& text, std::vector<Vec2>& path) {
    return fromText(text, readPath, path);
}
bool eventsFromJson(const std::string& text, std::vector<LogbookEvent>& events) {
    return fromText(text, readEvents, events);
}
bool clearedFromJson(const std::string& text, std::vector<std::array<Vec2, 2>>& cleared) {
    return fromText(text, readCleared, cleared);
}

std::string entryToJson(const LogbookEntry& e) {
    json out{{"finishedAt", e.finishedAt},     {"visitStart", e.visitStart},
             {"airport", e.airport},           {"level", e.level},
             {"clearance", e.clearance},       {"verdict", e.verdict},
             {"taxiErrors", e.taxiErrors},     {"incursions", e.incursions},
             {"seconds", e.seconds},           {"view", e.view},
             {"timeOfDay", e.timeOfDay},       {"path", pathJson(e.path)},
             {"events", eventsJson(e.events)}, {"cleared", clearedJson(e.cleared)}};
    out["readback"] = e.readback ? json::parse(*e.readback, nullptr, false) : json();
    return out.dump();
}

std::optional<LogbookEntry> entryFromJson(const std::string& text, std::string& problem) {
    const json value = json::parse(text, nullptr, false);
    if (!value.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    LogbookEntry e;
    try {
        e.finishedAt = value.at("finishedAt").get<std::string>();
        e.visitStart = value.at("visitStart").get<std::string>();
        e.airport = value.at("airport").get<std::string>();
        e.level = value.at("level").get<int>();
        e.clearance = value.at("clearance").get<std::string>();
        e.verdict = value.at("verdict").get<std::string>();
        e.taxiErrors = value.at("taxiErrors").get<int>();
        e.incursions = value.at("incursions").get<int>();
        e.seconds = value.at("seconds").get<double>();
        e.view = value.at("view").get<std::string>();
        e.timeOfDay = value.at("timeOfDay").get<std::string>();
    } catch (const json::exception& error) {
        problem = error.what();
        return std::nullopt;
    }
    if (!readPath(value.value("path", json()), e.path) ||
        !readEvents(value.value("events", json()), e.events) ||
        !readCleared(value.value("cleared", json()), e.cleared)) {
        problem = "a path, events or cleared route that is not a list of points";
        return std::nullopt;
    }
    if (const json readback = value.value("readback", json()); !readback.is_null())
        e.readback = readback.dump();
    return e;
}

std::string logbookCsv(const std::vector<LogbookEntry>& entries) {
    std::string csv = "finished_at,visit_start,airport,challenge,clearance,verdict,taxi_errors,"
                      "taxi_error_zones,incursions,incursion_zones,seconds,view,time_of_day,"
                      "readback_accuracy,path_points\r\n";
    for (const LogbookEntry& e : entries) {
        const auto accuracy = e.readbackAccuracy();
        const std::string fields[] = {e.finishedAt,
                                      e.visitStart,
                                      e.airport,
                                      std::to_string(e.level),
                                      e.clearance,
                                      e.verdict,
                                      std::to_string(e.taxiErrors),
                                      zonesOf(e, "taxiError"),
                                      std::to_string(e.incursions),
                                      zonesOf(e, "incursion"),
                                      number(e.seconds),
                                      e.view,
                                      e.timeOfDay,
                                      accuracy ? number(*accuracy * 100) : std::string(),
                                      std::to_string(e.path.size())};
        bool first = true;
        for (const std::string& field : fields) {
            csv += (first ? "" : ",") + csvField(field);
            first = false;
        }
        csv += "\r\n";
    }
    return csv;
}

std::string logbookTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string out = text; // %z gives +0100; ISO 8601's extended form has +01:00
    if (out.size() == 24)
        out.insert(22, ":");
    return out;
}

} // namespace engine
