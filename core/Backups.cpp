/*
 * Saves the image as timestamped backup data files and prunes old ones. Save names each file from
 * the model code, the kind and the time to the second, and leaves the choice of a free name to
 * CreateNumberedFile. Prune reads the time back out of each name with StampOf, so StampFormat and
 * the pattern in StampOf must stay in step.
 */
#include "core/Backups.h"

#include "core/All.h"
#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "core/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss");
constexpr int MaxSameSecond = 1000;

// The time in a backup's name, or an invalid time for any other file.
QDateTime StampOf(const QString& fileName) {
    // Matches any prefix, then "_read_" or "_write_", an 8-and-6-digit stamp, an optional "-n"
    // suffix and ".dat". Any other file yields an invalid time and is never pruned.
    static const QRegularExpression name(
        QStringLiteral("^.+_(?:read|write)_(\\d{8}-\\d{6})(?:-\\d+)?\\.dat$"));
    const QRegularExpressionMatch match = name.match(fileName);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), StampFormat) : QDateTime();
}

} // namespace

QString TBackups::Folder(const TSettings& settings) {
    return settings.Places.BackupFolder;
}

bool TBackups::Save(const TALL& all, const TSettings& settings, const QString& kind,
                    const QDateTime& now, QString* error) {
    const QString folder = Folder(settings);
    if (!QDir().mkpath(folder)) {
        if (error) *error = FileErrorText(folder, QStringLiteral("the folder cannot be made"));
        return false;
    }
    const QString base = folder + QLatin1Char('/') + all.ModelCode.trimmed() + QLatin1Char('_') +
                         kind + QLatin1Char('_') + now.toString(StampFormat);
    // Two backups in one second: the second takes the next free suffix, never the first's place.
    return !CreateNumberedFile(base, QStringLiteral(".dat"), DataFileBytes(all), MaxSameSecond,
                               error)
                .isEmpty();
}

void TBackups::Prune(const QString& folder, const QDateTime& now) {
    std::vector<std::pair<QDateTime, QString>> backups;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        const QDateTime stamp = StampOf(name);
        if (stamp.isValid()) backups.emplace_back(stamp, name);
    }
    // Newest first; backups from the same second are then ordered by name.
    std::sort(backups.begin(), backups.end(), std::greater<>());
    const QDateTime oldest = now.addDays(-KeepDays);
    // Starting at KeepNewest spares the newest backups whatever their age; with fewer than
    // KeepNewest files nothing is removed.
    for (size_t i = KeepNewest; i < backups.size(); ++i)
        if (backups[i].first < oldest) QFile::remove(dir.filePath(backups[i].second));
}
