// Store pages opened through the platform. A link opens only when the app id it names looks
// like a store package id (letters, digits, '_' and '.'); otherwise one error line, nothing opened.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

bool isStorePackageId(std::string_view id);

// The value of the "id" query parameter of `link`; empty when there is none.
std::string storeLinkId(std::string_view link);

// Opens "market://details?id=" + androidAppId, the Android store's page of the app itself.
void openRatingPage(engine::Runtime& runtime, const std::string& androidAppId, std::string_view who);

// Opens the promoted app's store page named in the settings of the app.
void openPromotedAppPage(engine::Runtime& runtime, std::string_view who);
