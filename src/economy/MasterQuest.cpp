/*
 * Builds the daily quest objects from the constants rows and answers how far each has come.
 * Progress is pulled from the service passed in at each call, so no count is kept here. A quest's
 * index in the table is also the number GetState is asked with, so the table's order matters.
 */
#include "economy/MasterQuest.h"

#include "economy/DailyQuestService.h"
#include "framework/GameDefine.h"

int MasterQuestClearLevel::Progress(const DailyQuestService& service) const { return service.LevelClear(); }

int MasterQuestWatchVideo::Progress(const DailyQuestService& service) const { return service.VideoWatch(); }

int MasterQuestClearAll::Progress(const DailyQuestService& service) const {
    int done = 0;
    const DailyQuestTable& table = service.Data();
    for (size_t i = 0; i < table.size(); ++i) {
        // Leaves itself out, to match the one that Goal subtracts.
        if (dynamic_cast<const MasterQuestClearAll*>(table[i].get())) continue;
        DailyQuestService::eState state = service.GetState(static_cast<int>(i));
        if (state == DailyQuestService::eState::Claim || state == DailyQuestService::eState::Done) ++done;
    }
    return done;
}

// Counts on exactly one clear-all entry: 5 quests give a goal of 4. A second one would be skipped
// by Progress but not here, putting the goal out of reach.
int MasterQuestClearAll::Goal(const DailyQuestService& service) const { return static_cast<int>(service.Data().size()) - 1; }

DailyQuestTable MakeDailyQuestTable() {
    DailyQuestTable table;
    for (const GameDefine::DailyQuestDefinition& d : GameDefine::DAILY_QUEST_DATA) {
        switch (d.Kind) {
            case GameDefine::DailyQuestKind::ClearAll:
                table.push_back(std::make_unique<MasterQuestClearAll>(d.Name, d.Description, d.Reward));
                break;
            case GameDefine::DailyQuestKind::ClearLevel:
                table.push_back(std::make_unique<MasterQuestClearLevel>(d.Name, d.Description, d.Reward, d.Amount));
                break;
            case GameDefine::DailyQuestKind::WatchVideo:
                table.push_back(std::make_unique<MasterQuestWatchVideo>(d.Name, d.Description, d.Reward, d.Amount));
                break;
        }
    }
    return table;
}
