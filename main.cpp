#include "core/FileAccess.h"
#include "core/Maindb.h"
#include "core/Messages.h"
#include "ui/main/MainFrm.h"
#include "widgets/Application.h"
#include "widgets/QtTranslations.h"
#include "widgets/QuitSignal.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZP-407NE"));
    // The desktop entry's name: the desktop finds the entry's icon and name for the window.
    QApplication::setDesktopFileName(QStringLiteral("org.zp407ne.zp407ne"));
    TQuitSignal quitSignal;
    // Numbers are written and read with "." whatever the system locale says.
    QLocale::setDefault(QLocale::c());
    TfMaindb db(TFilePlaces::OfThisRun());
    // An installation without its language files shows the built-in texts: say why.
    const QString languageFile = LanguageFileName(db.Settings);
    if (!QFileInfo(languageFile).isFile())
        qWarning("%s: no such language file, the built-in texts are shown",
                 qPrintable(languageFile));
    // Message-box buttons and the file and print dialogs speak the active language too.
    TQtTranslations::Load(db.Settings);
    TfMainFrm mainFrm(db);
    QObject::connect(&quitSignal, &TQuitSignal::Requested, &mainFrm, &TfMainFrm::CloseOnRequest);
    // The main window registered the pictures.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/16")));
    // The full screen size also where no window manager maximises (a virtual display).
    mainFrm.resize(mainFrm.screen()->availableGeometry().size());
    mainFrm.showMaximized();
    return app.exec();
}
