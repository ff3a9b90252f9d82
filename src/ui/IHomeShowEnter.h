#pragma once
// What the pages of the home screen may ask of it: the one automatic popup that each
// entry of the home allows. A page that shows a popup of its own on entry (the pack
// page's reward and unlock announcements) spends that token, so the home opens no
// other automatic popup on that entry. The home screen implements it.
class IHomeShowEnter {
public:
    virtual ~IHomeShowEnter() = default;
    virtual bool ShowEnter() const = 0;
    virtual void SetShowEnter(bool value) = 0;
};
