// Store pages opened through the platform. Every link is built here from the Android store's
// details address and a checked app id, never taken whole from content: an id must look like a
// store package id (letters, digits, '_' and '.'), otherwise one error line and nothing opened.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

// The Android store's details page of an app: this prefix, then the app's package id.
inline constexpr std::string_view kStoreDetailsPrefix = "market://details?id=";

bool isStorePackageId(std::string_view id);

// The value of the query parameter `name` ("id", "hl") of `link`; empty when there is none.
std::string storeLinkParameter(std::string_view link, std::string_view name);

// Opens "market://details?id=" + androidAppId, the Android store's page of the app itself.
void openRatingPage(engine::Runtime& runtime, const std::string& androidAppId, std::string_view who);

// The promoted app's page (below) built from the setting `link`; empty, with `problem` saying
// why, when the link names no app's page of the store.
std::string promotedAppPage(const std::string& link, std::string& problem);

// Opens the promoted app's store page: the setting names the app ("id") and the language of the
// page ("hl", such as "en_CA") in a link to the store's details page, either as the store app's
// "market://details?" or the store's web address.
void openPromotedAppPage(engine::Runtime& runtime, std::string_view who);
