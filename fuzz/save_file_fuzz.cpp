// Seeds: @fuzz/seeds/save_file/*
// Dictionary: save_file.dict
// The save file: any bytes are read or refused, and what is read writes back to bytes
// that read again as the same file.
#include "FuzzTarget.h"
#include "platform/Json.h"
#include "platform/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view bytes = fuzz::Bytes(data, size);
    // A body alone gets a sound header, so the decoder is reached past the checksum.
    std::string whole = !bytes.empty() && bytes.front() == '{' ? engine::SaveFile::WithHeader(std::string(bytes)) : std::string(bytes);
    engine::SaveFile file("Fuzz.kvd");
    std::string reason;
    if (!file.LoadBytes(whole, &reason)) {
        if (reason.empty()) fuzz::Broken("a refused file gave no reason");
        return 0;
    }
    for (const char* key : {"Orvellis.Session.Total", "Orvellis.Audio.Mute", "UserData.Name", "UserData.Quest.Types"}) {
        file.GetInt(key, 0);
        file.GetBool(key, false);
        file.GetDateTime(key, {});
        file.GetString(key, "");
        file.GetIntArray(key);
    }
    if (!engine::JsonDocument::Parse(file.ToPlainJson())) fuzz::Broken("the plain form of a save is not JSON");
    std::string written = file.SaveBytes();
    engine::SaveFile again("Fuzz.kvd");
    if (!again.LoadBytes(written)) fuzz::Broken("a file the game wrote does not read back");
    if (again.SaveBytes() != written) fuzz::Broken("a file read back writes differently");
    return 0;
}
