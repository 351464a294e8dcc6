#include "platform/links/StoreWebAddress.h"

#include <gtest/gtest.h>

TEST(StoreWebAddress, TheStoreAppsDetailsLinksBecomeTheStoresWebPage) {
    EXPECT_EQ(engine::storeWebAddress("market://details?id=com.example.game&hl=en_CA"),
              "https://play.google.com/store/apps/details?id=com.example.game&hl=en_CA");
    EXPECT_EQ(engine::storeWebAddress("market://search?q=x"), "market://search?q=x");
    EXPECT_EQ(engine::storeWebAddress("https://example.com/"), "https://example.com/");
}
