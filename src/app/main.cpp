// gyrotube: the game. The window build, headless runs and the automation driver share the
// same frame loop.

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Autoplay.h"
#include "app/Driver.h"
#include "app/Graphics.h"
#include "app/PackCheck.h"
#include "app/ReplayTool.h"
#include "app/Startup.h"
#include "app/StopSignals.h"
#include "app/WindowEvents.h"
#include "frame/SceneManager.h"
#include "frame/Texts.h"
#include "platform/core/FolderLock.h"
#include "platform/core/FramePacer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "run/GameManager.h"
#include "screens/CustomLevels.h"
#include "scenes/GameScenes.h"
#include "services/DisplaySettings.h"
#include "services/SettingsService.h"
#include "screens/FirstLaunchGuide.h"
#include "ui/ShowFPS.h"

#ifndef GYRO_VERSION
// Used only when the build passes no version of its own. The same text answers --version and is
// handed to the run recorder.
#define GYRO_VERSION "0.0.0"
#endif

namespace {

using gyro::app::AppOptions;

// Called after each frame by both the window loop and the headless loop. A negative screenshotAt
// means none was asked for. The 1e-9 forgives rounding in the game clock: a request for 0.3 is met
// by a clock standing at 0.29999999999, instead of slipping to the next frame.
void maybeScreenshot(const AppOptions& o, platform::World& world, bool& taken) {
    if (taken || o.screenshotAt < 0.0 || world.time().time + 1e-9 < o.screenshotAt) return;
    // Marked before the attempt, so a file that can't be written is tried once and not again on
    // every later frame.
    taken = true;
    if (gyro::app::takeScreenshot(world, o.screenshotFile)) platform::log::infof("Screenshot written to {}", o.screenshotFile);
}

// Real time drives the frame; a long stall (a window drag) is capped, not fast-forwarded.
// The loop is held to the frame rate of `pacer` (the display settings set it), since a swap
// without vsync (a virtual display, a driver that refuses it) returns at once.
int runWindow(const AppOptions& o, platform::World& world, platform::FramePacer& pacer) {
    // Relies on main coming here only after openWindow succeeded: the cast would give null for
    // another kind of renderer, and the loop uses the pointer unchecked.
    auto* renderer = dynamic_cast<platform::GlRenderer*>(world.service<platform::RenderService>().renderer());
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    bool shot = false;
    long frames = 0;
    for (;;) {
        // Events are dispatched before the world steps, so this frame already sees them. Closing
        // the window leaves the loop without stepping again.
        const bool open = renderer->window().pollEvents([&](const SDL_Event& e) { gyro::app::dispatchEvent(e, world); });
        if (!open) break;
        // The size events have been handled; this catches a drawable that changed without one.
        const glm::ivec2 size = renderer->size();
        gyro::app::resizeWindow(world, size.x, size.y);
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        // Moves on by the whole elapsed time, not by the capped dt, so a 3 s stall costs one 0.1 s
        // step and the other 2.9 s are dropped instead of being caught up in later frames.
        last = now;
        world.step(dt);
        // F11 (or whatever the bindings say) toggles full screen, and the settings remember it.
        if (world.service<platform::Input>().actionPressed(platform::Action::Fullscreen)) {
            // Asks the window, not the saved setting, because --fullscreen can make the two
            // differ. With the setting off and the flag given, the first press leaves full screen.
            const bool on = !renderer->window().fullscreen();
            renderer->window().setFullscreen(on);
            gyro::SettingsService::Instance().change([on](gyro::GameSettings& s) { s.fullscreen = on; });
        }
        // Comes before the swap, since the contents of a GL back buffer are undefined once it has
        // been swapped.
        maybeScreenshot(o, world, shot);
        // A frame that drew nothing is not presented, so the picture already on the screen stays.
        if (world.service<platform::RenderService>().frameDrawn()) renderer->window().swap();
        if (o.frames >= 0 && ++frames >= o.frames) break;
        // An offscreen window has no one to close it, so without a frame limit the run ends once
        // its screenshot has been attempted. A visible window stays open.
        if (shot && o.frames < 0 && o.screenshotAt >= 0 && renderer->window().offscreen()) break;
        // Looked at only after the step and the swap, so a stop signal never cuts a frame in half.
        if (gyro::app::stopRequested()) break;
        pacer.waitForNextFrame();
    }
    platform::log::infof("Ran {} frames in {:.2f} s of real time in scene {}", frames,
                         std::chrono::duration<double>(Clock::now() - started).count(), world.activeScene());
    return 0;
}

// The frame-rate readout, kept across scene switches; made when first shown.
void showFpsReadout(platform::World& world, bool on) {
    platform::GameObject* readout = world.find("ShowFPS");
    // Turning off a readout that was never shown must not create one.
    if (!readout && !on) return;
    if (!readout) {
        readout = world.createObject("ShowFPS");
        readout->setKeptAcrossSwitches(true);
        readout->addComponent<gyro::ShowFPS>();
    }
    // Hidden rather than destroyed, so turning it on again finds the same object by name and no
    // second one is made.
    readout->setActive(on);
}

// What the display settings act on: the window when there is one, the readout always.
gyro::DisplaySettings::Target displayTarget(platform::World& world, bool windowed, platform::FramePacer& pacer) {
    // The hooks hold references to the world and the pacer and a bare pointer to the window, so
    // the target must not be used after they are gone. main declares both before the display
    // settings, which are therefore destroyed first.
    gyro::DisplaySettings::Target t;
    t.showFps = [&world](bool on) { showFpsReadout(world, on); };
    auto* renderer = dynamic_cast<platform::GlRenderer*>(world.service<platform::RenderService>().renderer());
    // Without a window only showFps is filled in; the other hooks keep their default value.
    if (!windowed || !renderer) return t;
    platform::Window* window = &renderer->window();
    t.fullscreen = [window](bool on) { window->setFullscreen(on); };
    t.vsync = [window](bool on) { window->setVsync(on); };
    // Dynamic resolution keeps to the frame rate the loop is held to, or without a cap the display's.
    struct Resolution {
        bool dynamic = false;
        int fps = 60;
    };
    // Shared, because the dynamicResolution and frameRate hooks outlive this call and must see
    // each other's last value. Capturing a plain copy would leave each hook with its own.
    auto resolution = std::make_shared<Resolution>();
    auto applyBudget = [renderer, window, resolution] {
        // A rate of 0 means no cap. The display's rate then sets the budget, but never below 60: a
        // 144 Hz display gives 1/144 s, about 6.9 ms, while a 30 Hz one, or a reported 0, gives
        // 1/60 s, about 16.7 ms.
        const int fps = resolution->fps > 0 ? resolution->fps : std::max(window->refreshRate(), 60);
        // A budget of 0 switches dynamic resolution off.
        renderer->setDynamicResolution(resolution->dynamic ? 1.0 / fps : 0.0);
    };
    t.renderScale = [renderer](double scale) { renderer->setRenderScale(static_cast<float>(scale)); };
    t.dynamicResolution = [resolution, applyBudget](bool on) {
        resolution->dynamic = on;
        applyBudget();
    };
    t.frameRate = [&pacer, resolution, applyBudget](int fps) {
        pacer.setFrameRate(fps);
        // Remembered even while dynamic resolution is off, so turning it on later starts from the
        // current cap. The two hooks can be called in either order.
        resolution->fps = fps;
        if (resolution->dynamic) applyBudget();
        if (fps > 0)
            platform::log::infof("Frame rate held to {} fps", fps);
        else
            platform::log::info("Frame rate not capped");
    };
    return t;
}

// Steps the world at the fixed rate o.fps with no pacer, so it runs as fast as the machine allows.
// A stop request is checked between frames, which lets the frame in progress finish.
int runHeadless(const AppOptions& o, platform::World& world, long frames) {
    gyro::app::Driver driver(world, o.fps);
    bool shot = false;
    for (long i = 0; i < frames && !gyro::app::stopRequested(); ++i) {
        driver.advanceFrames(1);
        maybeScreenshot(o, world, shot);
    }
    platform::log::infof("Ran {} frames ({:.2f} s of game time) in scene {}", world.time().frameCount, world.time().time,
                         world.activeScene());
    return 0;
}

// The seed as given: decimal digits only, within 64 bits (a negative or larger value is not
// quietly wrapped or clamped into another seed).
std::string checkSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Each test catches something else: "12x" stops short of the end, "-5" and "+5" don't parse as
    // unsigned digits, and 18446744073709551616 is read to its end but sets ec to out of range.
    // The returned text is the error CLI11 prints; an empty one accepts the value.
    if (text.empty() || ptr != end || ec != std::errc()) return "must be a whole number from 0 to 18446744073709551615";
    return "";
}

