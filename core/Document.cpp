#include "core/Document.h"

#include "core/All.h"
#include "core/ChannelRecord.h"
#include "core/ImageSetup.h"

TDocument::TDocument(TALL& all, const TMacList& models) : All(all), Models(models) {}

bool TDocument::Modified() const {
    return All.Modified;
}

void TDocument::SetModified(bool modified) {
    All.Modified = modified;
}

void TDocument::Edit(const TImageChange& change, const std::function<void()>& edit,
                     const QString& name, bool mergeable) {
    const TImageState before = TImageState::Of(All);
    edit();
    DeriveModelFacts(Models, All);
    const TImageState after = TImageState::Of(All);
    if (after != before) {
        All.Modified = true;
        History.Record(name, before, after, mergeable);
        emit HistoryChanged();
    }
    emit Changed(change);
}

void TDocument::Replace(bool saved) {
    // The bands come from the image first: bringing the records into shape checks against them.
    DeriveModelFacts(Models, All);
    NormalizeChannels(All);
    History.Clear(saved);
    All.Modified = !saved;
    emit HistoryChanged();
    emit Replaced();
}

void TDocument::MarkSaved() {
    History.MarkClean();
    All.Modified = false;
}

void TDocument::Undo() {
    if (CanUndo()) Restore(History.Undo());
}

void TDocument::Redo() {
    if (CanRedo()) Restore(History.Redo());
}

void TDocument::Restore(const TImageState& state) {
    state.RestoreTo(All);
    DeriveModelFacts(Models, All);
    All.Modified = !History.AtClean();
    emit HistoryChanged();
    emit Changed(TImageChange::WholeImage());
}

int TDocument::CurrentChannel() const {
    return All.CurrentChannel;
}

void TDocument::SetCurrentChannel(int k) {
    if (All.CurrentChannel == k) return;
    All.CurrentChannel = k;
    emit CurrentChannelChanged(k);
}
