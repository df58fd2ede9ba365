/*
 * Rearranges whole memory channels in the image. Each channel moves as a TSlot, its record with
 * its present and scan bits, copied out by Take and back by Put, so swaps, moves, inserts, sorts
 * and CopyFrom carry all three parts together. Delete instead writes an empty receive frequency
 * through WriteChannelField, which clears the record and both bits.
 */
#include "core/ChannelOps.h"

#include "core/All.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"

#include <algorithm>
#include <array>
#include <cstdint>

struct TChannelOps::TSlot {
    std::array<uint8_t, ChannelRecordSize> Record{};
    bool Present = false;
    bool Scanned = false;
};

TChannelOps::TChannelOps(TALL& all) : All(all) {}

int TChannelOps::Count() const {
    // The clamp keeps loops over channels within the memory channels, so they never reach the VFO
    // records 129 and 130.
    return std::clamp(All.ChannelCount, 0, MemoryChannelMax);
}

bool TChannelOps::Present(int k) const {
    return TestMapBit(All, Addr::PresentMap, k);
}

TChannelOps::TSlot TChannelOps::Take(int k) const {
    TSlot slot;
    const auto* record = &All.Image[ChannelOffset(k)];
    std::copy(record, record + ChannelRecordSize, slot.Record.begin());
    slot.Present = Present(k);
    slot.Scanned = TestMapBit(All, Addr::ScanMap, k);
    return slot;
}

void TChannelOps::Put(int k, const TSlot& slot) {
    std::copy(slot.Record.begin(), slot.Record.end(), &All.Image[ChannelOffset(k)]);
    SetMapBit(All, Addr::PresentMap, k, slot.Present);
    SetMapBit(All, Addr::ScanMap, k, slot.Scanned);
}

void TChannelOps::CopyFrom(const TChannelOps& source, int k) {
    Put(k, source.Take(k));
}

void TChannelOps::Swap(int a, int b) {
    const TSlot first = Take(a);
    Put(a, Take(b));
    Put(b, first);
}

void TChannelOps::Delete(const std::vector<int>& channels) {
    for (int k : channels) {
        QString none;
        WriteChannelField(All, k, FieldCode::RxFreq, none);
    }
}

bool TChannelOps::CanInsert(int k) const {
    return k >= 1 && k <= Count() && !Present(Count());
}

bool TChannelOps::CanMoveUp(const std::vector<int>& channels) const {
    return !channels.empty() && channels.front() > 1;
}

bool TChannelOps::CanMoveDown(const std::vector<int>& channels) const {
    return !channels.empty() && channels.back() < Count();
}

bool TChannelOps::InsertEmpty(int k) {
    if (!CanInsert(k)) return false;
    // Copies from the end downward so each slot is taken before it is overwritten: with 128
    // channels and k 5, 127 goes to 128, and so on down to 5 going to 6; then 5 is cleared.
    for (int to = Count(); to > k; --to)
        Put(to, Take(to - 1));
    Delete({k});
    return true;
}

bool TChannelOps::MoveUp(const std::vector<int>& channels) {
    if (!CanMoveUp(channels)) return false;
    // Ascending order lets a block move as one: for {3, 4}, swapping 2 with 3 and then 3 with 4
    // puts old 3 and 4 at 2 and 3, and old 2 at 4.
    for (int k : channels)
        Swap(k - 1, k);
    return true;
}

bool TChannelOps::MoveDown(const std::vector<int>& channels) {
    if (!CanMoveDown(channels)) return false;
    // Descending order, for the same reason as in MoveUp.
    for (auto k = channels.rbegin(); k != channels.rend(); ++k)
        Swap(*k, *k + 1);
    return true;
}

void TChannelOps::Sort(const std::vector<int>& channels, TSortKey key) {
    struct TEntry {
        TSlot Slot;
        uint32_t Rx;
        QString Name;
    };
    std::vector<TEntry> entries;
    for (int k : channels)
        entries.push_back({Take(k), PackU31(&All.Image[ChannelOffset(k)]), ChannelName(All, k)});
    // Empty channels go last whatever the key; the name key puts unnamed channels after named.
    const auto before = [key](const TEntry& a, const TEntry& b) {
        if (a.Slot.Present != b.Slot.Present) return a.Slot.Present;
        if (!a.Slot.Present || key == TSortKey::Compact) return false;
        if (key == TSortKey::RxFrequency) return a.Rx < b.Rx;
        if (a.Name.isEmpty() != b.Name.isEmpty()) return b.Name.isEmpty();
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    };
    // The sort is stable, so Compact and equal keys keep the channels' present order.
    std::stable_sort(entries.begin(), entries.end(), before);
    // The sorted slots go back into the listed numbers in turn: for channels {2, 5, 9}, the first
    // entry lands in 2.
    for (size_t i = 0; i < channels.size(); ++i)
        Put(channels[i], entries[i].Slot);
}
