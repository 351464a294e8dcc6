// The settings file of the app, the player's preferences over it, and the store links built from
// the settings.
#include "support/ScratchDir.h"
#include "support/TestRuntime.h"
#include "ui/AppSettings.h"
#include "ui/StoreLinks.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

// The log is captured before the read, so an error logged while the shipped file loads fails the
// test. The promoted link is checked by taking its id parameter out and testing that as a package
// id.
TEST(AppSettings, TheRepositorysSettingsAreValidStoreIds) {
    engine::LogCapture log;
    const AppSettings& settings = appSettings(repositoryContentDir());
    EXPECT_EQ(log.errorCount(), 0u);
    EXPECT_TRUE(isStorePackageId(settings.androidAppId));
    EXPECT_FALSE(settings.iOSAppId.empty());
    EXPECT_TRUE(isStorePackageId(storeLinkParameter(settings.promotedAppLink, "id")));
    EXPECT_TRUE(settings.promotedAppLink.ends_with("&hl=en_CA"));
    EXPECT_EQ(settings.cameraView, CameraView::Cockpit) << "a new player starts in the cockpit";
    EXPECT_EQ(settings.timeOfDay, engine::TimeOfDay::Day) << "a visit is by day unless the player chooses";
}

// Each case gets a folder and a log of its own, because settings are read once a folder and a
// second file in the same place would not be looked at.
TEST(AppSettings, BadFilesNameFilePositionAndKey) {
    struct Case {
        const char* text;
        // For a wrong value the column is where the value starts: in the first case two spaces,
        // the ten characters of the quoted key, a colon and a space put 12 at column 15. For a
        // syntax error it is the last character of the unexpected token, so the key in the second
        // case gives 3:12.
        const char* error; // the end of the error line, after the file's path
    };
    const Case cases[] = {
        {"{\n  \"androidAppId\": \"a.b\",\n  \"iOSAppId\": 12,\n  \"promotedAppLink\": \"x\"\n}",
         ":3:15: iOSAppId: expected a string"},
        {"{\n  \"androidAppId\": \"a.b\"\n  \"iOSAppId\": \"1\"\n}",
         ":3:12: syntax error while parsing object - unexpected string literal; expected '}'"},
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
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps the cases of one process apart.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("holdshort-settings-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the settings are read.
        std::ofstream(dir / "settings.json") << c.text;
        engine::LogCapture log;
        appSettings(dir);
        // Stops the test before the first line is indexed in an empty log. More lines may follow
        // the first; only the first has to carry the position.
        ASSERT_GE(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].text, (dir / "settings.json").string() + c.error);
        std::filesystem::remove_all(dir);
    }
    engine::LogCapture log;
    // A folder that does not exist still yields a settings object, with an empty app id, and the
    // error names the full path that was tried.
    const AppSettings& none = appSettings("/nonexistent-holdshort");
    EXPECT_TRUE(none.androidAppId.empty());
    EXPECT_TRUE(log.contains("/nonexistent-holdshort/settings.json: cannot read the settings of the app"));
}

