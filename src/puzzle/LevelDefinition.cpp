#include "puzzle/LevelDefinition.h"

#include <map>

#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace puzzle {

std::string FormatKey(std::string_view format, std::string_view value) {
    std::string out(format);
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

namespace {

// Reads fields and keeps the first problem it meets, with the field's name.
struct FieldReader {
    std::string error;
    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& field, const std::string& what) {
        if (error.empty()) error = "field " + field + ": " + what;
    }
    int Int(const engine::Json& j, const std::string& field) {
        if (!j.Exists()) Fail(field, "missing");
        else if (!j.IsInt()) Fail(field, "expected an integer");
        return j.AsInt();
    }
    std::string Text(const engine::Json& j, const std::string& field) {
        if (!j.IsString()) Fail(field, j.Exists() ? "expected a text" : "missing");
        return std::string(j.AsString());
    }
    std::vector<int> Cells(const engine::Json& j, const std::string& field, int cellCount) {
        std::vector<int> out;
        if (!j.IsArray()) {
            Fail(field, j.Exists() ? "expected an array" : "missing");
            return out;
        }
        for (size_t i = 0; i < j.Size(); ++i) {
            std::string at = field + "[" + std::to_string(i) + "]";
            int v = Int(j.At(i), at);
            if (cellCount >= 0 && !Failed() && (v < 0 || v >= cellCount))
                Fail(at, "cell " + std::to_string(v) + " outside the grid of " + std::to_string(cellCount) + " cells");
            out.push_back(v);
        }
        return out;
    }
};

}  // namespace

std::shared_ptr<LevelDefinition> LevelDefinition::FromJson(const engine::Json& root, std::string name, std::string* error) {
    FieldReader r;
    auto level = std::make_shared<LevelDefinition>();
    level->name_ = std::move(name);
    if (!root.IsObject()) r.Fail("(root)", "expected an object");
    level->Key = r.Text(root.Find("Key"), "Key");
    level->RandomSeed = r.Int(root.Find("RandomSeed"), "RandomSeed");
    level->Width = r.Int(root.Find("Width"), "Width");
    level->Height = r.Int(root.Find("Height"), "Height");
    level->Blockcount = r.Int(root.Find("Blockcount"), "Blockcount");
    if (!r.Failed() && (level->Width <= 0 || level->Height <= 0)) r.Fail("Width", "the grid must have at least one cell");
    int cells = r.Failed() ? -1 : level->Width * level->Height;
    engine::Json pieces = root.Find("Levels");
    if (!pieces.IsArray()) r.Fail("Levels", pieces.Exists() ? "expected an array" : "missing");
    for (size_t i = 0; i < pieces.Size() && !r.Failed(); ++i) {
        std::string at = "Levels[" + std::to_string(i) + "].Array";
        level->Levels.push_back({r.Cells(pieces.At(i).Find("Array"), at, cells)});
    }
    level->Index = r.Cells(root.Find("Index"), "Index", -1);
    if (engine::Json hinder = root.Find("Hinder"); hinder.Exists() && !hinder.IsNull()) level->Hinder = r.Cells(hinder, "Hinder", cells);
    if (r.Failed()) {
        if (error) *error = r.error;
        return nullptr;
    }
    return level;
}

std::shared_ptr<const LevelDefinition> LevelDefinition::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const LevelDefinition>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const LevelDefinition> level;
    if (auto doc = engine::Resources::LoadJson(path)) {
        std::string error;
        auto slash = path.rfind('/');
        level = FromJson(doc->Root(), slash == std::string::npos ? path : path.substr(slash + 1), &error);
        if (!level) engine::Log::Error("LevelDefinition - " + path + ": " + error);
    }
    cache[path] = level;
    return level;
}

const std::string& LevelDefinition::ClearCountKey() const {
    if (m_ClearCountKey.empty()) m_ClearCountKey = FormatKey(GameDefine::USER_DATA_KEY_LEVEL_CLEAR_COUNT, Key);
    return m_ClearCountKey;
}

int LevelDefinition::ClearCount() const {
    auto* store = GSaveGameManager::Instance();
    return store && store->SyncSave() ? store->SyncSave()->Load(ClearCountKey(), int32_t{0}) : 0;
}

}  // namespace puzzle
