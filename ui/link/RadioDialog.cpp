/*
 * Base dialog for a single radio transfer: a progress bar above an OK/Cancel row, driven by a
 * TLinkExchange handed to Follow. The constructor makes its own serial port and clock when the
 * link carries none, so the link always has both. Follow takes ownership of the exchange and
 * connects OK, the bar, messages and the exchange's close request to it. FormShow and done() use
 * Exchange, so Follow must run before the dialog is shown or closed. The exchange starts at each
 * program showing and is closed by done() and again by the destructor.
 */
#include "ui/link/RadioDialog.h"

#include "core/Maindb.h"
#include "link/LinkExchange.h"
#include "link/SerialPort.h"
#include "link/TimerClock.h"
#include "widgets/DialogButton.h"
#include "widgets/MessageBox.h"
#include "widgets/TranslateForm.h"

#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 360;

} // namespace

TfRadioDialog::TfRadioDialog(TfMaindb& db, const QString& name, const QString& caption,
                             TRadioLink link, QWidget* parent)
    : QDialog(parent), Db(db), Link(link) {
    if (!Link.Port) {
        // The dialog owns the port only when the caller gave none; either way Link.Port points at
        // the port in use.
        OwnPort = std::make_unique<TSerialPort>();
        Link.Port = OwnPort.get();
    }
    if (!Link.Clock) {
        OwnClock = std::make_unique<TTimerClock>();
        Link.Clock = OwnClock.get();
    }
    setObjectName(name);
    setWindowTitle(caption);
    setMinimumWidth(DialogWidth);

    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    btnOk = buttons.Ok;
    auto* form = new QVBoxLayout(this);
    form->addWidget(pBar);
    form->addLayout(buttons.Row);
}

TfRadioDialog::~TfRadioDialog() {
    if (Exchange) Exchange->Close();
}

void TfRadioDialog::Follow(std::unique_ptr<TLinkExchange> exchange) {
    Exchange = std::move(exchange);
    // The bar and OK take the exchange's current state here; the signals connected below carry
    // every later change.
    pBar->setRange(0, Exchange->ProgressMaximum());
    pBar->setValue(Exchange->Progress());
    btnOk->setEnabled(Exchange->OkEnabled());
    // OK is forwarded to the exchange, which decides what the press does.
    connect(btnOk, &QPushButton::clicked, Exchange.get(), &TLinkExchange::Ok);
    connect(Exchange.get(), &TLinkExchange::OkEnabledChanged, btnOk, &QWidget::setEnabled);
    // Each progress report carries its maximum, so the range can change during the exchange.
    connect(Exchange.get(), &TLinkExchange::ProgressChanged, pBar,
            [this](int position, int maximum) {
                pBar->setMaximum(maximum);
                pBar->setValue(position);
            });
    connect(Exchange.get(), &TLinkExchange::Message, this, &TfRadioDialog::ShowLinkMessage);
    // Closing on the exchange's request also goes through done(), which closes the exchange.
    connect(Exchange.get(), &TLinkExchange::CloseRequested, this, &QWidget::close);
}

void TfRadioDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfRadioDialog::FormShow() {
    TranslateForm(this, Db.Settings, false);
    // The exchange starts on each program showing, after the form is translated.
    Exchange->Start();
}

// Every way of closing the dialog (Cancel, Esc, the close button, the exchange's own request)
// ends here.
void TfRadioDialog::done(int result) {
    // The exchange is closed before QDialog::done finishes the dialog.
    Exchange->Close();
    QDialog::done(result);
}

void TfRadioDialog::ShowLinkMessage(const TLinkMessage& message) {
    const int answer = ShowMessageBox(message.Caption, message.Text, message.Kind);
    // Only a YesNo message is answered, with true for Yes; every other kind is only shown.
    if (message.Kind == MessageKind::YesNo) Exchange->Answer(answer == MessageResult::Yes);
}
