/*
 * Keeps remote variables and listeners in registration order, hands the variables' defaults to the
 * service and passes each refresh on. Both lists hold plain pointers and only the promotion's
 * variable is owned here, so the others must outlive their entries. SettingRemoteConfigDefault and
 * OnRemoteConfigServiceUpdate walk the same list: a variable added after either call has missed
 * it.
 */
#include "analytics/GRemoteConfigVariable.h"

#include <algorithm>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/Log.h"

namespace {
// The registry's own variable makers, each run once at Awake, in this order.
constexpr void (GRemoteConfigVariable::*kRemoteConfigConstructors[])() = {&GRemoteConfigVariable::InitializePromotion};
}  // namespace

GCustomRemoteData<GRemoteConfigVariable::Link>* GRemoteConfigVariable::Promotion() {
    GRemoteConfigVariable* registry = Instance();
    return registry ? registry->m_Promotion.get() : nullptr;
}

void GRemoteConfigVariable::Add(GBaseRemoteData* data) {
    // data must not be null, since its key is read here; AddConstants drops null slots first.
    bool taken = std::any_of(m_DataList.begin(), m_DataList.end(), [&](GBaseRemoteData* d) { return d->Key() == data->Key(); });
    if (taken) {
        engine::Log::Error("GRemoteConfigVariable - Add\n\tkey:" + data->Key() + "\n\tstatus:duplicate_key, refused");
        return;
    }
    m_DataList.push_back(data);
}

// Duplicates are not refused: a listener added twice is told twice and takes two calls of Remove
// to leave.
void GRemoteConfigVariable::Add(IRemoteConfigListener* listener) { m_ListenerList.push_back(listener); }

void GRemoteConfigVariable::Remove(IRemoteConfigListener* listener) {
    auto it = std::find(m_ListenerList.begin(), m_ListenerList.end(), listener);
    if (it != m_ListenerList.end()) m_ListenerList.erase(it);
}

void GRemoteConfigVariable::AddConstants(std::span<GBaseRemoteData* const> table) {
    for (GBaseRemoteData* data : table) {
        if (data) Add(data);
    }
}

void GRemoteConfigVariable::InitializePromotion() {
    // Must run once: a second call would free the variable that m_DataList still points at.
    m_Promotion = std::make_unique<GCustomRemoteData<Link>>(GTemplateDefine::REMOTE_CONFIG_KEY_PROMO, Link{});
    Add(m_Promotion.get());
}

void GRemoteConfigVariable::SettingRemoteConfigDefault(engine::RemoteConfigDefaults& defaults) const {
    for (GBaseRemoteData* data : m_DataList) data->SetDefault(defaults);
}

void GRemoteConfigVariable::OnRemoteConfigServiceUpdate() {
    bool developer = GCheat::IsEnabled();
    for (GBaseRemoteData* data : m_DataList) {
        data->OnServiceUpdated();
        if (developer)
            engine::Log::Info("GRemoteConfigVariable - OnRemoteConfigServiceUpdate\n\tkey:" + data->Key() + "\n\tvalue:" + data->ValueText());
    }
    // A listener may leave (or send another away) while it is told: walk a copy, and
    // skip whoever has left meanwhile.
    std::vector<IRemoteConfigListener*> listeners = m_ListenerList;
    // A listener added during this walk is not in the copy and first hears of the next refresh.
    for (IRemoteConfigListener* listener : listeners) {
        if (std::find(m_ListenerList.begin(), m_ListenerList.end(), listener) != m_ListenerList.end())
            listener->OnRemoteConfigUpdated();
    }
}

void GRemoteConfigVariable::OnAwake() {
    for (auto construct : kRemoteConfigConstructors) (this->*construct)();
}
