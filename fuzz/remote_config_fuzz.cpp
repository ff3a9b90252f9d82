// Seeds: @fuzz/seeds/remote_config/*
// Dictionary: json.dict
// The remote configuration's values as the server sends them (one JSON object, every
// value as text) and as the game's variables read them: booleans, numbers, texts and the
// promotion's record.
#include "FuzzTarget.h"
#include <cmath>

#include "analytics/GRemoteConfigVariable.h"
#include "platform/Json.h"

namespace {
template <class T>
void ReadAs(const engine::ConfigValue& value) {
    T out{};
    GRemoteValue::Read(value, out);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size));
    if (!doc || !doc->Root().IsObject()) return 0;
    for (const engine::JsonMember& member : doc->Root().Members()) {
        std::string text = member.value.IsString() ? std::string(member.value.AsString()) : member.value.Dump();
        engine::ConfigValue value(text, engine::ConfigValueSource::Remote);
        value.BooleanValue();
        value.LongValue();
        if (auto d = value.DoubleValue(); d && !std::isfinite(*d)) fuzz::Broken("a number that is not finite");
        ReadAs<std::string>(value);
        ReadAs<bool>(value);
        ReadAs<int32_t>(value);
        ReadAs<int64_t>(value);
        ReadAs<float>(value);
        ReadAs<double>(value);
        ReadAs<GRemoteConfigLink>(value);
        ReadAs<std::vector<GRemoteConfigLink>>(value);
        ReadAs<std::vector<int32_t>>(value);
    }
    return 0;
}
