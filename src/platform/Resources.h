#pragma once
// Resources: everything the game loads by path from the content folder. Paths have no
// extension and use '/' ("Game/Images/Pack1/Level3", "widgets/BoxWidget"). Templates are
// builder functions registered by path. A missing resource is an empty result, never a crash.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/PixelBuffer.h"

namespace engine {

class AudioClip;
class Font;
class GameObject;
class JsonDocument;
class Sprite;
class Texture;
class Transform;

// A template: builds a fresh object tree under parent (which may be null) and returns its root.
class Template {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    Template(std::string path, Builder builder);
    const std::string& Path() const { return path_; }
    const std::string& Name() const { return name_; }  // the last part of the path
    GameObject* Build(Transform* parent) const;

private:
    std::string path_;
    std::string name_;
    Builder builder_;
};

// A picture read from its file on a worker thread, so that reading it costs the frames
// nothing; a sequence can co_await it. Once it is done, Get() (main thread) makes the
// sprite as LoadSprite does, and LoadSprite finds it in its cache for as long as this
// load is held. On a fixed time step the first look waits for the read, so such runs
// keep the same frame counts.
class SpriteLoad {
public:
    explicit SpriteLoad(std::string path);
    // Waits for the worker when it is still reading.
    ~SpriteLoad();
    SpriteLoad(const SpriteLoad&) = delete;
    SpriteLoad& operator=(const SpriteLoad&) = delete;

    const std::string& Path() const { return path_; }
    bool IsSequenceDone() const;
    // Null (logged) when there is no such picture; waits when asked before it is done.
    std::shared_ptr<Sprite> Get();

private:
    std::string path_;
    std::future<PixelBuffer> pixels_;
    std::shared_ptr<Sprite> sprite_;
    bool made_ = false;
};

class Resources {
public:
    // An empty root goes back to the default: the content installed beside the program
    // (PREFIX/share/tilewright for PREFIX/bin/tilewright), else the build tree's.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    // The file for a content path with the given extension, or "" when the path would
    // leave the content folder ("..", an absolute path).
    static std::string FilePath(std::string_view path, std::string_view extension);
    // Whether that file is there (no load, no log line).
    static bool Exists(std::string_view path, std::string_view extension);

    static void RegisterTemplate(const std::string& path, Template::Builder builder);
    static const Template* LoadTemplate(std::string_view path);

    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<SpriteLoad> LoadSpriteAsync(std::string_view path);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    static std::shared_ptr<Font> LoadFont(std::string_view path, int pointSize);
    static std::shared_ptr<const JsonDocument> LoadJson(std::string_view path);

    // Forgets cached assets (not templates).
    static void UnloadUnusedAssets();

private:
    friend class SpriteLoad;
    // The texture of path from pixels read elsewhere, unless one is cached already.
    static std::shared_ptr<Texture> AdoptTexture(std::string_view path, PixelBuffer pixels);
};

// Copies of templates and of objects built from templates.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, Transform* parent = nullptr);
// Rebuilds the template the object came from, with the object's name, active state and
// local placement. An object not built from a template cannot be copied (logged, null).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace engine
