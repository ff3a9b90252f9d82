#pragma once
// The special offer, a service: one product at a time, at a reduced look, for 48 hours.
// At each start after a period has run out the offer moves on to the next entry of the
// table; between starts the entry shown is the first one from there, cyclically, that
// can still be bought (the novice bundle while it has a purchase left, remove ads while
// ads are on). The index and the period's start live in the engine's preferences. Every
// frame the service works out the time left, which never goes below zero.
//
// Clock changes: a period whose start lies ahead of the clock (the clock was put back)
// starts again now, with the same offer; it never moves the offer on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/Clock.h"

namespace engine {
class Transform;
}

class SpecialOfferService : public GSingleton<SpecialOfferService>, public IStart, public IUpdate {
public:
    struct DataClass {
        std::string Id;                  // the product the offer sells
        std::function<bool()> Condition;  // whether it may be offered
    };

    SpecialOfferService();
    ~SpecialOfferService() override;

    const std::vector<DataClass>& DataList() const { return m_DataList; }
    // Some entry may be offered.
    bool Available() const;
    // The entry offered now, -1 when none; a move past entries that can no longer be
    // bought is stored.
    int CurrentIndex();
    // The entry at CurrentIndex, null when none.
    const DataClass* CurrentData();
    engine::DateTimeTicks TimeToNextSpecialOffer() const { return m_TimeToNextSpecialOffer; }
    // Moves on to the next entry and starts its period now.
    void ResetSpecialOffer();

    // Remove ads as the offer sells it: once "Remove Ads" has been delivered, the bonus
    // coins fly in from `from` (the flight grants them), the save is committed and
    // success runs. A failed or cancelled purchase gives nothing.
    void BuyRemoveAdOffer(engine::Transform* from, Action success);

    void OnStart() override;
    void OnUpdate() override;

private:
    // Whether the product of that id can still be bought: a bundle with a purchase left,
    // or remove ads while ads are on.
    static bool CanStillBeBought(const std::string& id);
    int Wrap(int index) const;
    // A period starting ahead of the clock starts now instead.
    void BringBackFutureStart();
    void UpdateTimeToNext();

    std::vector<DataClass> m_DataList;
    std::optional<engine::DateTime> m_PeriodStart;  // kept so the frame reads no preferences
    engine::DateTimeTicks m_TimeToNextSpecialOffer{};
};
