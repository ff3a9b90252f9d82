// The settings popup over the home: each switch shows what the audio and haptics services
// hold, a tap toggles the service and the switch shows its state read back, and the
// choice reaches the save file with the next save. A frame of the popup is written to
// setting.png in the build folder for a look.
#include "screens/Setting.h"

#include <gtest/gtest.h>

#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/SaveFile.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "screens/RewardPopupFixture.h"
#include "support/FrameCapture.h"
#include "ui/GAudio.h"
#include "ui/GVibrate.h"

namespace screens_tests {
namespace {

class SettingTest : public RewardPopupFixture {
protected:
    void SetUp() override {
        RewardPopupFixture::SetUp();
        Setting::RegisterScene();
    }
    Setting* OpenSetting() { return static_cast<Setting*>(Open(GameDefine::SCENE_NAME_SETTING)); }
    // Which look of the switch shows: "on", "off", or "both"/"none" when it is broken.
    static std::string Shows(const Setting::DataClass& toggle) {
        bool on = toggle.On->ActiveSelf(), off = toggle.Off->ActiveSelf();
        return on && !off ? "on" : off && !on ? "off" : on ? "both" : "none";
    }
    // The app goes to the background (which saves) and the save file is read back.
    bool SavedBool(const char* key) {
        engine::Engine::SendApplicationPause(true);
        engine::SaveFile file("SyncData.kvd");
        file.Load();
        EXPECT_TRUE(file.HasKey(key)) << key;
        return file.GetBool(key, false);
    }
};

TEST_F(SettingTest, AFreshPlayerSeesEverythingOnAndEachSwitchTurnsItsServiceOffInTheSave) {
    Setting* setting = OpenSetting();
    EXPECT_EQ(Shows(setting->Music), "on");
    EXPECT_EQ(Shows(setting->Sfx), "on");
    EXPECT_EQ(Shows(setting->Vibrate), "on");

    ASSERT_TRUE(Tap(setting, "Music"));
    ASSERT_TRUE(Tap(setting, "Vibrate"));
    EXPECT_EQ(Shows(setting->Music), "off");
    EXPECT_EQ(Shows(setting->Sfx), "on");
    EXPECT_EQ(Shows(setting->Vibrate), "off");
    EXPECT_TRUE(GAudio::Instance()->IsMuteMusic);
    EXPECT_FALSE(GVibrate::Instance()->IsVibrate);
    EXPECT_TRUE(SavedBool(GTemplateDefine::USER_KEY_MUTE_MUSIC));
    EXPECT_FALSE(SavedBool(GTemplateDefine::USER_KEY_VIBRATE));
}

TEST_F(SettingTest, ASwitchShowsWhatTheServiceHoldsAfterTheTap) {
    struct Case {
        const char* what;
        bool mute, muteMusic;
        const char* shownOnEntry;
        const char* shownAfterTap;
    };
    const Case cases[] = {
        {"music muted: the tap unmutes it", false, true, "off", "on"},
        {"music on: the tap mutes it", false, false, "on", "off"},
        // Everything muted: the music stays silent whatever its own switch says, and the
        // switch says so.
        {"everything muted", true, false, "off", "off"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GAudio::Instance()->SetMute(c.mute);
        GAudio::Instance()->SetMuteMusic(c.muteMusic);
        Setting* setting = OpenSetting();
        EXPECT_EQ(Shows(setting->Music), c.shownOnEntry) << c.what;
        ASSERT_TRUE(Tap(setting, "Music"));
        EXPECT_EQ(Shows(setting->Music), c.shownAfterTap) << c.what;
        EXPECT_EQ(Shows(setting->Sfx), c.mute ? "off" : "on") << c.what;
    }
}

TEST_F(SettingTest, ThePlayersNameShowsAsPlainTextOnceThereIsOneAndTheButtonWaitsForASignIn) {
    GAudio::Instance()->SetMuteSfx(true);
    Setting* setting = OpenSetting();
    EXPECT_EQ(setting->m_TextName->GetText(), "Player");  // no name yet: the layout's
    GBackendManager::Instance()->SetUserName("<color=red>Ann</color>");
    RunSeconds(0.2f);  // the display refresh
    EXPECT_EQ(setting->m_TextName->GetText(), "<color=red>Ann</color>");
    EXPECT_FALSE(setting->m_TextName->RichText());
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), "setting.png"));

    ASSERT_TRUE(Tap(setting, "Name"));  // not signed in to the backend: nothing opens
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_NAME_INPUT));
    setting->Back();
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_SETTING));
}

}  // namespace
}  // namespace screens_tests
