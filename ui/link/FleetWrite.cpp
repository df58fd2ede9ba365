/*
 * Builds the dialog that writes to several radios at once and drives its runs. On the first
 * program showing, ShowPorts turns the port source's list into one grid row per port (check box,
 * progress bar, result label) in Rows, and Rows is filled only that once. Start and Retry failed
 * pass a list of row pointers to Run. Run gives each row a new TFleetRadio, wires the radio's
 * progress, notes and end to that row, counts the radios in Running, and only then starts them.
 * RadioFinished marks each row failed or not and counts down; when the count reaches zero,
 * ShowRunning unlocks the controls. Cancel, and done() on any close, ask every row that has a
 * radio to cancel.
 */
#include "ui/link/FleetWrite.h"

#include "core/IniFile.h"
#include "core/Maindb.h"
#include "core/Messages.h"
#include "core/SysSettings.h"
#include "link/FleetRadio.h"
#include "link/PortNames.h"
#include "widgets/DialogButton.h"
#include "widgets/MessageBox.h"
#include "widgets/TranslateForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int DialogWidth = 640;
constexpr int ShownPortLines = 10; // the port list's height, in lines of text

} // namespace

// By default the ports come from ListPorts and the adapters without a port from
// UnboundUsbSerialAdapters; SetPortSource replaces both.
TfFleetWrite::TfFleetWrite(TfMaindb& db, QWidget* parent)
    : QDialog(parent), Db(db), Source{ListPorts, [] { return UnboundUsbSerialAdapters(); }} {
    setObjectName(QStringLiteral("fFleetWrite"));
    setWindowTitle(QStringLiteral("Write To Several Radios"));
    setMinimumWidth(DialogWidth);

    lbPorts = new QLabel(QStringLiteral("&Ports:"), this);
    lbPorts->setObjectName(QStringLiteral("lbPorts"));
    PortArea = new QScrollArea(this);
    PortArea->setObjectName(QStringLiteral("sbPorts"));
    PortArea->setWidgetResizable(true);
    // The minimum height is ten lines of the dialog's font, e.g. 160 pixels for 16-pixel text.
    PortArea->setMinimumHeight(fontMetrics().height() * ShownPortLines);
    auto* ports = new QWidget(PortArea);
    PortGrid = new QGridLayout(ports);
    // Column 2 holds the result labels, so it takes all spare width while the check boxes and bars
    // keep their natural widths.
    PortGrid->setColumnStretch(2, 1);
    PortArea->setWidget(ports);
    lbProblems = new QLabel(this);
    lbProblems->setObjectName(QStringLiteral("lbProblems"));
    lbProblems->setWordWrap(true);
    lbProblems->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label stays hidden until ShowPorts has problems to show.
    lbProblems->hide();
    cxVerify = new QCheckBox(QStringLiteral("&Verify after writing"), this);
    cxVerify->setObjectName(QStringLiteral("cxVerify"));
    // Run writes with verification unless the user unchecks this box.
    cxVerify->setChecked(true);
    // Each hidden label is named after its text in TFleetTexts, so TranslateForm translates it
    // like any other label; FormShow copies the texts back into Texts.
    for (int i = 0; i < TFleetTexts::Count; ++i) {
        auto* label = new QLabel(Texts.Text(i), this);
        label->setObjectName(Texts.Texts[size_t(i)].Name);
        label->hide();
        TextLabels[size_t(i)] = label;
    }

    btnStart = MakeDialogButton(QStringLiteral("btnStart"), QStringLiteral("&Start"), this);
    btnCancel = MakeDialogButton(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), this);
    btnRetry = MakeDialogButton(QStringLiteral("btnRetry"), QStringLiteral("&Retry failed"), this);
    btnCopy = MakeDialogButton(QStringLiteral("btnCopy"), QStringLiteral("C&opy results"), this);
    QPushButton* btnClose =
        MakeDialogButton(QStringLiteral("btnClose"), QStringLiteral("C&lose"), this);
    btnStart->setDefault(true);
    // ShowRunning swaps Cancel and Start, so Cancel is visible only while a run is going.
    btnCancel->hide();
    // Retry and Copy stay disabled until ShowRunning(false) ends the first run.
    btnRetry->setEnabled(false);
    btnCopy->setEnabled(false);
    connect(btnStart, &QPushButton::clicked, this, &TfFleetWrite::btnStartClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfFleetWrite::btnCancelClick);
    connect(btnRetry, &QPushButton::clicked, this, &TfFleetWrite::btnRetryClick);
    connect(btnCopy, &QPushButton::clicked, this, &TfFleetWrite::btnCopyClick);
    // Close rejects, and reject goes through done(), which cancels the transfers.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnStart, btnCancel, btnRetry, btnCopy})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* form = new QVBoxLayout(this);
    form->addWidget(lbPorts);
    form->addWidget(PortArea, 1);
    form->addWidget(lbProblems);
    form->addWidget(cxVerify);
    form->addLayout(buttons);
}

