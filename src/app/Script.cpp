/*
 * Turns a JSON list into checked steps for the scripted player. Load and Parse get a document and
 * pass it to Read, which calls ReadStep for each item; that finds the action in the Actions table,
 * rejects unknown fields and lets the entry's reader fill the ScriptStep through a StepReader. The
 * first problem ends the reading with a null script and one line of error. The script keeps the
 * document, because the steps' JSON values point into it.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace app {
namespace {

using Action = ScriptStep::Action;

constexpr int kDefaultDragFrames = 10;
constexpr double kDefaultTimeout = 10;
constexpr double kSecondsPerHour = 3600;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// %g drops trailing zeros, so 2.0 reads "2" and 0.5 reads "0.5"; it keeps six significant digits,
// which is enough for messages but not for reading a value back.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string PointText(engine::Vector2 p) { return Number(p.x) + "," + Number(p.y); }

// Reads the fields of one step and keeps the first thing wrong with it.
class StepReader {
public:
    // The action name is used only to start the error text, as in "(tap): ...".
    StepReader(engine::Json step, std::string action) : step_(step), action_(std::move(action)) {}

    bool Has(std::string_view key) const { return step_.Find(key).Exists(); }
    // An optional field that is absent leaves out as it was, so a caller sets its default before
    // the call. A field that is present but empty or not a text is an error even when it is
    // optional.
    void Text(std::string_view key, std::string& out, bool required) {
        if (!Has(key)) {
            if (required) Problem("needs " + Quoted(key));
            return;
        }
        std::string_view text = step_.Find(key).AsString();
        if (!step_.Find(key).IsString() || text.empty()) return Problem(Quoted(key) + " must be a non-empty text");
        out = std::string(text);
    }
    void Seconds(std::string_view key, double& out, bool positive) {
        if (!Has(key)) return;
        engine::Json value = step_.Find(key);
        // A value that cannot be read becomes NaN, which the finite test refuses. With positive
        // set, 0 is refused too: a wait may last 0 seconds, a time-out may not.
        double v = value.AsDouble(NAN);
        bool ok = value.IsNumber() && std::isfinite(v) && (positive ? v > 0 : v >= 0);
        if (!ok) return Problem(Quoted(key) + " must be a number of seconds" + (positive ? " above 0" : ""));
        out = v;
    }
    // Unlike Seconds this accepts negative values, since the clock can be moved back.
    void SignedNumber(std::string_view key, double& out) {
        if (!Has(key)) return;
        double v = step_.Find(key).AsDouble(NAN);
        if (!std::isfinite(v)) return Problem(Quoted(key) + " must be a number");
        out = v;
    }
    void Frames(std::string_view key, int& out) {
        if (!Has(key)) return;
        // The fallback 0 is below the minimum, so a value that cannot be read as an integer fails
        // the same test as 0 or a negative count.
        int v = step_.Find(key).AsInt(0);
        if (v < 1) return Problem(Quoted(key) + " must be a whole number of frames, 1 or more");
        out = v;
    }
    void Flag(std::string_view key, bool& out) {
        if (!Has(key)) return;
        if (!step_.Find(key).IsBool()) return Problem(Quoted(key) + " must be true or false");
        out = step_.Find(key).AsBool();
    }
    // A point has no default: when the field is absent that is already a problem, unlike in the
    // other optional readers.
    void Point(std::string_view key, engine::Vector2& out) {
        if (!Has(key)) return Problem("needs " + Quoted(key));
        engine::Json p = step_.Find(key);
        bool ok = p.IsArray() && p.Size() == 2 && p.At(0).IsNumber() && p.At(1).IsNumber() &&
                  std::isfinite(p.At(0).AsDouble()) && std::isfinite(p.At(1).AsDouble());
        if (!ok) return Problem(Quoted(key) + " must be [x, y] in screen pixels");
        out = {p.At(0).AsFloat(), p.At(1).AsFloat()};
    }
    void Problem(std::string what) {
        // Keeps only the first problem. The readers go on after an error, and later complaints
        // must not replace the one reported.
        if (error_.empty()) error_ = "(" + action_ + "): " + std::move(what);
    }
    const std::string& Error() const { return error_; }

private:
    engine::Json step_;
    std::string action_;
    std::string error_;
};

void ReadTap(StepReader& r, ScriptStep& s) {
    bool byName = r.Has("button"), byPoint = r.Has("at");
    // Equal flags mean that both fields or neither was given; exactly one is allowed.
    if (byName == byPoint) return r.Problem("needs either \"button\" (a name or path) or \"at\" ([x, y])");
    if (byName) {
        s.action = Action::TapButton;
        r.Text("button", s.name, true);
    } else {
        s.action = Action::TapPoint;
        r.Point("at", s.from);
    }
}

void ReadDrag(StepReader& r, ScriptStep& s) {
    // Set before Frames is called, which leaves it alone when the step names no count.
    s.frames = kDefaultDragFrames;
    r.Point("from", s.from);
    r.Point("to", s.to);
    r.Frames("frames", s.frames);
}

void ReadWait(StepReader& r, ScriptStep& s) {
    bool byFrames = r.Has("frames"), bySeconds = r.Has("seconds");
    if (byFrames == bySeconds) return r.Problem("needs either \"frames\" or \"seconds\"");
    if (byFrames) {
        // The table lists a wait as WaitFrames; the reader settles the real action from the field
        // that is present.
        s.action = Action::WaitFrames;
        r.Frames("frames", s.frames);
        // The table allows "realtime" for every wait, so the mix with "frames" has to be refused
        // here.
        if (r.Has("realtime")) r.Problem("\"realtime\" goes with \"seconds\"");
    } else {
        s.action = Action::WaitSeconds;
        r.Seconds("seconds", s.seconds, false);
        r.Flag("realtime", s.realtime);
    }
}

void ReadWaitUntil(StepReader& r, ScriptStep& s) {
    r.Text("object", s.name, true);
    // The default state; Text replaces it only when the step gives a valid one.
    std::string state = "exists";
    r.Text("state", state, false);
    if (state == "exists") s.until = ScriptStep::Until::Exists;
    else if (state == "active") s.until = ScriptStep::Until::Active;
    else if (state == "interactable") s.until = ScriptStep::Until::Interactable;
    else r.Problem("\"state\" must be \"exists\", \"active\" or \"interactable\"");
    // The time-out shares the seconds field with the waits: 10 unless "timeout" says otherwise.
    s.seconds = kDefaultTimeout;
    r.Seconds("timeout", s.seconds, true);
}

void ReadClock(StepReader& r, ScriptStep& s) {
    if (!r.Has("hours") && !r.Has("seconds")) return r.Problem("needs \"hours\" or \"seconds\" (or both)");
    double hours = 0;
    r.SignedNumber("hours", hours);
    r.SignedNumber("seconds", s.seconds);
    // Both fields add up, in seconds, and either may be negative: hours 1.5 and seconds -600 give
    // 5400 - 600 = 4800. With only "hours" given, seconds starts from its initial 0.
    s.seconds += hours * kSecondsPerHour;
}

struct ActionEntry {
    const char* name;
    Action action;
    std::vector<std::string_view> fields;  // any other field is a typo
    std::function<void(StepReader&, ScriptStep&)> read;
    bool openFields = false;  // a call's other fields belong to its command
};

// Built on the first call and kept, so ReadStep can hold a pointer to an entry. The action here is
// a first value that ReadTap and ReadWait may change, and an empty read function means the action
// takes no fields.
const std::vector<ActionEntry>& Actions() {
    static const std::vector<ActionEntry> actions = {
        {"tap", Action::TapButton, {"button", "at"}, ReadTap},
        {"drag", Action::Drag, {"from", "to", "frames"}, ReadDrag},
        {"wait", Action::WaitFrames, {"frames", "seconds", "realtime"}, ReadWait},
        {"wait_until", Action::WaitUntil, {"object", "state", "timeout"}, ReadWaitUntil},
        {"pause", Action::Pause, {}, {}},
        {"resume", Action::Resume, {}, {}},
        {"clock", Action::MoveClock, {"hours", "seconds"}, ReadClock},
        {"screenshot", Action::Screenshot, {"path"}, [](StepReader& r, ScriptStep& s) { r.Text("path", s.name, true); }},
        {"dump_save", Action::DumpSave, {"path"}, [](StepReader& r, ScriptStep& s) { r.Text("path", s.name, false); }},
        {"quit", Action::Quit, {}, {}},
        {"call", Action::Call, {"command"}, [](StepReader& r, ScriptStep& s) { r.Text("command", s.name, true); }, true},
    };
    return actions;
}

// Returns the first field that is neither "do" nor listed for the action, or "" when there is
// none. Actions with open fields skip the check, so a call's arguments pass through.
std::string UnknownField(engine::Json json, const ActionEntry& entry) {
    if (entry.openFields) return "";
    for (const engine::JsonMember& m : json.Members()) {
        bool known = m.key == "do";
        for (std::string_view f : entry.fields) known = known || f == m.key;
        if (!known) return "(" + std::string(entry.name) + "): unknown field " + Quoted(m.key);
    }
    return "";
}

std::string ActionNames() {
    std::string names;
    for (const ActionEntry& a : Actions()) names += (names.empty() ? "" : ", ") + std::string(a.name);
    return names;
}

// One step, or the problem with it ("step 3 (tap): ...").
std::string ReadStep(engine::Json json, int number, ScriptStep& step) {
    std::string where = "step " + std::to_string(number);
    if (!json.IsObject()) return where + " must be an object such as {\"do\": \"tap\", \"button\": \"Play\"}";
    std::string_view name = json.Find("do").AsString();
    const ActionEntry* entry = nullptr;
    for (const ActionEntry& a : Actions())
        if (name == a.name) entry = &a;
    if (!entry) {
        std::string what = json.Find("do").IsString() ? "unknown action " + Quoted(name) : "needs \"do\" naming the action";
        // The message lists the valid names, built from the table, so a new action shows up in it
        // without further work.
        return where + ": " + what + " (one of " + ActionNames() + ")";
    }
    step.action = entry->action;
    step.number = number;
    // Only a view into the document; it stays valid as long as the Script that owns the document.
    step.json = json;
    // Checked before the reader runs, so a misspelt "buton" is reported as an unknown field and
    // not as a missing "button".
    std::string error = UnknownField(json, *entry);
    if (error.empty() && entry->read) {
        StepReader reader(json, entry->name);
        entry->read(reader, step);
        error = reader.Error();
    }
    return error.empty() ? "" : where + " " + error;
}

}  // namespace

std::string ScriptStep::Describe() const {
    switch (action) {
        case Action::TapButton: return "tap " + Quoted(name);
        case Action::TapPoint: return "tap at " + PointText(from);
        case Action::Drag: return "drag " + PointText(from) + " to " + PointText(to);
        case Action::WaitFrames: return "wait " + std::to_string(frames) + " frames";
        case Action::WaitSeconds: return "wait " + Number(seconds) + (realtime ? " s of real time" : " s");
        case Action::WaitUntil: {
            // Indexed by the value of until, so the order must match the Until enum.
            const char* states[] = {"exists", "active", "interactable"};
            return "wait_until " + Quoted(name) + " " + states[static_cast<int>(until)];
        }
        case Action::Pause: return "pause";
        case Action::Resume: return "resume";
        case Action::MoveClock: {
            // Whole hours print as hours, anything else as seconds: 7200 gives "clock +2 h", 4800
            // gives "clock +4800 s" and -3600 gives "clock -1 h". The minus sign comes from the
            // number itself, so only the plus is added.
            bool wholeHours = std::fmod(seconds, kSecondsPerHour) == 0;
            std::string amount = wholeHours ? Number(seconds / kSecondsPerHour) + " h" : Number(seconds) + " s";
            return "clock " + std::string(seconds < 0 ? "" : "+") + amount;
        }
        case Action::Screenshot: return "screenshot " + Quoted(name);
        case Action::DumpSave: return name.empty() ? "dump_save" : "dump_save " + Quoted(name);
        case Action::Quit: return "quit";
        case Action::Call: return "call " + Quoted(name);
    }
    return "";
}

std::unique_ptr<Script> Script::Parse(std::string_view text, std::string& error) {
    auto document = engine::JsonDocument::Parse(text, &error);
    return document ? Read(std::move(document), error) : nullptr;
}

std::unique_ptr<Script> Script::Load(const std::string& path, std::string& error) {
    auto document = engine::JsonDocument::ParseFile(path, &error);  // its errors name the file
    if (!document) return nullptr;
    auto script = Read(std::move(document), error);
    // Errors from Read know only the step, so the path is put in front of them here.
    if (!script) error = path + ": " + error;
    return script;
}

std::unique_ptr<Script> Script::Read(std::unique_ptr<engine::JsonDocument> document, std::string& error) {
    auto script = std::make_unique<Script>();
    // The script takes the document before any step is read. Moving the pointer does not move the
    // document, so views taken from it stay valid.
    script->document_ = std::move(document);
    engine::Json root = script->document_->Root();
    if (!root.IsArray()) {
        error = "a script is a JSON list of steps";
        return nullptr;
    }
    int number = 0;
    for (engine::Json json : root.Items()) {
        // The step is appended first and filled in place. The reference is used only within this
        // call, so later growth of the vector does no harm. A failed step drops the whole script,
        // while an empty list gives a script without steps.
        error = ReadStep(json, ++number, script->steps_.emplace_back());
        if (!error.empty()) return nullptr;
    }
    return script;
}

}  // namespace app
