#pragma once
// Compact JSON text, written front to back: service records (event lines, remote values)
// and anything else the game sends out as JSON. Commas and escapes are the writer's job;
// the caller only opens, names and closes.
//
//   JsonWriter w;
//   w.BeginObject().Key("event").String("useHint").Key("levelIndex").Int(3).EndObject();
//   w.Text();  // {"event":"useHint","levelIndex":3}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    // The next value's member name; only inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    // Always written with a fraction or an exponent ("2.0"), so a reader tells it from an
    // integer; a value that is not finite has no JSON form and is written null.
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return text_; }

private:
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    void BeforeValue();
    void Quote(std::string_view text);

    std::string text_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace engine
