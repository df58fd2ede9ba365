/*
 * Builds the optional-function window: two columns of option lists and check boxes, plus a radio
 * name box and a manual frequency list kept outside Options. Every change, whether from a list,
 * the frequency list or the name, saves all three together through SaveOptions as one Edit. The
 * name is saved when the box is left, when Enter is pressed or when the window deactivates, and
 * only if it differs from the stored name.
 */
#include "ui/functions/OptFun.h"

#include "core/Maindb.h"
#include "core/OptionTexts.h"
#include "ui/functions/FieldPanel.h"
#include "widgets/CharValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The two columns of the window, top to bottom; the check boxes close them.
const char* const LeftColumn[] = {"cxOpenSw", "cxModeSw", "cxModeEn", "cxSqlLv", "cxChsNs",
                                  "cxWavsSw", "cxToneEs", "cxLamp",   "cxLockSw"};
const char* const RightColumn[] = {"cxDWait", "cxTotSv", "cxRxSav", "cxSaveLs",
                                   "cxColor", "cxRoger", "cxBatTx", "cxRelay"};

} // namespace

TfOptFun::TfOptFun(TfMaindb& db, QWidget* parent)
    : TfFunctionWindow(db, QStringLiteral("fOptFun"), QStringLiteral("OptFun"),
                       QStringLiteral("Optional Function"), parent) {
    cxOpenMsg = Named<QLineEdit>("cxOpenMsg", this);
    // The name is kept to RadioNameLength characters under the name rules, and the box shows no
    // context menu.
    cxOpenMsg->setValidator(
        new TCharValidator(TCharRules::TKind::Name, RadioNameLength, cxOpenMsg));
    cxOpenMsg->setContextMenuPolicy(Qt::NoContextMenu);
    cxFrq_Use = Named<QComboBox>("cxFrq_Use", this);
    cxFrq_Use->addItems(ManualFreqItems());
    BuildLayout();

    // Option changes also save the name as currently typed, since SaveOptions writes every field.
    Options.OnChange(this, [this] { SaveOptions(); });
    connect(cxFrq_Use, &QComboBox::currentIndexChanged, this, [this] { SaveOptions(); });
    connect(cxOpenMsg, &QLineEdit::editingFinished, this, [this] { cxOpenMsgCommit(); });
}

// Two columns of fields, each read top to bottom, and "&Close" below them at the right.
void TfOptFun::BuildLayout() {
    auto* left = new QGridLayout;
    int row = 0;
    for (const char* name : LeftColumn)
        Options.Place(left, QLatin1String(name), row++, 0);
    left->addWidget(
        FieldLabel(QStringLiteral("cl08"), QStringLiteral("Manual Freq."), this, cxFrq_Use), row,
        0);
    left->addWidget(cxFrq_Use, row++, 1);
    Options.Place(left, QStringLiteral("cxMenuSet"), row, 0);

    auto* right = new QGridLayout;
    row = 0;
    right->addWidget(
        FieldLabel(QStringLiteral("cl09"), QStringLiteral("Radio Name"), this, cxOpenMsg), row, 0);
    right->addWidget(cxOpenMsg, row++, 1);
    for (const char* name : RightColumn)
        Options.Place(right, QLatin1String(name), row++, 0);
    Options.Place(right, QStringLiteral("cxRelaySet"), row++, 0);
    Options.Place(right, QStringLiteral("cx3xxM"), row, 0);

    auto* columns = new QHBoxLayout;
    for (QGridLayout* column : {left, right}) {
        // A stretch row under the last field keeps each column's rows at the top when the other
        // column is taller.
        column->setRowStretch(column->rowCount(), 1);
        columns->addLayout(column);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    LayOutTabOrder(this);
}

void TfOptFun::Load() {
    TfFunctionWindow::Load();
    cxOpenMsg->setText(ReadRadioName(Db.All));
    cxFrq_Use->setCurrentIndex(ManualFreqItem(Db.All));
    // The list stays shown but is disabled when the image does not allow selecting the manual
    // frequency.
    cxFrq_Use->setEnabled(Db.All.ManualFreqSelectable);
}

// Every field of the window, whichever control changed.
void TfOptFun::SaveOptions() {
    Edit([this](TALL& all) {
        Options.Save(all);
        WriteRadioName(all, cxOpenMsg->text());
        SaveManualFreq(all, cxFrq_Use->currentIndex());
    });
}

// Leaving the box or pressing Enter saves a name that differs from the stored one.
void TfOptFun::cxOpenMsgCommit() {
    // Pressing Enter and then leaving the box both end editing; this comparison makes the second
    // one write nothing.
    if (cxOpenMsg->text() != ReadRadioName(Db.All)) SaveOptions();
}

void TfOptFun::Deactivate() {
    // Open table cells are committed first, then the name.
    TfFunctionWindow::Deactivate();
    cxOpenMsgCommit();
}
