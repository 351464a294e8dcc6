// The content of the eighty challenge scripts, checked row by row against the tables the game
// was written from: word counts, first and last radio words, the texts, and the start poses.
#include "challenge/ChallengeScripts.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct Pose {
    // The height is part of the expectation: some starts lie at y = 0 and others at 0.05000019,
    // and the two are not interchangeable.
    engine::Vec3 aircraft;
    // Degrees as the script stores them, not reduced to one turn. -844 points the same way as 236
    // (-844 + 3 * 360), but the comparison is by value, so a normalised heading would fail.
    float heading;
    engine::Vec3 camera;
    // 113.995 in all rows with a pose except CYPK level 1, which has 0.
    float cameraYaw;
};

// One expected script. Of the radio words a row keeps the count and the two ends;
// TheExactWordsOfSomeClearances spells out two lists in full and picks single words from others.
struct Row {
    // Together with the level this is the lookup key, and it is case-sensitive: "cybw" finds
    // nothing.
    const char* airport;
    int level;
    // Counts radio tokens, not the words of the text. For CYBW level 1 "hold short" is the one
    // token "holdshort" and "17" is the two tokens "one" and "seven", which gives 11 in total.
    size_t words;
    const char* first;
    // Runway numbers are spoken digit by digit, so a clearance ending in "runway 08" ends with
    // "eight" here. A side letter is a word of its own: "26L" ends with "left" and "08R" with
    // "right".
    const char* last;
    // Compared as it stands, including uneven capitals ("continue right on Charlie" in CYBW level
    // 8) and the full stop that ends CYYJ levels 7 and 14. Tidying the wording on one side breaks
    // the match.
    const char* text;
    // Empty for even levels.
    std::optional<Pose> pose;
};

