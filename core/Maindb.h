#pragma once

#include "core/All.h"
#include "core/Channel.h"
#include "core/Document.h"
#include "core/Language.h"
#include "core/MacList.h"
#include "core/Settings.h"

#include <QDateTime>
#include <functional>

// The data module: owns the objects of a run (model catalogue, settings, state object, scratch
// channel, message texts) and runs the start-up sequence that fills them. Each program run
// creates one; each test can create its own.
class TfMaindb {
public:
    // Settings and language files are read from the places; the user's settings file is made
    // first when it is missing.
    explicit TfMaindb(const TFilePlaces& places);
    // Everything in one folder (ends in "/"), as ZP407NE_HOME gives it.
    explicit TfMaindb(const QString& programFolder)
        : TfMaindb(TFilePlaces::Portable(programFolder)) {}

    TMacList MacList;
    TSettings Settings;
    TChannel Channel;
    TLanguage Language;
    // The image being edited: it owns the state, and every change goes through it.
    TDocument Document;
    // The state, to read: only Document.Edit and Document.Replace change it.
    const TALL& All = Document.State();
    // Local date and time, for the image's date stamp; tests set their own.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // The image of the main window's first showing: the catalogue's first model, a blank image
    // with that model's bands.
    void BuildStartImage();
    // New: a blank image that keeps the current model and bands; Modified is false afterwards.
    void NewImage();
    // New for the model and bands of start (a copy of the state with another choice in it).
    void NewImage(TALL start);
};
