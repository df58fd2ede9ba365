#pragma once

#include "link/FleetTexts.h"
#include "link/PortTexts.h"
#include "ui/link/SetPort.h"

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class TFleetRadio;
class TfMaindb;

// Write To Several Radios: every serial port as the port dialog lists it (device, USB details,
// what keeps the cable from working), each with a check box, a progress bar and its result.
// Start writes the open image to the checked ports at once, one TFleetRadio each, all on the
// event loop, and reads each radio back to compare when "Verify after writing" is checked; the
// ports checked last time come back checked. Cancel stops every transfer, Retry failed runs the
// failed ports again, Copy results puts the result table on the clipboard as text. The open image
// itself is not changed: every radio writes its own copy.
class TfFleetWrite : public QDialog {
    Q_OBJECT
public:
    explicit TfFleetWrite(TfMaindb& db, QWidget* parent = nullptr);
    ~TfFleetWrite() override;
    // Takes effect at the next showing.
    void SetPortSource(TfSetPort::TPortSource source) { Source = std::move(source); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRow {
        QString Port;
        QCheckBox* Check = nullptr;
        QProgressBar* Bar = nullptr;
        QLabel* Result = nullptr;
        std::unique_ptr<TFleetRadio> Radio;
        bool Usable = false; // a serial port, which can be chosen
        bool Failed = false;
    };

    TfMaindb& Db;
    TfSetPort::TPortSource Source;
    TPortTexts PortTexts;
    TFleetTexts Texts;
    std::vector<TRow> Rows;
    int Running = 0;

    QLabel* lbPorts = nullptr;
    QScrollArea* PortArea = nullptr;
    QGridLayout* PortGrid = nullptr;
    QLabel* lbProblems = nullptr;
    QCheckBox* cxVerify = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnRetry = nullptr;
    QPushButton* btnCopy = nullptr;
    // Hidden labels: the translatable texts of the result table.
    std::array<QLabel*, TFleetTexts::Count> TextLabels{};

    void FormShow();
    void ShowPorts(const std::vector<TPortInfo>& ports);
    void Run(const std::vector<TRow*>& rows);
    void RadioFinished(TRow& row);
    void ShowRunning(bool running);
    void btnStartClick();
    void btnCancelClick();
    void btnRetryClick();
    void btnCopyClick();
};