// clang-format off
const Row kRows[] = {
    {"CYBW", 1, 11, "its", "eight", "Runway 17, taxi via Alpha, hold short runway 08",
     Pose{{33835, 0.05000019f, 2127}, -91.183f, {33601, 121, 2122}, 113.995f}},
    {"CYBW", 2, 12, "cross", "seven", "Cross runway 08, taxi Alpha, Alpha 2, hold short runway 17",
     std::nullopt},
    {"CYBW", 3, 11, "its", "alpha", "Runway 35, taxi via Echo, Charlie, hold short taxiway Alpha",
     Pose{{34728.7f, 0.05000019f, 2086}, 0, {34843, 121, 2164}, 113.995f}},
    {"CYBW", 4, 8, "continue", "five", "Continue left on Alpha, hold short runway 35",
     std::nullopt},
    {"CYBW", 5, 12, "its", "five", "Runway 08, taxi via Alpha, Charlie, hold short Runway 35",
     Pose{{33835, 0.05000019f, 2127}, -91.183f, {33601, 121, 2122}, 113.995f}},
    {"CYBW", 6, 10, "taxi", "eight", "Taxi onto runway 35, hold short runway 08",
     std::nullopt},
    {"CYBW", 7, 10, "its", "charlie", "Runway 26, taxi via Alpha, hold short taxiway Charlie",
     Pose{{33846.6f, 0, 1704}, -43.73f, {33720, 121, 1860}, 113.995f}},
    {"CYBW", 8, 8, "continue", "six", "continue right on Charlie, hold short runway 26",
     std::nullopt},
    {"CYBW", 9, 13, "its", "eight", "Runway 17, taxi via Delta, Charlie, Alpha, hold short runway 08",
     Pose{{34402.48f, 0, 1974}, 0, {34405, 121, 2180}, 113.995f}},
    {"CYBW", 10, 13, "cross", "seven", "Cross runway 08, taxi via Alpha, Alpha 2, hold short runway 17",
     std::nullopt},
    {"CYBW", 11, 10, "exit", "eight", "Exit Alpha 1, taxi via Alpha, hold short runway 08",
     Pose{{33567, 0, 2797}, 0, {33569, 121, 3103}, 113.995f}},
    {"CYBW", 12, 9, "cross", "apron", "Cross Runway 08, taxi Alpha to the apron",
     std::nullopt},
    {"CYBW", 13, 12, "exit", "eight", "Exit onto Runway 08, contact ground 121.8",
     Pose{{33567.54f, 0, 2501}, 0, {33569, 121, 2785}, 113.995f}},
    {"CYBW", 14, 7, "taxi", "apron", "Taxi right on Alpha to the apron",
     std::nullopt},
    {"CYBW", 15, 9, "exit", "eight", "Exit via Charlie, contact ground 121.8",
     Pose{{33567.7f, 0, 2581}, 180, {33567.7f, 121, 2308}, 113.995f}},
    {"CYBW", 16, 7, "taxi", "apron", "Taxi via Charlie, Alpha to the apron",
     std::nullopt},
    {"CYBW", 17, 11, "exit", "charlie", "Exit onto Runway 08, Alpha, hold short taxiway Charlie",
     Pose{{33568.1f, 0.05000019f, 2835}, 180, {33567.7f, 121, 2530}, 113.995f}},
    {"CYBW", 18, 6, "continue", "apron", "Continue via Alpha to the apron",
     std::nullopt},
    {"CYBW", 19, 6, "exit", "charlie", "Exit Delta, hold short taxiway Charlie",
     Pose{{34227.8f, 0, 2661}, 90, {34532, 121, 2664}, 113.995f}},
    {"CYBW", 20, 9, "left", "parking", "Left turn on Charlie, right on Echo to parking",
     std::nullopt},
    {"CYXX", 1, 10, "its", "charlie", "Runway 25, taxi via Delta, hold short Charlie",
     Pose{{-48, 0.05000019f, -18}, -844, {-221, 121, -122}, 113.995f}},
    {"CYXX", 2, 9, "continue", "five", "Continue left on Charlie, hold short runway 25",
     std::nullopt},
    {"CYXX", 3, 12, "its", "one", "Runway 07, taxi via Delta, Charlie, hold short Runway 01",
     Pose{{-48, 0.05000019f, -18}, -844, {-221, 121, -122}, 113.995f}},
    {"CYXX", 4, 11, "cross", "seven", "Cross Runway 01, left on Alpha, hold short Runway 07",
     std::nullopt},
    {"CYXX", 5, 12, "its", "one", "Runway 25, taxi via Alpha, Charlie, hold short Runway 01",
     Pose{{-637.4f, 0, 510.3f}, -80.25f, {-758, 121, 528}, 113.995f}},
    {"CYXX", 6, 12, "cross", "five", "Cross Runway 01, taxi via Charlie, Delta, hold short Runway 25",
     std::nullopt},
    {"CYXX", 7, 8, "taxi", "nine", "Taxi Charlie 4, Charlie, hold short runway 19",
     Pose{{-671.4f, 0, -517.5f}, -781.214f, {-807, 121, -463}, 113.995f}},
    {"CYXX", 8, 8, "cross", "terminal", "Cross runway 19, Charlie to the terminal",
     std::nullopt},
    {"CYXX", 9, 9, "taxi", "nine", "Taxi Charlie 1, Charlie, Delta, hold short Runway 19",
     Pose{{845.3f, 0, -406.5f}, -662.389f, {1030, 121, -252}, 113.995f}},
    {"CYXX", 10, 9, "cross", "apron", "Cross runway 19, alpha to the west apron",
     std::nullopt},
    {"CYXX", 11, 11, "its", "nine", "Runway 25, taxi via Alpha, hold short Runway 19",
     Pose{{-637.4f, 0, 510.3f}, -80.25f, {-758, 121, 528}, 113.995f}},
    {"CYXX", 12, 14, "cross", "five", "Cross Runway 19, taxi via Delta, Charlie, Charlie 1, hold short runway 25",
     std::nullopt},
    {"CYXX", 13, 7, "taxi", "one", "Taxi via Charlie, hold short runway 01",
     Pose{{197, 0, -445.4f}, -756.219f, {98, 121, -283}, 113.995f}},
    {"CYXX", 14, 9, "cross", "apron", "Cross runway 01, Alpha to the north apron",
     std::nullopt},
    {"CYXX", 15, 8, "taxi", "one", "Taxi via Alpha, Charlie, hold short Runway 01",
     Pose{{-831.5f, 0, 9.3f}, -783.553f, {-928.2f, 121, 56}, 113.995f}},
    {"CYXX", 16, 10, "cross", "apron", "Cross Runway 01, Charlie, Delta, to the east apron",
     std::nullopt},
    {"CYXX", 17, 10, "its", "charlie", "Runway 07, taxi via Delta, hold short taxiway Charlie",
     Pose{{-48, 0.05000019f, -18}, -844, {-221, 121, -122}, 113.995f}},
    {"CYXX", 18, 10, "continue", "seven", "Continue taxi via Charlie, Charlie 4, hold short runway 07",
     std::nullopt},
    {"CYXX", 19, 13, "its", "one", "Runway 25, taxi via Alpha, Alpha 1, hold short runway 01",
     Pose{{-911.3f, 0, 33.6f}, -603.591f, {-812, 121, -2}, 113.995f}},
    {"CYXX", 20, 14, "leftturn", "five", "Left turn on Runway 01, right turn on taxiway Charlie, Delta, hold short Runway 25",
     std::nullopt},
    {"CYYJ", 1, 12, "its", "three", "Runway 09, taxi via Sierra, Echo, hold short Runway 03",
     Pose{{401.3f, 0.05000019f, -155}, -33.834f, {186, 121, -24.39f}, 113.995f}},
    {"CYYJ", 2, 15, "cross", "nine", "Cross Runway 03, cross Runway 14, taxi via Echo, hold short Runway 09",
     std::nullopt},
    {"CYYJ", 3, 10, "its", "echo", "Runway 27, taxi via Sierra, hold short taxiway Echo",
     Pose{{340.2984f, 0.05000019f, -384.6001f}, -71.467f, {125, 121, -254}, 113.995f}},
    {"CYYJ", 4, 9, "continue", "seven", "Continue taxi via Echo, Whiskey, hold short Runway 27",
     std::nullopt},
    {"CYYJ", 5, 12, "taxi", "two", "Taxi via November, Sierra, cross runway 09, hold short Runway 32",
     Pose{{437.1502f, 0, 351.2508f}, -188.443f, {219, 121, 507}, 113.995f}},
    {"CYYJ", 6, 8, "cross", "terminal", "Cross runway 32, Alpha to the terminal",
     std::nullopt},
    {"CYYJ", 7, 9, "taxi", "three", "Taxi via Echo, Golf, Charlie, hold short Runway 03.",
     Pose{{-779, 0, 308.3f}, -205.648f, {-1005, 121, 441}, 113.995f}},
    {"CYYJ", 8, 8, "cross", "terminal", "Cross runway 03, Bravo to the terminal",
     std::nullopt},
    {"CYYJ", 9, 16, "its", "seven", "Runway 21, taxi via Alpha, Sierra, cross Runway 32, hold short Runway 27",
     Pose{{-206, 0, -589.7f}, -281.315f, {-432, 121, -457}, 113.995f}},
    {"CYYJ", 10, 11, "cross", "one", "Cross runway 27, taxi via November, hold short Runway 21",
     std::nullopt},
    {"CYYJ", 11, 11, "its", "three", "Runway 09, taxi via Bravo, hold short Runway 03",
     Pose{{-206, 0, -589.7f}, -433.053f, {-432, 121, -457}, 113.995f}},
    {"CYYJ", 12, 13, "cross", "nine", "Cross runway 03, taxi via Charlie, Golf, Echo, hold short runway 09",
     std::nullopt},
    {"CYYJ", 13, 11, "taxi", "three", "Taxi via Echo, cross Runway 14, hold short runway 03",
     Pose{{-764.3046f, 0, 284.9637f}, -568.176f, {-1006, 121, 442}, 113.995f}},
    {"CYYJ", 14, 10, "cross", "apron", "Cross runway 03, Echo, Sierra to the east apron.",
     std::nullopt},
    {"CYYJ", 15, 5, "taxi", "sierra", "Taxi via Echo, hold short Sierra",
     Pose{{660.3f, 0, -142.6f}, -524.681f, {454, 121, 21}, 113.995f}},
    {"CYYJ", 16, 11, "taxi", "terminal", "Taxi via Sierra, cross runway 32, Alpha to the terminal",
     std::nullopt},
    {"CYYJ", 17, 20, "its", "nine", "Runway 14, taxi via Echo, Golf, cross runway 03, cross runway 14, hold short runway 09",
     Pose{{514.2f, 0, -155.5f}, -703.635f, {301, 121, -17}, 113.995f}},
    {"CYYJ", 18, 9, "cross", "four", "Cross runway 09, Golf, hold short runway 14",
     std::nullopt},
    {"CYYJ", 19, 15, "its", "echo", "Runway 27, taxi via Alpha, Sierra, cross Runway 32, hold short taxiway Echo",
     Pose{{-392.8f, 0, -704.5f}, -703.635f, {-606, 121, -566}, 113.995f}},
    {"CYYJ", 20, 8, "continue", "seven", "Continue taxi via Echo, hold short runway 27",
     std::nullopt},
    {"CYPK", 1, 12, "its", "charlie", "Runway 08R, taxi via apron 1, hold short taxiway charlie",
     Pose{{514, 0, -507}, 183.451f, {496, 100, -683}, 0}},
    {"CYPK", 2, 9, "continue", "right", "Continue taxi via charlie, hold short runway 08R",
     std::nullopt},
    {"CYPK", 3, 11, "its", "bravo", "Runway 36, taxi via apron 1, hold short taxiway bravo",
     Pose{{410.3f, 0, -534.4f}, 367.054f, {480, 100, -333}, 113.995f}},
    {"CYPK", 4, 8, "continue", "six", "Continue taxi via Bravo, hold short runway 36",
     std::nullopt},
    {"CYPK", 5, 13, "its", "left", "Runway 26R, taxi via Alpha, hold short Runway 26L",
     Pose{{660.1f, 0, -553.9f}, 367.054f, {688, 100, -338}, 113.995f}},
    {"CYPK", 6, 15, "cross", "right", "Cross runway 26L, taxi via Alpha, Golf, Delta, hold short Runway 26R",
     std::nullopt},
    {"CYPK", 7, 12, "its", "eight", "Runway 26R, taxi via Foxtrot, hold short Runway 18",
     Pose{{-396.3f, 0, 653.4f}, 451.406f, {-95, 100, 642}, 113.995f}},
    {"CYPK", 8, 12, "cross", "right", "Cross runway 18, taxi via Delta, hold short Runway 26R",
     std::nullopt},
    {"CYPK", 9, 14, "its", "left", "Runway 08R, taxi via Golf, Delta, hold short Runway 26L",
     Pose{{589, 0, -59}, 276.965f, {387, 150, -40}, 113.995f}},
    {"CYPK", 10, 14, "cross", "right", "Cross runway 08R, taxi via Bravo, Charlie, to Runway 08R",
     std::nullopt},
    {"CYPK", 11, 13, "its", "left", "Runway 26R, taxi via Bravo, hold short Runway 26L",
     Pose{{816.5f, 0, -578}, 276, {659, 100, -567}, 113.995f}},
    {"CYPK", 12, 13, "cross", "right", "Cross runway 26L, taxi via Delta, hold short Runway 26R",
     std::nullopt},
    {"CYPK", 13, 18, "its", "right", "Runway 26L, taxi via Foxtrot, Delta, cross Runway 18, hold short Runway 26R",
     Pose{{-377.4f, 0, 650}, 161, {-316, 150, 500}, 113.995f}},
    {"CYPK", 14, 15, "cross", "left", "Cross Runway 26R, taxi via Delta, Golf, Alpha, hold short Runway 26L",
     std::nullopt},
    {"CYPK", 15, 13, "its", "left", "Runway 26R, taxi via Alpha, hold short Runway 26L",
     Pose{{514.01f, 0, -508.55f}, 186.192f, {497, 100, -737}, 113.995f}},
    {"CYPK", 16, 15, "cross", "right", "Cross Runway 26L, taxi via Alpha, Golf, Delta, hold short Runway 26R",
     std::nullopt},
    {"CYPK", 17, 14, "its", "right", "Runway 26L, taxi via Foxtrot, Delta, hold short runway 26R",
     Pose{{437.26f, 0, 473}, 91.149f, {702, 100, 413}, 113.995f}},
    {"CYPK", 18, 15, "cross", "left", "Cross Runway 26R, taxi via Delta, Golf, Alpha, hold short Runway 26L",
     std::nullopt},
    {"CYPK", 19, 12, "exit", "delta", "Exit on Runway 36, then exit via Echo, hold short taxiway Delta",
     Pose{{212.2f, 0, -285.5f}, -81.249f, {27, 100, -263}, 113.995f}},
    {"CYPK", 20, 10, "its", "alpha", "Runway 26L, taxi via Delta, Golf, Alpha",
     std::nullopt},
};
// clang-format on

} // namespace

