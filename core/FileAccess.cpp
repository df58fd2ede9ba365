#include "core/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int MaxLinkHops = 40; // as the kernel allows before it calls it a loop

QString NotRegular() {
    return QStringLiteral("not a regular file");
}

// The file a chain of symbolic links ends at; false when the chain does not end.
bool FollowLinks(QString& path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink()) return true;
        path = info.symLinkTarget();
    }
    return false;
}

// Puts the written data on the disk before it takes the old file's place.
bool SyncToDisk(QFile& file, QString* reason) {
    if (!file.flush()) {
        *reason = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    return true;
}

} // namespace

QString FileErrorText(const QString& fileName, const QString& reason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

bool WriteWhole(QIODevice& device, const QByteArray& data, QString* reason) {
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 written = device.write(data.constData() + done, data.size() - done);
        if (written <= 0) {
            *reason = device.errorString();
            if (reason->isEmpty() || *reason == QLatin1String("Unknown error"))
                *reason = QStringLiteral("the data could not be written");
            return false;
        }
        done += written;
    }
    return true;
}

namespace {

// Writes data into a new temporary file beside target, with the given permissions, and puts it
// on the disk; false with the reason when any step fails (the temporary file is gone then).
bool WriteTemporary(QTemporaryFile& temporary, const QFileInfo& target, const QByteArray& data,
                    QFile::Permissions permissions, QString* reason) {
    temporary.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        *reason =
            QStringLiteral("cannot create a file in folder %1 (%2)")
                .arg(QDir::toNativeSeparators(target.absolutePath()), temporary.errorString());
        return false;
    }
    temporary.setPermissions(permissions);
    // Unbuffered, every write meets the disk at once and a failure keeps its own reason.
    QFile out;
    out.open(temporary.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered,
             QFileDevice::DontCloseHandle);
    if (!WriteWhole(out, data, reason) || !SyncToDisk(out, reason)) return false;
    out.close();
    temporary.close();
    return true;
}

constexpr QFile::Permissions NewFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

#ifdef Q_OS_UNIX
// Nobody may write the file (chmod a-w), or this user may not: it is not replaced, although the
// folder would allow it.
bool WriteProtected(const QString& path) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &status) != 0) return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(name.constData(), W_OK) != 0;
}
#else
bool WriteProtected(const QString& path) {
    return !QFileInfo(path).isWritable();
}
#endif

} // namespace

bool SaveFileSafely(const QString& fileName, const QByteArray& data, QString* error) {
    QString target = fileName;
    QString reason;
    const auto fail = [&](const QString& name, const QString& why) {
        if (error) *error = FileErrorText(name, why);
        return false;
    };
    if (!FollowLinks(target))
        return fail(fileName, QStringLiteral("too many levels of symbolic links"));
    const QFileInfo info(target);
    if (info.exists() && !info.isFile()) return fail(fileName, NotRegular());
    if (info.exists() && WriteProtected(target))
        return fail(fileName, QStringLiteral("the file is write-protected"));
    QTemporaryFile temporary;
    if (!WriteTemporary(temporary, info, data,
                        info.exists() ? info.permissions() : NewFilePermissions, &reason))
        return fail(fileName, reason);
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                            QFile::encodeName(target).toStdString(), failure);
    if (failure) return fail(fileName, QString::fromStdString(failure.message()));
    temporary.setAutoRemove(false);
    return true;
}

TCreateResult CreateFileSafely(const QString& fileName, const QByteArray& data, QString* error) {
    QString reason;
    QTemporaryFile temporary;
    if (!WriteTemporary(temporary, QFileInfo(fileName), data, NewFilePermissions, &reason)) {
        if (error) *error = FileErrorText(fileName, reason);
        return TCreateResult::Failed;
    }
    // A hard link under the new name fails when the name exists; the temporary name then goes.
    const QByteArray from = QFile::encodeName(temporary.fileName());
    if (::link(from.constData(), QFile::encodeName(fileName).constData()) == 0)
        return TCreateResult::Created;
    if (errno == EEXIST) return TCreateResult::Exists;
    if (error) *error = FileErrorText(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    return TCreateResult::Failed;
}

QString CreateNumberedFile(const QString& base, const QString& extension, const QByteArray& data,
                           int limit, QString* error) {
    for (int n = 1; n <= limit; ++n) {
        const QString name = base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + extension;
        const TCreateResult result = CreateFileSafely(name, data, error);
        if (result == TCreateResult::Created) return name;
        if (result == TCreateResult::Failed) return QString();
    }
    if (error) *error = FileErrorText(base + extension, QStringLiteral("every name is taken"));
    return QString();
}

bool SameFile(const QString& a, const QString& b) {
    std::error_code failure;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), failure) &&
           !failure;
}

void IgnoreFileSizeSignal() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool OpenRegularFile(QFile& file, QString* error) {
    const QFileInfo info(file.fileName());
    QString reason;
    if (info.exists() && !info.isFile())
        reason = NotRegular();
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (reason.isEmpty()) return true;
    if (error) *error = FileErrorText(file.fileName(), reason);
    return false;
}
