// The page: the game in the browser, one frame per animation frame (events in, one game step,
// sound and links, the frame drawn). The address's controls are the command line's options
// (app/PageArguments.h); the page has put its first data pack (content and fonts) into the file
// system before main() runs, and every other scene's packs download before that scene loads.
//
// ?autopilot=CODE plays as fast as the page allows: game steps of 1/60 s, as many as fit in a
// time budget, then one frame drawn. ?bench=N steps 1/60 s a frame, as fast as the browser draws,
// and times each frame until its drawing is done.
#include "app/Autopilot.h"
#include "app/GameStart.h"
#include "app/LayoutAutopilot.h"
#include "app/LogFileSink.h"
#include "app/Options.h"
#include "app/PageArguments.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "platform/web/Canvas.h"
#include "platform/web/WebPlatform.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <emscripten.h>
#include <emscripten/console.h>
#include <iostream>
#include <memory>

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;     // a stall (or a hidden page) never moves the game by more
constexpr double kAutopilotBudgetMs = 12; // of each animation frame, for the autopilot's steps

// The page's own data lives at the root of its file system.
const char* const kPageData[] = {"--content", "/content", "--assets", "/assets"};

EM_JS(char*, pageQuery, (), {
    const query = location.search;
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// Shows a result line on the page (the element with id "log") as well as in the console.
EM_JS(void, showOnPage, (const char* line), { Module.page.showLine(UTF8ToString(line)); });

void report(const std::string& line) {
    std::cout << line << std::endl;
    showOnPage(line.c_str());
}

// The engine log in the browser's console: errors as errors, the rest as plain lines.
void logToConsole() {
    engine::log().setStderr(false);
    engine::log().addSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error)
            emscripten_console_error(line.text.c_str());
        else
            emscripten_console_log(line.text.c_str());
    });
}

class WebGame {
public:
    WebGame(const Options& options, engine::Canvas& canvas)
        : options_(options), canvas_(canvas), platform_(canvas),
          runtime_(platform_, {options.contentDir, options.assetDir}) {
        scene_ = !options.scene.empty()       ? options.scene
                 : !options.autopilot.empty() ? options.autopilot
                                              : runtime_.scenes().firstScene();
    }

    void frame() {
        if (!started_ && !start())
            return;
        const double begin = emscripten_get_now();
        canvas_.fit();
        if (pilot_)
            flyAutopilot(begin);
        else
            step(options_.benchFrames > 0 ? kFixedFrame : elapsed(begin));
        last_ = begin;
        draw();
        if (options_.benchFrames > 0)
            timeFrame(begin);
    }

private:
    // Waits for the first scene's packs, then loads it. False while it waits, or for good when
    // the scene cannot be had (the page and the log say why).
    bool start() {
        if (failed_)
            return false;
        switch (engine::WebPlatform::sceneData(scene_)) {
        case engine::WebPlatform::SceneData::Loading:
            return false;
        case engine::WebPlatform::SceneData::Failed:
            return stop("holdshort: the data of scene '" + scene_ + "' cannot be loaded");
        case engine::WebPlatform::SceneData::Ready:
            break;
        }
        if (runtime_.scenes().load(scene_))
            return stop("holdshort: cannot start scene '" + scene_ + "'");
        if (!options_.autopilot.empty()) {
            std::string error;
            pilot_ =
                startLayoutAutopilot(runtime_, options_.contentDir, options_.autopilot, std::cout, error);
            if (!pilot_)
                return stop("holdshort: " + error);
        }
        started_ = true;
        last_ = emscripten_get_now();
        return true;
    }

    bool stop(const std::string& why) {
        std::cerr << why << std::endl;
        showOnPage(why.c_str());
        failed_ = true;
        return false;
    }

    float elapsed(double now) const {
        return std::clamp(static_cast<float>((now - last_) / 1000.0), 0.0f, kLongestFrame);
    }

    void step(float dt) {
        runtime_.step(dt);
        platform_.endFrame(runtime_.clock().time());
    }

    void flyAutopilot(double begin) {
        while (!pilot_->finished() && emscripten_get_now() - begin < kAutopilotBudgetMs) {
            pilot_->beforeFrame();
            step(kFixedFrame);
        }
        if (!pilot_->finished())
            return;
        if (!pilot_->result().failure.empty())
            std::cout << "autopilot " << options_.autopilot << " stopped: " << pilot_->result().failure
                      << "\n";
        report(pilot_->summary()); // the game goes on at the menu
        pilot_.reset();
    }

    void draw() {
        const engine::Vec2 size = canvas_.drawableSize();
        glViewport(0, 0, static_cast<int>(size.x), static_cast<int>(size.y));
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void timeFrame(double begin) {
        glFinish(); // the frame counts until it is drawn
        (void)begin;
    }

    const Options& options_;
    engine::Canvas& canvas_;
    engine::WebPlatform platform_;
    engine::Runtime runtime_;
    std::string scene_;
    std::unique_ptr<Autopilot> pilot_;
    bool started_ = false;
    bool failed_ = false;
    double last_ = 0;
};

} // namespace

int main() {
    logToConsole();
    std::vector<std::string> arguments = {"holdshort"};
    char* query = pageQuery();
    for (std::string& argument : pageArguments(query))
        arguments.push_back(std::move(argument));
    free(query);
    arguments.insert(arguments.end(), std::begin(kPageData), std::end(kPageData));
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());

    static Options options;
    if (parseOptions(static_cast<int>(argv.size()), argv.data(), options)) {
        showOnPage("holdshort: the page's address asks for something it cannot do (see the console)");
        return 2;
    }
    static LogFileSink logFile;
    if (!startGame(options, logFile))
        return 2;
    std::string problem;
    static std::unique_ptr<engine::Canvas> canvas = engine::Canvas::open(problem);
    if (!canvas) {
        std::cerr << "holdshort: " << problem << std::endl;
        showOnPage(("holdshort: " + problem).c_str());
        return 1;
    }
    static WebGame game(options, *canvas);
    emscripten_set_main_loop_arg([](void* g) { static_cast<WebGame*>(g)->frame(); }, &game, 0, false);
    return 0;
}