TfFleetWrite::~TfFleetWrite() {
    // The radios are destroyed in the destructor body, before any member or child widget of the
    // dialog is destroyed.
    for (TRow& row : Rows)
        row.Radio.reset();
}

void TfFleetWrite::showEvent(QShowEvent* event) {
    // Only a show by the program runs FormShow, not one by the window system, such as restoring
    // the window.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfFleetWrite::FormShow() {
    // The port lines are translated from the settings' language file only when TranslateForm
    // reports that it translated the form.
    if (TranslateForm(this, Db.Settings, false))
        PortTexts.Translate(TIniFile(LanguageFileName(Db.Settings)));
    // The possibly translated label texts go back into Texts, so the results and the copied table
    // use the current language.
    for (int i = 0; i < TFleetTexts::Count; ++i)
        Texts.Texts[size_t(i)].Text = TextLabels[size_t(i)]->text();
    // The rows are made once: the radios of a run refer to them.
    if (Rows.empty()) ShowPorts(Source.Ports(Db.Settings));
}

// A row per port: the check box carries the port's line, a port that is no serial port cannot
// be chosen.
void TfFleetWrite::ShowPorts(const std::vector<TPortInfo>& ports) {
    // These are the ports saved at the last Start; a saved port is checked again only if it is
    // listed now and usable.
    const QStringList chosen = LoadFleetPorts(Db.Settings);
    for (const TPortInfo& port : ports) {
        TRow row;
        row.Port = PortName(port.Number);
        row.Check = new QCheckBox(PortTexts.Line(port), PortArea->widget());
        const QString number = QString::number(port.Number);
        // The object names carry the port number, e.g. port 3 gives cxPort3, pBar3 and lbOutcome3.
        row.Check->setObjectName(QStringLiteral("cxPort") + number);
        row.Usable = IsSerialPort(port.State);
        row.Check->setEnabled(row.Usable);
        row.Check->setChecked(row.Usable && chosen.contains(row.Port));
        row.Bar = new QProgressBar(PortArea->widget());
        row.Bar->setObjectName(QStringLiteral("pBar") + number);
        // The port name gives each bar its own accessible name.
        row.Bar->setAccessibleName(row.Port);
        row.Bar->setRange(0, 100);
        row.Bar->setValue(0);
        row.Result = new QLabel(PortArea->widget());
        row.Result->setObjectName(QStringLiteral("lbOutcome") + number);
        row.Result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A row's grid line equals its index in Rows.
        const int line = int(Rows.size());
        PortGrid->addWidget(row.Check, line, 0);
        PortGrid->addWidget(row.Bar, line, 1);
        PortGrid->addWidget(row.Result, line, 2);
        // Run keeps pointers into Rows, so rows are added only here, before any run, and never
        // afterwards.
        Rows.push_back(std::move(row));
    }
    PortGrid->setRowStretch(int(Rows.size()), 1); // the rows stay together at the top
    // With no ports the label has no buddy, and its mnemonic leads nowhere.
    lbPorts->setBuddy(Rows.empty() ? nullptr : Rows.front().Check);
    // An empty problem list hides the label; otherwise the problems are separated by blank lines.
    const QStringList problems = PortTexts.Problems(ports, Source.Unbound());
    lbProblems->setText(problems.join(QStringLiteral("\n\n")));
    lbProblems->setVisible(!problems.isEmpty());
}

