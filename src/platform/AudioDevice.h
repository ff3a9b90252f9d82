#pragma once
// AudioDevice: the sound output. The run loop opens it once at start; until then (and
// in tests) the engine plays into its own silent device. Playback state is kept on the
// engine's clock in every case, so a source reports playing for its clip's length at
// its pitch whether anything is heard or not, and the game behaves the same headless.
#include <string>

namespace engine {

class AudioDevice {
public:
    // Headless runs take OpenAL's null driver (nothing heard, no error lines). When the
    // default device cannot be opened, sound stays on the silent device. Returns whether
    // an OpenAL device is open. Only the first call chooses the driver.
    static bool Open(bool headless);
    // Releases every OpenAL object; sources keep their state and go on silently.
    static void Close();
    static bool IsOpen();
    // The OpenAL device's name, or "silent".
    static std::string Name();

    // The clips and sources that hold OpenAL objects, told when the device goes away.
    // Sources are released before clips, as OpenAL keeps a buffer that a source holds.
    class User {
    public:
        enum class Kind { Source, Buffer };
        explicit User(Kind kind);
        virtual ~User();
        User(const User&) = delete;
        User& operator=(const User&) = delete;
        virtual void ReleaseDeviceObjects() = 0;
        Kind UserKind() const { return kind_; }

    private:
        Kind kind_;
    };
};

}  // namespace engine
