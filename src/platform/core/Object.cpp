#include "platform/core/Object.h"

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
    std::uint32_t nextGeneration = 1;
};

// Never destroyed: objects held by other statics may still be freed during exit.
SlotTable& table() {
    static SlotTable* t = new SlotTable;
    return *t;
}

}  // namespace

Object::Object() { acquireSlot(); }

Object::Object(const Object&) { acquireSlot(); }

void Object::acquireSlot() {
    SlotTable& t = table();
    if (!t.freeList.empty()) {
        m_slot = t.freeList.back();
        t.freeList.pop_back();
    } else {
        m_slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // Generations are unique across all slots, so a stale handle never matches again.
    m_generation = t.nextGeneration++;
    if (t.nextGeneration == 0) t.nextGeneration = 1;
    t.slots[m_slot] = Slot{this, m_generation};
}

Object::~Object() {
    SlotTable& t = table();
    t.slots[m_slot] = Slot{};
    t.freeList.push_back(m_slot);
}

Object* Object::lookup(std::uint32_t slot, std::uint32_t generation) {
    SlotTable& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace platform
