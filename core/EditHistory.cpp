/*
 * Stores the undo history as a vector of before/after image states with a cursor, Index, and a
 * clean mark, CleanAt. Record, Clear and MarkClean keep the mark on the saved state as steps are
 * dropped, merged or shifted.
 */
#include "core/EditHistory.h"

TImageState TImageState::Of(const TALL& all) {
    return {all.Image, all.ModelCode};
}

void TImageState::RestoreTo(TALL& all) const {
    all.Image = Image;
    all.ModelCode = ModelCode;
}

bool TImageState::operator==(const TImageState& other) const {
    return Image == other.Image && ModelCode == other.ModelCode;
}

void TEditHistory::Record(const QString& name, const TImageState& before, const TImageState& after,
                          bool mergeable) {
    Steps.resize(size_t(Index));
    if (CleanAt > Index) CleanAt = -1; // the saved state was among the undone steps
    // A step is never merged onto the saved point, so undo can still land exactly on the saved
    // state.
    if (mergeable && Index > 0 && CleanAt != Index && Steps.back().Mergeable &&
        Steps.back().Name == name) {
        Steps.back().After = after;
        return;
    }
    Steps.push_back({name, before, after, mergeable});
    // Dropping the oldest step shifts every position down by one, and a clean mark at 0 becomes
    // -1, which no undo can reach.
    if (int(Steps.size()) > Limit) {
        Steps.erase(Steps.begin());
        if (CleanAt >= 0) --CleanAt;
    }
    Index = int(Steps.size());
}

void TEditHistory::Clear(bool clean) {
    Steps.clear();
    Index = 0;
    CleanAt = clean ? 0 : -1;
}

void TEditHistory::ChangeEveryState(const std::function<void(TImageState&)>& change) {
    for (TStep& step : Steps) {
        change(step.Before);
        change(step.After);
    }
}
