// The page: the game in the browser, one frame per animation frame (events in, one game step,
// sound, the frame drawn). The address's controls are the command line's options
// (app/PageArguments.h); the page has put its first data pack (content and fonts) into the file
// system before main() runs, and every other scene's packs download before that scene loads.
//
// Readback practice hears the player through the browser's microphone and the page's build of the
// recogniser, whose pack downloads once practice is on; ?readback=on turns it on for the visit.
//
// ?autopilot=CODE plays as fast as the page allows: game steps of 1/60 s, as many as fit in a
// time budget, then one frame drawn. ?bench=N steps 1/60 s a frame, one frame after the other
// without waiting for the display, and times each frame until its drawing is done. What the game prints (a
// summary, a benchmark) the page shows as well.
#include "app/Autopilot.h"
#include "app/FrameBench.h"
#include "app/GameStart.h"
#include "app/LayoutAutopilot.h"
#include "app/LogFileSink.h"
#include "app/Options.h"
#include "app/PageArguments.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/UiLayout.h"
#include "platform/web/Canvas.h"
#include "platform/web/PageInput.h"
#include "platform/web/PageLogbook.h"
#include "platform/web/PagePreferences.h"
#include "platform/web/PageRecogniser.h"
#include "platform/web/WebMicrophone.h"
#include "platform/web/WebPlatform.h"
#include "readback/ReadbackDevices.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <emscripten.h>
#include <emscripten/console.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr float kLongestFrame = 0.1f;     // a stall (or a hidden page) never moves the game by more
constexpr double kAutopilotBudgetMs = 12; // of each animation frame, for the autopilot's steps

// The page's own data lives at the root of its file system.
const char* const kPageData[] = {"--content", "/content", "--assets", "/assets"};
const engine::FontFiles kFonts{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};

// (the body below is JavaScript)
// clang-format off
EM_JS(char*, pageQuery, (), {
    const query = location.search;
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});
// clang-format on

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
    WebGame(const Options& options, engine::Canvas& canvas, engine::Renderer& renderer,
            engine::PageRecogniser& recogniser)
        : options_(options), recogniser_(recogniser), canvas_(canvas), renderer_(renderer), platform_(canvas),
          runtime_(platform_, {options.contentDir, options.assetDir}), input_(canvas, layout_),
          bench_(options, canvas.rendererName()) {
        platform_.decodeSoundsInto(runtime_.resources());
        scene_ = !options.scene.empty()       ? options.scene
                 : !options.autopilot.empty() ? options.autopilot
                                              : runtime_.scenes().firstScene();
    }

    void frame() {
        if (!started_ && !start())
            return;
        if (readbackDevices().on)
            recogniser_.prepare();
        const double begin = emscripten_get_now();
        canvas_.fit();
        input_.apply(runtime_.input());
        if (pilot_)
            flyAutopilot(begin);
        else
            step(bench_.active() ? kFixedFrame : elapsed(begin));
        last_ = begin;
        const engine::Vec2 drawable = canvas_.drawableSize();
        layout_ = engine::UiLayout::compute(runtime_.scene(), drawable);
        const engine::RenderStats stats = renderer_.renderToWindow(runtime_, layout_, drawable);
        if (bench_.active()) {
            // the frame counts until it is drawn: WebGL's finish does not wait, a read of a pixel does
            uint8_t pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            if (bench_.frameDone(runtime_, emscripten_get_now() - begin, stats, drawable, true))
                emscripten_cancel_main_loop();
        }
    }

    // What the page shows now, for the browser tests and anyone scripting the page: the scene,
    // game time, the canvas's visible elements (CSS pixels from the top left) and the world
    // positions of the named objects.
    std::string state(const std::vector<std::string>& objects) {
        nlohmann::json out;
        out["scene"] = runtime_.scene().name();
        out["time"] = runtime_.clock().time();
        out["started"] = started_;
        const float ratio = canvas_.pixelRatio(), height = canvas_.drawableSize().y;
        nlohmann::json elements = nlohmann::json::array();
        for (const engine::UiElement& e : layout_.elements) {
            const engine::GameObject* object = e.object.get();
            if (!object || e.alpha <= 0.01f)
                continue;
            const engine::Vec2 a = e.toWindow(-e.size / 2.0f), b = e.toWindow(e.size / 2.0f);
            nlohmann::json element = {{"name", object->name()},
                                      {"x", std::min(a.x, b.x) / ratio},
                                      {"y", (height - std::max(a.y, b.y)) / ratio},
                                      {"width", std::abs(b.x - a.x) / ratio},
                                      {"height", std::abs(b.y - a.y) / ratio}};
            if (e.text)
                element["text"] = e.text->text;
            if (e.button)
                element["button"] = true;
            if (e.joystick)
                element["joystick"] = e.joystick->joystickName;
            elements.push_back(std::move(element));
        }
        out["elements"] = std::move(elements);
        for (const std::string& name : objects)
            if (const engine::GameObject* object = runtime_.scene().find(name)) {
                const engine::Vec3 p = object->transform().position();
                out["objects"][name] = {p.x, p.y, p.z};
            }
        return out.dump();
    }

