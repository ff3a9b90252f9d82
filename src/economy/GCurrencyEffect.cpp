/*
 * Turns a grant into a flight of icons and keeps the counters in step with it. Spawn adds the
 * amount or just holds it back, records a flight and hands the pattern two callbacks that know the
 * flight by its id. A landing goes to Land, which releases a share of the held amount; the end
 * goes to Close, which releases the rest, unblocks input and runs the completion. OnUpdate calls
 * Close itself for flights past their deadline. OnAwake has to run first: without the visual it
 * loads, Spawn grants at once and no icons fly.
 */
#include "economy/GCurrencyEffect.h"

#include <algorithm>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "economy/GDefaultPattern.h"
#include "economy/GDefaultPatternVisual.h"
#include "economy/GPanelCurrency.h"
#include "framework/ComponentExtension.h"
#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "ui/GInputBlocker.h"

namespace {
// More flights than this at once are rare; the list grows past it if need be.
constexpr size_t kFlightsReserved = 8;
}  // namespace

GCurrencyEffect::GCurrencyEffect() {
    flights_.reserve(kFlightsReserved);
    panelCurrencyList_.reserve(kFlightsReserved);
}

GCurrencyEffect::~GCurrencyEffect() = default;

void GCurrencyEffect::RegisterTemplates() {
    GCurrencyVisual::RegisterTemplate();
    GDefaultPatternVisual::RegisterTemplates();
}

void GCurrencyEffect::OnAwake() {
    visual_ = ComponentExtension::CreateInstance<GCurrencyVisual>(
        engine::Resources::LoadTemplate(GTemplateDefine::CURRENCY_EFFECT_VISUAL_PATH));
    if (engine::Transform* parent = visual_ ? visual_->EffectParent.Get() : nullptr) {
        // A copy of the child list, so that the loop stays valid if building a pool moves or
        // removes a child.
        std::vector<engine::Transform*> templates(parent->Children().begin(), parent->Children().end());
        for (engine::Transform* t : templates) effectList_.push_back(std::make_unique<GCurrencyEffectPool>(t));
    }
    // A pattern given through SetDefaultPattern before this point is kept.
    if (!defaultPattern_) defaultPattern_ = std::make_unique<GDefaultPattern>();
}

// Whichever way this ends, complete is executed: at once on the early exits, otherwise from Close.
void GCurrencyEffect::Spawn(std::string_view currencyName, int32_t total, engine::Transform* from,
                            std::string_view patternName, std::string_view effectName, HapticType vibration, bool fake,
                            Action complete) {
    // 1–3. Nothing to grant, no such currency, or no room for it: done at once.
    if (total <= 0) return GActionExtension::Execute(complete);
    GCurrencyManager* manager = GCurrencyManager::Instance();
    GCurrency* currency = manager ? manager->Get(currencyName) : nullptr;
    if (!currency) {
        if (GCheat::IsEnabled()) engine::Log::Warning("CurrencyEffect - Invalid currencyName:" + std::string(currencyName));
        return GActionExtension::Execute(complete);
    }
    if (!currency->CanAdd(total)) return GActionExtension::Execute(complete);

    // 4–5. Without a counter to fly to, a normal grant lands at once.
    GPanelCurrency* panel = GetPanelCurrency(currencyName);
    if (!panel || !visual_) {
        // In pre-added mode the value already holds the amount, so adding here would count it
        // twice.
        if (!fake) currency->Add(total);
        return GActionExtension::Execute(complete);
    }

    // 6. Pattern and effect.
    ICurrencyPattern* pattern = GetPattern(patternName);
    // A name that matches nothing gets the default pattern too. The effect has no such fallback,
    // so the pattern may be handed null.
    if (!pattern) pattern = defaultPattern_.get();
    GCurrencyEffectPool* effect = GetEffect(currencyName, effectName);

    // 7. The counters keep the old figure: the amount is held back in the same step in
    // which it is added, so no counter flashes the new total first.
    if (!fake) total = currency->TryAddHidden(total);
    else currency->AddFake(total);
    // In normal mode total is now what was really added, which a cap can make smaller than asked.
    // The flight is sized by this figure.
    if (total <= 0) return GActionExtension::Execute(complete);

    // 8. Fly, with input blocked until the flight ends.
    GInputBlocker::Block();
    uint64_t id = Open(currency, total, vibration, std::move(complete));
    // The id is captured and not a Flight pointer, which the vector may invalidate as flights come
    // and go.
    pattern->Spawn(total, from, panel, effect, [this, id](int32_t share) { Land(id, share); }, [this, id] { Close(id); });
}

