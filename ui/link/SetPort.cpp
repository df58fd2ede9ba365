/*
 * Builds and runs the communication-port dialog. Each program showing translates the form, asks
 * the port source for the current ports, and rebuilds the COM1 to COM20 buttons, the hidden combo
 * box and the list from them. It then selects the port named in the settings. Chosen is the single
 * chosen port: SelectPort mirrors it into the buttons and the list, and the buttons' and list's
 * own signals call SelectPort only for a choice the user makes. OK writes Chosen into
 * Settings.PortName when it is above zero.
 */
#include "ui/link/SetPort.h"

#include "core/Language.h"
#include "core/ListTag.h"
#include "core/MessageKind.h"
#include "core/Settings.h"
#include "link/PortNames.h"
#include "widgets/DialogButton.h"
#include "widgets/MessageBox.h"
#include "widgets/TranslateForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Twenty buttons in five columns make four rows: button i goes to row i / 5, column i % 5, so COM7
// (i = 6) sits at row 1, column 1.
constexpr int ButtonColumns = 5;
// Each list item keeps its port number under this role.
constexpr int PortRole = Qt::UserRole;

} // namespace

TfSetPort::TfSetPort(TSettings& settings, const TLanguage& language, QWidget* parent)
    : QDialog(parent), Settings(settings),
      Language(language), Source{ListPorts, [] { return UnboundUsbSerialAdapters(); }} {
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));

    cxPort = new QGroupBox(QStringLiteral("Port"), this);
    cxPort->setObjectName(QStringLiteral("cxPort"));
    auto* grid = new QGridLayout(cxPort);
    PortGroup = new QButtonGroup(this);
    // Every button starts disabled; ShowPorts enables the free ones. A button's id in the group is
    // its port number, i + 1.
    for (int i = 0; i < ButtonCount; ++i) {
        const QString number = QString::number(i + 1);
        cxPorts[i] = new QRadioButton(QStringLiteral("COM") + number, cxPort);
        cxPorts[i]->setObjectName(QStringLiteral("cxPort") + number);
        cxPorts[i]->setEnabled(false);
        PortGroup->addButton(cxPorts[i], i + 1);
        grid->addWidget(cxPorts[i], i / ButtonColumns, i % ButtonColumns);
    }
    // SelectPort sets Chosen before it checks a button, so the toggle it causes carries number ==
    // Chosen and does not call SelectPort again.
    connect(PortGroup, &QButtonGroup::idToggled, this, [this](int number, bool checked) {
        if (checked && number != Chosen) SelectPort(number);
    });

    cxCom = new QComboBox(this);
    cxCom->setObjectName(QStringLiteral("cxCom"));
    cxCom->setProperty("tag", ListTag::NoItems); // port names are no text to translate
    cxCom->hide();
    lbDevices = new QLabel(QStringLiteral("&Ports present:"), this);
    lbDevices->setObjectName(QStringLiteral("lbDevices"));
    cxDevices = new QListWidget(this);
    cxDevices->setObjectName(QStringLiteral("cxDevices"));
    cxDevices->setProperty("tag", ListTag::NoItems);
    lbDevices->setBuddy(cxDevices); // for its mnemonic: a list takes no name from a buddy
    // A row chosen by mouse or keys; the focus alone chooses nothing.
    connect(cxDevices, &QListWidget::itemSelectionChanged, this, &TfSetPort::ListSelectionChanged);
    // What keeps the cable from working can be long: it scrolls, so the dialog still fits a small
    // screen (200 % scaling of a laptop's).
    ProblemsArea = new QScrollArea(this);
    ProblemsArea->setObjectName(QStringLiteral("sbProblems"));
    ProblemsArea->setFrameShape(QFrame::NoFrame);
    ProblemsArea->setWidgetResizable(true);
    lbProblems = new QLabel(ProblemsArea);
    lbProblems->setObjectName(QStringLiteral("lbProblems"));
    lbProblems->setWordWrap(true);
    lbProblems->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbProblems->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProblemsArea->setWidget(lbProblems);
    // The area is shown only when ShowPorts has problems to list.
    ProblemsArea->hide();

    // When a language is chosen, FormShow puts lbName's translated text before each button's
    // number; otherwise the buttons keep COM1 to COM20.
    lbName = TextLabel(QStringLiteral("lbName"), QStringLiteral("Port:"));
    lbUnplug = TextLabel(QStringLiteral("lbUnplug"),
                         QStringLiteral("Unplug the programming cable, then press OK."));
    lbPlugIn = TextLabel(QStringLiteral("lbPlugIn"),
                         QStringLiteral("Plug the programming cable in, then press OK."));
    lbNotFound = TextLabel(QStringLiteral("lbNotFound"),
                           QStringLiteral("No new port appeared. Check that the cable is plugged "
                                          "in, then press Retry to look again."));
    // Each hidden label is named after its text in TPortTexts, so translation reaches it; FormShow
    // copies the texts back.
    for (int i = 0; i < TPortTexts::Count; ++i)
        TextLabels[size_t(i)] = TextLabel(Texts.Texts[size_t(i)].Name, Texts.Text(i));

    btnFind = MakeDialogButton(QStringLiteral("btnFind"), QStringLiteral("&Find my cable"), this);
    connect(btnFind, &QPushButton::clicked, this, &TfSetPort::btnFindClick);
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    // Find my cable goes before OK and Cancel in the button row.
    buttons.Row->insertWidget(0, btnFind);
    connect(buttons.Ok, &QPushButton::clicked, this, &TfSetPort::btnOkClick);
    auto* form = new QVBoxLayout(this);
    form->addWidget(cxPort);
    form->addWidget(lbDevices);
    form->addWidget(cxDevices, 1);
    form->addWidget(ProblemsArea, 1);
    form->addLayout(buttons.Row);
}

