// The one reader of every JSON text the game and its tools read: what it refuses besides plain
// syntax errors, and where it says the fault is.
#include "engine/core/JsonLocate.h"
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::string errorOf(const std::string& text) {
    try {
        (void)engine::parseJsonText(text, "f.json");
    } catch (const engine::JsonTextError& e) {
        return e.what();
    }
    return "(parsed)";
}

TEST(JsonText, AKeyGivenTwiceIsNamedWhereItIsGivenTheSecondTime) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"a": 1, "a": 2})", "f.json:1:10: the key \"a\" is given twice in one object"},
        {"{\"zones\": [],\n \"zones\": [1]}", "f.json:2:2: the key \"zones\" is given twice in one object"},
        {R"({"l": [{"x": 1}, {"y": 1, "y": 2}]})", "f.json:1:27: the key \"y\" is given twice in one object"},
        {R"([[1], {"k": {"m": 1, "m": {}}}])", "f.json:1:22: the key \"m\" is given twice in one object"},
        {R"({"a": {"b": [1, 2, {"c": 0, "c": 0}]}})",
         "f.json:1:29: the key \"c\" is given twice in one object"},
        // the same key in different objects is no fault
        {R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", "(parsed)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(JsonText, ANulByteIsRefusedWhereverItIs) {
    EXPECT_EQ(errorOf(std::string("{}\n") + '\0'), "f.json:2:1: a NUL byte, which no JSON text holds");
    EXPECT_EQ(errorOf(std::string("{\"a\": 1") + '\0' + "}"),
              "f.json:1:8: a NUL byte, which no JSON text holds");
    EXPECT_THROW((void)engine::parseOrderedJsonText(std::string("[]") + '\0', "f.json"),
                 engine::JsonTextError);
}

TEST(NumberText, OnlyPlainDecimalIsANumber) {
    for (const char* text : {"0", "12", "-0.5", "2.5e3", "1E-2", ".5", "5."})
        EXPECT_TRUE(engine::decimalNumber(text)) << text;
    for (const char* text : {"", "-", "0x10", "nan", "inf", "1e999", "+1", "1 ", " 1", "1e", "1,5", "."})
        EXPECT_FALSE(engine::decimalNumber(text)) << text;
    EXPECT_EQ(engine::wholeNumber("18", 18), 18u);
    for (const char* text : {"19", "-1", "", "0x1", "1.0", "99999999999999999999"})
        EXPECT_FALSE(engine::wholeNumber(text, 18)) << text;
}

} // namespace
