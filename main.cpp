#include "core/FileAccess.h"
#include "core/Maindb.h"
#include "ui/main/MainFrm.h"
#include "widgets/Application.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZP-407NE"));
    // Numbers are written and read with "." whatever the system locale says.
    QLocale::setDefault(QLocale::c());
    TfMaindb db(ProgramFolder());
    // Message-box buttons and the file and print dialogs speak the active language too.
    TQtTranslations::Load(db.Settings);
    TfMainFrm mainFrm(db);
    // The main window registered the pictures.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/16")));
    // The full screen size also where no window manager maximises (a virtual display).
    mainFrm.resize(mainFrm.screen()->availableGeometry().size());
    mainFrm.showMaximized();
    return app.exec();
}
