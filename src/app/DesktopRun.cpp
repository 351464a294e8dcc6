// The game in a window: events in, one game step, sound and links, then the frame drawn.
// `--screenshot`, `--window-capture`, `--bench-frames` and `--bench-load` step with a fixed 1/60 s so their
// runs repeat exactly.
#include "app/Commands.h"
#include "app/DesktopLogbook.h"
#include "app/GameStart.h"

#ifndef HOLDSHORT_HAVE_DESKTOP

#include <iostream>

// Without the window platform the game runs headless.
int runDesktop(const Options& options) {
    std::cerr << "holdshort: this build has no window; running headless\n";
    return runHeadless(options);
}

#else

#include "app/Autopilot.h"
#include "app/FrameBench.h"
#include "app/GameComponents.h"
#include "app/LayoutAutopilot.h"
#include "app/LogFileSink.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/PreferenceFile.h"
#include "platform/desktop/RasteriserWorkers.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/Window.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/UiLayout.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1; // a stall never moves the game by more than this
const engine::Vec2 kScreenshotSize{1280, 720};
// A new scene's pictures go up at most this many texels a frame, for at most this many frames.
constexpr size_t kUploadTexelsPerFrame = 512 * 512;
constexpr int kUploadFrames = 30;

using Clock = std::chrono::steady_clock;

class DesktopGame {
public:
    DesktopGame(const Options& options, engine::Window& window, engine::Renderer& renderer)
        : options_(options), window_(window), renderer_(renderer), platform_(window, options.mute),
          runtime_(platform_, {options.contentDir, options.assetDir}),
          bench_(options, window.rendererName()) {}

    int run() {
        const std::string scene = !options_.scene.empty()       ? options_.scene
                                  : !options_.autopilot.empty() ? options_.autopilot
                                  : !options_.benchLoad.empty() ? std::string("Menu")
                                                                : runtime_.scenes().firstScene();
        if (runtime_.scenes().load(scene))
            return 2;
        if (!options_.autopilot.empty() && !startAutopilot())
            return 2;
        run_.clear(); // what follows is the run itself
        const bool fixedStep = takesAPicture(options_) || bench_.active();
        auto last = Clock::now();
        for (long frame = 0;; ++frame) {
            const auto begin = Clock::now();
            if (!pollEvents())
                return 0;
            double dt = kFixedFrame;
            if (!fixedStep)
                dt = std::clamp(std::chrono::duration<double>(begin - last).count(), 0.0, kLongestFrame);
            last = begin;
            if (pilot_)
                flyAutopilot();
            runtime_.step(dt);
            platform_.endFrame(runtime_.clock().time());
            placeViewpoint();
            const engine::Vec2 drawable = window_.drawableSize();
            layout_ = engine::UiLayout::compute(runtime_.scene(), drawable);

            // the window's frame once its pictures are all up, as the player sees it
            if (takesAPicture(options_) && frame + 1 >= options_.frames &&
                (options_.windowCapture.empty() || uploadFrames_ == 0))
                return jobEnded(writePicture(drawable));
            bool shown = false;
            const engine::RenderStats stats = drawFrame(drawable, shown);
            if (bench_.active()) {
                window_.waitForFrame();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                if (const auto exitCode = bench_.frameDone(runtime_, ms, stats, drawable, shown))
                    return jobEnded(*exitCode);
            }
        }
    }

private:
    // The frame into the window. A scene that has just come in keeps the last picture up while its
    // pictures go up a few a frame, in frames drawn into a single pixel and not shown; the frame
    // after the last of them is drawn whole but not shown either: a software rasteriser's first
    // pass over a new scene takes about twice as long (memory it has not used yet), and the
    // airport's first frames would pay for it. Whether the frame was shown goes to `shown`.
    engine::RenderStats drawFrame(engine::Vec2 drawable, bool& shown) {
        shown = false;
        if (runtime_.sceneReplacedThisFrame()) {
            uploadFrames_ = kUploadFrames;
            return {}; // the last picture stays up a frame longer
        }
        if (uploadFrames_ > 0) {
            renderer_.limitUploads(kUploadTexelsPerFrame);
            const engine::RenderStats stats = renderer_.prepareWindowFrame(runtime_, layout_, drawable);
            uploadFrames_ = renderer_.uploadsWaiting() ? uploadFrames_ - 1 : 0;
            warmFrame_ = uploadFrames_ == 0;
            return stats;
        }
        renderer_.limitUploads(0);
        const engine::RenderStats stats = renderer_.renderToWindow(runtime_, layout_, drawable);
        if (std::exchange(warmFrame_, false)) {
            window_.waitForFrame(); // its time is the load's, not the first shown frame's
            return stats;
        }
        window_.swap();
        shown = true;
        return stats;
    }

