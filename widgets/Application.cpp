/*
 * Delivers every event through QApplication and catches any std::exception that escapes, showing
 * its text under the application name and reporting the event as unhandled.
 */
#include "widgets/Application.h"

#include "core/MessageKind.h"
#include "widgets/MessageBox.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowMessageBox(applicationName(), QString::fromLocal8Bit(error.what()),
                       MessageKind::Information);
    }
    return false;
}
