/*
 * Runs the screen of a single run: it lays the tube, steers the ball, pauses, and shows the end.
 * start() registers the view with GameManager, has the run's seed and skins fixed and lays the
 * first ten segments. update() then feeds either the player's input or the recorded one into
 * turn(), streams the tube and closes the frame with the recorder. GameManager calls back into
 * endGame(), reStartGame(), flushPoint() and flushScore(). m_paused and m_quitting decide which of
 * these steps take effect.
 */
#include "run/MainView.h"

#include "platform/core/Time.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"

namespace gyro {

void MainView::randColor() {
    GameManager& gm = GameManager::Instance();
    std::span<const glm::vec4> palette = trapPalette(gm.tubeSkin());
    // Only an endless run changes colour on the way; a challenge keeps the one drawn in start().
    if (gm.m_gameTp != 0) return;
    m_trapColor = palette[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(palette.size())))];
}

}  // namespace gyro

// ------------------------------------------------------------------ the run screen

#include <cmath>
#include <string>

#include "frame/ResourcesLoad.h"
#include "frame/EventsMgr.h"
#include "frame/SceneManager.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PlayStats.h"
#include "run/BallModel.h"
#include "run/BallView.h"
#include "run/CompletePanel.h"
#include "run/FailPanel.h"
#include "run/PausePanel.h"
#include "run/MoveAnimation.h"
#include "run/RunPaths.h"
#include "run/TunnelView.h"
#include "services/Accessibility.h"
#include "services/AdControl.h"
#include "services/SettingsService.h"

namespace gyro {
namespace {

// Segments laid at the start; placeSegment() keeps the tube at this length by removing one for
// each it adds.
constexpr int kWindow = 10;

void setText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->setText(text);
}

void setActive(const platform::Ref<platform::GameObject>& obj, bool on) {
    if (platform::GameObject* o = obj.get()) o->setActive(on);
}

// Shows a panel of the run scene and tells the component that implements its Panel side.
template <class Panel>
void showPanel(platform::GameObject* panel) {
    if (!panel) return;
    // Made active first, so that show() runs on a live panel.
    panel->setActive(true);
    // The panel interfaces are not component types, so the components are asked one by one with a
    // cast; an object without a match is merely made visible.
    for (const auto& c : panel->components())
        if (auto* p = dynamic_cast<Panel*>(c.get())) p->show();
}

}  // namespace

// Points the references at the clone's own objects; otherwise the clone would drive those of its
// source. m_ballAni is not among them, because start() looks it up from the remapped carrier.
void MainView::onCloned(const platform::CloneMap& map) {
    for (auto* ref : {&m_finger, &m_ballBgObj, &m_ballObj, &m_ballBreakObj, &m_ballRunEf, &m_ballObjRoot, &m_mainMenuView,
                      &m_faileView, &m_winView, &m_pauseView, &m_completeView, &m_trapRoot})
        *ref = map.remap(*ref);
    m_misSlider = map.remap(m_misSlider);
    for (auto* ref : {&m_misSLv, &m_misNLv, &m_sliVal, &m_scoreTxt, &m_coinTxt}) *ref = map.remap(*ref);
    for (auto& t : m_tunnels) t = map.remap(t);
}

