#pragma once

#include "core/Maindb.h"

#include <functional>
#include <memory>
#include <utility>

// A fixture changes a document's state the way the program does: the state made from the
// current one by change takes its place as a new image (Replace), saved unless told otherwise.
inline void ReplaceState(TfMaindb& db, const std::function<void(TALL&)>& change,
                         bool saved = true) {
    TALL state = db.All;
    change(state);
    db.Document.Replace(std::move(state), saved);
}

// A fixture as one edit of the document (no records brought into shape, no windows reopened),
// after which the image counts as saved.
inline void EditState(TfMaindb& db, const std::function<void(TALL&)>& change) {
    db.Document.Edit(TImageChange::WholeImage(), change);
    db.Document.MarkSaved();
}

// Makes the current model a copy of it, changed by change and added to the catalogue as code (4
// characters); the facts of the state follow from it.
inline void UseModel(TfMaindb& db, const QString& code,
                     const std::function<void(TMacType&)>& change) {
    auto model = std::make_unique<TMacType>(*db.MacList.FindByCode(db.All.ModelCode));
    model->Code = code;
    change(*model);
    db.MacList.Add(std::move(model));
    ReplaceState(db, [&](TALL& all) { all.ModelCode = code; });
}

// The current model with channelCount channels.
inline void UseModelWithChannels(TfMaindb& db, int channelCount) {
    UseModel(db, QStringLiteral("T%1").arg(channelCount, 3, 10, QLatin1Char('0')),
             [channelCount](TMacType& model) { model.ChannelCount = channelCount; });
}

// The current model with only its bands 1 and 2 (0 and 1 counted from 0) in use.
inline void UseFirstTwoBands(TfMaindb& db) {
    UseModel(db, QStringLiteral("TB12"), [](TMacType& model) { model.BandMask = 0x0F; });
}