// Walks the table and looks each script up by airport and level. The ASSERT checks guard what the
// following lines dereference and end the whole test at the first failure, so later rows then go
// unchecked; a failed EXPECT lets the loop carry on.
TEST(ChallengeScripts, EveryLevelOfEveryAirportMatchesItsRow) {
    for (const Row& row : kRows) {
        // Adds the row to failure messages, for example "CYBW level 7", since the assertions are
        // the same for all rows.
        SCOPED_TRACE(std::string(row.airport) + " level " + std::to_string(row.level));
        const ChallengeScript* script = challengeScript(row.airport, row.level);
        ASSERT_NE(script, nullptr);
        // Has to come before front() and back(), which are undefined on an empty list; the
        // expected counts are all at least 5.
        ASSERT_EQ(script->words.size(), row.words);
        EXPECT_EQ(script->words.front(), row.first);
        EXPECT_EQ(script->words.back(), row.last);
        EXPECT_EQ(script->text, row.text);
        // Both sides must agree on having a pose before either is dereferenced below. A script
        // without a pose where the row has one stops here.
        ASSERT_EQ(script->pose.has_value(), row.pose.has_value());
        // Checks the rule on the script itself, independently of the table: level 7 % 2 is 1 and
        // needs a pose, level 8 % 2 is 0 and must not have one.
        EXPECT_EQ(script->pose.has_value(), row.level % 2 == 1) << "odd levels start from a pose";
        if (!row.pose)
            continue;
        EXPECT_EQ(script->pose->aircraft, row.pose->aircraft);
        EXPECT_EQ(script->pose->heading, row.pose->heading);
        EXPECT_EQ(script->pose->camera, row.pose->camera);
        // The row supplies the yaw alone; the tilt of 30.885 and the roll of 0 are fixed here, so
        // a script with a different tilt fails even if its yaw is right.
        EXPECT_EQ(script->pose->cameraRotation, engine::Vec3(30.885f, row.pose->cameraYaw, 0));
    }
}

