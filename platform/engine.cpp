/*
 * Runs the game frame by frame: each frame sets the clock, delivers queued pointer events, calls
 * the active components, then advances routines, tweens and scene changes in a fixed order.
 * Pointer events are hit-tested against click areas projected onto the screen, and one press
 * record carries a press through enter, tap, drag and exit. Platform time is a real clock less the
 * time spent paused. A new engine becomes the current one and its destructor brings back the one
 * before, so engines must be destroyed in reverse order of creation.
 */
#include "platform/engine.h"

#include "platform/ad_networks.h"
#include "platform/clip_player.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

namespace {
Engine* gCurrent = nullptr;

// For the square (0,0), (10,0), (10,10), (0,10), the point (5,5) gives 50 at every edge and is
// inside; (15,5) gives 50, then -50, and is outside.
bool insideQuad(const std::array<Vec3, 4>& q, float x, float y) {
    // The corners go round the quad; the point is inside when it lies on the same side
    // of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vec3 a = q[i];
        Vec3 b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (!(std::fabs(cross) >= 1e-6f)) continue; // on the edge's line, or NaN
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    // The sign is still 0 when every edge was skipped, so a quad shrunk to a point is never hit.
    return sign != 0;
}
} // namespace

Engine& current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine::Engine(Screen screen, std::unique_ptr<Settings> settings,
               std::unique_ptr<AudioOutput> audio)
    : previous_(gCurrent), screen_(screen),
      settings_(settings ? std::move(settings) : std::make_unique<Settings>()),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()),
      wallStart_(std::chrono::system_clock::now()) {
    realClock_ = [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    gCurrent = this;
}

Engine::~Engine() {
    forEachActive(&ActiveList::all, [](Component& c) { c.onApplicationQuit(); });
    // The scenes go while this engine is still current and its services still exist, so
    // destructors run from here can reach both.
    scenes_.clear();
    gCurrent = previous_;
}

template <class F>
std::shared_ptr<ActiveList> Engine::forEachActive(std::vector<Component*> ActiveList::*which, F f) {
    std::shared_ptr<ActiveList> list = activeList();
    // Nodes are only freed at step 7, so the pointers stay valid through the frame. Once
    // a callback has changed the tree, a node switched off meanwhile is skipped.
    for (Component* c : (*list).*which)
        if (list->current() || c->node()->activeInHierarchy()) f(*c);
    return list;
}

void Engine::runFrameAt(double t) {
    // 1. the clock
    ++frames_;
    time_ = t;
    // Cleared every frame, so a component has to ask again in each frame that shows a running
    // clock.
    clockTicking_ = false;

    // 2. input
    input_.beginFrame([this] { return adNetworks_ && adNetworks_->takeBackKey(); });
    // The queue is emptied before delivery, so an event queued by a callback waits for the next
    // frame and cannot disturb this loop.
    auto events = std::exchange(pointerQueue_, {});
    for (auto& e : events) {
        if (e.what == Pointer::Down) pointerDown(e.x, e.y);
        if (e.what == Pointer::Move) pointerMove(e.x, e.y);
        if (e.what == Pointer::Up) pointerUp();
    }

    // 3. per-frame callbacks
    auto started = forEachActive(&ActiveList::unstarted, [](Component& c) { c.runStart(); });
    if (started->current()) started->unstarted.clear(); // none was left out
    forEachActive(&ActiveList::updating, [](Component& c) { c.update(); });

    // 4. routines, then delayed calls
    scheduler_.run(time_);

    // 5. tweens and sequences
    animator_.advance(time_);

    // 6. the interface pass
    forEachActive(&ActiveList::interface, [](Component& c) { c.onGui(); });

    // 7. destruction and scene loads
    scenes_.endOfFrame();
}

void Engine::tap(Node* n) {
    if (auto* b = n->getComponent<ClickBinding>()) b->click();
    // The listeners are gathered after the click handler has run, so a component the handler adds
    // to this node gets the callback too.
    callEach(*n, &Component::onPointerClick);
}

void Engine::tapAt(Node* n, float x, float y) {
    tapPoint_ = {x, y};
    tap(n);
    tapPoint_.reset();
}

void Engine::callEach(Node& n, void (Component::*callback)()) {
    std::vector<Component*> listeners; // a callback may add components
    for (auto& c : n.components())
        listeners.push_back(c.get());
    for (Component* c : listeners)
        (c->*callback)();
}

void Engine::notify(const NodeRef& n, void (Component::*callback)()) {
    if (Node* node = n.get()) callEach(*node, callback);
}

std::optional<Engine::PointerAt> Engine::pointer() const {
    if (!press_) return std::nullopt;
    return PointerAt{press_->x, press_->y, press_->atX, press_->atY};
}

Node* Engine::pointerDown(float x, float y) {
    if (press_) pointerUp(); // a second press ends the first
    Node* hit = hitTest(x, y);
    // The press is recorded before any callback, so enter and tap handlers can already read
    // `pointer()`. The tap comes on the way down: a press that turns into a drag has already
    // clicked.
    press_ = Press{hit, hit, x, y, false, x, y};
    notify(press_->over, &Component::onPointerEnter);
    if (hit) tapAt(hit, x, y);
    return hit;
}

void Engine::pointerMove(float x, float y) {
    if (!press_) return;
    Node* hit = hitTest(x, y);
    if (hit != press_->over.get()) {
        notify(std::exchange(press_->over, hit), &Component::onPointerExit);
        notify(press_->over, &Component::onPointerEnter);
    }
    // Updated after exit and enter, which therefore still see the previous position, and before
    // the drag callbacks, which see the new one.
    press_->atX = x;
    press_->atY = y;
    // Going from (100,100) to (106,108) is exactly 10 pixels and begins the drag. This same move
    // then also sends onDrag, to the node pressed first even when the pointer is over another.
    if (!press_->dragging && std::hypot(x - press_->x, y - press_->y) >= kDragStart) {
        press_->dragging = true;
        notify(press_->pressed, &Component::onBeginDrag);
    }
    if (press_->dragging) notify(press_->pressed, &Component::onDrag);
}

void Engine::pointerUp() {
    if (!press_) return;
    // The drag ends while the pointer is still known: its end may look where it is.
    if (press_->dragging) notify(press_->pressed, &Component::onEndDrag);
    // The onEndDrag callback may itself have ended the press.
    if (!press_) return;
    // The press is cleared before the exit callback, which finds no pointer down.
    Press ended = *std::exchange(press_, std::nullopt);
    notify(ended.over, &Component::onPointerExit);
}

Camera* Engine::mainCamera() const {
    const std::vector<Camera*>& cameras = activeList()->cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Rect Engine::screenRect(const Node* n) const {
    Size area;
    if (auto* b = n->getComponent<ClickBinding>())
        area = b->area();
    else if (auto* img = n->getComponent<Image>())
        area = img->size;
    Camera* cam = mainCamera();
    // The result is the upright box around the four projected corners, so a turned node gets a
    // rectangle larger than itself. With neither a binding nor an image the area is zero and the
    // box shrinks to the node's position.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        Vec3 w = n->transformPoint({sx * area.w * 0.5f, sy * area.h * 0.5f, 0});
        Vec3 s = cam ? cam->worldToScreenPoint(w) : w;
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Node* Engine::hitTest(float x, float y) const {
    // Also false for NaN, which no comparison lets through.
    bool onScreen = x >= 0 && y >= 0 && x < static_cast<float>(screen_.width) &&
                    y < static_cast<float>(screen_.height);
    if (!onScreen) return nullptr;
    Camera* cam = mainCamera();
    Node* top = nullptr;
    // The loop does not stop at the first hit: the last match in the list counts as topmost.
    for (ClickBinding* b : activeList()->clickBindings()) {
        Size area = b->area();
        std::array<Vec3, 4> quad;
        int i = 0;
        // The corners must go round the quad in this order, or the side test in insideQuad fails.
        for (auto [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            Vec3 w = b->node()->transformPoint({sx * area.w * 0.5f, sy * area.h * 0.5f, 0});
            quad[i++] = cam ? cam->worldToScreenPoint(w) : w;
        }
        if (insideQuad(quad, x, y)) top = b->node();
    }
    return top;
}

double Engine::clockNow() const {
    // Paused at reading 10 and resumed at 25, the clock stays at 10 meanwhile; at reading 27 it
    // gives 27 - 15 = 12.
    return (pausedAt_ ? *pausedAt_ : realClock_()) - pausedFor_;
}

void Engine::pauseClock() {
    if (pausedAt_) return;
    // Set before the callbacks, so they already see the clock standing. A repeated pause returns
    // above and keeps the first reading.
    pausedAt_ = realClock_();
    forEachActive(&ActiveList::all, [](Component& c) { c.onApplicationPause(true); });
}

void Engine::resumeClock() {
    if (!pausedAt_) return;
    pausedFor_ += realClock_() - *pausedAt_;
    pausedAt_.reset();
    forEachActive(&ActiveList::all, [](Component& c) { c.onApplicationPause(false); });
}

std::chrono::system_clock::time_point Engine::wallClock() const {
    // `time_` leaves out the pauses, so they are added back here; a pause counts once resumeClock
    // has added it to `pausedFor_`.
    return wallStart_ +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(
               std::chrono::duration<double>(time_ + pausedFor_)) +
           wallOffset_;
}

bool Engine::animating() const {
    if (animator_.needsEveryFrame() || scheduler_.hasPerFrameWaits() || scenes_.loadPending() ||
        !pointerQueue_.empty())
        return true;
    const std::vector<ClipPlayer*>& clips = activeList()->clipPlayers();
    return std::any_of(clips.begin(), clips.end(), [](ClipPlayer* p) { return p->isPlaying(); });
}

double Engine::secondsToNextTimer() const {
    double due = animator_.nextSlowFrame();
    // A negative `due` means no slow frame, so it is tested before taking the minimum, which it
    // would otherwise win.
    if (double wake = 0; scheduler_.nextTimedWake(wake)) due = due < 0 ? wake : std::min(due, wake);
    // An overdue timer gives 0, which keeps it apart from -1 for none. With the time at 4, a slow
    // frame due at 5 and a wake at 4.5, the answer is 0.5.
    return due < 0 ? -1 : std::max(0.0, due - time_);
}

} // namespace engine
