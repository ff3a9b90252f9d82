#pragma once
// Device questions the game asks often.
#include <string>

class GUtility {
public:
    // True unless the device reports no network at all.
    static bool HasInternet();
    // The device's unique identifier, read once and kept for the run.
    static const std::string& GetUDID();
    // Forgets the kept identifier (tests that change the data folder).
    static void ResetUDID();
};
