/*
 * Calls openerArguments with sample links and compares the whole argument list it returns, so no
 * process is started and no browser opens.
 */
#include "platform/desktop/LinkOpener.h"

#include <gtest/gtest.h>

namespace {

using engine::openerArguments;
using Args = std::vector<std::string>;

TEST(LinkOpener, TheUrlIsTheOpenersOnlyArgumentVerbatim) {
    EXPECT_EQ(openerArguments("https://example.com/?id=com.example.game"),
              (Args{"xdg-open", "https://example.com/?id=com.example.game"}));
    // nothing is split, quoted or expanded: no shell is involved
    const std::string hostile = "https://example.com/a b;rm -rf ~ $(x) `y` 'z'";
    EXPECT_EQ(openerArguments(hostile), (Args{"xdg-open", hostile}));
}

TEST(LinkOpener, TheStoreAppsLinksOpenTheStoresWebPage) {
    // The query is carried over whole, the part after & included; only what stands before
    // "details" changes.
    EXPECT_EQ(openerArguments("market://details?id=com.example.game&hl=en_CA"),
              (Args{"xdg-open", "https://play.google.com/store/apps/details?id=com.example.game&hl=en_CA"}));
}

TEST(LinkOpener, RefusesWhatTheOpenerWouldReadAsAnOption) {
    // An empty list is the refusal: there is not even a program name in it.
    EXPECT_TRUE(openerArguments("").empty());
    EXPECT_TRUE(openerArguments("--version").empty());
    EXPECT_TRUE(openerArguments("-x").empty());
}

} // namespace
