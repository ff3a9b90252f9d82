/*
 * The scene holds a piggy in two halves, a row of hidden coin icons between them and two waypoint
 * paths, one into the slot and one glancing off. Enter starts a coroutine that credits the bank
 * first and then plays the result as flights along these paths. The paths report back by event
 * name for the bump and the sound, and by a callback when a flight is done. Two counters tie this
 * together: the amount on show, which grows with each landing, and the flights still open, which
 * the coroutine waits on before it closes the popup.
 */
#include "screens/PiggyBankReceive.h"

#include <string>

#include "economy/CoinTween.h"
#include "framework/GameDefine.h"
#include "monetisation/PiggyBankService.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudioSfx.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Color;
using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

constexpr float kAnimationDuration = 0.1f;  // enter and hide
constexpr float kStartWait = 0.1f;
constexpr float kFlightInterval = 0.3f;
constexpr float kEndWait = 0.3f;
const engine::Vector3 kPunch{0.05f, 0.05f, 0.05f};
constexpr float kPunchDuration = 0.25f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;

constexpr int kCoinIcons = 5;  // one per flight of a drop: no icon is handed out twice
const Vector2 kCoinIconSize{46, 46};
const Vector2 kGlowSize{460, 460};
const Color kGlowColor = Color::Hex(0xFFC53D, 0.7f);
constexpr const char* kTitle = "Piggy Bank";
const Vector2 kTitlePosition{0, 330};  // clear of the icons' way in
const Vector2 kPiggySize{300, 300};
const Vector2 kPiggyPosition{0, 40};
const Vector2 kAmountSize{230, 72};
const Vector2 kAmountPosition{0, -150};
const Vector2 kAmountCoinSize{60, 60};
const Vector2 kAmountCoinPosition{-70, 2};
const Vector2 kAmountTextSize{140, 60};
const Vector2 kAmountTextPosition{22, 2};
constexpr int kAmountFontSize = 36;
constexpr const char* kFullText = "FULL";
constexpr int kFullFontSize = 38;
constexpr float kInDuration = 0.6f;
constexpr float kOutDuration = 0.9f;
constexpr const char* kDropSound = "Audio/coin_get";
constexpr float kDropVolume = 0.7f;

// The paths, as waypoints from the screen's middle: the icons come in from the upper left
// of the piggy; the inward ones drop through its slot and are swallowed by its front
// half, the others glance off its back and fall away to the side.
struct Waypoint {
    // The name is more than a label: the words after the dashes are those OnPathEvent compares
    // with, and "-PlaySound" also makes BuildPath attach a sound.
    const char* name;
    Vector2 at;
};
// The last two points share x = -3, so the icon falls straight down from the slot before it is
// received.
constexpr Waypoint kPathIn[] = {
    {"Start", {-230, 230}}, {"Arc", {-90, 250}}, {"Slot", {-3, 150}}, {"Drop-Received-PlaySound", {-3, 112}}};
// The piggy's box is 300 high around y = 40, so its top is at 190; the glance at 196 touches just
// above it. No point is tagged "Received", so the piggy does not bump for these icons.
constexpr Waypoint kPathOut[] = {
    {"Start", {-230, 230}}, {"Arc", {-90, 250}}, {"Glance-PlaySound", {-3, 196}}, {"Away", {190, 120}}, {"Gone", {290, -120}}};

// The array is taken by reference so that its length is deduced, and a path can gain or lose
// points without a count to update. The holder sits at the parent's middle with no size, which
// keeps the waypoints relative to that middle.
template <size_t N>
CoinTween* BuildPath(engine::Transform* parent, const char* name, const Waypoint (&points)[N], float duration) {
    engine::GameObject* holder = L::Node(name, parent, {0, 0});
    auto* tween = holder->AddComponent<CoinTween>();
    tween->m_Duration = duration;
    for (const Waypoint& w : points) {
        engine::GameObject* point = L::Node(w.name, holder->transform(), {0, 0}, w.at);
        // The sound goes on the waypoint itself, because OnPathEvent looks for it on the waypoint
        // it is handed.
        if (std::string(w.name).find("-PlaySound") != std::string::npos) {
            auto* sound = point->AddComponent<GAudioSourceSfx>();
            sound->AudioClip = engine::Resources::LoadAudioClip(kDropSound);
            sound->Volume = kDropVolume;
        }
        // Points are added in array order, which is the order of the path.
        tween->m_Path.push_back(L::Rect(point));
    }
    return tween;
}