void MainView::start() {
    GameManager& gm = GameManager::Instance();
    // Registered before any segment is laid, because tubeSkin() answers with the run's skin only
    // while a view is registered.
    gm.m_MainView = platform::Ref<MainView>(this);
    // The event reports later changes only, so the current settings are applied by hand once.
    onSettingsChanged(SettingsService::Instance().current());
    Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent,
                                              Engine::CommonEvent(this, &MainView::onSettingsChanged));
    if (platform::GameObject* carrier = m_ballBgObj.get()) m_ballAni = carrier->getComponent<MoveAnimation>();
    // Must come before the loop and the colour draw below: it seeds the random source they use and
    // sets the run's ball and skin.
    gm.beginRunScreen();

    // Obstacle colour for the initial segments comes from the record's skin (segments copy it
    // when they start, the frame after this).
    for (int i = 0; i < kWindow; ++i) {
        // Segments 0 to 5 are plain, 6 and 8 take tokens, 7 and 9 are plain again, so the ball has
        // a clear stretch at first.
        if (i < 5 || i % 2 == 1)
            addTunnel(1);
        else
            addMission();
    }
    const int skin = gm.m_runSkin;
    const int ballNo = gm.m_runBall;
    changeTunnel(skin);
    changeBallObj(ballNo);
    if (gm.m_gameTp != 0) {
        if (platform::GameObject* finger = m_finger.get()) {
            platform::tween::sequence(*finger)
                .append(platform::tween::moveLocalX(finger->transform(), 200.0f, 1.0f))
                .append(platform::tween::moveLocalX(finger->transform(), -200.0f, 1.0f).ease(platform::tween::Ease::Linear))
                .loops(platform::tween::kForever);
        }
        // A custom level has no challenge number of its own, so its place in the pack is shown:
        // index 2 reads as 3, with 4 as the next.
        const int number = gm.m_custom ? gm.m_custom->index + 1 : gm.m_gameTp;
        setText(m_misSLv, std::to_string(number));
        setText(m_misNLv, std::to_string(number + 1));
        if (platform::Text* s = m_scoreTxt.get()) s->gameObject().setActive(false);
        // A challenge waits behind this overlay for the first touch or confirm key; an endless run
        // starts at once in the other branch.
        setActive(m_mainMenuView, true);
        if (platform::Slider* bar = m_misSlider.get()) {
            bar->gameObject().setActive(true);
            bar->setValue(0.0f);
        }
        setText(m_sliVal, "0%");
        if (isDarkSkin(skin)) {
            if (platform::Text* t = m_sliVal.get()) t->setColor({1, 1, 1, 1});
            if (platform::Text* t = m_scoreTxt.get()) t->setColor({1, 1, 1, 1});
        }
    } else {
        clickStartGame();
        if (platform::Slider* bar = m_misSlider.get()) bar->gameObject().setActive(false);
    }
    flushScore();
    const std::span<const glm::vec4> palette = trapPalette(skin);
    // For a challenge this is the only colour draw, since randColor() passes challenges by.
    m_trapColor = palette[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(palette.size())))];
    if (platform::GameObject* ef = m_ballRunEf.get())
        if (auto* ps = ef->getComponentInChildren<platform::ParticleSystem>(true)) {
            const int ball = ballNo;
            if (ball >= 0 && static_cast<std::size_t>(ball) < AppConst::m_runEfColors.size())
                ps->startColor = AppConst::m_runEfColors[static_cast<std::size_t>(ball)];
        }
}

void MainView::onDisable() { GameManager::Instance().OnPause(); }

void MainView::onDestroy() {
    Engine::EventsMgr::Instance().DetachEvent(SettingsService::kChangedEvent,
                                              Engine::CommonEvent(this, &MainView::onSettingsChanged));
    // The world's clock belongs to whatever scene comes next.
    if (m_paused) platform::Time::setTimeScale(1.0f);
    GameManager& gm = GameManager::Instance();
    // Only the view that is still registered may clear the reference and end the recording. If
    // another view has taken its place, both belong to that one.
    if (gm.m_MainView.get() == this) {
        gm.m_MainView.reset();
        gm.m_recorder.endRun();
    }
}

void MainView::update() {
    GameManager& gm = GameManager::Instance();
    RunRecorder& recorder = gm.m_recorder;
    // Gathers the turns made during this frame, from drag and keys alike, so that the recorder
    // gets one sum at the end.
    m_frameTurn = 0.0f;
    // A challenge's progress bar eases here rather than by a tween: a gap passed allocates nothing.
    if (m_progress.running())
        if (platform::Slider* bar = m_misSlider.get()) bar->setValue(m_progress.advance(platform::Time::deltaTime()));
    if (recorder.playing()) {
        // A replay: the recorded inputs and turns stand in for the player's.
        if (recorder.held()) return;
        // The inputs come first because a start or resume among them changes the flags tested just
        // below.
        recorder.forEachInputDue(ReplayPhase::BeforeUpdate, [this](ReplayEventKind k) { replayInput(k); });
        if (!m_paused) {
            turn(recorder.turnOfFrame());
            if (gm.m_isGameStart) streamTube();
        }
        recorder.frameDone(platform::Time::deltaTime(), m_frameTurn);
        return;
    }
    const platform::Input& in = platform::Input::current();
    // Return, Space or the pad's A start a challenge as its first touch does.
    if (in.actionPressed(platform::Action::Confirm))
        if (platform::GameObject* overlay = m_mainMenuView.get(); overlay && overlay->activeSelf()) {
            recorder.noteInput(ReplayEventKind::Start);
            clickStartGame();
        }
    // Tested before steering, so the frame that pauses no longer turns the ball or lays a segment.
    // Losing the window's focus pauses as well.
    if (!m_paused && gm.m_isGameStart &&
        (in.actionPressed(platform::Action::Pause) || in.actionPressed(platform::Action::Back) || in.focusLostThisFrame()))
        pause();
    // The pause panel takes the keys while paused.
    if (!m_paused) {
        steerByAxis();
        // While the pointer is held its position is read every frame; onTouchMove() works out the
        // change itself.
        if (gm.m_isGameStart && m_isMouseDown) {
            const glm::vec2 p = platform::Input::current().mousePosition();
            onTouchMove({p.x, p.y, 0.0f});
        }
        if (gm.m_isGameStart) streamTube();
    }
    // Paused, the world's clock stands still, so the pause adds nothing.
    if (gm.m_isGameStart) PlayStats::Instance().addPlayTime(platform::Time::deltaTime());
    // Comes last, so that m_frameTurn holds the frame's whole turn.
    recorder.frameDone(platform::Time::deltaTime(), m_frameTurn);
}

