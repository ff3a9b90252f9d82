/*
 * Test services that turn lifecycle calls into text, so that calls to several objects can be
 * compared as one ordered list. The test owns the journal and the services hold only a reference,
 * so the journal must outlive them. Nothing here locks, so the calls should come from one thread
 * at a time.
 */
#pragma once
// A service that joins every lifecycle interface and writes "name.Event" to a shared log.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

namespace framework_tests {

using Journal = std::vector<std::string>;

class Recorder : public GSingletonBase,
                 public IAwake,
                 public IInitialize,
                 public IPreStart,
                 public IStart,
                 public IUpdate,
                 public IApplicationPause,
                 public IApplicationFocus,
                 public IDidEnterForeground,
                 public IGUI {
public:
    // The key is what GetPreStartOrder returns. With the default of 0 for several recorders, the
    // order in which they were added decides.
    Recorder(Journal& journal, std::string name, int32_t preStartKey = 0)
        : journal_(journal), name_(std::move(name)), key_(preStartKey) {}

    void OnAwake() override { Note("Awake"); }
    void OnInitialize() override { Note("Initialize"); }
    int32_t GetPreStartOrder() override { return key_; }
    void OnPreStart() override { Note("PreStart"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    // The two values of the flag get different words, so a test sees which one arrived.
    void DoApplicationPause(bool pause) override { Note(pause ? "Pause" : "Resume"); }
    void DoApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    void DidEnterForeground(const std::string& parameter) override { Note("Foreground " + parameter); }
    void DoGUI() override { Note("GUI"); }

    void Note(const std::string& what) { journal_.push_back(name_ + "." + what); }

private:
    Journal& journal_;
    std::string name_;
    int32_t key_;
};

// Only an updater: joins one list.
class UpdateOnly : public GSingletonBase, public IUpdate {
public:
    explicit UpdateOnly(Journal& journal) : journal_(journal) {}
    void OnUpdate() override { journal_.push_back("UpdateOnly.Update"); }

private:
    Journal& journal_;
};

}  // namespace framework_tests
