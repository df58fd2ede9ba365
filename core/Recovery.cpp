/*
 * Keeps a recovery copy of the edited image on disk while it has unsaved changes, and finds copies
 * left behind by runs that ended. The document's Changed and Replaced signals call Update, and
 * Keep writes the image, a mark and a trailer with the file name and time. The single-shot Quiet
 * timer allows one write per interval, and a change that comes in meanwhile is written when the
 * timer runs out. Leftovers lists the copies of runs no longer running, newest first; KeepAsBackup
 * turns one into a backup and then deletes it.
 */
#include "core/Recovery.h"

#include "core/Settings.h"

#include "core/Backups.h"
#include "core/DataFile.h"
#include "core/FileAccess.h"
#include "core/Maindb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

// Separates the image bytes from the text trailer; Leftovers looks for it only after DataFileSize,
// so image bytes are never taken for it.
const QByteArray Mark = "\nZP-407NE recovery\n";
const QString FileKey = QStringLiteral("File=");
const QString TimeKey = QStringLiteral("Time=");

// Whether the run that left a copy still runs (another instance of the program).
bool Running(qint64 pid) {
    // This run's own copy counts as running, so it is never offered as a leftover.
    if (pid == QCoreApplication::applicationPid()) return true;
#ifdef Q_OS_UNIX
    // Signal 0 only checks that the process exists; EPERM means it exists but belongs to another
    // user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    // Elsewhere every other process's copy counts as a leftover.
    return false;
#endif
}

} // namespace

TRecovery::TRecovery(TfMaindb& db, QObject* parent)
    : QObject(parent), Db(db), Quiet(new QTimer(this)) {
    Quiet->setObjectName(QStringLiteral("RecoveryQuiet"));
    Quiet->setSingleShot(true);
    Quiet->setInterval(IntervalMs);
    // Writes only when a change came during the interval; otherwise the last write is still
    // current.
    connect(Quiet, &QTimer::timeout, this, [this] {
        if (!Pending) return;
        Pending = false;
        Keep();
    });
    connect(&db.Document, &TDocument::Changed, this, &TRecovery::Update);
    connect(&db.Document, &TDocument::Replaced, this, &TRecovery::Update);
}

TRecovery::~TRecovery() {
    // This run's copy goes away on destruction, so only a run that ended without it leaves one
    // behind.
    QFile::remove(Path(Db.Settings));
}

QString TRecovery::Folder(const TSettings& settings) {
    return QFileInfo(TBackups::Folder(settings)).path() + QStringLiteral("/recovery");
}

QString TRecovery::Path(const TSettings& settings) {
    // The process id in the name keeps each running instance apart and lets Leftovers read it
    // back.
    return Folder(settings) +
           QStringLiteral("/recovery-%1.dat").arg(QCoreApplication::applicationPid());
}

void TRecovery::Update() {
    if (!Db.Document.Modified()) Pending = false;
    // Inside the quiet interval an unsaved change is only marked; otherwise it is written now,
    // which restarts the timer.
    if (Quiet->isActive() && Db.Document.Modified()) {
        Pending = true;
        return;
    }
    Keep();
}

// A copy that cannot be written is no reason to stop the user's work: the save itself tells of
// its own failure.
void TRecovery::Keep() {
    if (!Db.Document.Modified()) {
        // At once, and the next change is kept at once: a kill right after a save must neither
        // offer the saved changes nor lose the next ones.
        QFile::remove(Path(Db.Settings));
        Quiet->stop();
        return;
    }
    // Restarted before writing, so changes within the next IntervalMs wait for the timeout.
    Quiet->start();
    QDir().mkpath(Folder(Db.Settings));
    const QByteArray trailer = (FileKey + Db.Document.FileName() + QLatin1Char('\n') + TimeKey +
                                Db.Now().toString(Qt::ISODate) + QLatin1Char('\n'))
                                   .toUtf8();
    // The file is the image bytes, the mark, then the lines "File=" and "Time=", the time in ISO
    // format.
    SaveFileSafely(Path(Db.Settings), DataFileBytes(Db.All) + Mark + trailer, nullptr);
}

std::vector<TRecovery::TLeftover> TRecovery::Leftovers(const TSettings& settings) {
    static const QRegularExpression name(QStringLiteral("^recovery-(\\d+)\\.dat$"));
    std::vector<TLeftover> found;
    const QDir folder(Folder(settings));
    for (const QString& entry : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(entry);
        // Files with other names and copies of running processes are skipped.
        if (!match.hasMatch() || Running(match.captured(1).toLongLong())) continue;
        QFile file(folder.filePath(entry));
        if (!OpenRegularFile(file, nullptr)) continue;
        const QByteArray bytes = file.readAll();
        const int at = bytes.indexOf(Mark, DataFileSize);
        // Without a trailer the leftover keeps an empty file name and the file's modification
        // time.
        TLeftover leftover{file.fileName(), QString(), QFileInfo(file).lastModified()};
        if (at >= 0) {
            // Unknown lines are ignored; when a key repeats, its last line wins.
            for (const QString& line : QString::fromUtf8(bytes.mid(at + Mark.size())).split('\n')) {
                if (line.startsWith(FileKey)) leftover.FileName = line.mid(FileKey.size());
                if (line.startsWith(TimeKey))
                    leftover.Time = QDateTime::fromString(line.mid(TimeKey.size()), Qt::ISODate);
            }
        }
        found.push_back(leftover);
    }
    std::sort(found.begin(), found.end(),
              [](const TLeftover& a, const TLeftover& b) { return a.Time > b.Time; });
    return found;
}

// The copy's image, as a backup of the kind "recovered" at the copy's time.
bool TRecovery::KeepAsBackup(const TMacList& models, const TALL& all, const TSettings& settings,
                             const TLeftover& leftover, QString* error) {
    // Loads into a copy, so the caller's state stays as it was.
    TALL image = all;
    const TLoadResult result = LoadDataFile(models, image, leftover.Path, error);
    if (result != TLoadResult::Accepted) {
        // An unopenable file keeps LoadDataFile's own message; any other rejection reads as "is no
        // data file".
        if (error && result != TLoadResult::CannotOpen)
            *error = FileErrorText(leftover.Path, QStringLiteral("is no data file"));
        return false;
    }
    if (!TBackups::Save(image, settings, QStringLiteral("recovered"), leftover.Time, error))
        return false;
    // Deleted only after the backup is saved; a failed save leaves the copy to be offered again.
    QFile::remove(leftover.Path);
    return true;
}
