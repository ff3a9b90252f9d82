// The SDL side of RenderBackend. In software (headless, and windows by default) frames are
// drawn by SoftwareRaster into pixels of our own, only the rectangles a frame changes
// (DamageMap); a window copies those rectangles into its surface and shows just them. An
// accelerated window draws whole frames through SDL's renderer, with textures uploaded on
// first use and again when their version changes.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <numeric>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DamageMap.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/SoftwareRaster.h"
#include "platform/Texture.h"
#include "platform/X11Watch.h"

namespace engine {

// DrawArea passes DrawVertex arrays to SDL through a reinterpret_cast instead of converting them,
// so the size and the offsets of position, colour and texture coordinates must match. A change
// that breaks this fails here at build time.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {
constexpr size_t kRunReserve = 32768;
// The SDL event number that Wake posts, 0 until the first window registers it. The backends of a
// process share it, and it is atomic so that Wake can read it from another thread.
std::atomic<uint32_t> wakeEvent{0};

struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
};

// Letters, digits and F1 to F12 map by their distance from the start of their range, so the
// KeyCode values must run in the same order without gaps: SDLK_c is 2 past SDLK_a and becomes
// KeyCode::A + 2. Both Enter keys give Return, and Android's back key counts as Escape. Keys not
// listed give None, which HandleKey drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// A button other than right or middle, extra side buttons included, counts as left.
MouseButton MapButton(uint8_t button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

bool Overlaps(const ClipRect& a, const ClipRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

SDL_Rect ToSdl(const ClipRect& r) { return {r.x, r.y, r.width, r.height}; }

// Larger sizes were taken, and then crashed the first frame drawn into them.
bool SizeAllowed(int width, int height) {
    if (width > 0 && height > 0 && width <= RenderBackend::kMaxSize && height <= RenderBackend::kMaxSize) return true;
    Log::Error("RenderBackend - cannot draw at " + std::to_string(width) + " x " + std::to_string(height) + ": a side must be 1 to " +
               std::to_string(RenderBackend::kMaxSize) + " pixels");
    return false;
}
}  // namespace

// Holds the state behind RenderBackend for both paths. Without a window it is headless, and path
// keeps its Software default. A frame goes through Draw, which notes in unpresented what it
// touched, and then Present, which shows and empties that list; window events in between can
// resize the picture or mark it as lost. Apart from released, the members have no lock and must
// stay on the render thread.
struct RenderBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // the accelerated path only
    PixelBuffer frame;                 // the software path's pixels
    SDL_Surface* frameSurface = nullptr;  // frame as a surface, to copy into the window
    RenderPath path = RenderPath::Software;
    int width = 0, height = 0;
    float pixelScale = 1;
    bool quit = false;
    bool exposed = false;  // the window lost its pixels on screen and needs them shown again
    std::unordered_map<uint64_t, Uploaded> textures;

    DamageMap damage;
    std::vector<ClipRect> rects;         // what the last Draw changed
    std::vector<SDL_Rect> unpresented;   // drawn since the last Present
    // One run of triangles with the same texture and clip, for the accelerated renderer.
    std::vector<SDL_Vertex> run;
    std::vector<int> runIndices;
    SDL_Texture* runTexture = nullptr;
    ClipRect runClip;

    // Textures may die on any thread (a downloaded picture dropped by a worker), but
    // SDL textures belong to the render thread: ids wait here until the next Draw.
    std::mutex releasedLock;
    std::vector<uint64_t> released;

    // Guards Live. Release takes this lock first and a backend's releasedLock second; code that
    // took them in the other order could deadlock with it.
    static std::mutex& LiveLock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<Impl*>& Live() {
        static std::vector<Impl*> live;
        return live;
    }
    // A texture does not know which backends uploaded it, so its id goes to every live one, and
    // DropReleased skips ids it has no texture for.
    static void Release(uint64_t id) {
        std::lock_guard guard(LiveLock());
        for (Impl* impl : Live()) {
            std::lock_guard own(impl->releasedLock);
            impl->released.push_back(id);
        }
    }

    Impl() {
        released.reserve(64);
        rects.reserve(DamageMap::kMaxRects + 1);
        unpresented.reserve(4 * DamageMap::kMaxRects);
        std::lock_guard guard(LiveLock());
        Live().push_back(this);
        Texture::SetReleaseHook(&Release);
    }
    ~Impl() {
        {
            // Leaving the list comes first: after this block, Release on another thread can no
            // longer reach this object.
            std::lock_guard guard(LiveLock());
            std::erase(Live(), this);
        }
        // Textures go before their renderer, because SDL frees a renderer's textures along with it
        // and the map would be left with stale pointers.
        DropTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (frameSurface) SDL_FreeSurface(frameSurface);
        // CreateWindow started the video subsystem for this window and SDL counts the starts, so
        // the stop is paired with the window. Headless backends started nothing and stop nothing.
        if (window) {
            X11Watch::Forget(window);
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void DropTextures() {
        for (auto& [id, up] : textures) SDL_DestroyTexture(up.texture);
        textures.clear();
    }

    void DropReleased() {
        std::lock_guard own(releasedLock);
        for (uint64_t id : released) {
            auto it = textures.find(id);
            if (it == textures.end()) continue;
            SDL_DestroyTexture(it->second.texture);
            textures.erase(it);
        }
        released.clear();
    }

    // Marks the whole picture as needing to be shown again. The software path also gets pixels of
    // the new size, while the accelerated one draws into SDL's back buffer and returns early. path
    // must be settled before this runs, which is why CreateWindow calls CreateRenderer before
    // Measure.
    void Resize(int w, int h) {
        width = w;
        height = h;
        damage.Reset(width, height);
        exposed = true;
        if (path != RenderPath::Software) return;
        if (frame.width != w || frame.height != h) frame = PixelBuffer(w, h);
        // The surface borrows frame's memory, w * 4 bytes a row, so it is made again whenever that
        // memory may have moved. With blending off, a copy overwrites the window's pixels whatever
        // their alpha.
        if (frameSurface) SDL_FreeSurface(frameSurface);
        frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (frameSurface) SDL_SetSurfaceBlendMode(frameSurface, SDL_BLENDMODE_NONE);
    }

    void Measure() {
        int w = 0, h = 0, points = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        else SDL_GetWindowSizeInPixels(window, &w, &h);
        SDL_GetWindowSize(window, &points, nullptr);
        // Pixels per window unit: a window 800 units wide with 1600 pixels gives 2. WindowToPixels
        // needs it for mouse positions; a width of zero falls back to 1.
        pixelScale = points > 0 ? static_cast<float>(w) / points : 1.f;
        Resize(w, h);
        Screen::SetSize(width, height, pixelScale);
    }

    SDL_Texture* Upload(const Texture& texture) {
        if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
        // The lookup adds an empty entry for a new id, so a first use falls through to creating
        // the texture, and a failed creation must erase the entry again.
        Uploaded& up = textures[texture.Id()];
        if (up.texture && up.version == texture.Version()) return up.texture;
        int w = 0, h = 0;
        if (up.texture) SDL_QueryTexture(up.texture, nullptr, nullptr, &w, &h);
        // A stale texture of the same size is refilled in place. A new size needs a new SDL
        // texture, as the size is fixed at creation.
        if (!up.texture || w != texture.Width() || h != texture.Height()) {
            if (up.texture) SDL_DestroyTexture(up.texture);
            up.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
            if (!up.texture) {
                Log::Error(std::string("RenderBackend - cannot create a texture: ") + SDL_GetError());
                textures.erase(texture.Id());
                return nullptr;
            }
            SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_SetTextureScaleMode(up.texture, texture.Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_UpdateTexture(up.texture, nullptr, texture.Pixels().rgba.data(), texture.Width() * 4);
        up.version = texture.Version();
        return up.texture;
    }

    void Flush() {
        if (run.empty()) return;
        // The vertices are already in draw order, so the indices are just 0, 1, 2 and so on. They
        // are kept between calls and extended when a run is longer than those before it; the first
        // n are passed on.
        if (runIndices.size() < run.size()) {
            size_t from = runIndices.size();
            runIndices.resize(run.size());
            std::iota(runIndices.begin() + static_cast<std::ptrdiff_t>(from), runIndices.end(), static_cast<int>(from));
        }
        SDL_Rect clip = ToSdl(runClip);
        SDL_RenderSetClipRect(renderer, &clip);
        int n = static_cast<int>(run.size());
        SDL_RenderGeometry(renderer, runTexture, run.data(), n, runIndices.data(), n);
        run.clear();
    }

    // A clear is a fill of the area: SDL's clear would ignore the clip.
    void Fill(const ClipRect& area, const DrawVertex& c) {
        // The triangles collected so far lie under the clear and must be drawn first. Blending is
        // off during the fill so that a translucent clear colour replaces the pixels instead of
        // mixing with them.
        Flush();
        SDL_Rect r = ToSdl(area);
        SDL_RenderSetClipRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    bool Draw(const DrawList& list) {
        DropReleased();
        // Compare fills rects with the areas to redraw. When it returns false, frame and
        // unpresented stay as they are.
        if (!damage.Compare(list, rects)) return false;
        if (path == RenderPath::Software) {
            for (const ClipRect& area : rects) {
                SoftwareRaster::Draw(list, area, frame);
                // Appended, not replaced: several draws may come before one Present, which must
                // then show what each of them changed.
                unpresented.push_back(ToSdl(area));
            }
            return true;
        }
        // The accelerated renderer's back buffer does not outlive a present: whole frames only.
        ClipRect all{0, 0, width, height};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        DrawArea(list, all);
        SDL_RenderSetClipRect(renderer, nullptr);
        unpresented.assign(1, ToSdl(all));
        return true;
    }

    // The drawn rectangles into the window's surface (all of it after an expose), then shown.
    void ShowSoftware() {
        // Fetched on each call, because SDL drops the old window surface when the window is
        // resized.
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        if (!screen || !frameSurface) return;
        if (exposed) unpresented.assign(1, SDL_Rect{0, 0, width, height});
        for (SDL_Rect r : unpresented) {
            SDL_Rect to = r;
            SDL_BlitSurface(frameSurface, &r, screen, &to);
        }
        if (!unpresented.empty()) SDL_UpdateWindowSurfaceRects(window, unpresented.data(), static_cast<int>(unpresented.size()));
    }

    // A software window can show lost pixels again from frame without a new draw. The accelerated
    // one presents after a draw, which is why Exposed damages the whole picture on that path.
    // Headless, this just empties the list.
    void Present() {
        if (window && path == RenderPath::Software) ShowSoftware();
        else if (window && !unpresented.empty()) SDL_RenderPresent(renderer);
        exposed = false;
        unpresented.clear();
    }

    bool ReadPixels(PixelBuffer& out) {
        try {
            if (out.width != width || out.height != height) out = PixelBuffer(width, height);
        } catch (const std::bad_alloc&) {
            Log::Error("RenderBackend - no memory to read " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
            return false;
        }
        if (path == RenderPath::Software) {
            std::copy(frame.rgba.begin(), frame.rgba.end(), out.rgba.begin());
            return true;
        }
        // Reads the back buffer, so on this path it belongs after Draw and before Present.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
            Log::Error(std::string("RenderBackend - cannot read pixels: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    // Window units from the top left become pixels from the bottom left. In a window of 400 x 300
    // units at scale 2, so 600 pixels high, the point (10, 20) becomes (20, 560).
    Vector2 WindowToPixels(float x, float y) const {
        return {x * pixelScale, static_cast<float>(height) - y * pixelScale};
    }

    void Exposed() {
        exposed = true;
        if (path == RenderPath::Accelerated) damage.DamageAll();
    }

    // Accelerated: a texture for every texture the frame draws, uploaded when stale.
    void DrawArea(const DrawList& list, const ClipRect& area) {
        // Gathers primitives into runs and sends each run in one SDL call. Draw order is kept: a
        // run ends when the texture or clip changes, at a clear, and after the last primitive.
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
        const std::vector<int>& indices = list.Indices();
        const std::vector<DrawBatch>& batches = list.Batches();
        for (const DrawPrimitive& p : list.Primitives()) {
            if (!Overlaps(p.bounds, area)) continue;
            const DrawBatch& batch = batches[static_cast<size_t>(p.batch)];
            if (batch.clear) {
                Fill(area, batch.clearColor);
                continue;
            }
            ClipRect clip = batch.clipped ? batch.clip.Intersect(area) : area;
            if (clip.width <= 0 || clip.height <= 0) continue;
            SDL_Texture* texture = batch.texture ? Upload(*batch.texture) : nullptr;
            // When the upload fails the primitive is skipped, as going on with null would draw a
            // plain coloured shape. That is right just for batches that have no texture.
            if (batch.texture && !texture) continue;
            if (!run.empty() && (texture != runTexture || !(clip == runClip))) Flush();
            runTexture = texture;
            runClip = clip;
            // Indices count from the batch's first vertex, while firstIndex is a position in the
            // list's whole index array.
            const SDL_Vertex* base = vertices + batch.firstVertex;
            for (int i = p.firstIndex; i < p.firstIndex + p.indexCount; ++i) run.push_back(base[indices[static_cast<size_t>(i)]]);
        }
        Flush();
    }

    void HandleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Measure(); break;
            case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED: Exposed(); break;
            case SDL_WINDOWEVENT_CLOSE: quit = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Input::PushEvent(InputEvent::LostFocus());
                Engine::SendApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::SendApplicationFocus(true); break;
            default: break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& e) {
        if (e.type == SDL_KEYDOWN && e.keysym.sym == SDLK_q && (e.keysym.mod & KMOD_CTRL)) quit = true;
        // A held key sends repeated downs, of which input gets the first alone. Typed text comes
        // separately, as SDL_TEXTINPUT.
        if (e.repeat) return;
        KeyCode key = MapKey(e.keysym.sym);
        if (key == KeyCode::None) return;
        Input::PushEvent(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    }

    void HandleTouch(const SDL_TouchFingerEvent& e) {
        // SDL gives finger positions as fractions of the window with y downwards, so pixelScale
        // plays no part: (0.25, 0.1) in 800 x 600 pixels becomes (200, 540).
        Vector2 p{e.x * width, (1.f - e.y) * height};
        if (e.type == SDL_FINGERDOWN) Input::PushEvent(InputEvent::TouchDown(e.fingerId, p));
        else if (e.type == SDL_FINGERMOTION) Input::PushEvent(InputEvent::TouchMove(e.fingerId, p));
        else Input::PushEvent(InputEvent::TouchUp(e.fingerId, p));
    }

    // The event that Wake posts has no case here and falls to the default: ending the wait is its
    // whole effect.
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            case SDL_SYSWMEVENT:
                if (X11Watch::IsDestroyed(window, e)) quit = true;
                break;
            case SDL_KEYDOWN: case SDL_KEYUP: HandleKey(e.key); break;
            case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
            case SDL_MOUSEMOTION:
                Input::PushEvent(InputEvent::MouseMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
                break;
            case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: {
                Vector2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                MouseButton b = MapButton(e.button.button);
                Input::PushEvent(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(b, p) : InputEvent::MouseUp(b, p));
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::PushEvent(InputEvent::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}));
                break;
            case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: HandleTouch(e.tfinger); break;
            default: break;
        }
    }

    void Poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        if (X11Watch::Destroyed(window)) quit = true;
    }

    bool Wait(double seconds) {
        // Rounded up so that a wait shorter than a millisecond still sleeps instead of making the
        // caller's loop a busy one: 0.0004 s becomes 1 ms. The limit of one hour keeps the
        // conversion to int in range, and negative times become 0.
        int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 3600.0 * 1000.0));
        SDL_Event e;
        bool woken = SDL_WaitEventTimeout(&e, ms) != 0;
        // The wait took one event off the queue, so it is handled here; Poll then drains the rest.
        if (woken) Handle(e);
        Poll();
        return woken;
    }

    // The accelerated renderer where it was asked for (or where only it fills the pixels
    // of a high-density window) and a GPU driver is there; our software raster into the
    // window's own surface otherwise.
    bool CreateRenderer(WindowOptions::Path wanted) {
        int points = 0, pixels = 0;
        SDL_GetWindowSize(window, &points, nullptr);
        SDL_GetWindowSizeInPixels(window, &pixels, nullptr);
        bool accelerated = wanted == WindowOptions::Path::Accelerated ||
                           (wanted == WindowOptions::Path::Automatic && pixels > points);
        if (accelerated) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (renderer) {
                path = RenderPath::Accelerated;
                run.reserve(kRunReserve);
                runIndices.reserve(kRunReserve);
                return true;
            }
            Log::Warning(std::string("RenderBackend - no accelerated renderer, drawing in software: ") + SDL_GetError());
        }
        path = RenderPath::Software;
        // Reached just when there is no renderer, as SDL does not allow a renderer and a window
        // surface on the same window. Without a surface, software frames would have nowhere to go.
        return SDL_GetWindowSurface(window) != nullptr;
    }
};

RenderBackend::RenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because the unique_ptr has to delete it.
RenderBackend::~RenderBackend() = default;

std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(const WindowOptions& options) {
    if (!SizeAllowed(options.width, options.height)) return nullptr;
    // Touches and the mouse each report once: no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer draws into the window's own pixels, not into a GPU texture
    // behind them (which would load a GL driver for nothing).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    X11Watch::Prepare();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("RenderBackend - no video: ") + SDL_GetError());
        return nullptr;
    }
    if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Error(std::string("RenderBackend - cannot open a window: ") + SDL_GetError());
        // impl has no window yet, so its destructor will not stop the video subsystem. When
        // CreateRenderer fails below there is a window, and the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    X11Watch::Watch(impl->window);
    if (!impl->CreateRenderer(options.path)) {
        Log::Error(std::string("RenderBackend - no renderer: ") + SDL_GetError());
        return nullptr;
    }
    impl->Measure();
    return std::unique_ptr<RenderBackend>(new RenderBackend(std::move(impl)));
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
    if (!SizeAllowed(width, height)) return nullptr;
    auto impl = std::make_unique<Impl>();
    try {
        // A new Impl is on the software path, so this allocates the pixels. If that throws, impl's
        // destructor takes it off the live list on return.
        impl->Resize(width, height);
    } catch (const std::bad_alloc&) {
        Log::Error("RenderBackend - no memory for a " + std::to_string(width) + " x " + std::to_string(height) + " target");
        return nullptr;
    }
    return std::unique_ptr<RenderBackend>(new RenderBackend(std::move(impl)));
}

bool RenderBackend::Headless() const { return impl_->window == nullptr; }
RenderPath RenderBackend::Path() const { return impl_->path; }
int RenderBackend::Width() const { return impl_->width; }
int RenderBackend::Height() const { return impl_->height; }
float RenderBackend::PixelScale() const { return impl_->pixelScale; }

void RenderBackend::PollEvents() {
    if (impl_->window) impl_->Poll();
}

// Headless, this returns false at once, without sleeping.
bool RenderBackend::WaitEvents(double seconds) { return impl_->window && impl_->Wait(seconds); }

// Makes a blocked WaitEvents return by posting an event, which SDL allows from other threads. It
// does nothing before the first window has registered the event or while SDL's event subsystem is
// down.
void RenderBackend::Wake() {
    uint32_t type = wakeEvent;
    if (type == 0 || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

bool RenderBackend::QuitRequested() const { return impl_->quit; }
bool RenderBackend::Draw(const DrawList& list) { return impl_->Draw(list); }
void RenderBackend::Present() { impl_->Present(); }
void RenderBackend::DamageAll() { impl_->damage.DamageAll(); }

bool RenderBackend::ReadPixels(PixelBuffer& out) { return impl_->ReadPixels(out); }

}  // namespace engine
