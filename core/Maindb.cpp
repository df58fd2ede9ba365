#include "core/Maindb.h"

#include "core/ImageSetup.h"
#include "core/Messages.h"
#include "core/SysSettings.h"

TfMaindb::TfMaindb(const TFilePlaces& places) {
    All.Places = places;
    All.TestMenuVisible = false;
    All.DtmfDecodeVisible = true;
    All.BaudRate = 2400;
    All.CurrentChannel = 1;
    All.FmLow = 74.0;
    All.FmHigh = 114.0;
    All.LanguageMenuVisible = true;
    All.ManualFreqSelectable = true;
    All.DefaultManualFreq = 0xFF;
    InitModelCatalogue(MacList, All);
    QString error;
    if (!places.MakeUserSettings(&error)) qWarning("%s", qPrintable(error));
    LoadSettings(All);
    LoadMessages(LanguageFileName(All), Language);
}

void TfMaindb::BuildStartImage() {
    All.ModelCode = MacList.GetItem(0)->Code;
    BuildFirstImage(MacList, All, Now());
}

void TfMaindb::NewImage() {
    BuildNewImage(MacList, All, Now());
    All.Modified = false;
}
