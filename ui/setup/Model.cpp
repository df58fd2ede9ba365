/*
 * Lets the user pick a radio model and the bands it will use, each with a lower and an upper edge
 * in MHz. Choosing a model stores its band mask, default bands and code, shows only its present
 * bands with check boxes or radio buttons, and resets every row to the model's initial range. Each
 * program-made show then reloads the enabled bands and their edges from the image. Committed edges
 * are clamped to the band limits and snapped to the grid, and OK packs the checked bands, masked
 * by the model, into Choice. The Updating flag, held while the dialog fills its own controls,
 * keeps band switches from resetting edges.
 */
#include "ui/setup/Model.h"

#include "core/Codecs.h"
#include "core/Maindb.h"
#include "widgets/MessageBox.h"
#include "widgets/TranslateForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int DialogWidth = 330;
constexpr int EditPadding = 16;      // an edit's frame and inner margins, both sides
constexpr int SnapToQuarterStep = 4; // SnapFrequency mode: the 2.5 kHz grid

// The bits a selected band sets in a band-selection byte, and the two bits it is read from.
uint8_t BandBit(int band) {
    // Band n sets bit 2n: band 0 gives 0x01, band 2 gives 0x10, band 3 gives 0x40.
    return uint8_t(0x01 << (2 * band));
}
bool HasBand(uint8_t selection, int band) {
    // Tests both bits of the band's pair: band 2 tests 0x30, so a byte holding only 0x20 also
    // counts band 2 as selected, though BandBit never sets that bit.
    return selection & (0x03 << (2 * band));
}

// An edge edit's value; an empty edit, or one holding no number, counts as 0.
double EditValue(const QLineEdit* edit) {
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    // The edge handlers take 0 as empty, so a typed 0 is treated the same as a blank edit.
    return ok ? value : 0.0;
}

void SetEditValue(QLineEdit* edit, double mhz) {
    edit->setText(FormatMHz(mhz));
}

double Snapped(const TALL& all, double mhz) {
    // A fresh local mode on each call, so every snap starts from SnapToQuarterStep.
    int mode = SnapToQuarterStep;
    SnapFrequency(all, mhz, mode);
    return mhz;
}

} // namespace