QLabel* TfSetPort::TextLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->hide();
    return label;
}

QRadioButton* TfSetPort::Button(int number) const {
    // Numbers 1 to 20 map to cxPorts[0] to cxPorts[19]; 0, negative numbers and numbers above 20
    // give null, e.g. 21.
    return number >= 1 && number <= ButtonCount ? cxPorts[number - 1] : nullptr;
}

void TfSetPort::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TfSetPort::FormShow() {
    // Translation runs only when a language index above 0 is set.
    if (Settings.LanguageIndex > 0) {
        TranslateForm(this, Settings, false);
        for (int number = 1; number <= ButtonCount; ++number)
            Button(number)->setText(lbName->text() + QString::number(number));
    }
    for (int i = 0; i < TPortTexts::Count; ++i)
        Texts.Texts[size_t(i)].Text = TextLabels[size_t(i)]->text();
    cxPort->setTitle(windowTitle());
    // The name drops the mnemonic sign, e.g. "&Ports present:" becomes "Ports present:".
    cxDevices->setAccessibleName(lbDevices->text().remove(QLatin1Char('&')));
    ShowPorts(Source.Ports(Settings));
    // The current port stays selected even when it is not present; only its first three
    // digits count.
    SelectPort(PortNumber(Settings.PortName.left(6)));
}

// Only ports that can be opened now are enabled and in cxCom; the list shows every port.
void TfSetPort::ShowPorts(const std::vector<TPortInfo>& ports) {
    // Everything is rebuilt: the buttons are disabled and their tooltips cleared first, so a port
    // that has gone since the last call leaves nothing behind.
    cxCom->clear();
    cxDevices->clear();
    for (QRadioButton* button : cxPorts) {
        button->setEnabled(false);
        button->setToolTip(QString());
    }
    for (const TPortInfo& port : ports) {
        // Only a Free port is enabled and added to cxCom; ports in any other state are still
        // listed.
        const bool free = port.State == TPortState::Free;
        if (free) cxCom->addItem(PortName(port.Number));
        auto* item = new QListWidgetItem(Texts.Line(port), cxDevices);
        item->setData(PortRole, port.Number);
        // A port above 20 has no button and appears only in the list.
        if (QRadioButton* button = Button(port.Number)) {
            button->setEnabled(free);
            button->setToolTip(port.Line());
        }
    }
    const QStringList problems = Texts.Problems(ports, Source.Unbound());
    lbProblems->setText(problems.join(QStringLiteral("\n\n")));
    ProblemsArea->setVisible(!problems.isEmpty());
    // The list items were just recreated, so the chosen port is marked again; with Chosen 0 no
    // button stays checked.
    SelectPort(Chosen);
}

void TfSetPort::SelectPort(int number) {
    Chosen = number;
    if (QRadioButton* button = Button(number)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = PortGroup->checkedButton()) {
        // A port above COM20 has no button: none stays checked.
        PortGroup->setExclusive(false);
        checked->setChecked(false);
        PortGroup->setExclusive(true);
    }
    // Selecting in the list here does not call ListSelectionChanged again.
    const QSignalBlocker programSet(cxDevices);
    cxDevices->clearSelection();
    for (int row = 0; row < cxDevices->count(); ++row)
        if (cxDevices->item(row)->data(PortRole).toInt() == number) cxDevices->setCurrentRow(row);
}

void TfSetPort::ListSelectionChanged() {
    const QList<QListWidgetItem*> selected = cxDevices->selectedItems();
    // An emptied selection leaves Chosen as it is.
    if (!selected.isEmpty()) SelectPort(selected.first()->data(PortRole).toInt());
}

// The port list with the cable unplugged against the list with it plugged in; the user may look
// again while the system is still making the new port.
void TfSetPort::btnFindClick() {
    ShowMessageBox(Language.Confirmation, lbUnplug->text(), MessageKind::Information);
    // The message box waits for the user, so this list is read after the user says the cable is
    // unplugged.
    const std::vector<TPortInfo> unplugged = Source.Ports(Settings);
    ShowMessageBox(Language.Confirmation, lbPlugIn->text(), MessageKind::Information);
    // Each pass reads and shows the ports again and returns with the first port AppearedPort
    // reports; 0 means none appeared. Any answer other than Retry leaves Chosen unchanged.
    for (;;) {
        const std::vector<TPortInfo> ports = Source.Ports(Settings);
        ShowPorts(ports);
        if (const int number = AppearedPort(unplugged, ports)) return SelectPort(number);
        if (ShowMessageBox(Language.Confirmation, lbNotFound->text(), MessageKind::RetryCancel) !=
            MessageResult::Retry)
            return;
    }
}

void TfSetPort::btnOkClick() {
    // With Chosen 0, PortName stays as it was; Chosen 25 stores PortName(25), though no button
    // shows that port.
    if (Chosen > 0) Settings.PortName = PortName(Chosen);
    accept();
}