void TfFleetWrite::btnStartClick() {
    std::vector<TRow*> rows;
    QStringList chosen;
    for (TRow& row : Rows)
        if (row.Check->isChecked()) {
            rows.push_back(&row);
            chosen << row.Port;
        }
    QString error;
    // A failed save is only reported; the run still goes ahead.
    if (!SaveFleetPorts(Db.Settings, chosen, &error))
        ShowMessageBox(Db.Language.Confirmation, error, MessageKind::Information);
    // With nothing checked, Run returns at once.
    Run(rows);
}

void TfFleetWrite::btnRetryClick() {
    std::vector<TRow*> rows;
    for (TRow& row : Rows)
        if (row.Failed) rows.push_back(&row);
    Run(rows);
}

// Every radio is made and started at once; each reports its progress and its end by itself.
void TfFleetWrite::Run(const std::vector<TRow*>& rows) {
    // With no rows, ShowRunning is not called, so the controls stay as they are.
    if (rows.empty()) return;
    // The task is chosen once and is the same for every radio of the run.
    const TFleetRadio::TTask task =
        cxVerify->isChecked() ? TFleetRadio::TTask::WriteVerify : TFleetRadio::TTask::Write;
    for (TRow* row : rows) {
        // The new radio replaces the row's previous one, and destroying the old QObject also drops
        // that radio's connections.
        row->Radio = std::make_unique<TFleetRadio>(Db, row->Port, task, false);
        row->Failed = false;
        row->Bar->setValue(0);
        row->Result->clear();
        connect(row->Radio.get(), &TFleetRadio::ProgressChanged, row->Bar, &QProgressBar::setValue);
        // A note from any radio opens its own message box.
        connect(row->Radio.get(), &TFleetRadio::Note, this, [this](const QString& text) {
            ShowMessageBox(Db.Language.Confirmation, text, MessageKind::Information);
        });
        // The captured row pointer stays valid because Rows never changes size after ShowPorts.
        connect(row->Radio.get(), &TFleetRadio::Finished, this,
                [this, row] { RadioFinished(*row); });
    }
    // Running is set and the controls are locked before any radio starts. A radio that ends inside
    // its own Start then counts down from the full number: three rows set Running to 3, and the
    // third Finished brings it to 0.
    Running = int(rows.size());
    ShowRunning(true);
    // Starting in a second pass means every radio is wired before any radio begins.
    for (TRow* row : rows)
        row->Radio->Start();
}

void TfFleetWrite::RadioFinished(TRow& row) {
    const TFleetRadio::TResult result = row.Radio->Result();
    // Any result other than Written or Verified counts as a failure and makes the row eligible for
    // Retry failed.
    row.Failed =
        result != TFleetRadio::TResult::Written && result != TFleetRadio::TResult::Verified;
    row.Result->setText(Texts.ResultText(*row.Radio));
    // Only the last radio to finish unlocks the controls.
    if (--Running == 0) ShowRunning(false);
}

void TfFleetWrite::ShowRunning(bool running) {
    btnStart->setVisible(!running);
    btnCancel->setVisible(running);
    cxVerify->setEnabled(!running);
    for (TRow& row : Rows)
        row.Check->setEnabled(!running && row.Usable);
    const bool anyFailed =
        std::any_of(Rows.begin(), Rows.end(), [](const TRow& row) { return row.Failed; });
    // Retry failed is offered only when no run is going and at least one row failed.
    btnRetry->setEnabled(!running && anyFailed);
    btnCopy->setEnabled(!running);
    (running ? btnCancel : btnStart)->setFocus();
}

void TfFleetWrite::btnCancelClick() {
    for (TRow& row : Rows)
        if (row.Radio) row.Radio->Cancel();
}

void TfFleetWrite::btnCopyClick() {
    // The header comes first, then one tab-separated line per row that has run. Two rows run give
    // three lines, each ending in a newline.
    QStringList lines = {Texts.Header().join(QLatin1Char('\t'))};
    for (const TRow& row : Rows)
        if (row.Radio)
            lines << TFleetTexts::Row(*row.Radio, row.Result->text()).join(QLatin1Char('\t'));
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Closing by any means stops every transfer first.
void TfFleetWrite::done(int result) {
    // The transfers are cancelled before QDialog::done hides the dialog and ends its modal run.
    btnCancelClick();
    QDialog::done(result);
}
