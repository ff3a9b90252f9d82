#pragma once
// The registry of currencies, a service. The bootstrap registers the descriptions in its
// set-up; at Awake each becomes a GCurrency (later registrations are ignored), at
// Initialize each joins the save store (values are loaded at PreStart) and the purchase
// manager as a payout handler, at Start the shown values align with the stored ones, and
// every frame Energy currencies refill.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "economy/GCurrency.h"
#include "economy/GCurrencyData.h"
#include "economy/GPayout.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

class GCurrencyManager : public GSingleton<GCurrencyManager>, public IAwake, public IInitialize, public IStart, public IUpdate {
public:
    GCurrencyManager();

    // Accepted only before Awake.
    void Add(GCurrencyData data);
    // Exact, case-sensitive name; null when there is none.
    GCurrency* Get(std::string_view name) const;
    std::optional<GPayout> AddPayout(std::string_view name, int32_t amount) const;

    const std::vector<std::unique_ptr<GCurrency>>& CurrencyList() const { return currencyList_; }
    // Null from Awake on.
    const std::vector<GCurrencyData>* CurrencyDataList() const { return currencyDataList_.get(); }

    void OnAwake() override;
    void OnInitialize() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    std::unique_ptr<std::vector<GCurrencyData>> currencyDataList_;
    std::vector<std::unique_ptr<GCurrency>> currencyList_;
};
