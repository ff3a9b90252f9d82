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
