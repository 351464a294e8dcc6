// The speech check's command line as a user types it: every bad argument is refused before
// anything is spoken, with exit 2 and the option named.
#include "support/RunCommand.h"

#include <gtest/gtest.h>
#include <string>

namespace {

CommandResult check(const std::string& arguments) {
    return runCommand(std::string(HOLDSHORT_SPEECH_CHECK) + " --holdshort " + HOLDSHORT_BINARY +
                      " --content " + HOLDSHORT_CONTENT_DIR + " --assets " + HOLDSHORT_CONTENT_DIR + " " +
                      arguments);
}

TEST(SpeechCheckUsage, BadArgumentsExitWithTwoNamingTheOption) {
    struct Case {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--max-wer -5", "--max-wer: not a percentage from 0 to 100"},
        {"--max-wer nan", "--max-wer: not a percentage"},
        {"--max-wer 101", "--max-wer: not a percentage"},
        {"--max-wer \"\"", "--max-wer: not a percentage"},
        {"--clearances -1", "--clearances: not a whole number from 1 to 100000"},
        {"--clearances 0", "--clearances: not a whole number"},
        {"--clearances 0x10", "--clearances: not a whole number"},
        {"--voices 7", "--voices: not a whole number from 1 to 6"},
        {"--jobs 0", "--jobs: not a whole number from 1 to 256"},
        {"--no-such-option", "no-such-option"},
        {"--holdshort /no/such/program", "/no/such/program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult r = check(c.arguments);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    const CommandResult missing = runCommand(std::string(HOLDSHORT_SPEECH_CHECK) + " --content /tmp");
    EXPECT_EQ(missing.code, 2) << missing.output;
    EXPECT_NE(missing.output.find("--holdshort is required"), std::string::npos) << missing.output;
    EXPECT_EQ(runCommand(std::string(HOLDSHORT_SPEECH_CHECK) + " --help").code, 0);
}

} // namespace