    // `--autopilot CODE` in the window: the same driver as the headless visit, shown as it plays.
    bool startAutopilot() {
        std::string error;
        pilot_ = startLayoutAutopilot(runtime_, options_.contentDir, options_.autopilot, std::cout, error);
        if (!pilot_)
            std::cerr << "holdshort: " << error << "\n";
        return pilot_ != nullptr;
    }

    void flyAutopilot() {
        if (!pilot_->finished()) {
            pilot_->beforeFrame();
            return;
        }
        std::cout << pilot_->summary() << std::endl; // the game goes on at the menu
        pilot_.reset();
    }

    // `--view`: the main camera drawn from the given pose, after the game's step has placed it.
    void placeViewpoint() {
        if (options_.view.size() != 5)
            return;
        if (engine::Camera* camera = engine::Camera::main(runtime_)) {
            const auto& v = options_.view;
            camera->transform().setPosition({v[0], v[1], v[2]});
            camera->transform().setEulerAngles({v[4], v[3], 0});
        }
    }

    // False when the player closed the window.
    bool pollEvents() {
        const engine::Vec2 drawable = window_.drawableSize();
        input_.setScreen(drawable, window_.pixelRatio());
        input_.setMouseIsTouch(SDL_GetNumTouchDevices() == 0);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                return false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
                !event.key.repeat)
                toggleFullscreen();
            input_.handle(event, layout_);
        }
        input_.apply(runtime_.input(), layout_);
        return true;
    }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_.sdl(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // A screenshot or bench run that wrote an error line has failed, as a headless run has.
    int jobEnded(int code) const { return code == 0 && run_.errorCount() > 0 ? 1 : code; }

    // --screenshot draws offscreen, multisampled; --window-capture reads the window's own frame, as
    // the player would see it.
    int writePicture(engine::Vec2 drawable) {
        std::string problem;
        const bool offscreen = !options_.screenshot.empty();
        const std::filesystem::path& file = offscreen ? options_.screenshot : options_.windowCapture;
        const bool written = offscreen ? renderer_.screenshot(runtime_, kScreenshotSize, file, problem)
                                       : renderer_.captureWindow(runtime_, layout_, drawable, file, problem);
        if (!written) {
            std::cerr << "holdshort: " << problem << "\n";
            return 1;
        }
        engine::log().info("holdshort: wrote " + file.string());
        return 0;
    }

    const Options& options_;
    engine::Window& window_;
    engine::Renderer& renderer_;
    engine::DesktopPlatform platform_;
    engine::Runtime runtime_;
    engine::SdlInput input_;
    engine::UiLayout layout_;
    FrameBench bench_;
    std::unique_ptr<Autopilot> pilot_;
    int uploadFrames_ = 0;   // frames left in which a new scene's pictures may go up unseen
    bool warmFrame_ = false; // the next frame is drawn whole but not shown
    engine::LogCapture run_; // error lines of the run
};

} // namespace

int runDesktop(const Options& options) {
    LogFileSink logFile;
    std::unique_ptr<engine::PreferenceStore> preferences;
    if (playedByAPlayer(options))
        preferences = std::make_unique<engine::PreferenceFile>(engine::PreferenceFile::userPath());
    if (!startGame(options, logFile, nullptr, std::move(preferences), desktopLogbook(options)))
        return 2;
    engine::WindowSettings settings;
    settings.fullscreen = options.fullscreen;
    settings.vsync = options.benchFrames == 0 && options.benchLoad.empty() && !takesAPicture(options);
    settings.resizable = !takesAPicture(options);
    std::string problem;
    auto window = engine::Window::open(settings, problem);
    if (!window) {
        std::cerr << "holdshort: " << problem << "\n"
                  << "holdshort: without a display run it under xvfb-run, with SDL_VIDEODRIVER=offscreen, or "
                     "--headless\n";
        return 1;
    }
    auto renderer = engine::Renderer::create({engine::findFont(false), engine::findFont(true)}, problem);
    if (!renderer) {
        std::cerr << "holdshort: cannot draw: " << problem << "\n";
        return 1;
    }
    if (const int workers = engine::keepRasteriserWorkersApart(); workers > 0)
        engine::log().info("holdshort: the software rasteriser's " + std::to_string(workers) +
                           " worker threads keep a core each");
    DesktopGame game(options, *window, *renderer);
    return finishGame(game.run(), options, logFile);
}

#endif