void MainView::lateUpdate() {
    RunRecorder& recorder = GameManager::Instance().m_recorder;
    // Plays the inputs recorded as coming after the update, so they take effect at the same point
    // of the frame as they did in the run.
    recorder.forEachInputDue(ReplayPhase::AfterUpdate, [this](ReplayEventKind k) { replayInput(k); });
}

// The recorded pause only stops the run screen's frames: the recorded frame times already
// hold the stopped clock, and a watched replay shows no pause panel.
void MainView::replayInput(ReplayEventKind kind) {
    switch (kind) {
        case ReplayEventKind::Start: clickStartGame(); break;
        case ReplayEventKind::Revive: GameManager::Instance().reStartGame(); break;
        case ReplayEventKind::Pause: m_paused = true; break;
        case ReplayEventKind::Resume: m_paused = false; break;
        case ReplayEventKind::Quit:
            m_paused = false;
            // Set before endGame(), which then stops the ball and returns without a burst, as when
            // the player quits.
            m_quitting = true;
            GameManager::Instance().endGame(false);
            break;
        default: break;
    }
}

// ------------------------------------------------------------------ the tube stream

platform::GameObject* MainView::placeSegment(const platform::GameObject& templ) {
    platform::GameObject* root = m_trapRoot.get();
    platform::GameObject* seg = platform::instantiate(templ, root ? &root->transform() : nullptr);
    seg->transform().setLocalScale(glm::vec3(1.0f));
    seg->transform().setLocalPosition({0.0f, 0.0f, static_cast<float>(m_tunnelStartZ)});
    // Segments stand 20 units apart along z, the same step that streamTube() uses for its
    // threshold.
    m_tunnelStartZ += 20;
    // Entries whose object is gone are dropped first, so the count, the front and index 4 all
    // refer to living segments.
    std::erase_if(m_tunnels, [](const platform::Ref<platform::GameObject>& t) { return !t; });
    // Tested before the new segment is added: with ten in place the oldest goes, and the tube is
    // back at ten.
    if (m_tunnels.size() > 9) {
        if (platform::GameObject* oldest = m_tunnels.front().get()) {
            // Taken out of the tube's root right away, whenever the destruction itself takes
            // effect.
            oldest->transform().setParent(nullptr, false);
            platform::destroy(oldest);
        }
        m_tunnels.erase(m_tunnels.begin());
    }
    m_tunnels.emplace_back(seg);
    ++m_segmentsPlaced;
    GameManager::Instance().m_recorder.makeRoom();
    return seg;
}

void MainView::addTunnel(int tp) {
    auto templ = ResourcesLoad::Load<platform::Prefab>(paths::kPlainSegment);
    if (!templ) return;
    platform::GameObject* seg = placeSegment(templ->root());
    if (auto* tv = seg->getComponent<TunnelView>()) tv->m_trapInd = tp;
}

void MainView::addTunnel(const MissionData& data) {
    auto templ = ResourcesLoad::Load<platform::Prefab>(paths::segment(data.tunId));
    if (!templ) {
        platform::log::errorf("No segment template for token {}; a plain segment stands in", data.tunId);
        // The token is used up all the same; the plain segment fills its place so the tube has no
        // hole.
        addTunnel(1);
        return;
    }
    platform::GameObject* seg = placeSegment(templ->root());
    if (auto* tv = seg->getComponent<TunnelView>()) {
        // Set straight after placing, so the values are there before the segment starts.
        tv->m_trapInd = data.tunId;
        tv->m_rotaVal = data.rtoVal;
        tv->m_rataSpeedInd = data.rtoInd;
    }
}

