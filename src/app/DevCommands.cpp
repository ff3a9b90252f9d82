#include "app/DevCommands.h"

#include <cstdio>
#include <string>

#include "app/DevPlay.h"
#include "app/ScriptCommands.h"
#include "economy/GCurrencyEffect.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"
#include "monetisation/PiggyBankService.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PuzzleDevScene.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GScenePopup.h"

namespace app {

namespace {

// {"do": "call", "command": "grant", "amount": N, "at": [x, y]}: N coins fly from a
// screen point (pixels from the bottom left) to the coin counter; the landing is
// reported on stdout with the input blocks still open, which should be none.
std::string Grant(const engine::Json& step) {
    engine::Json amount = step.Find("amount");
    engine::Json at = step.Find("at");
    if (!amount.IsInt()) return "grant needs \"amount\": a whole number of coins";
    if (!at.IsArray() || at.Size() != 2 || !at.At(0).IsNumber() || !at.At(1).IsNumber())
        return "grant needs \"at\": [x, y] in screen pixels";
    int32_t coins = amount.AsInt();
    engine::Vector2 point{at.At(0).AsFloat(), at.At(1).AsFloat()};
    puzzle::GrantDevCoins(coins, point, [coins] {
        GInputBlocker* blocker = GInputBlocker::Instance();
        std::printf("granted %d Coin; input blocks open: %d\n", coins, blocker ? blocker->Counter() : 0);
        std::fflush(stdout);
    });
    return "";
}

// {"do": "call", "command": "type", "text": "Robin"}: the text arrives as typed at the
// keyboard in the next frame, for the input field that has the focus.
std::string Type(const engine::Json& step) {
    engine::Json text = step.Find("text");
    if (!text.IsString()) return "type needs \"text\": the characters to type";
    engine::Input::PushText(text.AsString());
    return "";
}

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The currencies of a bought product fly in; they are in the save already. The piggy
// bank's coins are what it held when the purchase began.
void ShowBoughtCurrencies(const std::string& productId, int piggyCoins) {
    std::optional<engine::StoreProduct> product = GIAP::Instance()->GetProduct(productId);
    GCurrencyEffect* effect = GCurrencyEffect::Instance();
    if (!product || !effect) return;
    for (const engine::StorePayout& payout : product->definition.payouts) {
        if (payout.subtype != GTemplateDefine::PAYOUT_TYPE_CURRENCY) continue;
        effect->Spawn(payout.data, static_cast<int32_t>(payout.quantity), nullptr, "", "", HapticType::Success, true, {});
    }
    if (productId == GameDefine::PRODUCT_ID_PIGGY_BANK)
        effect->Spawn(GameDefine::CURRENCY_NAME_COIN, piggyCoins, nullptr, "", "", HapticType::Success, true, {});
}

// {"do": "call", "command": "buy", "product": "Coin 3"}: buys the product as the shop
// would. A success starts the coin effect and says "bought Coin 3: the coin effect
// starts" on stdout, a failure "purchase of Coin 3 failed"; a purchase still pending
// says nothing.
std::string Buy(const engine::Json& step) {
    engine::Json product = step.Find("product");
    if (!product.IsString() || product.AsString().empty()) return "buy needs \"product\": a product id";
    GIAP* iap = GIAP::Instance();
    if (!iap) return "buy: there is no purchase manager";
    std::string id(product.AsString());
    int piggyCoins = PiggyBankService::Instance() ? PiggyBankService::Instance()->Coin() : 0;
    iap->PurchaseProduct(
        id,
        [id, piggyCoins] {
            ShowBoughtCurrencies(id, piggyCoins);
            Report("bought " + id + ": the coin effect starts");
        },
        [id] { Report("purchase of " + id + " failed"); });
    return "";
}

// {"do": "call", "command": "solve"}: the bot clears the level on the game screen through
// touches, as a player would (a tutorial that wants the hint first gets its hint tapped),
// and prints "cleared PACK/LEVEL in N moves". The step ends at once: the script waits for
// what comes after the clear, such as {"do": "wait_until", "object": "Claim", "state":
// "interactable"}.
std::string Solve(const engine::Json&) {
    return SolveShownLevel() ? "" : "solve needs a level being played on the game screen";
}

// Advertising as the screens will ask for it: {"do": "call", "command": "show_interstitial",
// "reason": "inter_next_game"} and the like; "reason" defaults to "script". A refused show
// stops the script.
std::string AdsCommand(const engine::Json& step) {
    GAdvertisement* ads = GAdvertisement::Instance();
    if (!ads) return "advertising is not running";
    std::string_view command = step.Find("command").AsString();
    std::string reason(step.Find("reason").AsString("script"));
    if (command == "show_banner") ads->ShowBanner(false);
    else if (command == "hide_banner") ads->HideBanner();
    else if (command == "show_interstitial" && !ads->ShowInterstitial(reason, false, {})) return "no interstitial was shown";
    else if (command == "show_reward_video" && !ads->ShowRewardVideo(reason, {})) return "no rewarded video was shown";
    return "";
}

// {"do": "call", "command": "finish_pack", "pack": 0}: every level of the catalogue's pack
// at that index (default 0) counts as cleared, as after playing it through.
std::string FinishPack(const engine::Json& step) {
    int index = step.Find("pack").AsInt(0);
    puzzle::PackageCellData* entry = puzzle::PackageCatalogue::Shared().At(index);
    if (!entry || !entry->m_PackageDefinition) return "no pack " + std::to_string(index) + " in the catalogue";
    entry->m_PackageDefinition->SetClearCount(entry->m_PackageDefinition->GetTotalLevelCount());
    return "";
}

// {"do": "call", "command": "popup", "scene": "DailyReward"}: opens a popup by its scene
// name with its enter animation, as the home or the main menu would. A popup needs a
// screen under it: the flow takes the first scene it sees as the app's first screen.
std::string Popup(const engine::Json& step) {
    engine::Json scene = step.Find("scene");
    if (!scene.IsString()) return "popup needs \"scene\": a scene name";
    std::string name(scene.AsString());
    if (!engine::SceneManager::HasBuilder(name)) return "popup: there is no scene \"" + name + "\"";
    GFlow* flow = GFlow::Instance();
    if (!flow || !flow->FirstSceneLoaded) return "popup: no screen is shown yet to open it over";
    GScenePopup::Show(name);
    return "";
}

// {"do": "call", "command": "piggy_bank", "coin": 580}: the piggy bank holds that many
// coins (0 to 600), as after clearing levels.
std::string PiggyBank(const engine::Json& step) {
    engine::Json coin = step.Find("coin");
    if (!coin.IsInt() || coin.AsInt() < 0 || coin.AsInt() > GameDefine::PIGGY_BANK_MAX)
        return "piggy_bank needs \"coin\": a whole number from 0 to " + std::to_string(GameDefine::PIGGY_BANK_MAX);
    PiggyBankService* bank = PiggyBankService::Instance();
    if (!bank) return "piggy_bank: there is no piggy bank";
    bank->SetCoin(coin.AsInt());
    return "";
}

}  // namespace

void RegisterDevCommands() {
    ScriptCommands::Register("grant", Grant);
    ScriptCommands::Register("solve", Solve);
    ScriptCommands::Register("buy", Buy);
    ScriptCommands::Register("finish_pack", FinishPack);
    ScriptCommands::Register("piggy_bank", PiggyBank);
    ScriptCommands::Register("type", Type);
    for (const char* name : {"show_banner", "hide_banner", "show_interstitial", "show_reward_video"})
        ScriptCommands::Register(name, AdsCommand);
    ScriptCommands::Register("popup", Popup);
}

}  // namespace app
