#pragma once
// The piggy bank's drop after a cleared level ("PiggyBankReceive", opened by the game
// screen once the player has 15 stars): 50 coins go into the bank, one flying icon per
// 10; the icons that fit land in the piggy through its slot and count up the amount
// shown, the ones the full bank has no room for fly past it. When every icon is done the
// popup shows what the bank really holds and closes itself.
//
// An icon that is still flying when the list hands it out again (fewer icons than
// flights) ends its older flight at once, and that flight counts as done, so the popup
// closes whatever the list holds.
#include <vector>

#include "platform/Object.h"
#include "platform/Sequence.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class CoinTween;

class PiggyBankReceive : public GState {
public:
    engine::Ref<CoinTween> m_CoinTweenIn;
    engine::Ref<CoinTween> m_CoinTweenOut;
    engine::Ref<engine::Text> m_TextCoin;
    engine::Ref<engine::GameObject> m_Coin;
    engine::Ref<engine::GameObject> m_Full;
    engine::Ref<engine::RectTransform> m_PiggyBankBackground;
    engine::Ref<engine::RectTransform> m_PiggyBankForeground;
    std::vector<engine::Ref<engine::RectTransform>> m_CoinList;

    void Enter() override;

    static void RegisterScene();

protected:
    void InitializeView() override;
    void ResetView() override;

private:
    engine::Sequence IEReceive();
    void Fly(CoinTween* path, int flight, bool lands);
    // 600 or more shows the full look instead of the number.
    void ShowCoin(int value);
    void OnPathEvent(const std::string& name, engine::RectTransform* waypoint);
    void StopPiggy();

    int m_Current = 0;    // the amount shown while icons land
    int m_InFlight = 0;   // flights not yet done
};
