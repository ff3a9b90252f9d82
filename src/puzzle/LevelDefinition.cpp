/*
 * Turns a level's JSON into a checked definition and keeps it by path. Load asks FromJson for the
 * level; FromJson reads through a FieldReader that remembers just the first problem, so reading
 * can run on without a test after every field. Once all fields are in, PlayabilityProblems
 * compares the piece lists with each other and with the blocked cells. ClearCount stands apart: it
 * asks the save store on each call, so progress is not part of the cached content.
 */
#include "puzzle/LevelDefinition.h"

#include <cstdint>
#include <map>
#include <set>

#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace puzzle {

// Replaces the first "{0}" only; a format without one comes back unchanged. "a_{0}" with "7" gives
// "a_7".
std::string FormatKey(std::string_view format, std::string_view value) {
    std::string out(format);
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

namespace {

// Reads fields and keeps the first problem it meets, with the field's name.
struct FieldReader {
    // Empty means no problem so far. Fail writes only while it is empty, so follow-up errors
    // cannot hide the cause.
    std::string error;
    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& field, const std::string& what) {
        if (error.empty()) error = "field " + field + ": " + what;
    }
    // Returns a number even after a failure, so callers must ask Failed() before relying on it.
    int Int(const engine::Json& j, const std::string& field) {
        if (!j.Exists()) Fail(field, "missing");
        else if (!j.IsInt()) Fail(field, "expected an integer");
        return j.AsInt();
    }
    std::string Text(const engine::Json& j, const std::string& field) {
        if (!j.IsString()) Fail(field, j.Exists() ? "expected a text" : "missing");
        return std::string(j.AsString());
    }
    // Silent after an earlier failure, when the value may not be a real size.
    void GridSide(int value, const std::string& field, const char* unit) {
        if (!Failed() && value > GameDefine::LEVEL_MAX_GRID_SIZE)
            Fail(field, std::to_string(value) + " " + unit + ", more than the " + std::to_string(GameDefine::LEVEL_MAX_GRID_SIZE) +
                            " a board can have");
    }
    // A negative cellCount turns the range check off. With a 4 by 3 grid cellCount is 12, so 0 to
    // 11 pass and 12 fails.
    std::vector<int> Cells(const engine::Json& j, const std::string& field, int64_t cellCount) {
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
            // A bad cell is kept too; it does no harm because FromJson drops the whole level on
            // failure.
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
    r.GridSide(level->Width, "Width", "columns");
    r.GridSide(level->Height, "Height", "rows");
    // One factor is widened to 64 bits first, so the product cannot overflow an int before cells
    // are compared with it.
    int64_t cells = r.Failed() ? -1 : int64_t{level->Width} * level->Height;
    engine::Json pieces = root.Find("Levels");
    if (!pieces.IsArray()) r.Fail("Levels", pieces.Exists() ? "expected an array" : "missing");
    for (size_t i = 0; i < pieces.Size() && !r.Failed(); ++i) {
        std::string at = "Levels[" + std::to_string(i) + "].Array";
        level->Levels.push_back({r.Cells(pieces.At(i).Find("Array"), at, cells)});
    }
    // These numbers are not checked against the grid: -1 accepts any integer.
    level->Index = r.Cells(root.Find("Index"), "Index", -1);
    // Optional: a missing or null field leaves the list empty, while any other type that is not an
    // array is refused.
    if (engine::Json hinder = root.Find("Hinder"); hinder.Exists() && !hinder.IsNull()) level->Hinder = r.Cells(hinder, "Hinder", cells);
    if (!r.Failed())
        if (auto problems = level->PlayabilityProblems(); !problems.empty()) r.error = problems.front();
    if (r.Failed()) {
        if (error) *error = r.error;
        return nullptr;
    }
    return level;
}

// Collects every problem instead of stopping at the first; FromJson then reports only the front
// one, so the order of the checks decides which message is seen.
std::vector<std::string> LevelDefinition::PlayabilityProblems() const {
    std::vector<std::string> problems;
    auto fail = [&](const std::string& field, const std::string& what) { problems.push_back("field " + field + ": " + what); };
    int pieces = static_cast<int>(Levels.size());
    if (pieces == 0) fail("Levels", "no pieces");
    else if (Blockcount < 1 || Blockcount > pieces)
        fail("Blockcount", std::to_string(Blockcount) + " is not between 1 and the number of pieces (" + std::to_string(pieces) + ")");
    std::set<int> blocked(Hinder.begin(), Hinder.end());
    std::map<int, int> owner;  // cell -> the first piece that has it
    for (int i = 0; i < pieces; ++i) {
        std::string field = "Levels[" + std::to_string(i) + "].Array";
        const std::vector<int>& cells = Levels[static_cast<size_t>(i)].Array;
        if (cells.empty()) fail(field, "piece " + std::to_string(i) + " has no cell");
        for (int c : cells) {
            std::string cell = "cell " + std::to_string(c);
            if (blocked.count(c)) fail(field, cell + " is blocked (in Hinder)");
            // emplace keeps the first owner, so later claims are reported against it. Pieces {3,
            // 4} and {4, 5} give "cell 4 also belongs to piece 0" for piece 1; a repeat inside one
            // piece finds its own index instead.
            auto [at, fresh] = owner.emplace(c, i);
            if (fresh) continue;
            if (at->second == i) fail(field, cell + " is listed twice");
            else fail(field, cell + " also belongs to piece " + std::to_string(at->second));
        }
    }
    return problems;
}

std::shared_ptr<const LevelDefinition> LevelDefinition::Load(const std::string& path, std::string* error) {
    struct Loaded {
        std::shared_ptr<const LevelDefinition> level;
        std::string error;
    };
    // Failures are stored as well, so a bad path is neither read nor logged again in this process.
    static std::map<std::string, Loaded> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Loaded loaded;
        if (auto doc = engine::Resources::LoadJson(path)) {
            auto slash = path.rfind('/');
            loaded.level = FromJson(doc->Root(), slash == std::string::npos ? path : path.substr(slash + 1), &loaded.error);
            if (!loaded.level) engine::Log::Error("LevelDefinition - " + path + ": " + loaded.error);
        } else {
            loaded.error = "missing or not JSON";
        }
        it = cache.emplace(path, std::move(loaded)).first;
    }
    // A level that loaded has an empty reason, so success clears whatever the caller's string
    // held.
    if (error) *error = it->second.error;
    return it->second.level;
}

const std::string& LevelDefinition::ClearCountKey() const {
    // Built on first use and then kept, so Key must not change afterwards.
    if (m_ClearCountKey.empty()) m_ClearCountKey = FormatKey(GameDefine::USER_DATA_KEY_LEVEL_CLEAR_COUNT, Key);
    return m_ClearCountKey;
}

int LevelDefinition::ClearCount() const {
    auto* store = GSaveGameManager::Instance();
    // Without a save store the level counts as never cleared.
    return store && store->SyncSave() ? store->SyncSave()->Load(ClearCountKey(), int32_t{0}) : 0;
}

}  // namespace puzzle
