/*
 * Builds one row of the board and fills it from an entry. Build lays out the child pictures and
 * labels, hands them to the component and ends in ResetView, so a new row starts blank.
 * UpdateDisplay then writes rank, name, flag and value at once, while the avatar arrives later
 * through a sequence that swaps the sprite when its download ends. UpdateDisplay and ResetView
 * both stop that sequence first, since a row is reused for different players and shows one picture
 * at a time.
 */
#include "online/LeaderboardElement.h"

#include <array>

#include "framework/GameDefine.h"
#include "framework/GTemplateDefine.h"
#include "online/InputRules.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/PictureDownload.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "ui/GLayoutKit.h"

namespace {

// Layout of a row, in units of the 540 × 960 reference screen, from its middle.
const engine::Vector2 kRankPosition{-222, 0};
const engine::Vector2 kRankSize{44, 40};
constexpr int kRankFontSize = 20;
const engine::Vector2 kAvatarPosition{-172, 0};
const engine::Vector2 kAvatarSize{40, 40};
const engine::Vector2 kFlagPosition{-128, 0};
const engine::Vector2 kFlagSize{33, 22};
const engine::Vector2 kNamePosition{20, 0};
const engine::Vector2 kNameSize{252, 40};
constexpr int kNameFontSize = 19;
constexpr int kNameSmallestFontSize = 12;
const engine::Vector2 kValuePosition{180, 0};
const engine::Vector2 kValueSize{84, 40};
constexpr int kValueFontSize = 19;
const engine::Vector2 kStarPosition{233, 0};
// With its middle at 233 the star spans 222 to 244, so it starts where the value's box ends (180 +
// 42) and stays inside the row's half width of 250.
const engine::Vector2 kStarSize{22, 22};
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
constexpr const char* kFont = "Fonts/Main";

engine::Image* Picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                       const char* sprite) {
    return GLayoutKit::Picture(GLayoutKit::Node(name, parent, size, position), sprite);
}

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position, int fontSize,
                    engine::TextAnchor alignment) {
    engine::Text* text = GLayoutKit::Label(GLayoutKit::Node(name, parent, size, position), GameDefine::TEXT_EMPTY_ROW, fontSize,
                                           kCocoa, alignment);
    // Text wider than its box runs on past the edge; SetName counts on this for names too long
    // even at the smallest size.
    text->SetOverflow(engine::TextOverflow::Overflow);
    return text;
}

}  // namespace

// The list is built on the first call and shared by all rows. A flag that fails to load is left
// out of FlagList, and without the document the definition stays empty, with no default flag, but
// the pointer itself is never null.
std::shared_ptr<const puzzle::FlagDefinition> LeaderboardElement::Flags() {
    static std::shared_ptr<const puzzle::FlagDefinition> flags = [] {
        auto definition = std::make_shared<puzzle::FlagDefinition>();
        if (auto doc = engine::Resources::LoadJson("Game/Flags")) {
            engine::Json root = doc->Root();
            definition->DefaultFlag = engine::Resources::LoadSprite(root.Find("DefaultFlag").AsString());
            for (engine::Json path : root.Find("FlagList").Items())
                if (auto flag = engine::Resources::LoadSprite(path.AsString())) definition->FlagList.push_back(flag);
        }
        return definition;
    }();
    return flags;
}

LeaderboardElement* LeaderboardElement::Build(const std::string& name, engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* row = GLayoutKit::Node(name, parent, kSize, position);
    GLayoutKit::Picture(row, "UI/panel_inner", engine::Color::White(), true, 2);
    engine::Transform* t = row->transform();
    engine::Text* rank = Label("Rank", t, kRankSize, kRankPosition, kRankFontSize, engine::TextAnchor::MiddleCenter);
    // Medal and rank number share one position, so only one of them may be active; ShowRank and
    // ResetView keep that rule.
    engine::Image* medal = Picture("RankIcon", t, kAvatarSize, kRankPosition, "UI/medal_gold");
    engine::Image* avatar = Picture("Avatar", t, kAvatarSize, kAvatarPosition, "UI/avatar");
    Picture("AvatarFrame", t, kAvatarSize, kAvatarPosition, "UI/avatar_frame");
    engine::Image* ring = Picture("AvatarMask", t, kAvatarSize, kAvatarPosition, "UI/avatar_ring_gold");
    engine::Image* flag = Picture("Flag", t, kFlagSize, kFlagPosition, "UI/Flags/Default");
    engine::Text* label = Label("Name", t, kNameSize, kNamePosition, kNameFontSize, engine::TextAnchor::MiddleLeft);
    engine::Text* value = Label("Value", t, kValueSize, kValuePosition, kValueFontSize, engine::TextAnchor::MiddleRight);
    Picture("Star", t, kStarSize, kStarPosition, "UI/star");

    auto* element = row->AddComponent<LeaderboardElement>();
    element->m_Value = value;
    element->m_Rank = rank;
    element->m_TextName = label;
    element->m_Flag = flag;
    element->m_Avatar = avatar;
    // The default avatar and the gold sprites are taken from the pictures just built, before any
    // entry can replace them.
    element->m_DefaultAvatar = avatar->GetSprite();
    element->m_RankIcon = medal;
    element->m_AvatarMask = ring;
    element->m_AvatarMaskGold = ring->GetSprite();
    element->m_AvatarMaskSilver = engine::Resources::LoadSprite("UI/avatar_ring_silver");
    element->m_AvatarMaskCopper = engine::Resources::LoadSprite("UI/avatar_ring_copper");
    element->m_AvatarMaskDefault = engine::Resources::LoadSprite("UI/avatar_frame");
    element->m_Gold = medal->GetSprite();
    element->m_Silver = engine::Resources::LoadSprite("UI/medal_silver");
    element->m_Copper = engine::Resources::LoadSprite("UI/medal_copper");
    element->m_FlagDefinition = Flags();
    label->SetRichText(false);
    // Must come after the fields are set: it uses the labels, the pictures, the default avatar and
    // the flag definition.
    element->ResetView();
    return element;
}