// The whole text has to be a number: "1.5s" stops at the "s" and is refused.
std::string checkScreenshotAt(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "nan" and "inf". Writing the range as a negated "inside" test
    // refuses NaN too, since every comparison with it is false. The message spells the limit out,
    // so it must be changed along with kMaxGameSeconds.
    if (text.empty() || ptr != end || ec != std::errc() || !(value >= 0.0 && value <= gyro::app::kMaxGameSeconds))
        return "must be a number of seconds from 0 to 86400";
    return "";
}

}  // namespace

// Works in a fixed order: options, data folder and its lock, settings, window, startup, scenes,
// display settings, then one mode. Whatever decides on headless has to be settled before the
// window is opened.
int main(int argc, char** argv) {
    CLI::App cli{"Gyrotube: steer a ball through an endless turning tube."};
    AppOptions o;
    // Empty stands for "not given" in both strings, which is why their checks refuse an empty
    // value on the command line.
    std::string dataDir;
    std::string seed;
    cli.add_flag("--headless", o.headless, "run without a window (no drawing, virtual sound)");
    cli.add_option("--data-dir", dataDir, "where saves go (default $XDG_DATA_HOME/gyrotube)")->check([](const std::string& dir) {
        return dir.empty() ? std::string("the data folder must not be empty") : "";
    });
    cli.add_option("--seed", seed, "seed of the random source")->check(checkSeed);
    // The option is kept because o.fps holds a value either way; only count() tells a rate the
    // player typed from the default. The render scale option is kept for the same reason.
    CLI::Option* fpsOption =
        cli.add_option("--fps", o.fps,
                       "frame rate: headless frames step at it; a window is held to it (default: the display's refresh rate)")
            ->check(CLI::Range(1, 1000));
    cli.add_option("--frames", o.frames, "run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--script", o.script, "automation: read JSON commands from FILE ('-' = standard input)")
        ->check([](const std::string& file) {
            // With the error code a path that doesn't exist is simply not a folder and nothing is
            // thrown. Such a file passes here and is reported when the script is opened.
            std::error_code ec;
            return file != "-" && std::filesystem::is_directory(file, ec) ? file + " is a folder, not a script" : "";
        });
    cli.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(64, 16384));
    cli.add_flag("--fullscreen", o.fullscreen, "start in full screen (F11 toggles)");
    auto* renderScaleOption =
        cli.add_option("--render-scale", o.renderScale,
                       "draw the 3D view at this fraction of the window's pixels and stretch it (the UI stays sharp)")
            ->check(CLI::Range(gyro::GameSettings::kMinRenderScale, gyro::GameSettings::kMaxRenderScale));
    cli.add_flag("--dynamic-resolution", o.dynamicResolution,
                 "lower the 3D view's resolution while frames miss the frame rate, and raise it again up to --render-scale");
    cli.add_option("--screenshot-at", o.screenshotAt, "write a screenshot after this many seconds of game time")
        ->check(checkScreenshotAt);
    cli.add_option("--screenshot", o.screenshotFile, "the PNG file for --screenshot-at");
    bool autoplay = false, autoplayChallenges = false;
    int autoplayRuns = 10;
    cli.add_flag("--autoplay", autoplay, "headless: the autopilot plays endless runs and prints each run's points and coins");
    cli.add_flag("--autoplay-challenges", autoplayChallenges,
                 "headless: the autopilot plays all 50 challenges (up to 5 tries each)");
    cli.add_option("--runs", autoplayRuns, "number of endless runs for --autoplay")->check(CLI::Range(1, 100000));
    std::string recordFile, replayFile, checkPack;
    cli.add_option("--check-pack", checkPack,
                   "headless: validate the custom pack in DIR and let the autopilot play each level; exit 0 all passable, 1 one "
                   "is not, 2 the pack is malformed");
    cli.add_option("--record", recordFile,
                   "record every run of this session into FILE (a replay file, rewritten after each run)");
    cli.add_option("--replay", replayFile,
                   "headless: play the runs of a replay FILE as fast as possible; exit 1 if one diverges");
    bool noGuide = false, showFps = false;
    cli.add_flag("--no-guide", noGuide, "skip the first launch guidance (neither shown nor marked done)");
    cli.add_flag("--show-fps", showFps, "show the frames per second in the top-left corner");
    cli.add_option("--language", o.language, "the language of the texts: en (English) or zh-CN (Simplified Chinese)")
        ->check(CLI::IsMember({gyro::Texts::kEnglish, gyro::Texts::kChinese}));
    std::string logLevel = "info";
    cli.add_option("--log-level", logLevel,
                   "lowest level of the lines written to the console: debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    cli.set_version_flag("--version", std::string("gyrotube ") + GYRO_VERSION);
    // Returns from main on --help, --version or a bad option, before the data folder is created or
    // locked.
    CLI11_PARSE(cli, argc, argv);
    gyro::app::installStopSignals();
    // Needs two options at once, so it can't be a check on either of them.
    if (o.screenshotAt >= 0 && o.screenshotFile.empty()) {
        std::cerr << "--screenshot-at needs --screenshot FILE\n";
        return 2;
    }
    // Compared in frames: 5 s at 60 fps needs 300, so --frames 299 is refused and --frames 300
    // accepted.
    if (o.screenshotAt >= 0 && o.frames >= 0 && o.screenshotAt * o.fps > static_cast<double>(o.frames)) {
        std::cerr << "--screenshot-at " << o.screenshotAt << " is past the end of the run (--frames " << o.frames << " at "
                  << o.fps << " frames per second)\n";
        return 2;
    }

    if (logLevel == "off")
        platform::log::setConsole(false);
    else
        platform::log::setConsoleLevel(logLevel == "error"     ? platform::log::Level::Error
                                       : logLevel == "warning" ? platform::log::Level::Warn
                                       : logLevel == "debug"   ? platform::log::Level::Debug
                                                               : platform::log::Level::Info);

    if (!dataDir.empty()) platform::Paths::setDataDir(dataDir);
    platform::Paths::ensureDataDir();
    // Read back so that o.dataDir also holds the default folder when --data-dir is absent.
    o.dataDir = platform::Paths::dataDir();
    // One game per data folder: a second one would overwrite the first one's saves.
    std::string lockError;
    switch (platform::FolderLock::acquire(o.dataDir, lockError)) {
        case platform::FolderLock::Result::Held: break;
        case platform::FolderLock::Result::Busy:
            std::cerr << "gyrotube: the data folder " << o.dataDir
                      << " is in use by another running gyrotube; close it first or choose another --data-dir\n";
            return 1;
        case platform::FolderLock::Result::Failed:
            // Only Busy shows that another game is running. A folder that can't be locked at all
            // is no reason to refuse to play.
            platform::log::warnf("The data folder {} cannot be locked ({}); going on without the lock", o.dataDir, lockError);
            break;
    }
    // stoull can't throw here, as checkSeed has already let through only digits within 64 bits.
    if (!seed.empty()) platform::Random::seed(std::stoull(seed));
    if (!o.script.empty()) {
        // Comes after the log level is applied, so a script silences the console whatever
        // --log-level says.
        platform::log::setConsole(false);  // standard output carries answers only
        o.headless = true;
    }
    if (autoplay || autoplayChallenges || !replayFile.empty() || !checkPack.empty()) o.headless = true;
    gyro::RunRecorder::s_gameVersion = GYRO_VERSION;
    // The guidance waits for a player's taps; the autopilot and a replay are not one.
    gyro::FirstLaunchGuide::s_enabled = !noGuide && !autoplay && !autoplayChallenges && replayFile.empty();

    // The window opens as the settings say (--fullscreen wins).
    const gyro::GameSettings& settings = gyro::SettingsService::Instance().current();
    // The flag can only add full screen; leaving it out keeps the saved setting. Vsync has no flag
    // and follows the setting alone.
    o.fullscreen = o.fullscreen || settings.fullscreen;
    o.vsync = settings.vsync;

    platform::World world;
    bool windowed = false;
    if (!o.headless) {
        windowed = gyro::app::openWindow(o, world);
        if (!windowed) {
            platform::log::warn("No window could be opened: running the headless demo instead");
            // Set so that runStartup, which gets these options next, sees the mode really in use.
            o.headless = true;
        }
    }
    gyro::app::runStartup(o, world);
    // Scenes are registered before the start scene is asked for by name below.
    gyro::registerScenes(world);
    // 60 is only the starting rate; the frameRate hook replaces it.
    platform::FramePacer pacer(60);
    // An empty optional means the option wasn't typed, so a default isn't mistaken for the
    // player's choice.
    const gyro::DisplaySettings display(
        displayTarget(world, windowed, pacer),
        {fpsOption->count() > 0 ? std::optional<int>(o.fps) : std::nullopt, showFps,
         renderScaleOption->count() > 0 ? std::optional<double>(o.renderScale) : std::nullopt, o.dynamicResolution});
    world.loadSceneAsync(gyro::kStartScene);
    // Shutdown (window closed, end of input, quit, last frame) goes through the same path as
    // the phone's, so the player's record is saved.
    struct ShutdownGuard {
        platform::World& w;
        // Runs on every return below, including a script that can't be opened, after the exit code
        // has been worked out. Being declared after the world, the guard goes first, so the world
        // is still whole while the record is saved. The earlier returns, such as a busy data
        // folder, never reach it.
        ~ShutdownGuard() {
            if (gyro::app::stopRequested())
                platform::log::infof("Stopping on {}: the frame is finished, saving and exiting", gyro::app::stopSignalName());
            gyro::app::runShutdown(w);
            gyro::app::keepRendererUntilExit(w);
        }
    } shutdownGuard{world};

    // Taken up when the run state is first made, which reads the record at its usual time.
    gyro::RunRecorder::s_sessionFileAtStart = recordFile;
    // When several modes are given the first match wins: replay, pack check, script, autoplay,
    // then the window or the plain headless run.
    if (!replayFile.empty()) return gyro::app::runReplay(world, replayFile);
    if (!checkPack.empty()) return gyro::app::runPackCheck(world, checkPack, o.fps);
    if (!autoplay && !autoplayChallenges) {
        // The installed packs are checked in the background by this same program.
        std::error_code ec;
        // The link names the running program itself, where argv[0] may be a bare name found
        // through PATH. If it can't be read, an empty path is passed on.
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        gyro::CustomLevels::Instance().open(o.dataDir, ec ? std::string() : exe);
    }
    if (!o.script.empty()) {
        gyro::app::Driver driver(world, o.fps);
        if (o.script == "-") {
            driver.run(STDIN_FILENO, std::cout);
        } else {
            // O_CLOEXEC keeps the script's descriptor out of any program started from this one.
            const int fd = ::open(o.script.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                std::cerr << "cannot open script " << o.script << ": " << std::strerror(errno) << '\n';
                return 2;
            }
            driver.run(fd, std::cout);
            ::close(fd);
        }
        return 0;
    }
    if (autoplay || autoplayChallenges) return gyro::app::runAutoplay(world, o, autoplayRuns, autoplayChallenges);
    if (windowed) return runWindow(o, world, pacer);
    long frames = o.frames;
    if (frames < 0) frames = 60L * o.fps;  // headless without a limit: one minute of game time
    // Extends the default minute when the screenshot lies beyond it: 90 s at 60 fps gives 5401
    // frames instead of 3600. The extra frame makes up for the truncation: 90.01 s is 5400.6
    // frames, cut to 5400, and the clock passes that time only on frame 5401.
    if (o.screenshotAt >= 0) frames = std::max<long>(frames, static_cast<long>(o.screenshotAt * o.fps) + 1);
    return runHeadless(o, world, frames);
}