TfModel::TfModel(TfMaindb& db, QWidget* parent) : QDialog(parent), Db(db) {
    setObjectName(QStringLiteral("fModel"));
    setWindowTitle(QStringLiteral("Model Information"));

    pMode = new QWidget(this);
    pMode->setObjectName(QStringLiteral("pMode"));
    auto* label1 = new QLabel(QStringLiteral("Model Type"), pMode);
    label1->setObjectName(QStringLiteral("Label1"));
    cxModel = new QComboBox(pMode);
    cxModel->setObjectName(QStringLiteral("cxModel"));
    cxModel->setProperty("tag", -2);
    label1->setBuddy(cxModel);
    lRang = new QLabel(QStringLiteral("Freq. Rang"), pMode);
    lRang->setObjectName(QStringLiteral("lRang"));
    // Hidden: only its text is used, as the prefix of each shown band's caption.
    lRang->hide();
    lLow = new QLabel(QStringLiteral("Lower edge (MHz)"), pMode);
    lLow->setObjectName(QStringLiteral("lLow"));
    lLow->hide();
    lHigh = new QLabel(QStringLiteral("Upper edge (MHz)"), pMode);
    lHigh->setObjectName(QStringLiteral("lHigh"));
    lHigh->hide();
    auto* mode = new QHBoxLayout(pMode);
    mode->addWidget(label1);
    mode->addWidget(cxModel, 1);

    SelGroup = new QButtonGroup(this);
    // Every band row is built here; the chosen model later decides which rows show.
    for (int band = 0; band < BandCount; ++band)
        CreateBandRow(band);

    pKeys = new QWidget(this);
    pKeys->setObjectName(QStringLiteral("pKeys"));
    auto* btnOk = new QPushButton(QStringLiteral("&Ok"), pKeys);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), pKeys);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* keys = new QHBoxLayout(pKeys);
    keys->addStretch();
    keys->addWidget(btnOk);
    keys->addWidget(btnCancel);

    // The dialog is exactly as high as its model panel, its visible band rows and its keys, and
    // as wide as their texts need in the active font and language.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(pMode);
    for (const TBandRow& row : Rows)
        layout->addWidget(row.Panel);
    layout->addWidget(pKeys);
    // With SetFixedSize, this minimum on the model panel is the narrowest the dialog can be;
    // longer texts widen it.
    pMode->setMinimumWidth(DialogWidth);

    // Fires on the user's picks and on changes from code alike; FormShow blocks it while it
    // refills the list and then calls the handler once itself.
    connect(cxModel, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { cxModelPropertiesChange(); });
    connect(SelGroup, &QButtonGroup::idClicked, this, [this](int tag) { cxSel_1Click(tag); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Cancel leaves Accepted and Choice as they are.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfModel::CreateBandRow(int band) {
    // Object names are 1-based: band 0 gets pRang1, cxUse_1, cxSel_1, lFreq_1 and the edits
    // cxFreq_1L and cxFreq_1H.
    const QString number = QString::number(band + 1);
    TBandRow& row = Rows[band];
    row.Panel = new QWidget(this);
    row.Panel->setObjectName(QStringLiteral("pRang") + number);

    row.Use = new QCheckBox(row.Panel);
    row.Use->setObjectName(QStringLiteral("cxUse_") + number);
    row.Use->setProperty("tag", band);
    // The radio buttons stand where the check boxes stand; a model shows one kind or the other,
    // and a hidden switch keeps its place so the rows stay aligned.
    row.Sel = new QRadioButton(row.Panel);
    row.Sel->setObjectName(QStringLiteral("cxSel_") + number);
    row.Sel->setProperty("tag", band + 1);
    row.Sel->hide();
    // The id is band + 1, the tag cxSel_1Click receives.
    SelGroup->addButton(row.Sel, band + 1);
    auto* switches = new QGridLayout;
    for (QWidget* bandSwitch : {static_cast<QWidget*>(row.Use), static_cast<QWidget*>(row.Sel)}) {
        QSizePolicy policy = bandSwitch->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bandSwitch->setSizePolicy(policy);
        // Both switches go into cell 0,0 of the same grid, one over the other.
        switches->addWidget(bandSwitch, 0, 0);
    }

    row.Caption = new QLabel(row.Panel);
    row.Caption->setObjectName(QStringLiteral("lFreq_") + number);
    // The row's caption names the band switch; the edges are named in FormShow.
    row.Caption->setBuddy(row.Use);
    row.Low = CreateEdgeEdit(row.Panel, QStringLiteral("cxFreq_") + number + QLatin1Char('L'));
    row.High = CreateEdgeEdit(row.Panel, QStringLiteral("cxFreq_") + number + QLatin1Char('H'));
    auto* line = new QHBoxLayout(row.Panel);
    // The vertical margins are zeroed so stacked rows sit close; the side margins stay.
    line->setContentsMargins(line->contentsMargins().left(), 0, line->contentsMargins().right(), 0);
    line->addLayout(switches);
    line->addWidget(row.Caption, 1);
    line->addWidget(row.Low);
    line->addWidget(row.High);

    // toggled also fires on setChecked from code; the handler ignores it while Updating is set.
    connect(row.Use, &QCheckBox::toggled, this, [this, band] { cxUse_1PropertiesChange(band); });
    // editingFinished comes on Return or when the edit loses the focus, and the edge is then
    // clamped and snapped.
    connect(row.Low, &QLineEdit::editingFinished, this, [this, band] { LowerEdgeChanged(band); });
    connect(row.High, &QLineEdit::editingFinished, this, [this, band] { UpperEdgeChanged(band); });
}

TfModel::~TfModel() {
    // An edit that loses the focus while the dialog is torn down finishes its editing: that
    // must not reach a dialog that is already half destroyed.
    for (const TBandRow& row : Rows) {
        disconnect(row.Low, nullptr, this, nullptr);
        disconnect(row.High, nullptr, this, nullptr);
    }
}

QLineEdit* TfModel::CreateEdgeEdit(QWidget* panel, const QString& name) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(name);
    // Room for the longest edge the edit takes, in the font it shows.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000")) +
                          EditPadding);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Up to four whole digits and up to five decimals after '.' or ',': 1234.56789 is accepted,
    // 12345 is not, and an empty text is accepted too.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,4}([.,]\\d{0,5})?")), edit));
    // The decimal separator is '.' whatever the user's locale: a typed ',' becomes one.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains(QLatin1Char(','))) return;
        // setText moves the cursor to the end; one character replaces one, so the old position is
        // still right.
        const int cursor = edit->cursorPosition();
        edit->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
        edit->setCursorPosition(cursor);
    });
    return edit;
}

void TfModel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show made by the program, such as opening the dialog, refills it from the image; a
    // show from the window system, such as restoring it, keeps what the user entered.
    if (!event->spontaneous()) FormShow();
}

