// The SDL side of RenderBackend: a window with an accelerated (or software) renderer, or
// a software renderer on an offscreen surface. Draw lists go to SDL_RenderGeometry as
// they are; textures are uploaded on first use and again when their version changes.
#include <SDL.h>

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/Texture.h"

namespace engine {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {
struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
};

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

MouseButton MapButton(uint8_t button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}
}  // namespace

struct RenderBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    float pixelScale = 1;
    bool quit = false;
    std::unordered_map<uint64_t, Uploaded> textures;

    // Textures may die on any thread (a downloaded picture dropped by a worker), but
    // SDL textures belong to the render thread: ids wait here until the next Draw.
    std::mutex releasedLock;
    std::vector<uint64_t> released;

    static std::mutex& LiveLock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<Impl*>& Live() {
        static std::vector<Impl*> live;
        return live;
    }
    static void Release(uint64_t id) {
        std::lock_guard guard(LiveLock());
        for (Impl* impl : Live()) {
            std::lock_guard own(impl->releasedLock);
            impl->released.push_back(id);
        }
    }

    Impl() {
        released.reserve(64);
        std::lock_guard guard(LiveLock());
        Live().push_back(this);
        Texture::SetReleaseHook(&Release);
    }
    ~Impl() {
        {
            std::lock_guard guard(LiveLock());
            std::erase(Live(), this);
        }
        for (auto& [id, up] : textures) SDL_DestroyTexture(up.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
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

    void Measure() {
        int w = 0, h = 0, points = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (window) SDL_GetWindowSize(window, &points, nullptr);
        width = w;
        height = h;
        pixelScale = points > 0 ? static_cast<float>(w) / points : 1.f;
        Screen::SetSize(width, height, pixelScale);
    }

    SDL_Texture* Upload(const Texture& texture) {
        if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
        Uploaded& up = textures[texture.Id()];
        if (up.texture && up.version == texture.Version()) return up.texture;
        int w = 0, h = 0;
        if (up.texture) SDL_QueryTexture(up.texture, nullptr, nullptr, &w, &h);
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

    void Draw(const DrawList& list) {
        DropReleased();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer, nullptr);
        bool clipped = false;
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
        const int* indices = list.Indices().data();
        for (const DrawBatch& batch : list.Batches()) {
            if (batch.clear) {
                const DrawVertex& c = batch.clearColor;
                if (clipped) SDL_RenderSetClipRect(renderer, nullptr);
                clipped = false;
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer);
                continue;
            }
            if (batch.clipped) {
                SDL_Rect r{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
                if (r.w <= 0 || r.h <= 0) continue;
                SDL_RenderSetClipRect(renderer, &r);
            } else if (clipped) {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            clipped = batch.clipped;
            SDL_Texture* texture = batch.texture ? Upload(*batch.texture) : nullptr;
            if (batch.texture && !texture) continue;
            SDL_RenderGeometry(renderer, texture, vertices + batch.firstVertex, batch.vertexCount,
                               indices + batch.firstIndex, batch.indexCount);
        }
    }

    Vector2 WindowToPixels(float x, float y) const {
        return {x * pixelScale, static_cast<float>(height) - y * pixelScale};
    }

    void HandleWindowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: Measure(); break;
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
        if (e.repeat) return;
        KeyCode key = MapKey(e.keysym.sym);
        if (key == KeyCode::None) return;
        Input::PushEvent(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    }

    void HandleTouch(const SDL_TouchFingerEvent& e) {
        Vector2 p{e.x * width, (1.f - e.y) * height};
        if (e.type == SDL_FINGERDOWN) Input::PushEvent(InputEvent::TouchDown(e.fingerId, p));
        else if (e.type == SDL_FINGERMOTION) Input::PushEvent(InputEvent::TouchMove(e.fingerId, p));
        else Input::PushEvent(InputEvent::TouchUp(e.fingerId, p));
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            case SDL_KEYDOWN: case SDL_KEYUP: HandleKey(e.key); break;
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
    }
};

RenderBackend::RenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderBackend::~RenderBackend() = default;

std::unique_ptr<RenderBackend> RenderBackend::CreateWindow(const WindowOptions& options) {
    // Touches and the mouse each report once: no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("RenderBackend - no video: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Error(std::string("RenderBackend - cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) {
        Log::Warning(std::string("RenderBackend - no accelerated renderer, drawing in software: ") + SDL_GetError());
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Log::Error(std::string("RenderBackend - no renderer: ") + SDL_GetError());
        return nullptr;
    }
    impl->Measure();
    return std::unique_ptr<RenderBackend>(new RenderBackend(std::move(impl)));
}

std::unique_ptr<RenderBackend> RenderBackend::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderBackend - headless target needs a positive size");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::Error(std::string("RenderBackend - cannot make an offscreen target: ") + SDL_GetError());
        return nullptr;
    }
    impl->width = width;
    impl->height = height;
    return std::unique_ptr<RenderBackend>(new RenderBackend(std::move(impl)));
}

bool RenderBackend::Headless() const { return impl_->window == nullptr; }
int RenderBackend::Width() const { return impl_->width; }
int RenderBackend::Height() const { return impl_->height; }
float RenderBackend::PixelScale() const { return impl_->pixelScale; }

void RenderBackend::PollEvents() {
    if (impl_->window) impl_->Poll();
}

bool RenderBackend::QuitRequested() const { return impl_->quit; }
void RenderBackend::Draw(const DrawList& list) { impl_->Draw(list); }
void RenderBackend::Present() { SDL_RenderPresent(impl_->renderer); }

bool RenderBackend::ReadPixels(PixelBuffer& out) {
    if (out.width != impl_->width || out.height != impl_->height) out = PixelBuffer(impl_->width, impl_->height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        Log::Error(std::string("RenderBackend - cannot read pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
