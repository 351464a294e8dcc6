// The page's address as the command line: which controls become which options, and what the
// option parser then makes of them (the same checks as on the command line).
#include "app/PageArguments.h"

#include "app/Options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

struct Case {
    const char* query;
    Arguments arguments;
};

// Runs the arguments through the command line's parser, as the page does.
std::optional<int> parsed(const Arguments& arguments, Options& options) {
    std::vector<std::string> all = {"holdshort"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), options);
}

} // namespace

TEST(PageArguments, ThePagesOwnControls) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"?readback=on", "on"},
        {"?scene=CYBW&read%62ack=on", "on"},  // percent-decoded
        {"?readback=on&readback=off", "off"}, // the last one counts
        {"?scene=CYBW", ""},                  // not given
        {"?readbacks=on&xreadback=on", ""},   // another name
        {"?readback", ""},
    };
    for (const auto& [query, value] : cases)
        EXPECT_EQ(pageControl(query, "readback"), value) << query;
}

TEST(PageArguments, ControlsBecomeOptions) {
    const std::vector<Case> cases = {
        {"", {}},
        {"?", {}},
        {"?scene=CYBW", {"--scene=CYBW"}},
        {"scene=Menu", {"--scene=Menu"}},
        {"?autopilot=CYYJ&seed=7", {"--autopilot=CYYJ", "--seed=7"}},
        {"?seed=7&autopilot=CYYJ", {"--autopilot=CYYJ", "--seed=7"}},
        {"?bench=300&scene=CYXX", {"--scene=CYXX", "--bench-frames=300"}},
        {"?scene=Menu&scene=CYPK", {"--scene=CYPK"}},           // the last one counts
        {"?utm_source=mail&scene=CYPK&x", {"--scene=CYPK"}},    // not ours: left alone
        {"?scene=Chall%65ngeDemo", {"--scene=ChallengeDemo"}},  // percent-decoded
        {"?scene=a+b&seed=%zz", {"--scene=a b", "--seed=%zz"}}, // '+' a blank, a bad escape kept
        {"?scene", {"--scene="}},
        {"?scene=--headless", {"--scene=--headless"}}, // a value, never an option of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageArguments(c.query), c.arguments) << c.query;
}

TEST(PageArguments, TheCommandLineParserChecksTheValues) {
    struct Check {
        const char* query;
        bool accepted;
    };
    for (const Check& c : std::vector<Check>{
             {"?autopilot=CYBW&seed=3", true},
             {"?bench=120", true},
             {"?autopilot=KJFK", false},
             {"?seed=seven", false},
             {"?bench=0", false},
             {"?bench=-5", false},
         }) {
        Options options;
        EXPECT_EQ(!parsed(pageArguments(c.query), options).has_value(), c.accepted) << c.query;
    }
    Options options;
    ASSERT_FALSE(parsed(pageArguments("?autopilot=CYPK&seed=42&bench=60"), options).has_value());
    EXPECT_EQ(options.autopilot, "CYPK");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.benchFrames, 60);

    Options injected;
    ASSERT_FALSE(parsed(pageArguments("?scene=--headless"), injected).has_value());
    EXPECT_EQ(injected.scene, "--headless");
    EXPECT_FALSE(injected.headless);
}
