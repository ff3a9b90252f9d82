#pragma once
// A time span as the game's countdowns show it: the total hours, the minutes and the
// seconds, two digits each at least ("05:59:59", "47:00:00"). A negative span reads as
// zero. Written into a buffer the caller keeps, so a countdown redrawn every frame
// allocates nothing.
#include <array>
#include <string_view>

#include "platform/Clock.h"

class GTimeSpanText {
public:
    using Buffer = std::array<char, 24>;

    static std::string_view Format(engine::DateTimeTicks span, Buffer& out);
};
