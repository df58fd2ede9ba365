#include "core/ConvertError.h"
#include "widgets/Application.h"
#include "widgets/MessageBox.h"

#include <QtTest>

namespace {

// A control whose handler fails as a codec does on bytes it cannot read.
class TFailingControl : public QObject {
public:
    int Handled = 0;
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++Handled;
        throw EConvertError("'x' is not a valid floating point value");
    }
};

} // namespace

// An exception a handler lets through ends that action with a message; the program and its
// event loop go on.
class TstApplication : public QObject {
    Q_OBJECT

private slots:
    void failingHandlerEndsOnlyItsAction() {
        TFailingControl control;
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        TMessageBoxSeam::QueueAnswer(MessageResult::Ok);
        for (int i = 0; i < 2; ++i)
            QCoreApplication::postEvent(&control, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(control.Handled, 2);
        const auto shown = TMessageBoxSeam::TakeShown();
        QCOMPARE(int(shown.size()), 2);
        QCOMPARE(shown.front().Text, QStringLiteral("'x' is not a valid floating point value"));
        TMessageBoxSeam::Reset();
    }
};

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    TstApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