// Takes the next token from the run state, which advances its position or draws a new endless
// piece.
void MainView::addMission() { addTunnel(GameManager::Instance().getMissionData()); }

void MainView::streamTube() {
    platform::GameObject* carrier = m_ballBgObj.get();
    if (!carrier) return;
    // One segment is laid for every 20 units the carrier travels, and at most one per call. With
    // the threshold at 40 and the carrier at 41, one is laid and the next waits for 60.
    if (carrier->transform().localPosition().z < static_cast<float>(m_tunnelStartNewZ)) return;
    m_tunnelStartNewZ += 20;
    // Obstacle and plain segments take turns, which leaves a clear stretch between two obstacles.
    if (m_isTrap) {
        m_isTrap = false;
        addMission();
    } else {
        m_isTrap = true;
        addTunnel(1);
    }
    m_skipTrap += 1;
    // Laying a segment shifts the list by one, so the segments come to index 4 one after another
    // and show their obstacle there.
    if (m_tunnels.size() > 4)
        if (platform::GameObject* fifth = m_tunnels[4].get())
            if (auto* tv = fifth->getComponent<TunnelView>()) tv->ShowTrap();
    // The gaps between these steps grow by one segment each time. The duration limit is tested
    // before adding, so 200 still becomes 203 and then stays.
    if (m_skipTrap >= m_skipTrapMax) {
        m_skipTrap = 0;
        m_skipTrapMax += 1;
        if (MoveAnimation* ani = m_ballAni.get())
            if (ani->m_duration <= 200.0f) ani->m_duration += 3.0f;
    }
}

// ------------------------------------------------------------------ steering

void MainView::onTouchEnter() {
    GameManager& gm = GameManager::Instance();
    if (gm.m_recorder.playing()) return;  // the player's input is off during a replay
    if (platform::GameObject* overlay = m_mainMenuView.get(); overlay && overlay->activeSelf()) {
        // Noted before the start itself, so that the recording has the touch ahead of what it sets
        // off.
        gm.m_recorder.noteInput(ReplayEventKind::Start);
        clickStartGame();
    }
    m_isMouseDown = true;
    // Zero stands for "no position yet": the first onTouchMove() after a press only stores where
    // the pointer is.
    m_touchPos = glm::vec2(0.0f);
}

// A release counts even when no run is in progress (a finger lifted after a death): the ball
// turns only between a press and its release.
void MainView::onTouchExit() {
    m_isMouseDown = false;
    m_touchPos = glm::vec2(0.0f);
}

void MainView::onTouchMove(const glm::vec3& pos) {
    if (!GameManager::Instance().m_isGameStart) return;
    // Without this step the first move would count the pointer's full x as a drag and spin the
    // ball.
    if (glm::dot(m_touchPos, m_touchPos) < 1e-10f) {
        m_touchPos = {pos.x, pos.y};
        return;
    }
    const float dx = pos.x - m_touchPos.x;
    // Stored before the small-move test, so movements of less than a pixel are dropped and do not
    // add up.
    m_touchPos = {pos.x, pos.y};
    if (dx > -1.0f && dx < 1.0f) return;
    turn(steerDegreesPerScreenPixel() * dx);
}

float MainView::steerDegreesPerScreenPixel() const {
    // Scales by screen height, so a drag over the same share of the screen turns the ball equally
    // far. At twice the reference height one pixel counts for half.
    return m_steerDegreesPerPixel * static_cast<float>(GameSettings::kReferenceHeight) /
           static_cast<float>(platform::Screen::current().height());
}

void MainView::onSettingsChanged(const std::any& data) {
    // The pointer form of any_cast gives null for another payload type, and the settings then stay
    // as they are.
    const auto* settings = std::any_cast<GameSettings>(&data);
    if (!settings) return;
    m_steerDegreesPerPixel = static_cast<float>(settings->steerDegreesPerPixel);
    m_keySteerDegreesPerSecond = static_cast<float>(settings->keyTurnDegreesPerSecond);
}