const TMacType* TfModel::Chosen() const {
    // Looked up by ChosenCode on each call; null when no model has that code.
    return Db.MacList.FindByCode(ChosenCode);
}

TBand TfModel::InitialRange(int band) const {
    const TMacType* model = Chosen();
    // Without a model the range is a default TBand.
    return model ? model->GetRange(band, model->StartsOnLimits()) : TBand{};
}

void TfModel::FormShow() {
    // Translated first, so lRang, lLow and lHigh hold the active language's words before captions
    // and accessible names are built from them.
    TranslateForm(this, Db.Settings, false);
    {
        // Blocked so clearing and refilling do not run the handler at each passing index.
        const QSignalBlocker blocker(cxModel);
        QStringList names;
        Db.MacList.FillNames(names);
        cxModel->clear();
        cxModel->addItems(names);
        // A stored name not in the list gives -1 from findText, so the first model is chosen.
        cxModel->setCurrentIndex(std::max(0, cxModel->findText(Db.All.ModelName)));
    }
    // Sets the model's default bands and ranges first; the image's bands then overwrite them, so
    // this order matters.
    cxModelPropertiesChange();

    // Held to the end of FormShow, so the switches checked from the image do not reset their
    // edges.
    const QScopedValueRollback<bool> updating(Updating, true);
    LoadBandsFromImage(Db.All.Image[Addr::BandEnable]);
    UpdateBandEdits();
    // Each showing starts unaccepted.
    Accepted = false;
}

void TfModel::cxModelPropertiesChange() {
    const TMacType* model = Db.MacList.FindByName(cxModel->currentText());
    // A name no model has leaves the dialog as it was.
    if (!model) return;
    const QScopedValueRollback<bool> updating(Updating, true);
    ChosenMask = model->BandMask;
    ChosenDefaults = model->DefaultBands;
    ChosenCode = model->Code;

    int shown = 0;
    for (int band = 0; band < BandCount; ++band) {
        TBandRow& row = Rows[band];
        row.Panel->setVisible(model->IsPresent(band));
        // Captions number only the present bands: with bands 0, 2 and 3 present, rows 0, 2 and 3
        // read 1, 2 and 3, and hidden row 1 keeps its earlier caption.
        if (model->IsPresent(band)) row.Caption->setText(lRang->text() + QString::number(++shown));
        const QString caption = row.Caption->text().remove(QLatin1Char('&'));
        row.Sel->setAccessibleName(caption);
        row.Low->setAccessibleName(caption + QLatin1Char(' ') + lLow->text());
        row.High->setAccessibleName(caption + QLatin1Char(' ') + lHigh->text());

        // A radio button stays clickable only for a band in the model's mask.
        row.Sel->setEnabled(HasBand(ChosenMask, band));
        row.Sel->setVisible(!model->BandCheckBoxes);
        row.Sel->setChecked(!model->BandCheckBoxes && HasBand(ChosenDefaults, band));
        // Check boxes follow the defaults within the mask: defaults 0x05 and mask 0x04 leave 0x04,
        // so only band 1 is checked.
        row.Use->setChecked(HasBand(ChosenDefaults & ChosenMask, band));

        const TBand limits = model->GetLimits(band);
        row.Low->setToolTip(FormatMHz(limits.Low));
        row.High->setToolTip(FormatMHz(limits.High));
        const auto& editable = model->EditFlags[band];
        row.Low->setReadOnly(!editable[0]);
        row.High->setReadOnly(!editable[1]);
        // A band can be switched only when both its edges may be edited; UpdateBandEdits then
        // hides a disabled switch.
        row.Use->setEnabled(editable[0] && editable[1]);

        const TBand initial = InitialRange(band);
        row.Caption->setToolTip(FormatMHz(initial.Low) + QLatin1Char('-') +
                                FormatMHz(initial.High));
        // A model change puts the initial range into every row, over whatever was typed.
        SetEditValue(row.Low, initial.Low);
        SetEditValue(row.High, initial.High);
    }
    UpdateBandEdits();
}

void TfModel::UpdateBandEdits() {
    const TMacType* model = Chosen();
    const bool checkBoxes = model && model->BandCheckBoxes;
    for (TBandRow& row : Rows) {
        row.Low->setEnabled(row.Use->isChecked());
        row.High->setEnabled(row.Use->isChecked());
        // With radio buttons the check boxes stay hidden but still hold which band is on, and
        // their kept size holds the column.
        row.Use->setVisible(checkBoxes && row.Use->isEnabled());
    }
}

