#pragma once
// One row of the leaderboard page: rank (a medal for the top three), avatar, flag, name
// and star count of one entry. Names are shown as written (markup is not read) and at a
// size that fits the row. The avatar is downloaded by a sequence on the row itself, so
// it stops when the row is switched off; any failure shows the default avatar.
#include <memory>
#include <string>

#include "online/BackendAnswers.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "puzzle/FlagDefinition.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class LeaderboardElement : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kSize{500, 46};

    engine::Ref<engine::Text> m_Value;
    engine::Ref<engine::Text> m_Rank;
    engine::Ref<engine::Text> m_TextName;
    engine::Ref<engine::Image> m_Flag;
    engine::Ref<engine::Image> m_Avatar;
    std::shared_ptr<engine::Sprite> m_DefaultAvatar;
    engine::Ref<engine::Image> m_RankIcon;
    engine::Ref<engine::Image> m_AvatarMask;
    std::shared_ptr<engine::Sprite> m_AvatarMaskGold, m_AvatarMaskSilver, m_AvatarMaskCopper, m_AvatarMaskDefault;
    std::shared_ptr<engine::Sprite> m_Gold, m_Silver, m_Copper;
    std::shared_ptr<const puzzle::FlagDefinition> m_FlagDefinition;

    // A row named name under parent, its middle at position.
    static LeaderboardElement* Build(const std::string& name, engine::Transform* parent, engine::Vector2 position);
    // The shipped flags ("Game/Flags"), read once.
    static std::shared_ptr<const puzzle::FlagDefinition> Flags();

    void UpdateDisplay(const online::LeaderboardEntry& entry);
    void ResetView();

private:
    engine::Sequence IEDownloadAvatar(std::string url);
    void ShowRank(int position);
    void SetName(const std::string& name);
    void StopAvatar();

    engine::SequenceHandle m_AvatarSequence;
};