// Checks rules that hold across the whole table instead of single rows, and finds the longest and
// shortest word lists on the way.
TEST(ChallengeScripts, WordsAreRadioTokensAndOnlyThoseWithoutAClipAreLeftForTheRadioToDrop) {
    // "Runway" clearances open with "its"; no word is blank or spelled with a blank or capital
    size_t longest = 0, shortest = 100;
    for (const Row& row : kRows) {
        const ChallengeScript* script = challengeScript(row.airport, row.level);
        longest = std::max(longest, script->words.size());
        shortest = std::min(shortest, script->words.size());
        // Comparing two booleans checks both directions: a text that starts with "Runway" needs
        // "its" as its first word, and any other text must not have it. "Cross runway 08" counts
        // as other, because only the start of the text is looked at.
        EXPECT_EQ(std::string_view(script->text).starts_with("Runway"), script->words.front() == "its")
            << row.airport << " " << row.level;
        // Emptiness needs its own check, since find_first_not_of returns npos for an empty word
        // too and would let it pass. The alphabet also excludes digits and hyphens, so numbers
        // have to be spelled out.
        for (std::string_view word : script->words)
            EXPECT_TRUE(!word.empty() &&
                        word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos)
                << word;
    }
    // A script with more than 20 words fails here, so adding one means revisiting this limit and
    // what depends on it.
    EXPECT_EQ(longest, 20u) << "rep21 and rep22 are never used";
    EXPECT_EQ(shortest, 5u);
    // The loop gives the extremes but not where they occur; this line and the next tie them to
    // CYYJ levels 15 and 17.
    EXPECT_EQ(challengeScript("CYYJ", 15)->words.size(), 5u);
    EXPECT_EQ(challengeScript("CYYJ", 17)->words.size(), 20u);
}

