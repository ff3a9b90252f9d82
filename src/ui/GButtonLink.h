#pragma once
// Buttons that hand the player to another app through a link: a web page, a store page,
// the maker's app list, a new support mail. The hand-over is bracketed with the session
// counter's block, so the return from the other app is no new session.
#include <string>

#include "platform/Sequence.h"
#include "ui/GButton.h"

class GButtonLink : public GButton {
public:
    void Awake() override;

    virtual void Click();
    virtual std::string GetLink() const = 0;
    virtual void OnBeforeOpen();
    virtual void OnAfterOpen();
    virtual void OpenLink();

    // Frames after the return from the other app before the session counter is released.
    static constexpr int kUnblockFrames = 5;
};

class GButtonRedirect : public GButtonLink {
public:
    struct RedirectSettings {
        std::string Link;
    };
    RedirectSettings Redirect;

    std::string GetLink() const override { return Redirect.Link; }
};

// Store buttons: the store page of an app, for the running platform.
class GButtonDevice : public GButtonLink {
public:
    std::string GetLink() const override;
    // The store page of an app id; empty without a store link setting.
    static std::string StoreLink(const std::string& appId);

protected:
    virtual std::string AppId() const = 0;
};

class GButtonApp : public GButtonDevice {
public:
    std::string AndroidId;
    std::string iOSId;

protected:
    // The desktop build opens the same store as the phones the game is built for.
    std::string AppId() const override { return AndroidId; }
};

// The store's list of the maker's apps.
class GButtonDeveloper : public GButtonLink {
public:
    std::string GetLink() const override;
};

class GButtonContactUs : public GButtonLink {
public:
    std::string GetLink() const override;
    // Percent-encoding for links: everything but letters, digits and "-._~"; a space is "%20".
    static std::string Escape(const std::string& text);
};
