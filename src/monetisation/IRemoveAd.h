#pragma once
// A source that can switch the advertisements off; the remove-ads product is one. The
// advertising facade asks its sources in order and removes ads when one answers true.
class IRemoveAd {
public:
    virtual ~IRemoveAd() = default;
    virtual bool IsRemove() = 0;
};