// Covers what the table cannot show: the order of the middle words, and places where the spoken
// words and the displayed text differ.
TEST(ChallengeScripts, TheExactWordsOfSomeClearances) {
    using W = std::vector<std::string_view>;
    // The eleven tokens agree with the row for CYBW level 1: "its" first, "eight" last.
    EXPECT_EQ(challengeScript("CYBW", 1)->words, (W{"its", "runway", "one", "seven", "taxi", "via", "alpha",
                                                    "holdshort", "runway", "zero", "eight"}));
    // "onto" is spoken as "on" and "to", and 121.8 as "one two one eight" with no word for the
    // decimal point, which makes twelve tokens.
    EXPECT_EQ(challengeScript("CYBW", 13)->words, (W{"exit", "on", "to", "runway", "zero", "eight", "contact",
                                                     "ground", "one", "two", "one", "eight"}));
    // Indexes count from 0. In this list of ten, "holdshort" is the eighth word, "taxiway" the
    // ninth and "charlie" the last, while the text reads just "hold short Charlie".
    EXPECT_EQ(challengeScript("CYXX", 1)->words[7], "holdshort");
    EXPECT_EQ(challengeScript("CYXX", 1)->words[8], "taxiway") << "a word the text leaves out";
    // The text has "left" in this place: "Continue left on Charlie".
    EXPECT_EQ(challengeScript("CYXX", 2)->words[1], "taxi");
    // Two levels may share a clearance completely, so neither words nor text can serve as a key
    // for a level.
    EXPECT_EQ(challengeScript("CYPK", 14)->words, challengeScript("CYPK", 18)->words);
    EXPECT_EQ(challengeScript("CYPK", 14)->text, challengeScript("CYPK", 18)->text);
    // Here the words are equal but the texts are not: level 6 has "Cross runway 26L" and level 16
    // "Cross Runway 26L". The capital is the whole difference, so merging the two entries would
    // change one of them.
    EXPECT_EQ(challengeScript("CYPK", 6)->words, challengeScript("CYPK", 16)->words);
    EXPECT_NE(challengeScript("CYPK", 6)->text, challengeScript("CYPK", 16)->text);
}

