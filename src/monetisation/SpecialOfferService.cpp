/*
 * Chooses which product the special offer shows and counts down its period. The constructor pairs
 * each product id with a condition, and CurrentIndex walks those conditions from the index kept in
 * preferences. OnStart loads the period's start before the frame updates count from it. A reset
 * writes index and start to preferences and refreshes the member copy in the same call, so the
 * countdown follows at once.
 */
#include "monetisation/SpecialOfferService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "economy/GCurrencyEffect.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/RemoveAdPackage.h"
#include "platform/Preferences.h"
#include "platform/Transform.h"
#include "ui/HomeHooks.h"

namespace {

constexpr int kNever = -1;  // no offer has started yet

int StoredIndex() { return engine::Preferences::GetInt(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_INDEX, kNever); }
void StoreIndex(int index) { engine::Preferences::SetInt(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_INDEX, index); }

constexpr engine::DateTimeTicks kPeriod = std::chrono::hours(GameDefine::SPECIAL_OFFER_WAITING_HOUR);

}  // namespace

SpecialOfferService::SpecialOfferService() {
    // Each condition owns a copy of its id and asks the product services when called, so an entry
    // drops out once its product is bought.
    for (const char* id : GameDefine::SPECIAL_OFFER_DATA)
        m_DataList.push_back({id, [product = std::string(id)] { return CanStillBeBought(product); }});
    HomeHooks::HasSpecialOffer = [this] { return Available(); };
}

// The hook captured this object's pointer, so it must not outlive the object.
SpecialOfferService::~SpecialOfferService() { HomeHooks::HasSpecialOffer = nullptr; }

// Bundles are asked first: an id they know is decided there and is not compared with remove ads.
// With neither service present the answer is no.
bool SpecialOfferService::CanStillBeBought(const std::string& id) {
    if (BundlePackageService* bundles = BundlePackageService::Instance())
        if (const BundlePackage* bundle = bundles->Get(id)) return bundles->IsBuyable(*bundle);
    RemoveAdPackage* removeAd = RemoveAdPackage::Instance();
    return removeAd && id == removeAd->Id && !removeAd->IsRemove();
}

// The remainder of a negative int is negative in C++, hence the second step: with 3 entries, -1
// gives (-1 + 3) % 3 = 2. The table must not be empty, since n is the divisor.
int SpecialOfferService::Wrap(int index) const {
    int n = static_cast<int>(m_DataList.size());
    return (index % n + n) % n;
}

bool SpecialOfferService::Available() const {
    return std::any_of(m_DataList.begin(), m_DataList.end(), [](const DataClass& d) { return d.Condition(); });
}

// With 3 entries and 2 stored, if entry 2 is sold out and entry 0 is not, k = 1 gives Wrap(3) = 0,
// which is stored and returned.
int SpecialOfferService::CurrentIndex() {
    int stored = StoredIndex();
    int start = stored == kNever ? 0 : Wrap(stored);
    for (size_t k = 0; k < m_DataList.size(); ++k) {
        int i = Wrap(start + static_cast<int>(k));
        if (!m_DataList[static_cast<size_t>(i)].Condition()) continue;
        // Writing only on a move spares the preferences when the stored entry still holds.
        if (i != start) StoreIndex(i);
        return i;
    }
    return -1;
}

const SpecialOfferService::DataClass* SpecialOfferService::CurrentData() {
    int index = CurrentIndex();
    return index < 0 ? nullptr : &m_DataList[static_cast<size_t>(index)];
}

// With 3 entries and nothing stored, -1 wraps to 2, plus 1 is 3, which wraps to 0. The inner Wrap
// also keeps a large stored index from overflowing on the addition.
void SpecialOfferService::ResetSpecialOffer() {
    // The next entry, kept within the table (the first offer when none was ever shown).
    StoreIndex(Wrap(Wrap(StoredIndex()) + 1));
    GTimeFromEventHelper::OnEventExecute(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME);
    m_PeriodStart = GTimeFromEventHelper::Now();
    UpdateTimeToNext();
}

void SpecialOfferService::OnStart() {
    m_PeriodStart = GTimeFromEventHelper::Recorded(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME);
    if (GTimeFromEventHelper::MeetConditionToExecuteNextEvent(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME,
                                                              GameDefine::SPECIAL_OFFER_WAITING_HOUR))
        ResetSpecialOffer();
    BringBackFutureStart();
    UpdateTimeToNext();
}

void SpecialOfferService::OnUpdate() {
    BringBackFutureStart();
    UpdateTimeToNext();
}

// Left alone, a start 5 hours ahead would make elapsed negative and the time left 5 hours longer
// than the period.
void SpecialOfferService::BringBackFutureStart() {
    if (!m_PeriodStart || *m_PeriodStart <= GTimeFromEventHelper::Now()) return;
    GTimeFromEventHelper::OnEventExecute(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME);
    m_PeriodStart = GTimeFromEventHelper::Now();
}

// Without a recorded start the full period is shown. At zero the countdown just stays there, as
// the frame update does not move the offer on.
void SpecialOfferService::UpdateTimeToNext() {
    engine::DateTimeTicks elapsed = m_PeriodStart ? GTimeFromEventHelper::Now() - *m_PeriodStart : engine::DateTimeTicks::zero();
    m_TimeToNextSpecialOffer = std::max(kPeriod - elapsed, engine::DateTimeTicks::zero());
}

void SpecialOfferService::BuyRemoveAdOffer(engine::Transform* from, Action success) {
    engine::Ref<engine::Transform> source(from);
    RemoveAdPackage::Instance()->Buy(
        [source, success = std::move(success)] {
            // The purchase in flight ends only with its own product, but the bonus goes
            // with remove ads alone: no flag, no bonus.
            if (!RemoveAdPackage::Instance()->IsRemove()) return;
            GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, GameDefine::SPECIAL_OFFER_COIN, source.Get(), "",
                                               "", HapticType::LightImpact, false, {});
            GSaveGameManager::Instance()->SaveGame(false);
            GActionExtension::Execute(success);
        },
        {});
}
