/*
 * Queues currency descriptions until OnAwake turns each into an owned GCurrency, then takes those
 * objects through save and payout registration, start and per-frame updates. Lookups read only the
 * built list, so before OnAwake Get returns null and AddPayout returns an empty optional.
 */
#include "economy/GCurrencyManager.h"

#include "framework/GSaveGameManager.h"
#include "platform/Time.h"

GCurrencyManager::GCurrencyManager() : currencyDataList_(std::make_unique<std::vector<GCurrencyData>>()) {}

void GCurrencyManager::Add(GCurrencyData data) {
    if (currencyDataList_) currencyDataList_->push_back(std::move(data));
}

// A linear search in registration order, so among duplicate names the first one registered wins.
GCurrency* GCurrencyManager::Get(std::string_view name) const {
    for (const auto& currency : currencyList_)
        if (currency->GetName() == name) return currency.get();
    return nullptr;
}

std::optional<GPayout> GCurrencyManager::AddPayout(std::string_view name, int32_t amount) const {
    GCurrency* currency = Get(name);
    if (!currency) return std::nullopt;
    return currency->AddPayout(amount);
}

void GCurrencyManager::OnAwake() {
    if (!currencyDataList_) return;
    for (GCurrencyData& data : *currencyDataList_) currencyList_.push_back(std::make_unique<GCurrency>(std::move(data)));
    // The null pointer marks that Awake has run: from here Add drops its data and a second OnAwake
    // does nothing.
    currencyDataList_.reset();
}

void GCurrencyManager::OnInitialize() {
    GSaveGameManager* store = GSaveGameManager::Instance();
    IPayoutHandlerRegistry* purchases = IPayoutHandlerRegistry::Current();
    for (const auto& currency : currencyList_) {
        if (store) store->AddSync(currency.get());
        if (purchases) purchases->Add(currency.get());
    }
}

void GCurrencyManager::OnStart() {
    for (const auto& currency : currencyList_) currency->OnStart();
}

void GCurrencyManager::OnUpdate() {
    float deltaTime = engine::Time::UnscaledDeltaTime();
    for (const auto& currency : currencyList_) currency->OnUpdate(deltaTime);
}
