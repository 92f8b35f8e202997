// Watches a program start from outside, as a player's eye would: through the X server.
//
//   first_frame_probe [--settle SECONDS] [--reference IMAGE.ppm] -- COMMAND [ARGS...]
//
// Starts COMMAND, waits for its first top-level window to be mapped, and takes the
// window's pixels at each X DAMAGE report from then on. The first complete frame is the
// first one taken that equals the reference on every pixel (bar one in two hundred: a
// card that has just begun to move). The reference is the image given (for a program that can draw
// its own first frame to a file), else the window as it settles: SECONDS (default 1.5) after it
// shows, the window is taken a few more times; the pixels that differ among those late frames move
// (an animation) and are left out, the others must equal the last late frame. Prints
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
constexpr int kLate = 6;
constexpr useconds_t kLateGap = 130000;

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

/// A binary PPM (P6, 8 bits a channel), kept as the frames are.
bool readPpm(const char* path, Frame& f) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int w = 0, h = 0, depth = 0;
    bool ok = std::fscanf(in, "P6 %d %d %d", &w, &h, &depth) == 3 && depth == 255 &&
              std::fgetc(in) != EOF && w > 0 && h > 0;
    std::vector<unsigned char> rgb(ok ? static_cast<std::size_t>(w) * h * 3 : 0);
    ok = ok && std::fread(rgb.data(), 1, rgb.size(), in) == rgb.size();
    std::fclose(in);
    if (!ok) return false;
    f.w = (w + kStep - 1) / kStep;
    f.h = (h + kStep - 1) / kStep;
    f.pixels.resize(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h));
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const unsigned char* p =
                &rgb[(static_cast<std::size_t>(y) * kStep * w + x * kStep) * 3];
            f.pixels[static_cast<std::size_t>(y * f.w + x)] = p[0] << 16 | p[1] << 8 | p[2];
        }
    return true;
}

/// The frame shows every pixel of the reference that stands still in all of `still`
/// (a pixel in five thousand may differ: a rounding, a caret).
bool complete(const Frame& f, const Frame& reference, const std::vector<Frame>& still) {
    if (f.w != reference.w || f.h != reference.h) return false;
    for (const Frame& s : still)
        if (s.w != reference.w || s.h != reference.h) return false;
    long counted = 0, wrong = 0;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        bool moving = false;
        for (const Frame& s : still)
            moving = moving || !near(s.pixels[i], reference.pixels[i]);
        if (moving) continue;
        ++counted;
        wrong += !near(f.pixels[i], reference.pixels[i]);
    }
    return counted > static_cast<long>(reference.pixels.size()) / 4 && wrong * 200 <= counted;
}

} // namespace

int main(int argc, char** argv) {
    double settle = 1.5;
    const char* referencePath = nullptr;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settle = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--reference") == 0 && i + 1 < argc)
            referencePath = argv[++i];
    if (i + 1 >= argc || settle <= 0) {
        std::fprintf(stderr, "usage: first_frame_probe [--settle SECONDS] [--reference IMAGE.ppm] "
                             "-- COMMAND [ARGS...]\n");
        return 2;
    }
    Frame given;
    if (referencePath && !readPpm(referencePath, given)) {
        std::fprintf(stderr, "first_frame_probe: %s is no binary PPM image\n", referencePath);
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
    for (int k = 0; win && !referencePath && k < kLate; ++k) {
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
    } else if (referencePath || late.size() == kLate) {
        const Frame& reference = referencePath ? given : late.back();
        for (const Frame& f : frames)
            if (complete(f, reference, late)) {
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
