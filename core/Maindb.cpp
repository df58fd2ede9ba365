#include "core/Maindb.h"

#include "core/ImageSetup.h"
#include "core/Messages.h"
#include "core/SysSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The defaults of a run, then what the built-in model sets; the image stays all zero.
TALL StartState(TMacList& models, TSettings& settings, const QString& programFolder) {
    TALL all;
    settings.ProgramFolder = programFolder;
    settings.TestMenuVisible = false;
    settings.DtmfDecodeVisible = true;
    settings.BaudRate = 2400;
    all.FmLow = 74.0;
    all.FmHigh = 114.0;
    settings.LanguageMenuVisible = true;
    all.ManualFreqSelectable = true;
    all.DefaultManualFreq = 0xFF;
    InitModelCatalogue(models, all, settings);
    return all;
}

} // namespace

TfMaindb::TfMaindb(const QString& programFolder)
    : Document(MacList, StartState(MacList, Settings, programFolder)) {
    LoadSettings(Settings);
    LoadMessages(Settings.ProgramFolder, Settings.LanguageName, Language);
}

void TfMaindb::BuildStartImage() {
    TALL state = All;
    state.ModelCode = MacList.GetItem(0)->Code;
    BuildFirstImage(MacList, state, Now());
    Document.Replace(std::move(state), true);
}

void TfMaindb::NewImage() {
    NewImage(All);
}

void TfMaindb::NewImage(TALL start) {
    BuildNewImage(MacList, start, Now());
    Document.Replace(std::move(start), true);
}

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("ZP407NE_HOME");
    const QString folder = home.isEmpty() ? QCoreApplication::applicationDirPath() : home;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}