void BuildAmount(engine::Transform* parent) {
    engine::GameObject* amount = L::Node("Coin", parent, kAmountSize, kAmountPosition);
    L::Picture(amount, "UI/panel", Color::White(), true, P::kBorderScale);
    L::Picture(L::Node("Icon", amount->transform(), kAmountCoinSize, kAmountCoinPosition), "UI/coin");
    L::Label(L::Node("TextCoin", amount->transform(), kAmountTextSize, kAmountTextPosition), "0", kAmountFontSize, P::kTextColor);
    // The full badge covers the same place as the amount, and ShowCoin switches between them so
    // that one is visible at a time.
    engine::GameObject* full = L::Node("Full", parent, kAmountSize, kAmountPosition);
    L::Picture(full, "UI/button_orange", Color::White(), true, P::kBorderScale);
    L::Label(L::Node("Text", full->transform(), kAmountSize, {0, 4}), kFullText, kFullFontSize, Color::White());
    full->SetActive(false);
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE, content);
    engine::Transform* c = content->transform();
    L::Picture(L::Node("Glow", c, kGlowSize, kPiggyPosition), "UI/glow")->SetColor(kGlowColor);
    P::Ribbon(c, kTitlePosition, kTitle);
    L::Picture(L::Node("PiggyBankBackground", c, kPiggySize, kPiggyPosition), "UI/piggy_bank");
    // The icons fly between the piggy's two halves.
    engine::GameObject* coins = L::Node("Coins", c, {0, 0});
    for (int i = 0; i < kCoinIcons; ++i) {
        engine::GameObject* icon = L::Node("Coin" + std::to_string(i), coins->transform(), kCoinIconSize);
        L::Picture(icon, "UI/coin");
        icon->SetActive(false);
    }
    L::Picture(L::Node("PiggyBankForeground", c, kPiggySize, kPiggyPosition), "UI/piggy_bank_front");
    BuildAmount(c);
    BuildPath(c, "CoinTweenIn", kPathIn, kInDuration);
    BuildPath(c, "CoinTweenOut", kPathOut, kOutDuration);
    root->AddComponent<PiggyBankReceive>();
}

}  // namespace

void PiggyBankReceive::RegisterScene() {
    engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE, BuildScene);
}

void PiggyBankReceive::InitializeView() {
    m_CoinTweenIn = P::Find<CoinTween>(this, "Content/CoinTweenIn");
    m_CoinTweenOut = P::Find<CoinTween>(this, "Content/CoinTweenOut");
    m_TextCoin = P::Find<engine::Text>(this, "Content/Coin/TextCoin");
    auto* amount = P::Find<engine::RectTransform>(this, "Content/Coin");
    auto* full = P::Find<engine::RectTransform>(this, "Content/Full");
    m_Coin = amount ? amount->gameObject() : nullptr;
    m_Full = full ? full->gameObject() : nullptr;
    m_PiggyBankBackground = P::Find<engine::RectTransform>(this, "Content/PiggyBankBackground");
    m_PiggyBankForeground = P::Find<engine::RectTransform>(this, "Content/PiggyBankForeground");
    // The icons are taken from whatever children the node has, not from the builder's count, so
    // the list follows the scene. They are appended, which expects one call per screen.
    if (auto* coins = P::Find<engine::RectTransform>(this, "Content/Coins"))
        for (int i = 0; i < coins->ChildCount(); ++i) m_CoinList.push_back(static_cast<engine::RectTransform*>(coins->GetChild(i)));
    // Both paths report to one handler; the event name and the waypoint tell it what to do.
    for (CoinTween* path : {m_CoinTweenIn.Get(), m_CoinTweenOut.Get()})
        if (path) path->OnEvent.Add([this](const std::string& name, engine::RectTransform* at) { OnPathEvent(name, at); });
    GAnimationUtility::Popup::AddDefaultAnimations(*this, nullptr, kAnimationDuration);
}

// Brings the popup back to rest, whatever stage it was in. The coroutine stops first, since it
// would otherwise take the zeroed flight count as the end of the flights and close the popup. The
// count is cleared last, so that anything a stopped flight still does to it is overwritten.
void PiggyBankReceive::ResetView() {
    GState::ResetView();
    StopAllCoroutines();
    for (CoinTween* path : {m_CoinTweenIn.Get(), m_CoinTweenOut.Get()})
        if (path) path->StopAllCoroutines();
    for (auto& icon : m_CoinList) {
        if (!icon) continue;
        engine::Tweens::Kill(icon.Get());
        icon->gameObject()->SetActive(false);
    }
    StopPiggy();
    m_InFlight = 0;
}

void PiggyBankReceive::Enter() {
    GState::Enter();
    StartCoroutine(IEReceive());
}

