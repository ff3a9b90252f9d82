#pragma once
// The registry of remote variables and of the listeners that hear of each refresh. Its
// Awake phase makes its own variables (the promotion's link); the bootstrap then
// registers the game's remote constants (GameDefineRemote.h), and listeners join in
// their Initialize phase. A refresh updates every variable in registration order and
// then tells every listener, whatever a single variable made of its value.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analytics/GBaseRemoteData.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

class IRemoteConfigListener {
public:
    virtual ~IRemoteConfigListener() = default;
    virtual void OnRemoteConfigUpdated() = 0;
};

// The promoted app: its identifier and the address of its logo (GRemoteConfigVariable::Link).
struct GRemoteConfigLink {
    std::string Id;
    std::string LogoLink;
};

template <>
struct GJsonFields<GRemoteConfigLink> {
    static constexpr auto fields =
        std::make_tuple(GJsonField{"Id", &GRemoteConfigLink::Id}, GJsonField{"LogoLink", &GRemoteConfigLink::LogoLink});
};

class GRemoteConfigVariable : public GSingleton<GRemoteConfigVariable>, public IAwake {
public:
    using Link = GRemoteConfigLink;

    // The promotion's variable; null before the registry's Awake.
    static GCustomRemoteData<Link>* Promotion();

    // A key may be registered once; a second variable with it is refused (logged).
    void Add(GBaseRemoteData* data);
    void Add(IRemoteConfigListener* listener);
    void Remove(IRemoteConfigListener* listener);
    // Registers every variable of a constants table, in its order; empty slots are skipped.
    void AddConstants(std::span<GBaseRemoteData* const> table);

    void InitializePromotion();
    void SettingRemoteConfigDefault(engine::RemoteConfigDefaults& defaults) const;
    void OnRemoteConfigServiceUpdate();

    const std::vector<GBaseRemoteData*>& DataList() const { return m_DataList; }

    void OnAwake() override;

private:
    std::unique_ptr<GCustomRemoteData<Link>> m_Promotion;
    std::vector<GBaseRemoteData*> m_DataList;
    std::vector<IRemoteConfigListener*> m_ListenerList;
};

