/*
 * Holds the English texts of the port list and of port problems, lets a language file replace
 * them, and builds the lines shown for ports, failed opens and problems. Each text is found by its
 * enum number, so the entries of Texts must stay in the enum's order. Line and OpenError reach a
 * text from a port state through StateTexts, whose slot for Free is -1.
 */
#include "link/PortTexts.h"

#include "core/IniFile.h"
#include "link/PortInfo.h"
#include "link/UsbAdapters.h"

#include <algorithm>

namespace {

// The text of each state but Free, in the order of TPortState.
constexpr int StateTexts[] = {-1,
                              TPortTexts::Busy,
                              TPortTexts::Denied,
                              TPortTexts::Missing,
                              TPortTexts::Folder,
                              TPortTexts::NoDevice,
                              TPortTexts::NoTerminal};

} // namespace

// The entries follow the enum from Busy to Unbound. The Permission and Unbound texts hold a %1
// that receives a device path or an adapter line.
TPortTexts::TPortTexts()
    : Texts{{
          {QStringLiteral("lbBusy"),
           QStringLiteral("cannot be opened: another program may be using it")},
          {QStringLiteral("lbDenied"), QStringLiteral("you may not use it")},
          {QStringLiteral("lbMissing"), QStringLiteral("not present")},
          {QStringLiteral("lbFolder"), QStringLiteral("a folder, not a serial port")},
          {QStringLiteral("lbNoDevice"), QStringLiteral("a file, not a serial port")},
          {QStringLiteral("lbNoTerminal"),
           QStringLiteral("a character device that is no terminal, not a serial port")},
          {QStringLiteral("lbNoPort"),
           QStringLiteral("No serial port is present. Plug in the programming cable.")},
          {QStringLiteral("lbPermission"),
           QStringLiteral("Permission denied: you may not use the serial device %1. Add your "
                          "user to the \"dialout\" group (sudo usermod -a -G dialout $USER), "
                          "then log out and log in again.")},
          {QStringLiteral("lbBrltty"),
           QStringLiteral("The system sees the USB serial adapter %1 but made no serial port of "
                          "it. The brltty package (a driver for Braille displays) usually takes "
                          "such adapters: remove it (sudo apt remove brltty), then unplug the "
                          "cable and plug it in again.")},
      }} {}

// Each key is the label name plus ".Caption" in section fSetPort. The current text is the default,
// so a key missing from the file keeps whatever text was there before the call.
void TPortTexts::Translate(const TIniFile& languageFile) {
    const QString section = QString::fromLatin1(FormName);
    for (TText& text : Texts)
        text.Text =
            languageFile.ReadString(section, text.Name + QLatin1String(".Caption"), text.Text);
}

QString TPortTexts::Line(const TPortInfo& port) const {
    // The cast indexes the seven entries in TPortState order; a Free port maps to -1 and gets its
    // plain line.
    const int state = StateTexts[int(port.State)];
    return state < 0 ? port.Line() : port.Line() + QStringLiteral(" \u2014 ") + Text(state);
}

QString TPortTexts::OpenError(TPortState state, const QString& device,
                              const QString& systemText) const {
    if (state == TPortState::Denied) return Text(Permission).arg(device);
    // Free's -1 is raised to 0, so a failed open of a port found Free reads as Busy and, like
    // Busy, carries the system's words, as "/dev/ttyUSB0 — cannot be opened: ... (system text)".
    const int id = std::max(0, StateTexts[int(state)]);
    QString text = device + QStringLiteral(" \u2014 ") + Text(id);
    // Only the system knows what holds a port.
    if (id == Busy && !systemText.isEmpty()) text += QStringLiteral(" (") + systemText + ')';
    return text;
}

QStringList TPortTexts::Problems(const std::vector<TPortInfo>& ports,
                                 const std::vector<TUsbAdapter>& unbound) const {
    QStringList lines;
    for (const TPortInfo& port : ports)
        if (port.State == TPortState::Denied) lines << Text(Permission).arg(port.Location);
    for (const TUsbAdapter& adapter : unbound)
        lines << Text(Unbound).arg(adapter.Line());
    // NoPort is added only when no port is a serial port and no adapter waits without one, because
    // an unbound adapter already has its own line with a remedy.
    const bool nonePresent = std::none_of(
        ports.begin(), ports.end(), [](const TPortInfo& port) { return IsSerialPort(port.State); });
    if (nonePresent && unbound.empty()) lines << Text(NoPort);
    return lines;
}
