#pragma once
// A purchase payout as a plain value, and the receiver that grants the payouts it
// recognises. Every payout of a purchase is offered to every handler; each keeps only
// its own. The purchase manager holds the handlers; currencies are handlers.
#include <string>

struct GPayout {
    std::string Type;
    double Quantity = 0;
    std::string Data;
};

class IPayoutHandler {
public:
    virtual ~IPayoutHandler() = default;
    // True when this handler recognised the payout and granted it.
    virtual bool ProcessPayout(const std::string& type, double quantity, const std::string& data) = 0;
};

// Where payout handlers register: the purchase manager, which sits above the economy,
// takes this seat when it is made, so the currencies join it without knowing it.
class IPayoutHandlerRegistry {
public:
    virtual void Add(IPayoutHandler* handler) = 0;
    virtual void Remove(IPayoutHandler* handler) = 0;
    // The registry made last; null while there is none.
    static IPayoutHandlerRegistry* Current() { return current_; }

protected:
    IPayoutHandlerRegistry() { current_ = this; }
    virtual ~IPayoutHandlerRegistry() {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline IPayoutHandlerRegistry* current_ = nullptr;
};