void MainView::turn(float degrees) {
    if (degrees == 0.0f) return;
    // Counted here because drag, keys and replay all turn the ball through this method.
    m_frameTurn += degrees;
    // Carrier and ball root get the same turn about z, so they stay aligned with each other.
    for (platform::GameObject* o : {m_ballBgObj.get(), m_ballObjRoot.get()}) {
        if (!o) continue;
        const glm::vec3 e = o->transform().localEulerAngles();
        o->transform().setLocalEulerAngles({e.x, e.y, e.z + degrees});
    }
}

void MainView::steerByAxis() {
    float axis = platform::Input::current().axis(platform::Action::Steer);
    // Set by pause(): a direction still held when the run resumes is ignored until the axis has
    // been back at zero once.
    if (m_steerLatched) {
        if (axis != 0.0f) return;
        m_steerLatched = false;
    }
    // The turn below is a speed times the frame time: half deflection at 180 degrees per second
    // over 0.02 s gives 1.8 degrees.
    if (axis == 0.0f || !GameManager::Instance().m_isGameStart) return;
    // Right turns like a drag to the right.
    turn(axis * m_keySteerDegreesPerSecond * platform::Time::deltaTime());
}

// ------------------------------------------------------------------ pause

void MainView::pause() {
    if (m_paused || !GameManager::Instance().m_isGameStart) return;
    GameManager::Instance().m_recorder.noteInput(ReplayEventKind::Pause);
    m_paused = true;
    // A stopped clock halts whatever moves by delta time; resume() or onDestroy() sets it going
    // again.
    platform::Time::setTimeScale(0.0f);
    // The press is forgotten, so a drag after the pause needs a new touch.
    m_isMouseDown = false;
    m_touchPos = glm::vec2(0.0f);
    m_steerLatched = true;
    showPanel<PausePanel>(m_pauseView.get());
}

void MainView::resume() {
    if (!m_paused) return;
    GameManager::Instance().m_recorder.noteInput(ReplayEventKind::Resume);
    m_paused = false;
    platform::Time::setTimeScale(1.0f);
    setActive(m_pauseView, false);
}

void MainView::quitRun() {
    if (!m_paused) return;
    // Restores the clock and hides the panel before the run is ended; the recording therefore
    // holds a resume followed by the quit.
    resume();
    // Must be set before endGame(), which comes back to this view and would otherwise show the
    // fail panel.
    m_quitting = true;
    GameManager::Instance().m_recorder.noteInput(ReplayEventKind::Quit);
    GameManager::Instance().endGame(false);
    // Comes after the settlement, because leaveHome() counts on the run being settled.
    if (platform::GameObject* fail = m_faileView.get())
        for (const auto& c : fail->components())
            if (auto* panel = dynamic_cast<FailPanel*>(c.get())) panel->leaveHome();
}

// ------------------------------------------------------------------ the run

void MainView::clickStartGame() {
    GameManager& gm = GameManager::Instance();
    gm.startGame(gm.m_gameTp);
    // Works out the position of the next segment from the number already laid: ten give 20 * 10 -
    // 20 = 180.
    m_tunnelStartZ = 20 * static_cast<std::int32_t>(m_tunnels.size()) - 20;
    if (MoveAnimation* ani = m_ballAni.get()) ani->m_isStart = true;
    setActive(m_mainMenuView, false);
}

void MainView::changeTunnel(int ind) {
    if (ind < 0 || static_cast<std::size_t>(ind) >= AppConst::m_bgColors.size()) {
        platform::log::warnf("changeTunnel: no tube skin {}; the background stays", ind);
        return;
    }
    if (platform::Camera* cam = platform::Camera::main())
        cam->backgroundColor = AppConst::m_bgColors[static_cast<std::size_t>(ind)];
}

void MainView::changeBallObj(int ind) {
    if (ind == m_ballInd) return;
    // Kept even if the model is missing; endGame() picks the burst effect by this number.
    m_ballInd = ind;
    platform::GameObject* ball = replaceBallModel(m_ballObj, m_ballObjRoot.get(), ind);
    if (!ball) {
        platform::log::errorf("No ball model {}; the run has no ball to show", ind);
        return;
    }
    if (ball->transform().childCount() > 0) {
        platform::GameObject& body = ball->transform().child(0)->gameObject();
        body.addComponent<BallView>();
        // The models are unit spheres scaled to the ball's size: the trigger is the whole ball.
        auto* trigger = body.addComponent<platform::SphereCollider>();
        trigger->setRadius(1.0f);
        trigger->setTrigger(true);
        // Kinematic, because the ball is moved through its transform and not by forces.
        body.addComponent<platform::Rigidbody>()->setKinematic(true);
    }
}

