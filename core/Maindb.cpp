/*
 * Builds a run's start state and runs start-up: general defaults, the built-in model's values, the
 * user's settings and the message texts. The image methods build a fresh state on a copy and hand
 * it to the document.
 */
#include "core/Maindb.h"

#include "core/ImageSetup.h"
#include "core/Messages.h"
#include "core/SysSettings.h"

namespace {

// The defaults of a run, then what the built-in model sets; the image stays all zero.
TALL StartState(TMacList& models, TSettings& settings, const TFilePlaces& places) {
    TALL all;
    settings.Places = places;
    settings.TestMenuVisible = false;
    settings.DtmfDecodeVisible = true;
    settings.BaudRate = 2400;
    all.FmLow = 74.0;
    all.FmHigh = 114.0;
    settings.LanguageMenuVisible = true;
    all.ManualFreqSelectable = true;
    all.DefaultManualFreq = 0xFF;
    // Runs last, so the model's values replace the defaults above, e.g. the baud rate 2400 becomes
    // 4800.
    InitModelCatalogue(models, all, settings);
    return all;
}

} // namespace

TfMaindb::TfMaindb(const TFilePlaces& places)
    : Document(MacList, StartState(MacList, Settings, places)) {
    QString error;
    // A settings file that cannot be made only gives a warning; start-up goes on.
    if (!places.MakeUserSettings(&error)) qWarning("%s", qPrintable(error));
    LoadSettings(Settings);
    LoadMessages(LanguageFileName(Settings), Language);
}

void TfMaindb::BuildStartImage() {
    // Works on a copy: the state changes only through Document.Replace. The catalogue must hold at
    // least one model.
    TALL state = All;
    state.ModelCode = MacList.GetItem(0)->Code;
    BuildFirstImage(MacList, state, Now());
    Document.Replace(std::move(state), true);
}

void TfMaindb::NewImage() {
    // The state is passed by value, so the current model and bands are copied into the new image.
    NewImage(All);
}

void TfMaindb::NewImage(TALL start) {
    BuildNewImage(MacList, start, Now());
    Document.Replace(std::move(start), true);
}
