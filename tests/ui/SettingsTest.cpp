// The settings file of the app and the store links built from it.
#include "support/TestRuntime.h"
#include "ui/AppSettings.h"
#include "ui/StoreLinks.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(AppSettings, TheRepositorysSettingsAreValidStoreIds) {
    engine::LogCapture log;
    const AppSettings& settings = appSettings(repositoryContentDir());
    EXPECT_EQ(log.errorCount(), 0u);
    EXPECT_TRUE(isStorePackageId(settings.androidAppId));
    EXPECT_FALSE(settings.iOSAppId.empty());
    EXPECT_TRUE(isStorePackageId(storeLinkId(settings.promotedAppLink)));
    EXPECT_TRUE(settings.promotedAppLink.ends_with("&hl=en_CA"));
    EXPECT_EQ(settings.cameraView, CameraView::Cockpit) << "a new player starts in the cockpit";
    EXPECT_EQ(settings.timeOfDay, engine::TimeOfDay::Day) << "a visit is by day unless the player chooses";
}

TEST(AppSettings, BadFilesNameFilePositionAndKey) {
    struct Case {
        const char* text;
        const char* error; // the end of the error line, after the file's path
    };
    const Case cases[] = {
        {"{\n  \"androidAppId\": \"a.b\",\n  \"iOSAppId\": 12,\n  \"promotedAppLink\": \"x\"\n}",
         ":3:15: iOSAppId: expected a string"},
        {"{\n  \"androidAppId\": \"a.b\"\n  \"iOSAppId\": \"1\"\n}",
         ":3:12: syntax error in the settings of the app"},
        {"[1, 2]", ":1:1: the settings of the app must be an object"},
        {"{\"androidAppId\": \"a\", \"iOSAppId\": \"1\", \"promotedAppLink\": \"x\",\n \"cameraView\": "
         "\"side\"}",
         ":2:16: cameraView: expected \"cockpit\" or \"chase\""},
        {"{\n  \"androidAppId\": \"a.b\",\n  \"iOSAppId\": \"1\",\n  \"promotedAppLink\": \"x\",\n  "
         "\"timeOfDay\": \"noon\"\n}",
         ":5:16: timeOfDay: expected \"day\", \"dusk\" or \"night\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("holdshort-settings-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << c.text;
        engine::LogCapture log;
        appSettings(dir);
        ASSERT_GE(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].text, (dir / "settings.json").string() + c.error);
        std::filesystem::remove_all(dir);
    }
    engine::LogCapture log;
    const AppSettings& none = appSettings("/nonexistent-holdshort");
    EXPECT_TRUE(none.androidAppId.empty());
    EXPECT_TRUE(log.contains("/nonexistent-holdshort/settings.json: cannot read the settings of the app"));
}

TEST(StoreLinks, PackageIdsAndTheIdOfALink) {
    for (const char* good : {"ca.holdshort.game", "A_b.9", "x"})
        EXPECT_TRUE(isStorePackageId(good)) << good;
    for (const char* bad : {"", "a b", "a/b", "a;b", "a&b", "ca.holdshort.game\n", "é"})
        EXPECT_FALSE(isStorePackageId(bad)) << bad;
    EXPECT_EQ(storeLinkId("https://play.google.com/store/apps/details?id=ca.x.y&hl=en_CA"), "ca.x.y");
    EXPECT_EQ(storeLinkId("https://play.google.com/store/apps/details?hl=en_CA&id=ca.x.y"), "ca.x.y");
    EXPECT_EQ(storeLinkId("https://play.google.com/store/apps/details?hl=en_CA"), "");
    EXPECT_EQ(storeLinkId("market://details?grid=1&id=z"), "z");
    EXPECT_EQ(storeLinkId("no query"), "");
}
