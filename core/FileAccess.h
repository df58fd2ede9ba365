#pragma once

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;

// Files as the program meets them: only regular files are read or replaced, and a save either
// completes or leaves the old file byte for byte as it was.

// Writes all of data to device; false with the device's reason when any write fails or stops
// short.
bool WriteWhole(QIODevice& device, const QByteArray& data, QString* reason);

// Saves data as fileName: written to a temporary file beside it, flushed to the disk, then put
// in the old file's place. A symbolic link is followed to the file it names. A target that
// exists and is no regular file (a FIFO, a device, a folder), a loop of links and a
// write-protected file (no write permission for anyone, or none for this user) are refused.
// On failure the previous file is untouched, the temporary file is gone and error says why.
bool SaveFileSafely(const QString& fileName, const QByteArray& data, QString* error);

// Saves data as a new file fileName, written and flushed as SaveFileSafely does; an existing
// name, a symbolic link included, is never replaced, however close another writer comes.
enum class TCreateResult { Created, Exists, Failed };
TCreateResult CreateFileSafely(const QString& fileName, const QByteArray& data, QString* error);

// Saves data as a new file base + extension, or, when that name is taken, base + "-2" +
// extension, "-3" and so on up to "-limit": no file is ever replaced. The name it took, or empty
// with error set when every name is taken or the save failed.
QString CreateNumberedFile(const QString& base, const QString& extension, const QByteArray& data,
                           int limit, QString* error);

// Whether two names lead to the same file, links followed (hard links count too); false when
// either does not exist.
bool SameFile(const QString& a, const QString& b);

// A file size limit (ulimit -f) ends a process with SIGXFSZ unless the signal is ignored; then the
// write fails with "File too large" and is told like any other failed write. Called first thing
// in main().
void IgnoreFileSizeSignal();

// Opens an existing regular file (or a link to one) for reading. Anything else is refused
// at once, so a FIFO or a device can neither block nor flood the program.
bool OpenRegularFile(QFile& file, QString* error);

// The text that names a failed file and its reason.
QString FileErrorText(const QString& fileName, const QString& reason);
