#pragma once
// The star chest, a service: every 5 stars earned open a chest. It remembers the star
// count the main menu's bar last showed and the count that opens the next chest; the
// main menu runs the bar, calls UpdateCurrent and NextTarget and opens the chest, and the
// game screen and the home ask Receivable whether to go to the main menu.
#include "economy/GLevelLoopHooks.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"

class StarRewardService : public GSingleton<StarRewardService>,
                          public IInitialize,
                          public IStart,
                          public ISaveData,
                          public IStarRewardHook {
public:
    ~StarRewardService() override;

    // −1 until the start phase sets it.
    int CurrentStar() const { return m_CurrentStar; }
    void SetCurrentStar(int value);
    int TargetStar() const { return m_TargetStar; }

    // The chest step the present star count lies in: its lower bound.
    static int StartTargetStar();
    bool Receivable() const override;
    // The chest step around value: from its lower bound to the next chest.
    static void GetStartEndTarget(int value, int& from, int& to);
    void UpdateCurrent(int value);
    // The next chest: the next multiple of 5 strictly above the present star count.
    void NextTarget();

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    void OnInitialize() override;
    // Also answers the game screen and the home from here on.
    void OnStart() override;

private:
    static int Stars();

    int m_CurrentStar = -1;
    int m_TargetStar = -1;
};
