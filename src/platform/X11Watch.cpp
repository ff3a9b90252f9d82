#include "platform/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

struct Watched {
    SDL_Window* window;
    unsigned long id;
    bool destroyed;
};

std::mutex lock;
std::vector<Watched> watched;
ErrorHandler previous = nullptr;
std::atomic<bool> installed{false};

unsigned long IdOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// Errors about a watched window mean it is gone; every other error goes on as before.
int OnError(Display* display, XErrorEvent* error) {
    {
        std::lock_guard guard(lock);
        for (Watched& w : watched)
            if (w.id == error->resourceid) {
                w.destroyed = true;
                return 0;
            }
    }
    return previous ? previous(display, error) : 0;
}

}  // namespace

// Xlib is loaded here as SDL's X11 driver loads it, so the game links no X11 library of
// its own. This must come before SDL's driver starts: SDL keeps the handler it finds and
// puts it back before it closes its displays, when the last errors about a destroyed
// window arrive.
void X11Watch::Prepare() {
    if (installed.exchange(true)) return;
    void* xlib = SDL_LoadObject("libX11.so.6");
    auto set = xlib ? reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler")) : nullptr;
    if (set) previous = set(&OnError);
}

void X11Watch::Watch(SDL_Window* window) {
    unsigned long id = IdOf(window);
    if (id == 0) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    std::lock_guard guard(lock);
    watched.push_back({window, id, false});
}

// The id stays watched: tearing the window and the display down may still name it, after
// someone else destroyed it. Only the pointer is let go, which SDL may hand out again.
void X11Watch::Forget(SDL_Window* window) {
    std::lock_guard guard(lock);
    for (Watched& w : watched)
        if (w.window == window) w.window = nullptr;
}

bool X11Watch::IsDestroyed(SDL_Window* window, const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return false;
    std::lock_guard guard(lock);
    bool ours = false;
    for (Watched& w : watched)
        if (w.window == window && w.id == x.xdestroywindow.window) ours = w.destroyed = true;
    return ours;
}

bool X11Watch::Destroyed(SDL_Window* window) {
    std::lock_guard guard(lock);
    for (const Watched& w : watched)
        if (w.window == window) return w.destroyed;
    return false;
}

#else

void X11Watch::Prepare() {}
void X11Watch::Watch(SDL_Window*) {}
void X11Watch::Forget(SDL_Window*) {}
bool X11Watch::IsDestroyed(SDL_Window*, const SDL_Event&) { return false; }
bool X11Watch::Destroyed(SDL_Window*) { return false; }

#endif

}  // namespace engine