private:
    // Waits for the first scene's packs, then loads it. False while it waits, or for good when
    // the scene cannot be had (the page and the log say why).
    bool start() {
        if (failed_)
            return false;
        switch (platform_.sceneData(scene_)) {
        case engine::Platform::SceneData::Loading:
            return false;
        case engine::Platform::SceneData::Failed:
            return stop("holdshort: the data of scene '" + scene_ + "' cannot be loaded");
        case engine::Platform::SceneData::Ready:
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
        failed_ = true;
        return false;
    }

    float elapsed(double now) const {
        return std::clamp(static_cast<float>((now - last_) / 1000.0), 0.0f, kLongestFrame);
    }

    void step(double dt) {
        runtime_.step(dt);
        platform_.endFrame(runtime_.clock().time());
    }

    void flyAutopilot(double begin) {
        do {
            pilot_->beforeFrame();
            step(kFixedFrame);
        } while (!pilot_->finished() && emscripten_get_now() - begin < kAutopilotBudgetMs);
        if (!pilot_->finished())
            return;
        if (!pilot_->result().failure.empty())
            std::cout << "autopilot " << options_.autopilot << " stopped: " << pilot_->result().failure
                      << "\n";
        std::cout << pilot_->summary() << std::endl; // the game goes on at the menu
        pilot_.reset();
    }

    const Options& options_;
    engine::PageRecogniser& recogniser_; // readback practice's, prepared while practice is on
    engine::Canvas& canvas_;
    engine::Renderer& renderer_;
    engine::WebPlatform platform_;
    engine::Runtime runtime_;
    engine::UiLayout layout_;
    engine::PageInput input_;
    FrameBench bench_;
    std::string scene_;
    std::unique_ptr<Autopilot> pilot_;
    bool started_ = false;
    bool failed_ = false;
    double last_ = 0;
};

WebGame* theGame = nullptr;

// Readback practice hears through the page's microphone and recogniser; ?readback=on turns it on.
engine::PageRecogniser& readBackInThePage(const std::string& query) {
    ReadbackDevices& readback = readbackDevices();
    readback.microphone = std::make_unique<engine::WebMicrophone>();
    auto recogniser = std::make_unique<engine::PageRecogniser>();
    engine::PageRecogniser& page = *recogniser;
    readback.recogniser = std::move(recogniser);
    if (pageControl(query, "readback") == "on")
        readback.on = true;
    return page;
}

} // namespace

// Module.page.state() in the page: the game's state as JSON (see WebGame::state); `objects` names
// objects whose positions are wanted, separated by commas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* holdshort_state(const char* objects) {
    static std::string answer;
    std::vector<std::string> names;
    std::istringstream list(objects ? objects : "");
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty())
            names.push_back(name);
    answer = theGame ? theGame->state(names) : "null";
    return answer.c_str();
}

int main() {
    logToConsole();
    std::vector<std::string> arguments = {"holdshort"};
    char* text = pageQuery();
    const std::string query = text;
    free(text);
    for (std::string& argument : pageArguments(query))
        arguments.push_back(std::move(argument));
    arguments.insert(arguments.end(), std::begin(kPageData), std::end(kPageData));
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());

    static Options options;
    if (parseOptions(static_cast<int>(argv.size()), argv.data(), options)) {
        std::cerr << "holdshort: the page's address asks for what the game cannot do: " << query << std::endl;
        return 2; // the parser has said why on the console, the page shows the line above
    }
    static LogFileSink logFile;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::unique_ptr<engine::LogbookStore> logbook;
    if (playedByAPlayer(options)) {
        preferences = std::make_unique<engine::PagePreferences>();
        logbook = std::make_unique<engine::PageLogbook>();
    }
    if (!startGame(options, logFile, nullptr, std::move(preferences), std::move(logbook)))
        return 2;
    std::string problem;
    static std::unique_ptr<engine::Canvas> canvas = engine::Canvas::open(problem);
    static std::unique_ptr<engine::Renderer> renderer =
        canvas ? engine::Renderer::create(kFonts, problem, engine::Renderer::WindowSamples::Window) : nullptr;
    if (!renderer) {
        std::cerr << "holdshort: cannot draw: " << problem << std::endl;
        return 1;
    }
    static WebGame game(options, *canvas, *renderer, readBackInThePage(query));
    theGame = &game;
    emscripten_set_main_loop_arg([](void* g) { static_cast<WebGame*>(g)->frame(); }, &game, 0, false);
    if (options.benchFrames > 0) // as fast as the browser draws, not at the display's rate
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