namespace {

// A preference store in memory that the test looks into after the game has handed it over.
struct Kept {
    // No value means that nothing has been stored yet, which is not a failed read.
    std::optional<std::string> text;
    std::string readProblem, writeProblem; // empty: reads and writes work
    // Counts attempts, including those that fail.
    int writes = 0;
};

// The game takes ownership of the store and may destroy it, so the contents live in a shared Kept
// that the test can still inspect afterwards.
class MemoryStore : public engine::PreferenceStore {
public:
    explicit MemoryStore(std::shared_ptr<Kept> kept) : kept_(std::move(kept)) {}
    // The problem is assigned on success too, which clears any old text the caller passed in. An
    // empty result with an empty problem means nothing is stored; with a problem it means the read
    // failed.
    std::optional<std::string> read(std::string& problem) override {
        problem = kept_->readProblem;
        return problem.empty() ? kept_->text : std::nullopt;
    }
    // The attempt is counted before its outcome is known, and a failed write leaves the earlier
    // text as it was.
    bool write(const std::string& text, std::string& problem) override {
        ++kept_->writes;
        problem = kept_->writeProblem;
        if (problem.empty())
            kept_->text = text;
        return problem.empty();
    }
    std::string name() const override { return "memory"; }

private:
    std::shared_ptr<Kept> kept_;
};

// A content folder of its own (the settings are read once a folder) with the repository's settings.
struct SettingsFolder {
    SettingsFolder() {
        std::ifstream in(repositoryContentDir() / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        dir.write("settings.json", text.str());
    }
    // Preferences are attached by folder path and outlive this object, so the store is detached
    // here. The body runs before the members are destroyed, so the path is still valid.
    ~SettingsFolder() { keepPreferencesIn(dir.path, nullptr); }
    const AppSettings& settings() const { return appSettings(dir.path); }
    ScratchDir dir{"preferences"};
};

} // namespace

TEST(Preferences, ThePlayersChoicesAreKeptAndTheCommandLinesAreNot) {
    SettingsFolder folder;
    auto kept = std::make_shared<Kept>();
    kept->text = R"({"timeOfDay": "dusk"})";
    engine::LogCapture log;
    keepPreferencesIn(folder.dir.path, std::make_unique<MemoryStore>(kept));
    EXPECT_EQ(folder.settings().timeOfDay, engine::TimeOfDay::Dusk) << "the stored choice";
    EXPECT_EQ(folder.settings().cameraView, CameraView::Cockpit)
        << "the settings file's, where none is stored";

    // A remembered choice takes effect and is written at once. The text is compared as parsed
    // JSON, so key order and spacing do not matter, and the stored dusk must survive next to the
    // new camera view.
    rememberCameraView(folder.dir.path, CameraView::Chase);
    EXPECT_EQ(nlohmann::json::parse(*kept->text),
              nlohmann::json({{"cameraView", "chase"}, {"timeOfDay", "dusk"}}));
    useTimeOfDay(folder.dir.path, engine::TimeOfDay::Night);
    EXPECT_EQ(folder.settings().timeOfDay, engine::TimeOfDay::Night);
    EXPECT_EQ(kept->writes, 1) << "the command line's time of day is this run's only";
    // Replaces the night that was set for this run only. Night must not reach the store, and the
    // chase view written earlier must still be there.
    rememberTimeOfDay(folder.dir.path, engine::TimeOfDay::Day);
    EXPECT_EQ(nlohmann::json::parse(*kept->text),
              nlohmann::json({{"cameraView", "chase"}, {"timeOfDay", "day"}}));
    EXPECT_EQ(log.errorCount(), 0u);

    // From here on there is no store: the count stays at the two writes made above, one for the
    // camera and one for the time of day.
    keepPreferencesIn(folder.dir.path, nullptr);
    rememberCameraView(folder.dir.path, CameraView::Cockpit);
    EXPECT_EQ(kept->writes, 2) << "without a store the choice holds for the process only";
    EXPECT_EQ(folder.settings().cameraView, CameraView::Cockpit);
}

TEST(Preferences, AStoreThatCannotBeReadOrWrittenIsSaidOnceAndTheSettingsHold) {
    SettingsFolder folder;
    auto kept = std::make_shared<Kept>();
    kept->readProblem = "storage refused";
    kept->writeProblem = "the disk is full";
    engine::LogCapture log;
    keepPreferencesIn(folder.dir.path, std::make_unique<MemoryStore>(kept));
    // With the read refused, both values come from the settings file.
    EXPECT_EQ(folder.settings().cameraView, CameraView::Cockpit);
    EXPECT_EQ(folder.settings().timeOfDay, engine::TimeOfDay::Day);
    rememberCameraView(folder.dir.path, CameraView::Chase);
    rememberTimeOfDay(folder.dir.path, engine::TimeOfDay::Night);
    rememberCameraView(folder.dir.path, CameraView::Cockpit);
    // Three writes fail below one failed read, yet only two errors are logged, one for reading and
    // one for writing. The assertion also guards the two indexed lines that follow.
    ASSERT_EQ(log.errorCount(), 2u);
    EXPECT_EQ(log.lines()[0].text, "memory: the preferences are not read: storage refused");
    EXPECT_EQ(log.lines()[1].text, "memory: the preferences are not kept: the disk is full");
    EXPECT_EQ(kept->writes, 3) << "each choice is tried";
    EXPECT_EQ(folder.settings().timeOfDay, engine::TimeOfDay::Night) << "the choices hold for the process";
}

TEST(StoreLinks, PackageIdsAndTheIdOfALink) {
    for (const char* good : {"ca.holdshort.game", "A_b.9", "x"})
        EXPECT_TRUE(isStorePackageId(good)) << good;
    // One character outside ASCII letters, digits, dot and underscore is enough to refuse an id,
    // even a newline at its very end.
    for (const char* bad : {"", "a b", "a/b", "a;b", "a&b", "ca.holdshort.game\n", "é"})
        EXPECT_FALSE(isStorePackageId(bad)) << bad;
    EXPECT_EQ(storeLinkParameter("https://play.google.com/store/apps/details?id=ca.x.y&hl=en_CA", "id"),
              "ca.x.y");
    EXPECT_EQ(storeLinkParameter("https://play.google.com/store/apps/details?hl=en_CA&id=ca.x.y", "id"),
              "ca.x.y");
    EXPECT_EQ(storeLinkParameter("https://play.google.com/store/apps/details?hl=en_CA&id=ca.x.y", "hl"),
              "en_CA");
    EXPECT_EQ(storeLinkParameter("https://play.google.com/store/apps/details?hl=en_CA", "id"), "");
    // The name must match a whole parameter: grid ends in id but must not be taken for it.
    EXPECT_EQ(storeLinkParameter("market://details?grid=1&id=z", "id"), "z");
    EXPECT_EQ(storeLinkParameter("no query", "id"), "");
}

TEST(StoreLinks, ThePromotedPageIsBuiltFromTheStoresAddressAndTheCheckedId) {
    struct Case {
        const char* setting;
        const char* opened; // empty: refused, with the error line ending in `refusal`
        const char* refusal;
    };
    // An accepted link is rebuilt, not passed on: the web address becomes a market one, id comes
    // before hl whatever their order was, and other parameters such as extra are dropped. A link
    // is refused for its address, its id or its language, each with its own message.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=ca.other.app&hl=en_CA",
         "market://details?id=ca.other.app&hl=en_CA", ""},
        {"market://details?hl=fr&id=ca.other.app", "market://details?id=ca.other.app&hl=fr", ""},
        {"market://details?id=ca.other.app&extra=1", "market://details?id=ca.other.app", ""},
        {"file:///etc/passwd?id=abc", "", "is not a page of the store; no store page opened"},
        {"javascript:alert(1)//market://details?id=abc", "",
         "is not a page of the store; no store page opened"},
        {"https://play.google.com.evil/store/apps/details?id=abc", "",
         "is not a page of the store; no store page opened"},
        {"market://details?id=a/../b", "", "is not a store package id; no store page opened"},
        {"market://details?id=a.b&hl=en_CA#x", "", "is not a language tag; no store page opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new runtime for each case, as the settings file has to be in place before the folder's
        // settings are first read.
        TestRuntime t;
        std::ofstream(t.contentDir / "settings.json")
            << R"({"androidAppId": "a.b", "iOSAppId": "1", "promotedAppLink": ")" << c.setting << "\"}";
        openPromotedAppPage(*t.runtime, "Menu");
        // Tests the first character, so an empty string selects the refusal branch.
        if (*c.opened) {
            EXPECT_EQ(t.platform.openedLinks(), std::vector<std::string>{c.opened});
            EXPECT_EQ(t.log.errorCount(), 0u);
        } else {
            EXPECT_TRUE(t.platform.openedLinks().empty());
            ASSERT_EQ(t.log.errorCount(), 1u);
            EXPECT_TRUE(t.log.lines().back().text.ends_with(c.refusal)) << t.log.lines().back().text;
        }
    }
}
