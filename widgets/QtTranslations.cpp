/*
 * Keeps at most one Qt translation installed. Each Load removes and deletes the previous one
 * first, so a failed load leaves Qt in English rather than in the old language.
 */
#include "widgets/QtTranslations.h"

#include "core/IniFile.h"
#include "core/Messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// The one translation of Qt's texts the application has installed.
QPointer<QTranslator> Installed;

} // namespace

bool TQtTranslations::Load(const TSettings& settings) {
    if (Installed) {
        QCoreApplication::removeTranslator(Installed);
        delete Installed;
    }
    const QString locale =
        TIniFile(LanguageFileName(settings))
            .ReadString(QStringLiteral("Language"), QStringLiteral("Locale"), QString())
            .trimmed();
    if (locale.isEmpty()) return false;
    // Parented to the application object, so if it is never replaced it lives until the
    // application ends.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // QPointer turns null if the application deletes the translator, so a later Load then skips
    // removal.
    Installed = translator;
    return true;
}
