#pragma once
// A source that can switch advertising off (the remove-ads product once bought). Sources
// register with GAdvertisement in their Initialize phase and call its UpdateRemove when
// their answer may have changed.
class IRemoveAd {
public:
    virtual ~IRemoveAd() = default;
    virtual bool IsRemove() = 0;
};
