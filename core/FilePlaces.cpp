/*
 * Decides where the settings file, language files and backups live. Find picks the portable layout
 * when a home folder is given or the executable's folder holds a writable settings file. Otherwise
 * it splits them between the user's standard config and data locations and a shared folder beside
 * the executable. MakeUserSettings then copies the shipped settings file into the user folder on
 * the first installed run.
 */
#include "core/FilePlaces.h"

#include "core/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsName = QStringLiteral("SysInfo.Ini");
const QString UserFolderName = QStringLiteral("/ZP-407NE/");

// The result is absolute, cleaned and ends in '/', so a file name can be appended directly:
// "/opt/zp/bin/../share" becomes "/opt/zp/share/".
QString FolderPath(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath()) + QLatin1Char('/');
}

// The settings are saved through a temporary file beside them: the folder must take new files
// too.
bool HoldsWritableSettings(const QString& folder) {
    const QFileInfo settings(folder + SettingsName);
    return settings.isFile() && settings.isWritable() && QFileInfo(folder).isWritable();
}

} // namespace

TFilePlaces TFilePlaces::Portable(const QString& folder) {
    return {folder, folder, folder + QStringLiteral("backups")};
}

TFilePlaces TFilePlaces::Find(const QString& home, const QString& executableFolder) {
    // A home folder that is set wins outright; whether it holds a settings file, or a writable
    // one, is not checked.
    if (!home.isEmpty()) return Portable(FolderPath(home));
    const QString folder = FolderPath(executableFolder);
    if (HoldsWritableSettings(folder)) return Portable(folder);
    const auto user = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location) + UserFolderName;
    };
    return {user(QStandardPaths::GenericConfigLocation),
            FolderPath(folder + QStringLiteral("../share/zp407ne")),
            user(QStandardPaths::GenericDataLocation) + QStringLiteral("backups")};
}

TFilePlaces TFilePlaces::OfThisRun() {
    return Find(qEnvironmentVariable("ZP407NE_HOME"), QCoreApplication::applicationDirPath());
}

QString TFilePlaces::SettingsFile() const {
    return UserFolder + SettingsName;
}

QString TFilePlaces::LanguageFile(const QString& name) const {
    const QString fileName = name + QStringLiteral(".Ini");
    const QString own = UserFolder + fileName;
    return QFileInfo::exists(own) ? own : ShippedFolder + fileName;
}

bool TFilePlaces::MakeUserSettings(QString* error) const {
    // The shipped bytes are read before the folder is made, so a missing shipped file fails
    // without creating anything.
    if (IsPortable() || QFileInfo::exists(SettingsFile())) return true;
    QFile shipped(ShippedFolder + SettingsName);
    if (!OpenRegularFile(shipped, error)) return false;
    const QByteArray bytes = shipped.readAll();
    if (!QDir().mkpath(UserFolder)) {
        *error = FileErrorText(UserFolder, QStringLiteral("the folder cannot be made"));
        return false;
    }
    // Another start may have made it meanwhile: that one is as good.
    return CreateFileSafely(SettingsFile(), bytes, error) != TCreateResult::Failed;
}