void MainView::endGame(bool isWin) {
    // Comes before the early returns, so the ball stops however the run ended.
    if (MoveAnimation* ani = m_ballAni.get()) ani->m_isStart = false;
    if (m_quitting) return;  // left from the pause panel: no fail panel, no revive
    const bool replay = GameManager::Instance().m_recorder.playing();
    if (isWin && replay) return;
    if (isWin) {
        // Home by itself after 3 s unless the player picks a way on the panel first.
        invoke("backHome", 3.0f, [this] { backHome(); });
        showPanel<CompletePanel>(m_completeView.get());
        AdControl::Instance().ShowAd(
            "3", [] {}, [] {});
        return;
    }
    // A replay shows the ball burst but gets no fail panel, which would offer a revive and
    // payments.
    if (!replay) showPanel<FailPanel>(m_faileView.get());
    setActive(m_ballObj, false);
    if (auto templ = ResourcesLoad::Load<platform::Prefab>(paths::burstEffect(m_ballInd))) {
        platform::GameObject* root = m_ballObjRoot.get();
        // The burst becomes a sibling of the ball's root, so the root's local position can be
        // copied to it unchanged.
        platform::Transform* parent = root ? root->transform().parent() : nullptr;
        platform::GameObject* burst = platform::instantiate(templ->root(), parent);
        burst->transform().setLocalScale(glm::vec3(1.0f));
        if (root) burst->transform().setLocalPosition(root->transform().localPosition());
        // Remembered so that reStartGame() can remove the burst on a revive.
        m_ballBreakObj = burst;
    }
    setActive(m_ballRunEf, false);
}

// Undoes what endGame() did on a death: the ball moves and shows again, the fail panel closes and
// the burst goes away.
void MainView::reStartGame() {
    if (MoveAnimation* ani = m_ballAni.get()) ani->m_isStart = true;
    // Steering after a revive waits for a new press, so the ball never jumps to where the
    // pointer wandered while the fail panel was up.
    m_isMouseDown = false;
    m_touchPos = glm::vec2(0.0f);
    setActive(m_mainMenuView, false);
    setActive(m_faileView, false);
    setActive(m_ballObj, true);
    setActive(m_ballRunEf, true);
    if (platform::GameObject* burst = m_ballBreakObj.get()) {
        burst->transform().setParent(nullptr, false);
        platform::destroy(burst);
        m_ballBreakObj.reset();
    }
    saveEf({});
}

void MainView::saveEf(const std::any&) {
    // Reduced motion: the revived ball stays in sight instead of blinking.
    if (Accessibility::reducedMotion()) return;
    // Each round hides the ball for 0.1 s and shows it for 0.1 s, so eleven rounds last about 2.2
    // s. A round ends with the ball shown, so it stays visible afterwards.
    auto seq = platform::tween::sequence(gameObject());
    seq.appendCallback([this] { setActive(m_ballObj, false); })
        .appendInterval(0.1f)
        .appendCallback([this] { setActive(m_ballObj, true); })
        .appendInterval(0.1f)
        .loops(11);
}

void MainView::wudi(float tims) {
    // The flag lives in the run state and outlasts this view; besides wudiEnd(), preparing the
    // next run clears it.
    GameManager::Instance().m_isWudi = true;
    invoke("wudiEnd", tims, [this] { wudiEnd(); });
}

void MainView::wudiEnd() { GameManager::Instance().m_isWudi = false; }

void MainView::backHome() { SceneManager::Instance().LoadSceneAsync(kMainMenuScene); }

void MainView::flushScore() { setText(m_coinTxt, std::to_string(GameManager::Instance().m_gameScore)); }

void MainView::flushPoint() {
    GameManager& gm = GameManager::Instance();
    setText(m_scoreTxt, std::to_string(gm.m_gamePoints));
    // An endless run has no progress bar, so only its points are updated.
    if (gm.m_gameTp < 1) return;
    setText(m_sliVal, gm.passProgressText());
    if (platform::Slider* bar = m_misSlider.get()) {
        // Starts from where the bar stands now, so a gap passed while it is still easing carries
        // on without a jump. update() moves it on.
        m_progress.start(bar->value(), gm.passProgress(), kProgressSeconds);
    }
}

}  // namespace gyro
