#pragma once
// X11Watch: a window of the X11 video driver can be destroyed by someone else (a window
// manager's "destroy", xdotool windowclose). Xlib then reports every later use of the
// window as an error, and its default answer ends the process on the spot, without the
// save that a close request gets. The watch notices the destruction (as a window event)
// and takes the errors that name a watched window, so the run loop can end normally.
// Off X11 every call does nothing.
union SDL_Event;
struct SDL_Window;

namespace engine {

class X11Watch {
public:
    // Before the video subsystem starts: takes Xlib's errors from then on.
    static void Prepare();
    static void Watch(SDL_Window* window);
    static void Forget(SDL_Window* window);
    // Whether e reports the X11 window of window destroyed.
    static bool IsDestroyed(SDL_Window* window, const SDL_Event& e);
    // Whether an X11 error has named the window since it was watched.
    static bool Destroyed(SDL_Window* window);
};

}  // namespace engine