// Compares poses between levels, so that an edit to one start that should stay shared with another
// shows up.
TEST(ChallengeScripts, PosesSharedAndSingularOnes) {
    // Dereferences the optional without a check, so it may be called only for odd levels from 1 to
    // 19. It returns a copy.
    auto pose = [](const char* airport, int level) { return *challengeScript(airport, level)->pose; };
    EXPECT_EQ(pose("CYBW", 1).aircraft, pose("CYBW", 5).aircraft);
    EXPECT_EQ(pose("CYXX", 1).camera, pose("CYXX", 17).camera);
    EXPECT_EQ(pose("CYYJ", 9).aircraft, pose("CYYJ", 11).aircraft);
    // Same place, different direction: -281.315 is 78.685 within one turn and -433.053 is 286.947,
    // so the two differ by more than a full number of turns.
    EXPECT_NE(pose("CYYJ", 9).heading, pose("CYYJ", 11).heading);
    EXPECT_EQ(pose("CYBW", 1).aircraft.y, 0.05000019f) << "not 0.05";
    // Shows that the two literals are different floats. If they rounded to the same value, the
    // check above could not tell them apart.
    EXPECT_NE(0.05000019f, 0.05f);
    int lookingNorth = 0;
    // Steps by 2 because even levels have no pose to dereference. That visits ten levels at each
    // of four airports, forty poses, and each comparison adds 0 or 1 to the count.
    for (const char* airport : {"CYBW", "CYXX", "CYYJ", "CYPK"})
        for (int level = 1; level <= 19; level += 2)
            lookingNorth += pose(airport, level).cameraRotation.y == 0;
    EXPECT_EQ(lookingNorth, 1) << "only CYPK level 1 looks along heading 0";
    // The count above does not say which pose it found; this line names it and shows that its tilt
    // is the usual 30.885.
    EXPECT_EQ(pose("CYPK", 1).cameraRotation, engine::Vec3(30.885f, 0, 0));
}

// An unknown airport or level gives a null pointer, which callers can test for, and not an
// exception or the nearest script.
TEST(ChallengeScripts, NoScriptOutsideTheFourAirportsAndTwentyLevels) {
    // 0 and 21 lie just outside the valid range of 1 to 20, and -1 would catch a lookup that uses
    // the level as an index unchecked. The remaining entries pair a valid level with a code that
    // must not match. Writing std::pair on the first entry fixes the element type for the others.
    for (auto [airport, level] :
         {std::pair{"CYBW", 0}, {"CYBW", 21}, {"CYYJ", -1}, {"cybw", 1}, {"EGLL", 1}, {"", 1}})
        EXPECT_EQ(challengeScript(airport, level), nullptr) << airport << " " << level;
}
