#pragma once
// The lifecycle interfaces. A service implements the ones it joins; the update manager
// sorts a registered service into one list per interface, and the bootstrap drives the
// start-up phases through those lists.
#include <cstdint>
#include <string>

class IAwake {
public:
    virtual ~IAwake() = default;
    virtual void OnAwake() = 0;
};

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void OnInitialize() = 0;
};

class IPreStart {
public:
    virtual ~IPreStart() = default;
    // PreStart runs by ascending key; equal keys keep registration order.
    virtual int32_t GetPreStartOrder() = 0;
    virtual void OnPreStart() = 0;
};

class IStart {
public:
    virtual ~IStart() = default;
    virtual void OnStart() = 0;
};

class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void OnUpdate() = 0;
};

class IApplicationPause {
public:
    virtual ~IApplicationPause() = default;
    virtual void DoApplicationPause(bool pauseStatus) = 0;
};

class IApplicationFocus {
public:
    virtual ~IApplicationFocus() = default;
    virtual void DoApplicationFocus(bool hasFocus) = 0;
};

class IDidEnterForeground {
public:
    virtual ~IDidEnterForeground() = default;
    virtual void DidEnterForeground(const std::string& parameter) = 0;
};

// A shown element whose values are refreshed about ten times a second.
class IGUI {
public:
    virtual ~IGUI() = default;
    virtual void DoGUI() = 0;
};
