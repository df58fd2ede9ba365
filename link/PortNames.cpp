/*
 * Maps the program's COMn names onto device files. PortMap first takes the numbers the [Ports]
 * section of the settings file names, then gives each present serial device not already named
 * there the lowest free number, in a fixed device order. PortDevice and PortLineSettings resolve a
 * setting's port name through that map. ListPorts describes each mapped port and probes it by
 * opening it. Each call rebuilds the map from the file and the current device list, so unnamed
 * devices can change numbers as others come and go.
 */
#include "link/PortNames.h"

#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SysSettings.h"
#include "link/SerialPort.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

const QString PortsSection = QStringLiteral("Ports");
const QString PortPrefix = QStringLiteral("COM");
const QStringList UsbPatterns = {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")};

// Decimal digits only: no sign, no blanks, no hexadecimal.
int PositiveNumber(const QString& text) {
    // At most 9 digits keeps toInt within int range; 0 means no valid number.
    if (text.isEmpty() || text.size() > 9) return 0;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    return text.toInt();
}

// Port order of a device: its group (ttyUSB, ttyACM, the rest), its name without the trailing
// number, and that number.
std::tuple<int, QString, int, QString> OrderKey(const QString& path) {
    // For "/dev/ttyUSB10" the stem is "ttyUSB", the group 0 and the number 10, so ttyUSB2 sorts
    // before ttyUSB10; a name without trailing digits gets number 0, and the full path breaks
    // ties.
    const QString name = QFileInfo(path).fileName();
    int digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit())
        --digits;
    const QString stem = name.left(digits);
    const int group = stem == QLatin1String("ttyUSB") ? 0 : stem == QLatin1String("ttyACM") ? 1 : 2;
    return {group, stem, name.mid(digits).toInt(), path};
}

// The port with what the system tells of its device; its state is left Free.
TPortInfo DescribePort(int number, const QString& device, const QList<QSerialPortInfo>& system) {
    TPortInfo port;
    port.Number = number;
    port.Device = device;
    port.Location = DevicePath(device);
    // Entries are matched by resolved location; the loop does not stop, so the last match wins.
    for (const QSerialPortInfo& info : system) {
        if (info.systemLocation() != port.Location) continue;
        port.Maker = info.manufacturer().trimmed();
        port.Product = info.description().trimmed();
        // The ids are taken only when both are known; otherwise both stay -1.
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.VendorId = info.vendorIdentifier();
            port.ProductId = info.productIdentifier();
        }
    }
    return port;
}

TPortState ProbePort(const TPortInfo& port) {
    TSerialPort probe;
    TLineSettings line;
    line.Device = port.Device;
    // A successful open means Free; otherwise UnusableDevice explains the failure from the
    // resolved location.
    return probe.Open(line, nullptr) ? TPortState::Free : UnusableDevice(port.Location);
}

} // namespace

int PortNumber(const QString& portName) {
    // Whatever the first three characters are, the rest must be plain digits: "COM12" gives 12,
    // "COM" or "COM1a" gives 0.
    return PositiveNumber(portName.mid(3));
}

QString PortName(int number) {
    return PortPrefix + QString::number(number);
}

QString DevicePath(const QString& device) {
    // canonicalFilePath is empty for a name that does not exist, so such a name is kept as given.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

QStringList PresentSerialDevices() {
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    const QDir dev(QStringLiteral("/dev"));
    // QDir::System is needed to list device files; these names join Qt's list, and duplicates are
    // removed before sorting.
    for (const QString& name : dev.entryList(UsbPatterns, QDir::System))
        devices << dev.filePath(name);
    devices.removeDuplicates();
    return OrderSerialDevices(devices);
}

QStringList OrderSerialDevices(QStringList devices) {
    std::sort(devices.begin(), devices.end(),
              [](const QString& a, const QString& b) { return OrderKey(a) < OrderKey(b); });
    return devices;
}

std::map<int, QString> PortMap(const TSettings& settings, const QStringList& presentDevices) {
    std::map<int, QString> ports;
    QSet<QString> named;
    const TIniFile ini(SettingsFileName(settings));
    // Only numbers from 1 to MaxPortNumber are read from the file.
    for (int number = 1; number <= MaxPortNumber; ++number) {
        const QString device = ini.ReadString(PortsSection, PortName(number), QString());
        if (device.isEmpty()) continue;
        ports[number] = device;
        // Named devices are recorded by resolved path, so a by-id link in the file and the device
        // it leads to count as one.
        named.insert(DevicePath(device));
    }
    // The counter carries over between devices, so each one takes the next gap: with COM1 and COM3
    // named, two new devices become COM2 and COM4.
    int number = 1;
    for (const QString& device : OrderSerialDevices(presentDevices)) {
        if (named.contains(DevicePath(device))) continue;
        while (ports.count(number))
            ++number;
        ports[number] = device;
    }
    return ports;
}

std::map<int, QString> PortMap(const TSettings& settings) {
    return PortMap(settings, PresentSerialDevices());
}

QString PortDevice(const TSettings& settings, const QString& portName) {
    const std::map<int, QString> ports = PortMap(settings);
    const auto port = ports.find(PortNumber(portName));
    return port == ports.end() ? QString() : port->second;
}

bool PortLineSettings(const TSettings& settings, TLineSettings* line, QString* error) {
    line->Device = PortDevice(settings, settings.PortName);
    line->BaudRate = settings.BaudRate;
    // An empty device means the name maps to no port; the baud rate is set either way.
    if (!line->Device.isEmpty()) return true;
    if (error)
        *error = QStringLiteral("No serial device stands behind %1. Plug in the programming cable, "
                                "or name the device in section [Ports] of SysInfo.Ini "
                                "(for example COM1=/dev/ttyUSB0).")
                     .arg(settings.PortName);
    return false;
}

std::vector<TPortInfo> ListPorts(const TSettings& settings) {
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    std::vector<TPortInfo> ports;
    for (const auto& [number, device] : PortMap(settings)) {
        ports.push_back(DescribePort(number, device, system));
        // Each port is opened once to find its state, so listing touches every mapped device.
        ports.back().State = ProbePort(ports.back());
    }
    return ports;
}

void ListComPorts(const TSettings& settings, QStringList& ports) {
    for (const TPortInfo& port : ListPorts(settings))
        if (port.State == TPortState::Free) ports << PortName(port.Number);
}

QString PortDescription(const TSettings& settings, int number) {
    const std::map<int, QString> ports = PortMap(settings);
    const auto port = ports.find(number);
    if (port == ports.end()) return QString();
    // No probe runs here; the state stays Free, which Line does not show.
    return DescribePort(number, port->second, QSerialPortInfo::availablePorts()).Line();
}
