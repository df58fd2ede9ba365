/*
 * Tests TSerialPort against pseudo-terminals: line settings, data in both directions, input and
 * output buffering, reopening, exclusive opening, open-failure messages, loss of the other end and
 * driver line errors. It also tests the "COM"+number mapping from SysInfo.Ini entries and present
 * devices, and the TfSetPort dialog. The dialog is fed through ChangingSource port lists and
 * TMessageBoxSeam queued answers instead of real hardware and user clicks. init gives each test a
 * fresh temporary folder that serves as the portable place for SysInfo.Ini and language files.
 * cleanup resets the message-box seam so answers queued by one test cannot reach the next.
 */
#include "core/Language.h"
#include "core/MessageKind.h"
#include "core/Settings.h"
#include "link/PortNames.h"
#include "link/SerialPort.h"
#include "ui/link/SetPort.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal: the port under test opens the slave device, the test plays the other end
// through the master.
class TPty {
public:
    TPty() {
        // O_NONBLOCK makes Received's read loop stop when nothing is waiting. If any of the three
        // steps fails, Slave stays empty.
        Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (Master >= 0 && ::grantpt(Master) == 0 && ::unlockpt(Master) == 0)
            Slave = QString::fromLocal8Bit(::ptsname(Master));
    }
    ~TPty() { CloseMaster(); }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;

    QString Slave;

