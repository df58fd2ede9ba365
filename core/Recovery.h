#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class TALL;
class TMacList;
struct TSettings;
class TfMaindb;

// A recovery copy of the image while it holds unsaved changes, so that a run that ends without
// saving them (a crash, a kill) loses nothing: the image as a data file, followed by the file
// name it belongs to and the time, kept through the safe-save helper at once after an edit and
// then at most every two seconds. An image without unsaved changes (saved, New or Open, Undo back
// to the saved state) has no copy, and the copy goes when this object does (a normal exit). The
// next start offers the copies of runs that are gone.
class TRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 2000;

    // A copy that another run left.
    struct TLeftover {
        QString Path;
        QString FileName; // the data file the image belonged to; empty for none
        QDateTime Time;
    };

    explicit TRecovery(TfMaindb& db, QObject* parent = nullptr);
    ~TRecovery() override;

    // Where the copies live: "recovery" beside the backup folder.
    static QString Folder(const TSettings& settings);
    // The copies of runs whose process is gone, newest first.
    static std::vector<TLeftover> Leftovers(const TSettings& settings);
    // Moves a copy into the backup folder as a backup data file ("QX47_recovered_...dat"),
    // which the pruning of old backups leaves alone.
    static bool KeepAsBackup(const TMacList& models, const TALL& all, const TSettings& settings,
                             const TLeftover& leftover, QString* error);

    // This run's copy.
    static QString Path(const TSettings& settings);
    // Keeps the copy as the image now is, or removes it when nothing is unsaved; at once, unless
    // a copy was kept less than two seconds ago: then when those are over.
    void Update();

private:
    TfMaindb& Db;
    QTimer* Quiet; // "RecoveryQuiet": runs for two seconds after each copy
    bool Pending = false;

    void Keep();
};
