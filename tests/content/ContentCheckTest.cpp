// The content as a whole: every scene of the catalogue loads clean, and every airport layout
// there is agrees with its zone registry, routes and challenge scripts.
#include "app/ContentCheck.h"

#include "support/TestRuntime.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

class AirportContent : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST(Content, EverySceneLoadsClean) {
    const auto failures = checkScenes(repositoryContentDir(), buildAssetDir());
    EXPECT_TRUE(failures.empty()) << joined(failures);
}

TEST_P(AirportContent, LayoutAgreesWithRegistryRoutesAndScripts) {
    const std::string code = GetParam();
    ASSERT_TRUE(std::filesystem::exists(repositoryContentDir() / "airports" / (code + ".json")))
        << "no layout for " << code;
    const auto failures = checkAirport(repositoryContentDir(), buildAssetDir(), code);
    EXPECT_TRUE(failures.empty()) << joined(failures);
}

INSTANTIATE_TEST_SUITE_P(Airports, AirportContent, ::testing::Values("CYBW", "CYXX", "CYPK", "CYYJ"));