// Worked example with a limit of 600: at 570 coins, 30 of the 50 fit, so three icons land and two
// pass by. At 575, 25 fit, so two land and two pass, both divisions dropping a remainder of 5; the
// display counts 575, 585, 595 and the last step corrects it to the full 600.
engine::Sequence PiggyBankReceive::IEReceive() {
    // 1. Into the bank what fits; one icon per 10 coins, landing or passing by.
    PiggyBankService* bank = PiggyBankService::Instance();
    // Read before the coins are added, because the landings count up from the old amount; read
    // afterwards, they would be counted twice.
    m_Current = bank->Coin();
    // The bank is credited before anything moves, so the flights are display only and cutting them
    // short does not change what was added. The return value is the part that fitted.
    int added = bank->AddCoin(GameDefine::PIGGY_BANK_REWARD);
    int valid = added / GameDefine::PIGGY_BANK_VALUE_PER_COIN;
    int invalid = (GameDefine::PIGGY_BANK_REWARD - added) / GameDefine::PIGGY_BANK_VALUE_PER_COIN;
    ShowCoin(m_Current);
    co_await engine::WaitForSecondsRealtime(kStartWait);

    // 2. The flights, 0.3 s apart.
    m_InFlight = valid + invalid;
    // The count is set in full before the first flight starts, as Fly may take one off at once
    // when a path or icon is missing.
    for (int i = 0; i < valid; ++i) Fly(m_CoinTweenIn.Get(), i, true);
    // Numbering goes on from the landing icons, so the passing ones take the next icons and leave
    // after them. With three landing, these are flights 3 and 4, starting at 0.9 and 1.2 seconds.
    for (int i = 0; i < invalid; ++i) Fly(m_CoinTweenOut.Get(), valid + i, false);
    co_await engine::WaitUntil([this] { return m_InFlight <= 0; });

    // 3. The bank's own figure, which the icons' tens can miss, then away.
    ShowCoin(bank->Coin());
    co_await engine::WaitForSecondsRealtime(kEndWait);
    GScenePopup::Close(this, "IEHide");
}

// Starts one flight, with its number setting both the icon and the delay. The icon index wraps
// around, so a short list is reused: with three icons, flight 4 takes icon 1.
void PiggyBankReceive::Fly(CoinTween* path, int flight, bool lands) {
    engine::RectTransform* icon =
        m_CoinList.empty() ? nullptr : m_CoinList[static_cast<size_t>(flight) % m_CoinList.size()].Get();
    if (!path || !icon) {
        // A flight that cannot start counts as done, or the coroutine would wait for it without
        // end.
        --m_InFlight;
        return;
    }
    // Runs when the flight is done. Landing raises the shown amount by one icon's worth, while
    // both kinds lower the count that IEReceive waits on.
    path->TweenCoin(icon, kFlightInterval * static_cast<float>(flight), [this, lands] {
        if (lands) {
            m_Current += GameDefine::PIGGY_BANK_VALUE_PER_COIN;
            ShowCoin(m_Current);
        }
        --m_InFlight;
    });
}

void PiggyBankReceive::ShowCoin(int value) {
    bool full = value >= GameDefine::PIGGY_BANK_MAX;
    if (m_Coin) m_Coin->SetActive(!full);
    if (m_Full) m_Full->SetActive(full);
    // The number is left alone when full, because its panel is hidden then.
    if (!full && m_TextCoin) m_TextCoin->SetText(std::to_string(value));
}

void PiggyBankReceive::OnPathEvent(const std::string& name, engine::RectTransform* waypoint) {
    if (name == "Received") {
        // A bump still running is ended first, so the new one starts from normal size and bumps do
        // not add up.
        StopPiggy();
        // Both halves get the same punch, so the front stays lined up with the back. It runs on
        // real time, like the coroutine's waits, and so ignores the game's time scale.
        for (auto& piggy : {m_PiggyBankBackground, m_PiggyBankForeground})
            if (piggy) engine::DOPunchScale(piggy.Get(), kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity).SetRealtime();
    } else if (name == "PlaySound") {
        if (auto* sound = waypoint ? waypoint->gameObject()->GetComponent<GAudioSourceSfx>() : nullptr) sound->Play();
    }
}

void PiggyBankReceive::StopPiggy() {
    for (auto& piggy : {m_PiggyBankBackground, m_PiggyBankForeground}) {
        if (!piggy) continue;
        engine::Tweens::Kill(piggy.Get());
        // The scale is put back by hand, so a punch cut off halfway cannot leave the piggy larger
        // or smaller.
        piggy->SetLocalScale(engine::Vector3::One());
    }
}
