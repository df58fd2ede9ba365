/*
 * Classifies port devices and formats them for listing. After an open has failed, UnusableDevice
 * works out why from what the name leads to: whether it exists, whether it is a folder, a
 * character device or a terminal, and whether the user may open it, and on Unix it tries an open
 * of its own. The other helpers build a port's display line and find a device that newly appeared
 * by comparing two listings by resolved location.
 */
#include "link/PortInfo.h"

#include "link/PortNames.h"
#include "link/SerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

// Four lowercase hex digits, zero-padded: 0x1a86 gives "1a86", 5 gives "0005".
QString Hex4(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

bool IsSerialPort(TPortState state) {
    return state == TPortState::Free || state == TPortState::Busy || state == TPortState::Denied;
}

TPortState UnusableDevice(const QString& device) {
    const QFileInfo info(device);
    if (!info.exists()) return TPortState::Missing;
    if (info.isDir()) return TPortState::Folder;
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    struct stat status {};
    // A path that vanished after the existence check counts as Missing.
    if (::stat(path.constData(), &status) != 0) return TPortState::Missing;
    if (!S_ISCHR(status.st_mode)) return TPortState::NoDevice;
    if (TSerialPort::AccessDenied(device)) return TPortState::Denied;
    // A terminal that would not open is held; one that opens here is held exclusively against
    // the serial port's own open (only root passes that lock).
    const int handle = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // With access already ruled out, a failed open is taken as the port being held.
    if (handle < 0) return TPortState::Busy;
    const bool terminal = ::isatty(handle);
    ::close(handle);
    // A character device that opens but is no terminal, such as /dev/null, is no serial port at
    // all.
    return terminal ? TPortState::Busy : TPortState::NoTerminal;
#else
    // Elsewhere any existing name that is not a folder counts as held.
    return TPortState::Busy;
#endif
}

QString UsbIds(int vendorId, int productId) {
    return Hex4(vendorId) + QLatin1Char(':') + Hex4(productId);
}

QString TPortInfo::Line() const {
    QString line = PortName(Number) + Dash + Device;
    // Location differs from Device only when a link was resolved, and then it is shown after the
    // arrow.
    if (Location != Device) line += QStringLiteral(" \u2192 ") + Location;
    QStringList details;
    // A maker already named in the product text is left out: maker "X" with product "X serial"
    // shows only the product.
    if (!Maker.isEmpty() && !Product.contains(Maker)) details << Maker;
    if (!Product.isEmpty()) details << Product;
    if (VendorId >= 0) details << QLatin1Char('(') + UsbIds(VendorId, ProductId) + QLatin1Char(')');
    if (!details.isEmpty()) line += Dash + details.join(QLatin1Char(' '));
    return line;
}

int AppearedPort(const std::vector<TPortInfo>& before, const std::vector<TPortInfo>& after) {
    QSet<QString> present;
    for (const TPortInfo& port : before)
        if (port.State != TPortState::Missing) present.insert(port.Location);
    // Missing ports count on neither side; the first new location in the order of `after` wins.
    for (const TPortInfo& port : after)
        if (port.State != TPortState::Missing && !present.contains(port.Location))
            return port.Number;
    return 0;
}
