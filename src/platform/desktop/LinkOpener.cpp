#include "platform/desktop/LinkOpener.h"

#include "engine/core/Log.h"
#include "platform/links/StoreWebAddress.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {
constexpr const char* kOpener = "xdg-open";
} // namespace

std::vector<std::string> openerArguments(const std::string& url) {
    if (url.empty() || url.front() == '-')
        return {};
    return {kOpener, storeWebAddress(url)};
}

LinkOpener::~LinkOpener() {
    reap();
}

void LinkOpener::open(const std::string& url) {
    reap();
    std::vector<std::string> args = openerArguments(url);
    if (args.empty()) {
        log().info("cannot open the link '" + url + "'");
        return;
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        log().info("cannot open the link '" + url + "': " + kOpener + ": " + std::strerror(failure));
        return;
    }
    children_.push_back({pid, url});
}

void LinkOpener::reap() {
    std::erase_if(children_, [](const Child& child) {
        int status = 0;
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == 0)
            return false;
        if (done == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log().info("the desktop could not open the link '" + child.url + "'");
        return true;
    });
}

} // namespace engine
