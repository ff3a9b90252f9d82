/*
 * Turns content paths into file names under one root folder and keeps the registry of object
 * templates. The root is settled lazily: a use that finds it empty searches for the folder and
 * stores the answer, which then stays until SetContentRoot replaces it. Templates enter a map
 * through RegisterTemplate and leave it as pointers from LoadTemplate. Instantiate runs their
 * builder, and Build marks each object with its template, which is what later lets the object
 * itself be copied.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <map>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#ifndef TW_INSTALLED_CONTENT
#error "TW_INSTALLED_CONTENT: where the installed content lies, from the program's folder"
#endif

namespace engine {
namespace {

// Installed, the content lies under the data folder of the prefix; in a build tree the
// game, the tests and the benchmarks sit one folder below the content.
std::string DefaultRoot() {
    namespace fs = std::filesystem;
    const fs::path program = Device::ExecutableFolder();
    for (const fs::path& candidate : {program / TW_INSTALLED_CONTENT, program / ".." / "content"}) {
        std::error_code error;
        // The Game subfolder must exist for a candidate to count. With the error argument an
        // absent or unreadable folder reads as false instead of throwing, so the search moves on.
        if (fs::is_directory(candidate / "Game", error)) return fs::weakly_canonical(candidate, error).string();
    }
    Log::Error("Resources - no content beside " + program.string() + "; --content names the folder");
    // Relative to the working directory. Not being empty, it is stored like a found root, so the
    // search and its log line do not repeat.
    return "content";
}

std::string& StoredRoot() {
    static std::string root;  // empty until asked or set
    return root;
}

std::string& Root() {
    std::string& root = StoredRoot();
    // Empty stands for "not settled", so SetContentRoot("") makes the next use search again.
    if (root.empty()) root = DefaultRoot();
    return root;
}
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Templates() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> t;
    return t;
}
}  // namespace

Template::Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {
    // "widgets/BoxWidget" is named "BoxWidget"; a path without a slash is its own name.
    auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

GameObject* Template::Build(Transform* parent) const {
    GameObject* go = builder_(parent);
    if (!go) return nullptr;
    // The object refers to this template from now on, so the template must outlive it.
    go->source_ = this;
    return go;
}

void Resources::SetContentRoot(std::string root) { StoredRoot() = std::move(root); }
const std::string& Resources::ContentRoot() { return Root(); }

std::string Resources::FilePath(std::string_view path, std::string_view extension) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return "";
    // Reject any ".." segment so content paths cannot reach outside the content folder.
    size_t start = 0;
    // Whole segments are compared: "a/../b" is refused at its second one, while "a..b" passes. A
    // path ending in '/' gives an empty last segment, which the <= still allows.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "";
        start = end + 1;
    }
    std::string full = Root();
    full += '/';
    full += path;
    full += extension;
    return full;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    std::string file = FilePath(path, extension);
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

void Resources::RegisterTemplate(const std::string& path, Template::Builder builder) {
    // Replaced in place: callers may hold the template from an earlier registration.
    auto& slot = Templates()[path];
    // Objects built earlier point at this same template, so copying them now runs the new builder.
    if (slot) *slot = Template(path, std::move(builder));
    else slot = std::make_unique<Template>(path, std::move(builder));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    auto& t = Templates();
    auto it = t.find(path);
    if (it == t.end()) {
        Log::Warning("Resources - no template at " + std::string(path));
        return nullptr;
    }
    return it->second.get();
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    GameObject* go = original.Build(parent);
    if (go) go->SetName(original.Name() + "(Clone)");
    return go;
}

GameObject* Instantiate(const Template& original, Vector3 position, Transform* parent) {
    GameObject* go = Instantiate(original, parent);
    if (go) go->transform()->SetPosition(position);
    return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    if (!original->Source()) {
        Log::Error("Instantiate - " + original->Name() + " was not built from a template");
        return nullptr;
    }
    GameObject* go = original->Source()->Build(parent);
    if (!go) return nullptr;
    // A copy of a copy gains the suffix again: "BoxWidget(Clone)(Clone)".
    go->SetName(original->Name() + "(Clone)");
    Transform* from = original->transform();
    go->transform()->SetLocalPosition(from->LocalPosition());
    go->transform()->SetLocalRotationZ(from->LocalRotationZ());
    go->transform()->SetLocalScale(from->LocalScale());
    go->SetActive(original->ActiveSelf());
    return go;
}

}  // namespace engine
