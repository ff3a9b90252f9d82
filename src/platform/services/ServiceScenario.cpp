/*
 * Turns scenario JSON into scripts_, a map from "service.call" to a non-empty list of outcomes,
 * which Script looks up. Load hands a file's text to Parse, which checks service and call names
 * against the given descriptions and reads each call through ReadScript and ReadOutcome. The
 * readers return false at the first problem, and where carries the place in the file along for the
 * message. One problem rejects the whole scenario.
 */
#include "platform/services/ServiceScenario.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Json.h"

namespace engine {
namespace {

// Parse stores and Script looks up under this key, so both must build it here; it also names the
// place in errors.
std::string ScriptKey(std::string_view service, std::string_view call) {
    return std::string(service) + "." + std::string(call);
}

const ServiceDescription* FindService(std::span<const ServiceDescription> services, std::string_view name) {
    auto it = std::find_if(services.begin(), services.end(), [&](const ServiceDescription& s) { return name == s.name; });
    return it == services.end() ? nullptr : &*it;
}

const ServiceCall* FindCall(const ServiceDescription& service, std::string_view name) {
    auto it = std::find_if(service.calls.begin(), service.calls.end(), [&](const ServiceCall& c) { return name == c.name; });
    return it == service.calls.end() ? nullptr : &*it;
}

std::string Names(std::span<const ServiceDescription> services) {
    std::string out;
    for (const auto& s : services) out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

std::string Names(const ServiceDescription& service) {
    std::string out = "delay";
    for (const auto& c : service.calls) out += ", " + std::string(c.name);
    return out;
}

// An absent value is accepted and leaves out untouched, so callers put their fallback there first.
// The caller also writes the error.
bool ReadDelay(Json value, double& out) {
    if (!value) return true;
    if (!value.IsNumber() || value.AsDouble() < 0) return false;
    out = value.AsDouble();
    return true;
}

bool ReadPlay(Json value, const ServiceCall& call, const std::string& where, ServiceOutcome& out, std::string& error) {
    if (!value) return true;
    if (call.plays.empty()) {
        error = where + ": this call has no \"play\"";
        return false;
    }
    // Gathers the names that did not match; the list is complete just when the error needs it.
    std::string known;
    for (const char* play : call.plays) {
        if (value.IsString() && value.AsString() == play) {
            out.play = play;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(play);
    }
    error = where + ": \"play\" is one of " + known;
    return false;
}

// One outcome object; where is its place in the file, for the error.
bool ReadOutcome(Json entry, const ServiceCall& call, double fallbackDelay, const std::string& where, ServiceOutcome& out,
                 std::string& error) {
    if (!entry.IsObject()) {
        error = where + ": an outcome is an object with \"outcome\"";
        return false;
    }
    std::string_view kind = entry.Find("outcome").AsString();
    if (kind == "success") out.kind = ServiceOutcome::Kind::Success;
    else if (kind == "failure") out.kind = ServiceOutcome::Kind::Failure;
    else if (kind == "slow") out.kind = ServiceOutcome::Kind::Slow;
    else if (kind == "hang") out.kind = ServiceOutcome::Kind::Hang;
    else {
        error = where + ": \"outcome\" is one of success, failure, slow, hang";
        return false;
    }
    // A slow outcome skips the service's delay: with 0.5 set on the service, a slow entry without
    // its own delay waits 10 s, while a success waits 0.5. An explicit delay then overrides
    // either.
    out.delay = out.kind == ServiceOutcome::Kind::Slow ? ServiceScenario::kSlowDelay : fallbackDelay;
    if (!ReadDelay(entry.Find("delay"), out.delay)) {
        error = where + ": \"delay\" is a number of seconds, 0 or more";
        return false;
    }
    Json reason = entry.Find("reason");
    if (reason && !reason.IsString()) {
        error = where + ": \"reason\" is a text";
        return false;
    }
    // Only a failure keeps its reason; for the other kinds the field is checked and dropped.
    if (out.kind == ServiceOutcome::Kind::Failure) out.reason = std::string(reason.AsString(ServiceScenario::kDefaultReason));
    if (!ReadPlay(entry.Find("play"), call, where, out, error)) return false;
    for (const JsonMember& m : entry.Members()) {
        if (m.key != "outcome" && m.key != "delay" && m.key != "reason" && m.key != "play") {
            error = where + ": unknown field \"" + std::string(m.key) + "\"";
            return false;
        }
    }
    return true;
}

bool ReadScript(Json value, const ServiceCall& call, double fallbackDelay, const std::string& where,
                std::vector<ServiceOutcome>& out, std::string& error) {
    // Anything but a list is read as a single outcome, so a bare number or text gets ReadOutcome's
    // error.
    if (!value.IsArray()) {
        ServiceOutcome one;
        if (!ReadOutcome(value, call, fallbackDelay, where, one, error)) return false;
        out.push_back(std::move(one));
        return true;
    }
    // Script returns an empty span for a call the file does not mention, so an empty list would
    // look the same.
    if (value.Size() == 0) {
        error = where + ": an empty list of outcomes";
        return false;
    }
    for (size_t i = 0; i < value.Size(); ++i) {
        ServiceOutcome one;
        // The index counts from 0: a bad second Fetch entry is reported at remote_config.Fetch[1].
        if (!ReadOutcome(value.At(i), call, fallbackDelay, where + "[" + std::to_string(i) + "]", one, error)) return false;
        out.push_back(std::move(one));
    }
    return true;
}

}  // namespace

std::optional<ServiceScenario> ServiceScenario::Parse(std::string_view text, std::span<const ServiceDescription> services,
                                                      std::string* error) {
    std::string why;
    auto fail = [&](std::string line) -> std::optional<ServiceScenario> {
        if (error) *error = std::move(line);
        return std::nullopt;
    };
    auto doc = JsonDocument::Parse(text, &why);
    if (!doc) return fail(why);
    Json root = doc->Root();
    if (!root.IsObject()) return fail("a scenario is an object with one member per service");

    ServiceScenario scenario;
    for (const JsonMember& s : root.Members()) {
        const ServiceDescription* service = FindService(services, s.key);
        if (!service) return fail("unknown service \"" + std::string(s.key) + "\" (known: " + Names(services) + ")");
        if (!s.value.IsObject()) return fail(std::string(s.key) + ": a service is an object of calls");
        // -1 marks a service without a delay, since 0 is a valid one. It is read before the calls,
        // so "delay" may stand anywhere in the object.
        double serviceDelay = -1;
        if (!ReadDelay(s.value.Find("delay"), serviceDelay))
            return fail(std::string(s.key) + ".delay: a number of seconds, 0 or more");
        for (const JsonMember& c : s.value.Members()) {
            if (c.key == "delay") continue;
            const ServiceCall* call = FindCall(*service, c.key);
            std::string where = ScriptKey(s.key, c.key);
            if (!call) return fail("unknown call \"" + where + "\" (known: " + Names(*service) + ")");
            std::vector<ServiceOutcome> script;
            if (!ReadScript(c.value, *call, serviceDelay >= 0 ? serviceDelay : call->delay, where, script, why)) return fail(why);
            scenario.scripts_[where] = std::move(script);
        }
        if (serviceDelay < 0) continue;
        // try_emplace leaves scripted calls alone. With a remote_config delay of 0.5 and only
        // Fetch named, SetDefaults and Activate each get one success after 0.5 s in place of their
        // built-in 0.05.
        for (const ServiceCall& call : service->calls)  // the service's delay covers its unnamed calls too
            scenario.scripts_.try_emplace(ScriptKey(s.key, call.name), 1, ServiceOutcome{ServiceOutcome::Kind::Success, serviceDelay, {}, {}});
    }
    return scenario;
}

std::optional<ServiceScenario> ServiceScenario::Load(const std::string& path, std::span<const ServiceDescription> services,
                                                     std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parse reports into this local text, so the path can be put in front and the caller's error
    // may be null.
    std::string why;
    auto scenario = Parse(text.str(), services, &why);
    if (!scenario && error) *error = path + ": " + why;
    return scenario;
}

// The span points into scripts_, so this scenario must outlive its use.
std::span<const ServiceOutcome> ServiceScenario::Script(std::string_view service, std::string_view call) const {
    auto it = scripts_.find(ScriptKey(service, call));
    if (it == scripts_.end()) return {};
    return it->second;
}

}  // namespace engine
