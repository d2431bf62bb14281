#pragma once
// What the benches of the manager lists share: a list full to its slots
// (two managers in a smoke run).

#include "bench/BenchRun.h"

#include <cstdint>
#include <string>

// How many entries a bench puts in a list of the slots.
inline int FullListCount(int slots) { return bench::Sized(slots, 2); }

// The list full of managers named "Manager 0" to "Manager 999".
template <class TList, class TManager>
void FillManagerList(TList& list)
{
    for (int index = 0; index < FullListCount(TList::SlotCount); ++index) {
        auto* manager = new TManager;
        const std::wstring name = L"Manager " + std::to_wstring(index);
        manager->GetName().Assign(name.c_str(), 0);
        manager->SetId(std::uint32_t(list.TakeId()));
        list.Add(manager);
    }
}