    // Master is set to -1 so that a later call or the destructor does not close the descriptor
    // again. Closing the master hangs up the slave side.
    void CloseMaster() {
        if (Master >= 0) ::close(Master);
        Master = -1;
    }
    // Everything the port has sent so far.
    const QByteArray& Received() {
        char buffer[4096];
        ssize_t count;
        // Reads until read returns 0 or -1 (EAGAIN when empty). The bytes build up in Bytes, so
        // every call returns everything received so far.
        while ((count = ::read(Master, buffer, sizeof buffer)) > 0)
            Bytes.append(buffer, int(count));
        return Bytes;
    }
    // Sends what the line takes of bytes now; the count taken.
    qint64 TrySend(const QByteArray& bytes) {
        // A full pseudo-terminal buffer takes fewer bytes or fails; the -1 is clamped to 0 so
        // callers can add up the counts.
        return std::max<ssize_t>(0, ::write(Master, bytes.constData(), size_t(bytes.size())));
    }
    void Send(const QByteArray& bytes) {
        // Unlike TrySend, the whole buffer must be accepted at once.
        QCOMPARE(::write(Master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // The slave's line settings, as the port left them.
    termios Line() const {
        termios line{};
        ::tcgetattr(Master, &line);
        return line;
    }

private:
    int Master = -1;
    QByteArray Bytes;
};

// 4800 matches the baud rate init puts in Settings.
TLineSettings Line(const QString& device, int baudRate = 4800) {
    TLineSettings line;
    line.Device = device;
    line.BaudRate = baudRate;
    return line;
}

// A port whose driver error count the test sets.
class TCountingPort : public TSerialPort {
public:
    quint64 Count = 0;

protected:
    // Stands in for the driver query: always succeeds, with whatever count the test set.
    bool ReadLineErrorCount(quint64* count) const override {
        *count = Count;
        return true;
    }
};

void WriteFile(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    // A failed QVERIFY only leaves this helper; the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Ports from "number=device" entries; a trailing "!" marks a port that cannot be opened.
std::vector<TPortInfo> FakePorts(const QStringList& entries) {
    std::vector<TPortInfo> ports;
    for (const QString& entry : entries) {
        TPortInfo port;
        // toInt gives 0 for a number that does not parse.
        port.Number = entry.section(QLatin1Char('='), 0, 0).toInt();
        port.Device = entry.section(QLatin1Char('='), 1);
        // The '!' is removed after deciding the state, so Device and Location hold the bare path.
        port.State = port.Device.endsWith(QLatin1Char('!')) ? TPortState::Busy : TPortState::Free;
        port.Device.remove(QLatin1Char('!'));
        port.Location = port.Device;
        ports.push_back(port);
    }
    return ports;
}

// A port list that changes at every look: the n-th look sees lists[n], the last one from then
// on.
TfSetPort::TPortSource ChangingSource(const QList<QStringList>& lists,
                                      std::vector<TUsbAdapter> unbound = {}) {
    // The counter is shared, so every copy of the lambda advances the same count. With three
    // lists, looks 0, 1 and 2 get lists 0, 1 and 2, and every later look gets list 2.
    auto looks = std::make_shared<int>(0);
    return {[=](const TSettings&) {
                return FakePorts(lists[std::min(int(lists.size()) - 1, (*looks)++)]);
            },
            [=] { return unbound; }};
}

QStringList Lines(const QStringList& entries) {
    QStringList lines;
    for (const TPortInfo& port : FakePorts(entries))
        lines << TPortTexts().Line(port);
    return lines;
}

QStringList Rows(QWidget& dialog) {
    QStringList rows;
    const QListWidget* list = dialog.findChild<QListWidget*>(QStringLiteral("cxDevices"));
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

} // namespace

// The serial line over a real QSerialPort on pseudo-terminals, the "COM" + number names of the
// serial devices, and the communication-port dialog.
class TstSerialPort : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    TSettings Settings;
    TLanguage Language;

    QString FolderFile(const QString& name) const { return Folder->filePath(name); }
    static QRadioButton* Radio(QWidget& dialog, int number) {
        return dialog.findChild<QRadioButton*>(QStringLiteral("cxPort%1").arg(number));
    }
    static void Click(QWidget& dialog, const QString& name) {
        QWidget* widget = dialog.findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QTest::mouseClick(widget, Qt::LeftButton);
    }

private slots:
    void init() {
        // A new folder for each test, so files written by one test do not reach the next.
        Folder = std::make_unique<QTemporaryDir>();
        Settings = TSettings();
        // The trailing '/' lets file names be appended directly to the place.
        Settings.Places = TFilePlaces::Portable(Folder->path() + QLatin1Char('/'));
        Settings.BaudRate = 4800;
    }
    void cleanup() { TMessageBoxSeam::Reset(); }

    void opensWithTheLineSettings_data() {
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<int>("speed");
        QTest::newRow("4800") << 4800 << int(B4800);
        QTest::newRow("9600") << 9600 << int(B9600);
    }
    // A pseudo-terminal refuses DTR and RTS; the open still succeeds without a complaint.
    void opensWithTheLineSettings() {
        QFETCH(int, baudRate);
        QFETCH(int, speed);
        TPty pty;
        TSerialPort port;
        QString error;
        // The open must succeed with the error left empty, even though the pseudo-terminal refuses
        // the modem lines.
        QVERIFY2(port.Open(Line(pty.Slave, baudRate), &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QVERIFY(port.IsOpen());
        const termios line = pty.Line();
        QCOMPARE(int(cfgetospeed(&line)), speed);
        QCOMPARE(int(cfgetispeed(&line)), speed);
        // Expected line: 8 data bits, two stop bits, no parity, no hardware or software flow
        // control.
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QVERIFY(line.c_cflag & CSTOPB);
        QVERIFY(!(line.c_cflag & (PARENB | CRTSCTS)));
        QVERIFY(!(line.c_iflag & (IXON | IXOFF)));
        port.Close();
        // A second Close on a closed port is allowed.
        port.Close();
        QVERIFY(!port.IsOpen());
        QCOMPARE(port.OutputPending(), 0);
    }

    void bytesBothWays() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        QVERIFY(port.WriteBlock("PROGRAM"));
        // Bytes arrive asynchronously, so QTRY polls until they reach the master.
        QTRY_COMPARE(pty.Received(), QByteArray("PROGRAM"));

        QSignalSpy data(&port, &TLinkPort::DataAvailable);
        pty.Send("\x06\x02\xff");
        // DataAvailable carries the number of bytes waiting; wait until a signal reports all 3.
        QTRY_VERIFY(!data.isEmpty() && data.last().at(0).toInt() == 3);
        QCOMPARE(port.ReadAvailable(), QByteArray("\x06\x02\xff"));
        // Reading takes the bytes out, so a second read is empty.
        QCOMPARE(port.ReadAvailable(), QByteArray());

        pty.Send("xyz");
        // Waiting for the second signal ensures "xyz" is buffered before FlushInput discards it.
        QTRY_VERIFY(data.size() >= 2);
        port.FlushInput();
        QCOMPARE(port.ReadAvailable(), QByteArray());
    }

    // A flood of bytes that nobody takes is held up to 4096 bytes; the rest waits in the driver.
    void receivedBytesAreBounded() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        const QByteArray chunk(1024, 'x');
        qint64 sent = 0;
        // Up to 200 rounds or 64 KiB. processEvents lets the port read between sends, and a full
        // buffer makes TrySend add 0.
        for (int round = 0; round < 200 && sent < 64 * 1024; ++round) {
            sent += pty.TrySend(chunk);
            QCoreApplication::processEvents();
        }
        const QByteArray held = port.ReadAvailable();
        // On failure the message is the held size.
        QVERIFY2(held.size() > 0 && held.size() <= 4096, QByteArray::number(held.size()));
    }

    // Qt's buffer counts until the other side has taken every byte.
    void outputPendingDrains() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        // 256 KiB is more than the pseudo-terminal takes at once, so part of it stays in Qt's
        // buffer right after WriteBlock.
        const QByteArray block(256 * 1024, 'U');
        QVERIFY(port.WriteBlock(block));
        QVERIFY(port.OutputPending() > 0);
        // The comma expression drains the master on every poll, so the slave can keep writing
        // until OutputPending reaches 0, within 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT((pty.Received(), port.OutputPending()), 0, 10000);
        QTRY_COMPARE(pty.Received().size(), block.size());
    }

    void flushOutputDropsUnsentBytes() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        QVERIFY(port.WriteBlock(QByteArray(256 * 1024, 'U')));
        // The part still in Qt's buffer is dropped, so "E" follows only what had already reached
        // the line and the total stays below the block size.
        port.FlushOutput();
        QCOMPARE(port.OutputPending(), 0);
        QVERIFY(port.WriteBlock("E"));
        QTRY_VERIFY(pty.Received().endsWith('E'));
        QVERIFY(pty.Received().size() < 256 * 1024);
    }

    // After a Close, the next operation opens the port again with the same settings.
    void reopensWithTheLastSettings() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave, 9600), nullptr));
        port.Close();
        QVERIFY(port.WriteBlock("R"));
        QVERIFY(port.IsOpen());
        const termios line = pty.Line();
        // The implicit reopen brought back 9600, not a default rate.
        QCOMPARE(int(cfgetospeed(&line)), int(B9600));
        QTRY_COMPARE(pty.Received(), QByteArray("R"));
    }

    void openIsExclusive() {
        TPty pty;
        TSerialPort first;
        TSerialPort second;
        QVERIFY(first.Open(Line(pty.Slave), nullptr));
        QString error;
        // A second open of a device already held is refused, with the device path leading the
        // message.
        QVERIFY(!second.Open(Line(pty.Slave), &error));
        QVERIFY2(
            error.startsWith(pty.Slave + " — cannot be opened: another program may be using it"),
            qPrintable(error));
        first.Close();
        // Once the first port closes, the same device opens.
        QVERIFY(second.Open(Line(pty.Slave), nullptr));
    }

    // A name that leads to no serial port says what it leads to.
    void openFailures_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        // openFailures writes a real SysInfo.Ini and turns "SysInfo.Ini" and "." into paths in the
        // test folder. The folder row therefore checks only the message after the varying path.
        QTest::newRow("no device named") << QString() << "No serial device was named.";
        QTest::newRow("missing") << "/dev/ttyNoSuchPort7"
                                 << "/dev/ttyNoSuchPort7 — not present";
        QTest::newRow("a file") << "SysInfo.Ini"
                                << "SysInfo.Ini — a file, not a serial port";
        QTest::newRow("a folder") << "."
                                  << " — a folder, not a serial port";
        QTest::newRow("a device that is no terminal")
            << "/dev/null"
            << "/dev/null — a character device that is no terminal, not a serial port";
    }
    void openFailures() {
        QFETCH(QString, device);
        QFETCH(QString, expected);
        WriteFile(FolderFile(QStringLiteral("SysInfo.Ini")), "[SysInfo]\n");
        if (device == QLatin1String("SysInfo.Ini") || device == QLatin1String("."))
            device = FolderFile(device);
        TSerialPort port;
        QString error;
        QVERIFY(!port.Open(Line(device), &error));
        QVERIFY2(error.endsWith(expected), qPrintable(error));
        QVERIFY(!port.IsOpen());
        // After a failed open, writing fails too.
        QVERIFY(!port.WriteBlock("x"));
    }

    // Closing the other end must neither hang nor spin: the port closes and says why, once.
    void otherEndClosedLosesThePort() {
        TPty pty;
        TSerialPort port;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        QSignalSpy lost(&port, &TLinkPort::Lost);
        pty.CloseMaster();
        // Lost must arrive within 3 seconds, with a message naming the slave device.
        QVERIFY(lost.wait(3000));
        QVERIFY(!port.IsOpen());
        QVERIFY(lost.first().at(0).toString().contains(pty.Slave));
        // Extra event rounds give a repeated Lost a chance to show; the count must stay at 1.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(port.OutputPending(), 0);
    }

    // The driver's error count at the open is the mark; a rise is one line error, reported
    // before the bytes that came with it, or on its own when no byte came.
    void lineErrorsFromTheDriverCount() {
        TPty pty;
        TCountingPort port;
        // 5 is the count at open, so it is the mark rises are measured from.
        port.Count = 5;
        QVERIFY(port.Open(Line(pty.Slave), nullptr));
        QStringList events;
        // The port is the connection context, so the lambdas are disconnected when the port is
        // destroyed.
        connect(&port, &TLinkPort::LineError, &port, [&] { events << "error"; });
        connect(&port, &TLinkPort::DataAvailable, &port, [&] {
            events << "data";
            port.ReadAvailable();
        });
        pty.Send("A");
        QTRY_COMPARE(events, QStringList{"data"});
        // A rise from 5 to 7 is reported as one error, emitted before the data for "B".
        port.Count = 7;
        pty.Send("B");
        QTRY_COMPARE(events, (QStringList{"data", "error", "data"}));
        // No rise, so "C" brings data alone.
        pty.Send("C");
        QTRY_COMPARE(events, (QStringList{"data", "error", "data", "data"}));
        // The count rises with no byte sent, so the error must be noticed without any data
        // arriving.
        port.Count = 8;
        QTRY_COMPARE(events, (QStringList{"data", "error", "data", "data", "error"}));
    }

    void portNumbers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("COM1") << "COM1" << 1;
        QTest::newRow("COM12") << "COM12" << 12;
        // The prefix is matched without regard to case; the tail must be only digits and greater
        // than zero, otherwise the result is 0.
        QTest::newRow("lower case from the settings") << "Com3" << 3;
        QTest::newRow("tail no number") << "COMx" << 0;
        QTest::newRow("digits then letters") << "COM1x" << 0;
        QTest::newRow("sign") << "COM+1" << 0;
        QTest::newRow("zero") << "COM0" << 0;
        QTest::newRow("no tail") << "COM" << 0;
    }
    void portNumbers() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(PortNumber(name), number);
    }

    void portMap_data() {
        QTest::addColumn<QByteArray>("ports");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("expected");
        // Without entries, ttyUSB comes before ttyACM, which comes before ttyS, and ttyUSB2 before
        // ttyUSB10: numbers within a name compare by value.
        QTest::newRow("USB first, name order")
            << QByteArray()
            << QStringList{"/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyUSB10", "/dev/ttyUSB2",
                           "/dev/ttyS0"}
            << QStringList{"1=/dev/ttyUSB2", "2=/dev/ttyUSB10", "3=/dev/ttyACM0", "4=/dev/ttyS0",
                           "5=/dev/ttyS1"};
        // The lower-case "com1" entry keeps ttyS0 at 1, and ttyUSB0 moves on to 2 instead of being
        // counted again.
        QTest::newRow("an entry takes its device out of the numbering")
            << QByteArray("[Ports]\ncom1=/dev/ttyS0\n") << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}
            << QStringList{"1=/dev/ttyS0", "2=/dev/ttyUSB0"};
        // Entries keep COM2 and COM12 even though their devices are not in present, and "COMx" has
        // no number and is dropped. USB0 and USB1 fill 1 and 3 around the kept 2. The [SysInfo]
        // Com line does not affect the map.
        QTest::newRow("entries keep their numbers, devices fill the gaps")
            << QByteArray("[SysInfo]\nCom=COM2\n[Ports]\nCOM2=/dev/serial/by-id/usb-cable\n"
                          "COM12=/dev/ttyS3\nCOMx=/dev/ttyS4\n")
            << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0"}
            << QStringList{"1=/dev/ttyUSB0", "2=/dev/serial/by-id/usb-cable", "3=/dev/ttyUSB1",
                           "12=/dev/ttyS3"};
        QTest::newRow("nothing present") << QByteArray() << QStringList() << QStringList();
    }
    void portMap() {
        QFETCH(QByteArray, ports);
        QFETCH(QStringList, present);
        QFETCH(QStringList, expected);
        // Rows without text write no SysInfo.Ini at all.
        if (!ports.isEmpty()) WriteFile(FolderFile(QStringLiteral("SysInfo.Ini")), ports);
        QStringList map;
        for (const auto& [number, device] : PortMap(Settings, present))
            map << QStringLiteral("%1=%2").arg(number).arg(device);
        QCOMPARE(map, expected);
    }

    // COM1 and COM3 name pseudo-terminals, COM3 is held open, COM2 is a link to a third one (as
    // /dev/serial/by-id/... links are), COM5 names no device, COM4, COM6 and COM7 name a device,
    // a folder and a file that are no serial ports.
    void listsThePortsThatOpen() {
        TPty one;
        TPty two;
        TPty three;
        const QString link = FolderFile(QStringLiteral("usb-cable-if00-port0"));
        // A symbolic link in the test folder pointing at the second slave.
        QVERIFY(QFile::link(two.Slave, link));
        WriteFile(FolderFile(QStringLiteral("SysInfo.Ini")),
                  QStringLiteral("[Ports]\nCOM1=%1\nCOM2=%2\nCOM3=%3\nCOM4=/dev/null\n"
                                 "COM5=/dev/ttyNoSuchPort5\nCOM6=%4\nCOM7=%4/SysInfo.Ini\n")
                      .arg(one.Slave, link, three.Slave, Folder->path())
                      .toUtf8());
        TSerialPort holder;
        // Holding the third pseudo-terminal open makes COM3 busy when the ports are listed.
        QVERIFY(holder.Open(Line(three.Slave), nullptr));
        QStringList ports{QStringLiteral("kept")};
        // ListComPorts appends to the list: "kept" stays first and COM1 appears once. Busy COM3
        // and absent COM5 are left out.
        ListComPorts(Settings, ports);
        QCOMPARE(ports.first(), QStringLiteral("kept"));
        QVERIFY(ports.contains(QStringLiteral("COM1")));
        QVERIFY(ports.contains(QStringLiteral("COM2")));
        QVERIFY(!ports.contains(QStringLiteral("COM3")));
        QVERIFY(!ports.contains(QStringLiteral("COM5")));
        QCOMPARE(ports.count(QStringLiteral("COM1")), 1);

        // The devices of this machine take the free numbers; the named ones are checked.
        QStringList lines;
        for (const TPortInfo& port : ListPorts(Settings))
            if (port.Number <= 7) lines << TPortTexts().Line(port);
        QCOMPARE(lines, (QStringList{
                            "COM1 — " + one.Slave,
                            "COM2 — " + link + " → " + two.Slave,
                            "COM3 — " + three.Slave +
                                " — cannot be opened: another program may be using it",
                            "COM4 — /dev/null — a character device that is no terminal, not a "
                            "serial port",
                            "COM5 — /dev/ttyNoSuchPort5 — not present",
                            "COM6 — " + Folder->path() + " — a folder, not a serial port",
                            "COM7 — " + FolderFile("SysInfo.Ini") + " — a file, not a serial port",
                        }));

        // PortDevice gives the named device even while it is busy.
        QCOMPARE(PortDevice(Settings, QStringLiteral("COM3")), three.Slave);
        QCOMPARE(PortDescription(Settings, 2), "COM2 — " + link + " → " + two.Slave);
        Settings.PortName = QStringLiteral("COM5");
        TLineSettings line;
        // A named but absent device still gives line settings; the baud rate comes from Settings.
        QVERIFY(PortLineSettings(Settings, &line, nullptr));
        QCOMPARE(line.Device, QStringLiteral("/dev/ttyNoSuchPort5"));
        QCOMPARE(line.BaudRate, 4800);
        Settings.PortName = QStringLiteral("COMx");
        QString error;
        // A name without a number fails, with an error that names it.
        QVERIFY(!PortLineSettings(Settings, &line, &error));
        QVERIFY2(error.contains(QStringLiteral("COMx")), qPrintable(error));
    }

    // present: "number=device" entries, "!" marking a port that cannot be opened; click: a
    // control, or "row N" of the port list.
    void dialogPorts_data() {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("expected");
        const QStringList oneAndThree{"1=/dev/fake1", "3=/dev/fake3"};
        // Only the ports that open are enabled; the current port is checked whether or not it is
        // present.
        const QList<int> one3{1, 3};
        QTest::newRow("choose COM3") << oneAndThree << "COM1" << one3 << 1 << "cxPort3"
                                     << "btnOk"
                                     << "COM3";
        QTest::newRow("choose COM3 in the list") << oneAndThree << "COM1" << one3 << 1 << "row 1"
                                                 << "btnOk"
                                                 << "COM3";
        QTest::newRow("a port that does not open is listed, not enabled")
            << QStringList{"1=/dev/fake1", "2=/dev/fake2!", "3=/dev/fake3"} << "COM1" << one3 << 1
            << QString() << "btnOk"
            << "COM1";
        QTest::newRow("absent current port stays selected")
            << oneAndThree << "COM7" << one3 << 7 << QString() << "btnOk"
            << "COM7";
        QTest::newRow("COM21 chosen in the list") << QStringList{"1=/dev/fake1", "21=/dev/fake21"}
                                                  << "COM1" << QList<int>{1} << 1 << "row 1"
                                                  << "btnOk"
                                                  << "COM21";
        // Buttons go up to 20, so COM21 enables none, and current COM2 stays checked without being
        // listed.
        QTest::newRow("COM21 enables nothing")
            << QStringList{"21=/dev/fake21"} << "COM2" << QList<int>{} << 2 << QString() << "btnOk"
            << "COM2";
        QTest::newRow("no number, no selection")
            << oneAndThree << "COMx" << one3 << 0 << QString() << "btnOk"
            << "COMx";
        // Only three digits after "COM" are read, so "0012" gives 1 and OK saves COM1.
        QTest::newRow("only the first three digits count")
            << oneAndThree << "COM0012" << one3 << 1 << QString() << "btnOk"
            << "COM1";
        QTest::newRow("cancel keeps the port") << oneAndThree << "COM1" << one3 << 1 << "cxPort3"
                                               << "btnCancel"
                                               << "COM1";
    }
    void dialogPorts() {
        QFETCH(QStringList, present);
        QFETCH(QString, current);
        QFETCH(QList<int>, enabled);
        QFETCH(int, selected);
        QFETCH(QString, click);
        QFETCH(QString, close);
        QFETCH(QString, expected);
        Settings.PortName = current;
        TfSetPort dialog(Settings, Language);
        dialog.SetPortSource(ChangingSource({present}));
        dialog.show();
        QCOMPARE(Rows(dialog), Lines(present));
        // The combo box holds only the ports that open, meaning entries without a trailing "!".
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("cxCom"))->count(),
                 int(present.filter(QRegularExpression("/dev/fake\\d+$")).size()));
        for (int number = 1; number <= 20; ++number) {
            QRadioButton* button = Radio(dialog, number);
            const QString name = QStringLiteral("%1=/dev/fake%1").arg(number);
            const bool listed = present.contains(name) || present.contains(name + '!');
            QCOMPARE(button->isEnabled(), enabled.contains(number));
            QCOMPARE(button->isChecked(), number == selected);
            // Each listed port, busy or not, has a tooltip naming its number and device; unlisted
            // buttons have none.
            QCOMPARE(button->toolTip(),
                     listed ? QStringLiteral("COM%1 — /dev/fake%1").arg(number) : QString());
        }
        if (click.startsWith(QLatin1String("row "))) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("cxDevices"));
            // "row N" clicks the centre of item N in the list's viewport.
            const QRect row = list->visualItemRect(list->item(click.mid(4).toInt()));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else if (!click.isEmpty()) {
            Click(dialog, click);
        }
        // A port without a button leaves none checked.
        for (int number = 1; PortNumber(expected) > 20 && number <= 20; ++number)
            QVERIFY(!Radio(dialog, number)->isChecked());
        // OK saves the selection to Settings.PortName and Cancel leaves it; either way the dialog
        // closes.
        Click(dialog, close);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Settings.PortName, expected);
    }

    // What keeps the cable from working shows below the list, and nothing when all is well.
    void dialogProblems() {
        TfSetPort dialog(Settings, Language);
        QList<QStringList> lists{{"1=/dev/ttyS0", "2=/dev/ttyUSB0"}};
        // An adapter with no port bound to it makes the label name it with its hex ids and suggest
        // removing brltty.
        dialog.SetPortSource(ChangingSource(lists, {{0x1a86, 0x7523, "QinHeng CH340"}}));
        dialog.show();
        auto* problems = dialog.findChild<QLabel*>(QStringLiteral("lbProblems"));
        QVERIFY(problems->isVisible());
        QVERIFY2(problems->text().contains("QinHeng CH340 (1a86:7523)") &&
                     problems->text().contains("sudo apt remove brltty"),
                 qPrintable(problems->text()));

        TfSetPort fine(Settings, Language);
        // Without unbound adapters the label stays hidden.
        fine.SetPortSource(ChangingSource(lists));
        fine.show();
        QVERIFY(!fine.findChild<QLabel*>(QStringLiteral("lbProblems"))->isVisible());
    }

    // "Find my cable": the list with the cable unplugged against the list with it plugged in.
    // lists: the looks at the ports (showing, unplugged, plugged in, each further try); answers:
    // to the boxes after the two prompts.
    void findMyCable_data() {
        QTest::addColumn<QList<QStringList>>("lists");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");
        const QStringList plugged{"1=/dev/ttyUSB0", "2=/dev/ttyS0"};
        const QStringList unplugged{"1=/dev/ttyS0"};
        // The serial port moves from COM1 to COM2 when the adapter comes back as COM1: only the
        // device tells which port is new.
        QTest::newRow("plugged in")
            << QList<QStringList>{plugged, unplugged, plugged} << QList<int>{} << 1 << "COM1";
        QTest::newRow("found at the second look")
            << QList<QStringList>{plugged, unplugged, unplugged, plugged}
            << QList<int>{MessageResult::Retry} << 1 << "COM1";
        QTest::newRow("nothing appeared")
            << QList<QStringList>{plugged, unplugged, unplugged}
            << QList<int>{MessageResult::Retry, MessageResult::Cancel} << 2 << "COM2";
    }
    void findMyCable() {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QList<int>, answers);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        Settings.PortName = QStringLiteral("COM2");
        TfSetPort dialog(Settings, Language);
        dialog.SetPortSource(ChangingSource(lists));
        dialog.show();
        // Two OKs answer the unplug and plug prompts; the row's answers go to each "no new port"
        // prompt.
        for (int answer : QList<int>{MessageResult::Ok, MessageResult::Ok} + answers)
            TMessageBoxSeam::QueueAnswer(answer);
        Click(dialog, QStringLiteral("btnFind"));

        QStringList shown;
        // TakeShown returns every box shown, and each must have the Confirmation caption.
        for (const TMessageBoxSeam::TShown& box : TMessageBoxSeam::TakeShown()) {
            QCOMPARE(box.Caption, Language.Confirmation);
            shown << box.Text;
        }
        QStringList prompts{"Unplug the programming cable, then press OK.",
                            "Plug the programming cable in, then press OK."};
        for (int i = 0; i < answers.size(); ++i)
            prompts << "No new port appeared. Check that the cable is plugged in, then press "
                       "Retry to look again.";
        QCOMPARE(shown, prompts);
        // No box is left open after the last answer.
        QVERIFY(!TMessageBoxSeam::Active());
        QCOMPARE(Radio(dialog, selected)->isChecked(), true);
        const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("cxDevices"));
        QCOMPARE(Rows(dialog), Lines(lists.last()));
        // The new port becomes the current item of the list as well as the checked button.
        if (selected == 1) QCOMPARE(list->currentItem()->text(), "COM1 — /dev/ttyUSB0");
        Click(dialog, QStringLiteral("btnOk"));
        QCOMPARE(Settings.PortName, expected);
    }

    // The built-in language keeps "COM1".."COM20" even where a language file exists; another
    // language captions the buttons with lbName and the number, and the port list takes its
    // words from the file too. The group box always shows the form's caption.
    void dialogCaptions_data() {
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button5");
        QTest::addColumn<QString>("missing");
        QTest::newRow("built-in") << 0 << "Communication Port"
                                  << "COM5"
                                  << "COM2 — /dev/ttyUSB1 — not present";
        QTest::newRow("translated") << 1 << "Schnittstelle"
                                    << "Anschluss5"
                                    << "COM2 — /dev/ttyUSB1 — fehlt";
    }
    void dialogCaptions() {
        QFETCH(int, languageIndex);
        QFETCH(QString, title);
        QFETCH(QString, button5);
        QFETCH(QString, missing);
        // "Falsch" for button 5 and "Gruppe" for the group are not used; lbName's trailing space
        // does not reach the button text "Anschluss5".
        WriteFile(FolderFile(QStringLiteral("Deutsch.Ini")),
                  "[fSetPort]\nfSetPort.Caption=Schnittstelle\ncxPort.Caption=Gruppe\n"
                  "lbName.Caption=Anschluss \ncxPort5.Caption=Falsch\nbtnOk.Caption=&Gut\n"
                  "lbMissing.Caption=fehlt\n");
        Settings.LanguageIndex = languageIndex;
        Settings.LanguageName = QStringLiteral("Deutsch");
        TfSetPort dialog(Settings, Language);
        std::vector<TPortInfo> ports = FakePorts({"2=/dev/ttyUSB1"});
        // A missing port shows with the language's lbMissing word.
        ports[0].State = TPortState::Missing;
        dialog.SetPortSource(
            {[&](const TSettings&) { return ports; }, [] { return std::vector<TUsbAdapter>(); }});
        dialog.show();
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("cxPort"))->title(), title);
        QCOMPARE(Radio(dialog, 5)->text(), button5);
        // Button 20 uses the same caption pattern with its own number.
        QCOMPARE(Radio(dialog, 20)->text(), QString(button5).replace(QLatin1Char('5'), "20"));
        QCOMPARE(Rows(dialog), QStringList{missing});
    }
};

QTEST_MAIN(TstSerialPort)
#include "tst_serialport.moc"
