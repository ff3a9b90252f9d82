/*
 * Handles the two leaf kinds that need no template, texts and booleans; Read refuses any other
 * JSON kind and leaves the target unchanged.
 */
#include "analytics/GJsonRecord.h"

namespace GJson {

void Write(engine::JsonWriter& out, const std::string& value) { out.String(value); }
void Write(engine::JsonWriter& out, bool value) { out.Bool(value); }

bool Read(engine::Json in, std::string& value) {
    if (!in.IsString()) return false;
    value = std::string(in.AsString());
    return true;
}

bool Read(engine::Json in, bool& value) {
    if (!in.IsBool()) return false;
    value = in.AsBool();
    return true;
}

}  // namespace GJson