void TfModel::LoadBandsFromImage(uint8_t selection) {
    for (int band = 0; band < BandCount; ++band) {
        TBandRow& row = Rows[band];
        row.Use->setChecked(HasBand(selection, band));
        // An unselected band keeps the edges the model change gave it.
        if (!row.Use->isChecked()) continue;
        // Each band takes 8 bytes from BandLimits, the lower edge first and the upper 4 bytes on:
        // band 2 reads at BandLimits + 16 and + 20.
        const int low = Addr::BandLimits + 8 * band;
        SetEditValue(row.Low, BytesToMHz(&Db.All.Image[low]));
        SetEditValue(row.High, BytesToMHz(&Db.All.Image[low + 4]));
    }
}

void TfModel::cxUse_1PropertiesChange(int band) {
    // Changes made while the dialog fills itself are not the user's.
    if (Updating) return;
    TBandRow& row = Rows[band];
    const bool on = row.Use->isChecked();
    row.Low->setEnabled(on);
    row.High->setEnabled(on);
    // Turning a band off puts its initial range back; turning it on keeps the shown values.
    if (on) return;
    const TBand initial = InitialRange(band);
    SetEditValue(row.Low, initial.Low);
    SetEditValue(row.High, initial.High);
}

void TfModel::cxSel_1Click(int tag) {
    for (int band = 0; band < BandCount; ++band)
        Rows[band].Use->setChecked(band + 1 == tag);
}

// Lower edge committed: within the limits, not above the upper edge, on the 2.5 kHz grid. An
// empty upper edge takes the lower one.
void TfModel::LowerEdgeChanged(int band) {
    const TMacType* model = Chosen();
    if (!model) return;
    const TBand limits = model->GetLimits(band);
    TBandRow& row = Rows[band];
    double low = EditValue(row.Low);
    double high = EditValue(row.High);
    // With limits 144 to 146, lower 150 and upper 145: the lower edge is clamped to 146, then
    // lowered to the upper edge, 145, and snapped; the upper edge is written back as 145.
    if (low == 0) low = limits.Low;
    if (low > limits.High) low = limits.High;
    if (low != 0 && low < limits.Low) low = limits.Low;
    const bool highEmpty = high == 0;
    // An empty upper edge copies the lower one before the comparison and again after snapping, so
    // both end equal.
    if (highEmpty) high = low;
    if (high <= low) low = high;
    low = Snapped(Db.All, low);
    if (highEmpty) high = low;
    SetEditValue(row.Low, low);
    SetEditValue(row.High, high);
}

// Upper edge committed: within the limits, not below the lower edge, on the 2.5 kHz grid. An
// empty lower edge takes the upper one.
void TfModel::UpperEdgeChanged(int band) {
    const TMacType* model = Chosen();
    if (!model) return;
    const TBand limits = model->GetLimits(band);
    TBandRow& row = Rows[band];
    double low = EditValue(row.Low);
    double high = EditValue(row.High);
    // With limits 144 to 146 and lower 145: an empty upper edge becomes 146, a typed 150 is
    // clamped to 146, and a typed 144 rises to the lower edge, 145; the result is then snapped.
    if (high == 0) high = limits.High;
    if (low > high) high = low;
    if (high > limits.High) high = limits.High;
    if (high != 0 && high < limits.Low) high = limits.Low;
    high = Snapped(Db.All, high);
    // An empty lower edge takes the snapped upper one.
    if (low == 0) low = high;
    SetEditValue(row.Low, low);
    SetEditValue(row.High, high);
}

TALL TfModel::TChoice::Applied(TALL all) const {
    // Only these three fields change; the rest of the given state is returned as passed.
    all.BandEnable = BandEnable;
    all.Bands = Bands;
    all.ModelCode = ModelCode;
    return all;
}

void TfModel::btnOkClick() {
    // Stays false unless a band survives the checks below.
    Accepted = false;
    std::array<TBand, BandCount> bands{};
    uint8_t selection = 0;
    for (int band = 0; band < BandCount; ++band) {
        const TBandRow& row = Rows[band];
        if (!row.Use->isChecked()) continue;
        selection |= BandBit(band);
        // A band that is not checked keeps its zero-initialised entry.
        bands[band] = {EditValue(row.Low), EditValue(row.High)};
    }
    // A checked band outside the model's mask is dropped: bands 0 and 1 give 0x05, and mask 0x04
    // leaves 0x04.
    selection &= ChosenMask;
    if (selection == 0) {
        ShowMessageBox(Db.Language.Caution, Db.Language.ErrRange, MessageKind::Information);
        // The dialog stays open for another try.
        return;
    }
    Choice = {selection, bands, ChosenCode};
    Accepted = true;
    accept();
}