void LeaderboardElement::UpdateDisplay(const online::LeaderboardEntry& entry) {
    // Position counts from zero: an entry at 0 reads "1" and gets the gold medal, one at 3 reads
    // "4" and keeps its number.
    m_Rank->SetText(std::to_string(entry.Position + 1));
    ShowRank(entry.Position);
    SetName(entry.DisplayName.empty() ? GameDefine::TEXT_NO_NAME : entry.DisplayName);
    // Stopped before the default goes in; otherwise a download begun for the previous entry could
    // finish later and put that player's picture on this row.
    StopAvatar();
    m_Avatar->SetSprite(m_DefaultAvatar);
    const std::string& url = entry.Profile.AvatarUrl;
    // A row that is inactive, itself or through a parent, starts no download and keeps the default
    // avatar until a later UpdateDisplay.
    if (!url.empty() && online::IsAvatarUrl(url) && gameObject()->ActiveInHierarchy())
        m_AvatarSequence = StartCoroutine(IEDownloadAvatar(url));
    const auto& locations = entry.Profile.Locations;
    // The last location decides the flag; the empty check comes first because back() on an empty
    // vector is undefined.
    m_Flag->SetSprite(locations.empty() ? m_FlagDefinition->DefaultFlag : m_FlagDefinition->GetFlag(locations.back().CountryCode));
    m_Value->SetText(std::to_string(entry.StatValue));
}

void LeaderboardElement::ShowRank(int position) {
    const std::array<std::shared_ptr<engine::Sprite>, 3> medals{m_Gold, m_Silver, m_Copper};
    const std::array<std::shared_ptr<engine::Sprite>, 3> masks{m_AvatarMaskGold, m_AvatarMaskSilver, m_AvatarMaskCopper};
    // The range check guards both array lookups below, so a negative position or one from 3 up
    // shows the plain number.
    bool medal = position >= 0 && position < 3;
    if (medal) {
        m_RankIcon->SetSprite(medals[static_cast<size_t>(position)]);
        m_AvatarMask->SetSprite(masks[static_cast<size_t>(position)]);
    }
    m_RankIcon->gameObject()->SetActive(medal);
    m_Rank->gameObject()->SetActive(!medal);
    m_AvatarMask->gameObject()->SetActive(medal);
}

// The largest size up to the row's own at which the name fits its box.
void LeaderboardElement::SetName(const std::string& name) {
    int size = kNameFontSize;
    // Tries sizes from 19 down to 12 and stops at the first that fits 252 units: a name 260 wide
    // at 19 and 247 at 18 gets 18. Without the font nothing can be measured and 19 stays.
    if (auto font = engine::Resources::LoadFont(kFont, kNameFontSize))
        while (size > kNameSmallestFontSize && font->MeasureWidth(name, size) > kNameSize.x) --size;
    m_TextName->SetFontSize(size);
    m_TextName->SetText(name);
}

// The url is taken by value so that the coroutine keeps its own copy and doesn't depend on the
// entry outliving it.
engine::Sequence LeaderboardElement::IEDownloadAvatar(std::string url) {
    struct Answer {
        bool done = false;
        std::shared_ptr<engine::Sprite> picture;
    };
    // Shared with the callback, which may still run after StopAvatar has ended this sequence; it
    // then writes into an Answer nobody reads instead of into a destroyed frame.
    auto answer = std::make_shared<Answer>();
    engine::PictureLimits limits;
    limits.maxBytes = GameDefine::AVATAR_MAX_BYTES;
    limits.maxWidth = limits.maxHeight = GameDefine::AVATAR_MAX_SIZE;
    limits.timeoutSeconds = GTemplateDefine::BACKEND_TIME_OUT;
    engine::PictureDownload::Get(url, limits, [answer](std::shared_ptr<engine::Sprite> picture, std::string) {
        answer->picture = std::move(picture);
        answer->done = true;
    });
    // Named, capturing a plain pointer: the compiler we build with destroys a temporary
    // that spans a suspension twice.
    Answer* waiting = answer.get();
    engine::WaitUntil downloaded([waiting] { return waiting->done; });
    co_await downloaded;
    // Reached only if the sequence wasn't stopped while waiting. A null picture means the download
    // failed.
    m_Avatar->SetSprite(answer->picture ? answer->picture : m_DefaultAvatar);
}

// Also runs when no download was started, as in Build's first ResetView.
void LeaderboardElement::StopAvatar() {
    m_AvatarSequence.Stop();
    m_AvatarSequence = {};
}

void LeaderboardElement::ResetView() {
    StopAvatar();
    m_Avatar->SetSprite(m_DefaultAvatar);
    // Going through SetName also undoes a font size shrunk for the previous name.
    SetName(GameDefine::TEXT_EMPTY_ROW);
    m_Rank->SetText(GameDefine::TEXT_EMPTY_ROW);
    m_Rank->gameObject()->SetActive(true);
    m_Value->SetText(GameDefine::TEXT_EMPTY_ROW);
    m_RankIcon->gameObject()->SetActive(false);
    m_AvatarMask->gameObject()->SetActive(false);
    m_Flag->SetSprite(m_FlagDefinition->DefaultFlag);
}
