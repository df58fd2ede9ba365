/*
 * Holds the edited state, its undo history and the current channel, and signals the views. Edit
 * takes a snapshot before and after the edit and records an undo step only when something changed.
 * Replace swaps in a whole new state and starts the history afresh. Undo and Redo restore
 * snapshots, and every change path ends by emitting Changed or Replaced.
 */
#include "core/Document.h"

#include "core/All.h"
#include "core/ChannelRecord.h"
#include "core/FmChannels.h"
#include "core/ImageSetup.h"

TDocument::TDocument(const TMacList& models, TALL start) : All(std::move(start)), Models(models) {}

bool TDocument::Modified() const {
    return IsModified;
}

void TDocument::SetModified(bool modified) {
    IsModified = modified;
}

void TDocument::Edit(const TImageChange& change, const std::function<void(TALL&)>& edit,
                     const QString& name, bool mergeable) {
    const TImageState before = TImageState::Of(All);
    edit(All);
    // Derived facts are refreshed before the after snapshot, so the comparison and the recorded
    // step include them.
    DeriveModelFacts(Models, All);
    const TImageState after = TImageState::Of(All);
    // An edit that changes nothing neither sets modified nor adds a step, but Changed is still
    // emitted.
    if (after != before) {
        IsModified = true;
        History.Record(name, before, after, mergeable);
        emit HistoryChanged();
    }
    emit Changed(change);
}

void TDocument::Replace(TALL state, bool saved) {
    All = std::move(state);
    // The bands come from the image first: bringing the records into shape checks against them.
    DeriveModelFacts(Models, All);
    NormalizeChannels(All);
    NormalizeFmChannels(All);
    History.Clear(saved);
    // A state loaded as saved starts unmodified; any other state counts as modified at once.
    IsModified = !saved;
    emit HistoryChanged();
    emit Replaced();
}

void TDocument::MarkSaved() {
    History.MarkClean();
    IsModified = false;
}

void TDocument::Undo() {
    // With nothing to undo, this does nothing and emits nothing.
    if (CanUndo()) Restore(History.Undo());
}

void TDocument::Redo() {
    if (CanRedo()) Restore(History.Redo());
}

void TDocument::Restore(const TImageState& state) {
    state.RestoreTo(All);
    DeriveModelFacts(Models, All);
    // Modified follows the history position, so stepping back to the saved point clears it.
    IsModified = !History.AtClean();
    emit HistoryChanged();
    emit Changed(TImageChange::WholeImage());
}

int TDocument::CurrentChannel() const {
    return Current;
}

void TDocument::TakeWriteStamp(const TImage& written) {
    const auto stamp = [&written](TImage& image) {
        std::copy(written.begin() + Addr::DateStamp, written.begin() + Addr::DateStampEnd,
                  image.begin() + Addr::DateStamp);
    };
    stamp(All.Image);
    // Every stored state receives the stamp too, so undo and redo never bring back an older stamp.
    History.ChangeEveryState([&stamp](TImageState& state) { stamp(state.Image); });
    emit Changed(TImageChange::Options());
}

void TDocument::SetCurrentChannel(int k) {
    // Setting the same channel again emits no signal.
    if (Current == k) return;
    Current = k;
    emit CurrentChannelChanged(k);
}
