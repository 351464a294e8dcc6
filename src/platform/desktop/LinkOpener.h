// Opens links (store pages) with the desktop's opener, `xdg-open`, started directly with the
// URL as its single argument: no shell ever sees the URL. A desktop has no store app, so a
// "market://details?" link opens the store's web page of the same app. A link the desktop cannot
// open is written to the log and otherwise ignored.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The argument list the opener is started with (a store link as its web page, see
// platform/links/StoreWebAddress.h); empty when the URL must not
// be handed on (empty, or starting with '-' where the opener would read it as an option).
std::vector<std::string> openerArguments(const std::string& url);

class LinkOpener {
public:
    LinkOpener() = default;
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    ~LinkOpener();

    void open(const std::string& url);
    // Collects openers that have finished, logging the ones that failed. Never blocks.
    void reap();

private:
    struct Child {
        int pid;
        std::string url;
    };
    std::vector<Child> children_;
};

} // namespace engine
