// Watches a program start from outside, as a player's eye would: through the X server.
//
//   first_frame_probe [--settle SECONDS] -- COMMAND [ARGS...]
//
// Starts COMMAND, waits for its first top-level window to be mapped, and takes the
// window's pixels at each X DAMAGE report from then on. SECONDS (default 1.5) after the
// window shows it takes the window three more times: the pixels that differ among those
// three move (a turning sunburst, say) and are left out; the first frame taken that
// equals the last one on every other pixel is the first complete frame. Prints
//   map MS first-frame MS
// both counted from just before COMMAND is started, then ends COMMAND (SIGTERM).
// Exit status 1 when the program shows no window or no complete frame.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/// Frames kept from the start on, and every how many pixels either way one is kept.
constexpr int kMaxFrames = 24, kStep = 2;
/// The late frames that tell what moves, taken this far apart.
constexpr int kLate = 3;
constexpr useconds_t kLateGap = 300000;

using Clock = std::chrono::steady_clock;

struct Frame {
    double at = 0; ///< ms from the start: when the X server reported the change
    int w = 0, h = 0;
    std::vector<unsigned> pixels; ///< 0xRRGGBB
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool take(Display* d, Window win, double at, Frame& f) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, win, &a)) return false;
    XImage* image = XGetImage(d, win, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    f.at = at;
    f.w = (a.width + kStep - 1) / kStep;
    f.h = (a.height + kStep - 1) / kStep;
    f.pixels.resize(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h));
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            f.pixels[static_cast<std::size_t>(y * f.w + x)] =
                static_cast<unsigned>(XGetPixel(image, x * kStep, y * kStep)) & 0xffffff;
    XDestroyImage(image);
    return true;
}

bool near(unsigned a, unsigned b) {
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > 2 || d < -2) return false;
    }
    return true;
}

/// The frame shows everything that stands still in the late frames (a pixel in five
/// thousand may differ: a rounding, a caret).
bool complete(const Frame& f, const std::vector<Frame>& late) {
    const Frame& last = late.back();
    for (const Frame& l : late)
        if (l.w != last.w || l.h != last.h) return false;
    if (f.w != last.w || f.h != last.h) return false;
    long still = 0, wrong = 0;
    for (std::size_t i = 0; i < last.pixels.size(); ++i) {
        bool moving = false;
        for (const Frame& l : late)
            moving = moving || !near(l.pixels[i], last.pixels[i]);
        if (moving) continue;
        ++still;
        wrong += !near(f.pixels[i], last.pixels[i]);
    }
    return still > static_cast<long>(last.pixels.size()) / 4 && wrong * 5000 <= still;
}

} // namespace

int main(int argc, char** argv) {
    double settle = 1.5;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) settle = std::atof(argv[++i]);
    if (i + 1 >= argc || settle <= 0) {
        std::fprintf(stderr, "usage: first_frame_probe [--settle SECONDS] -- COMMAND [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!d || !XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame_probe: no X display with the DAMAGE extension\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        std::perror("first_frame_probe: cannot start the program");
        _exit(127);
    }

    std::vector<Frame> frames;
    Window win = 0;
    double mapped = -1;
    auto note = [&](double at) {
        Frame f;
        if (frames.size() < kMaxFrames && take(d, win, at, f)) frames.push_back(std::move(f));
    };
    while (msSince(start) < 10000 && (mapped < 0 || msSince(start) < mapped + settle * 1e3)) {
        if (!XPending(d)) {
            usleep(200);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        double at = msSince(start);
        if (e.type == MapNotify && !win && e.xmap.event == root) {
            win = e.xmap.window;
            mapped = at;
            XDamageCreate(d, win, XDamageReportNonEmpty);
            note(at); // what the window holds as it is mapped
        } else if (e.type == damageEvent + XDamageNotify) {
            XDamageSubtract(d, reinterpret_cast<XDamageNotifyEvent*>(&e)->damage, None, None);
            note(at);
        }
    }
    std::vector<Frame> late;
    for (int k = 0; win && k < kLate; ++k) {
        Frame f;
        if (!take(d, win, msSince(start), f)) break;
        late.push_back(std::move(f));
        usleep(kLateGap);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);

    int status = 1;
    if (!win) {
        std::fprintf(stderr, "first_frame_probe: the program showed no window\n");
    } else if (late.size() == kLate) {
        for (const Frame& f : frames)
            if (complete(f, late)) {
                std::printf("map %.1f first-frame %.1f\n", mapped, f.at);
                status = 0;
                break;
            }
        if (status != 0)
            std::fprintf(stderr, "first_frame_probe: no complete frame among the first %zu\n",
                         frames.size());
    }
    XCloseDisplay(d);
    return status;
}
