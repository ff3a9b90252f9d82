#pragma once
// The daily quests' definitions: what each quest counts, how far it must go and what it
// pays. They hold no progress of their own; they read it from the quest service.
#include <memory>
#include <string>
#include <vector>

class DailyQuestService;

class MasterQuestBase {
public:
    MasterQuestBase(std::string name, std::string description, int reward)
        : Name(std::move(name)), Description(std::move(description)), Reward(reward) {}
    virtual ~MasterQuestBase() = default;

    std::string Name;
    std::string Description;  // what the player reads
    int Reward;               // coins

    virtual int Progress(const DailyQuestService& service) const = 0;
    virtual int Goal(const DailyQuestService& service) const = 0;
    virtual bool IsComplete(const DailyQuestService& service) const { return Progress(service) >= Goal(service); }
    // Its "Go" sends the player to watch a video rather than to play.
    virtual bool IsWatchVideo() const { return false; }
};

class MasterQuestClearLevel : public MasterQuestBase {
public:
    MasterQuestClearLevel(std::string name, std::string description, int reward, int amount)
        : MasterQuestBase(std::move(name), std::move(description), reward), Amount(amount) {}
    int Amount;
    int Progress(const DailyQuestService& service) const override;
    int Goal(const DailyQuestService&) const override { return Amount; }
};

class MasterQuestWatchVideo : public MasterQuestBase {
public:
    MasterQuestWatchVideo(std::string name, std::string description, int reward, int amount)
        : MasterQuestBase(std::move(name), std::move(description), reward), Amount(amount) {}
    int Amount;
    int Progress(const DailyQuestService& service) const override;
    int Goal(const DailyQuestService&) const override { return Amount; }
    bool IsWatchVideo() const override { return true; }
};

// Done once every other quest is complete: claimable or claimed.
class MasterQuestClearAll : public MasterQuestBase {
public:
    using MasterQuestBase::MasterQuestBase;
    int Progress(const DailyQuestService& service) const override;
    int Goal(const DailyQuestService& service) const override;
};

using DailyQuestTable = std::vector<std::unique_ptr<MasterQuestBase>>;

// The quests of the constants table, in its order.
DailyQuestTable MakeDailyQuestTable();