// Just the pointer is kept and look-ups read through it, so a panel has to be removed before it is
// destroyed.
void GCurrencyEffect::Add(GPanelCurrency* panelCurrency) { panelCurrencyList_.push_back(panelCurrency); }

void GCurrencyEffect::Remove(GPanelCurrency* panelCurrency) { std::erase(panelCurrencyList_, panelCurrency); }

ICurrencyPattern* GCurrencyEffect::GetPattern(std::string_view name) const {
    // The pattern registered first wins when two share a name, the reverse of the panels below.
    for (ICurrencyPattern* pattern : CurrencyPatternList)
        if (pattern && pattern->GetName() == name) return pattern;
    return nullptr;
}

GPanelCurrency* GCurrencyEffect::GetPanelCurrency(std::string_view currencyName) const {
    // Newest first, so when the latest panel is removed the one before it takes over again.
    for (auto it = panelCurrencyList_.rbegin(); it != panelCurrencyList_.rend(); ++it)
        if ((*it)->CurrencyName == currencyName) return *it;
    return nullptr;
}

GCurrencyEffectPool* GCurrencyEffect::GetEffect(std::string_view currencyName, std::string_view effectName) const {
    std::string_view name = effectName;
    // An explicit name wins over the currency's entry in EffectDict. If the resulting name matches
    // no pool, the result is null.
    if (name.empty()) {
        auto it = EffectDict.find(currencyName);
        if (it != EffectDict.end()) name = it->second;
    }
    for (const auto& pool : effectList_)
        if (pool->Name() == name) return pool.get();
    return nullptr;
}

uint64_t GCurrencyEffect::Open(GCurrency* currency, int32_t total, HapticType vibration, Action complete) {
    // Unscaled time lets the deadline pass even while game time is slowed or stopped.
    double deadline = engine::Time::UnscaledTime() + GTemplateDefine::CURRENCY_EFFECT_TIME_OUT;
    // Ids count up from 1 and are not reused, so a late callback cannot reach a newer flight.
    flights_.push_back(Flight{++lastFlight_, currency, total, vibration, deadline, std::move(complete)});
    return lastFlight_;
}

GCurrencyEffect::Flight* GCurrencyEffect::Find(uint64_t id) {
    for (Flight& flight : flights_)
        if (flight.id == id) return &flight;
    return nullptr;
}

void GCurrencyEffect::Land(uint64_t id, int32_t share) {
    Flight* flight = Find(id);
    if (!flight) return;  // already ended (timed out)
    // Caps the share at what is left: 10 held with three landings of 4 releases 4, 4 and 2.
    share = std::clamp(share, 0, flight->held);
    flight->held -= share;
    flight->currency->ConsumeFake(share);
    GVibrate::Haptic(flight->vibration);
}

void GCurrencyEffect::Close(uint64_t id) {
    Flight* flight = Find(id);
    if (!flight) return;
    // Taken out of the list before anything else runs, because the completion may start another
    // flight and change the vector. It also makes a second Close for the same id do nothing, so
    // input is released and the completion run once per flight.
    Flight closing = std::move(*flight);
    std::erase_if(flights_, [id](const Flight& f) { return f.id == id; });
    if (closing.held > 0) closing.currency->ConsumeFake(closing.held);
    GInputBlocker::UnBlock();
    GActionExtension::Execute(closing.complete);
}

void GCurrencyEffect::OnUpdate() {
    double now = engine::Time::UnscaledTime();
    // i moves on only past flights still in time. Each Close removes a flight, and one started by
    // a completion gets a later deadline, so starting over comes to an end.
    for (size_t i = 0; i < flights_.size();) {
        if (flights_[i].deadline > now) {
            ++i;
            continue;
        }
        engine::Log::Warning("CurrencyEffect - flight of " + flights_[i].currency->GetName() + " timed out with " +
                             std::to_string(flights_[i].held) + " still held back");
        Close(flights_[i].id);  // the list may change under it: look again from the start
        i = 0;
    }
}
