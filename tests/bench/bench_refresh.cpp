// Times, as the user sees them, the two changes that every window follows at once: an undo of a
// batch edit of every channel, and a whole new image opened from a data file. The assembled main
// window runs offscreen with every editor of the image open; a change counts as done when the
// event loop is idle again and the grid has painted the new state. Prints one line per change:
// name, median and longest time in ms over the measured runs, and the median processor time the
// program itself spent (on a machine shared with other work, the time a change waits for the
// processor shows in the first two only). Run by scripts/benchmark.

#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/Maindb.h"
#include "ui/main/CommandTable.h"
#include "ui/main/MainFrm.h"
#include "widgets/FileDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int WarmUps = 3;
constexpr int Runs = 25;

// Every editor of the image, the grid last so that it is the window in front.
constexpr int Editors[] = {
    Command::ChannelEdit,      Command::FreqChannel,     Command::BatchEdit,
    Command::OptionalFunction, Command::ScanInformation, Command::VoxFunction,
    Command::RadioInformation, Command::DtmfFunction,    Command::FmInformation,
    Command::MemoryChannel,
};

// Counts the paintings of the grid's cells, of whichever grid is shown.
class TPaintCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName() == QLatin1String("gvChs"))
            ++Count;
        return false;
    }
};

struct TTime {
    double Wall;
    double Processor;
};

double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class TBench {
public:
    QTemporaryDir Folder;
    TfMaindb Db{Folder.path() + QLatin1Char('/')};
    TPaintCounter Paints;
    std::unique_ptr<TfMainFrm> Frm;

    TBench() {
        Frm = std::make_unique<TfMainFrm>(Db);
        Frm->resize(1600, 1000);
        Frm->show();
        QCoreApplication::processEvents();
        qApp->installEventFilter(&Paints);
    }

    void OpenEditors() {
        for (int command : Editors)
            Frm->RunCommand(command);
        QCoreApplication::processEvents();
    }

    QAbstractItemView* Grid() const {
        return Frm->findChild<QAbstractItemView*>(QStringLiteral("gvChs"));
    }
    // The RX text the grid shows for channel k.
    QString GridRx(int k) const {
        QAbstractItemView* grid = Grid();
        return grid ? grid->model()->index(k - 1, 1).data().toString() : QString();
    }

    // Fills every channel through the batch window: receive frequencies from start on.
    void BatchFill(const char* start) {
        QWidget* batch = Frm->findChild<QWidget*>(QStringLiteral("fBatch"));
        auto* rx = batch->findChild<QLineEdit*>(QStringLiteral("cxRx_freq"));
        rx->setText(QLatin1String(start));
        batch->findChild<QAbstractButton*>(QStringLiteral("btnOk"))->click();
        QCoreApplication::processEvents();
    }

    // Runs change and waits for the event loop to be idle; the time and the processor time in ms,
    // or -1 when the grid did not paint or shows rx for channel 1 where it should show wanted.
    TTime Time(const std::function<void()>& change, const QString& wanted) {
        Paints.Count = 0;
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = ProcessorMs();
        change();
        QCoreApplication::processEvents();
        const TTime time{double(clock.nsecsElapsed()) / 1e6, ProcessorMs() - cpuBefore};
        return Paints.Count > 0 && GridRx(1) == wanted ? time : TTime{-1.0, -1.0};
    }
};

// Median and longest of the runs, median processor time; false when a run failed.
bool Report(const char* name, const std::vector<TTime>& runs) {
    std::vector<double> wall;
    std::vector<double> processor;
    for (const TTime& run : runs) {
        if (run.Wall < 0) {
            std::printf("%s failed: the grid did not show the new state\n", name);
            return false;
        }
        wall.push_back(run.Wall);
        processor.push_back(run.Processor);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    std::printf("%s %.2f %.2f %.2f\n", name, wall[wall.size() / 2], wall.back(),
                processor[processor.size() / 2]);
    return true;
}

bool BenchUndo() {
    TBench bench;
    bench.OpenEditors();
    bench.BatchFill("145");
    const QString filled = bench.GridRx(1);
    QAction* undo = bench.Frm->findChild<QAction*>(QStringLiteral("nUndo"));
    QAction* redo = bench.Frm->findChild<QAction*>(QStringLiteral("nRedo"));
    std::vector<TTime> times;
    for (int run = 0; run < WarmUps + Runs; ++run) {
        const TTime time = bench.Time([undo] { undo->trigger(); }, QString());
        if (run >= WarmUps) times.push_back(time);
        redo->trigger();
        QCoreApplication::processEvents();
        if (bench.GridRx(1) != filled) times.push_back({-1.0, -1.0});
    }
    return Report("undo", times);
}

bool BenchOpen() {
    TBench bench;
    // Two data files of 128 channels each, opened in turn.
    QStringList files;
    QStringList firstRx;
    for (const char* start : {"145", "435"}) {
        bench.OpenEditors();
        bench.BatchFill(start);
        files << bench.Folder.filePath(QString::fromLatin1(start) + QStringLiteral(".dat"));
        firstRx << bench.GridRx(1);
        QString error;
        if (!SaveDataFile(bench.Db.All, files.back(), &error)) {
            std::printf("open failed: %s\n", qPrintable(error));
            return false;
        }
        bench.Db.Document.MarkSaved();
    }
    std::vector<TTime> times;
    for (int run = 0; run < WarmUps + Runs; ++run) {
        bench.OpenEditors();
        const int file = run % 2;
        const TTime time = bench.Time(
            [&] {
                TFileDialog::QueueFileName(files[file]);
                bench.Frm->RunCommand(Command::Open);
            },
            firstRx[file]);
        if (run >= WarmUps) times.push_back(time);
    }
    return Report("open", times);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const bool undo = BenchUndo();
    const bool open = BenchOpen();
    return undo && open ? 0 : 1;
}
