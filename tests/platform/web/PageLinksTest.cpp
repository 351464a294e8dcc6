#include "platform/web/PageLinks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(PageLinks, OnlyStorePagesInPlainCharactersOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=ca.holdshort.sequel&hl=en_CA", true},
        {"http://example.com/app", true},
        {"market://details?id=ca.holdshort.game", false}, // opened as its web page (StoreWebAddress)
        {"", false},
        {"https://", false}, // a scheme and nothing else
        {"javascript:alert(1)", false},
        {"JAVASCRIPT:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"file:///etc/passwd", false},
        {"//example.com/app", false}, // the page's own scheme, whatever it is
        {"https://example.com/a b", false},
        {"https://example.com/\"onload=\"x", false},
        {"https://example.com/<script>", false},
        {"https://example.com/\nx", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/caf\xc3\xa9", false}, // only plain ASCII: the store ids are
        {" https://example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::isPageLink(c.url), c.opens) << c.url;
}
