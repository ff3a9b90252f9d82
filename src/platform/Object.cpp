#include "platform/Object.h"

#include <vector>

namespace engine {
namespace {
// Generation per slot; odd while the slot is in use. Freed slots are reused. Both
// tables live to the very end of the process, so objects destroyed by other statics at
// exit can still give their slots back.
std::vector<uint32_t>& Generations() {
    static auto* g = new std::vector<uint32_t>;
    return *g;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* f = new std::vector<uint32_t>;
    return *f;
}
}  // namespace

Object::Object() {
    auto& gens = Generations();
    auto& free = FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<uint32_t>(gens.size());
        gens.push_back(1);
    } else {
        slot_ = free.back();
        free.pop_back();
        ++gens[slot_];
    }
    generation_ = gens[slot_];
}

Object::~Object() {
    ++Generations()[slot_];
    FreeSlots().push_back(slot_);
}

bool Object::Alive(uint32_t slot, uint32_t generation) {
    auto& gens = Generations();
    return slot < gens.size() && gens[slot] == generation;
}

}  // namespace engine
