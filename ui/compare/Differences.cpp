/*
 * Lists the differences between the open image, Db.All, and another image handed to Compare, one
 * row each, and copies chosen differences into the open image. Compare stores the other image, its
 * name and the options, then runs Load, which does nothing before the first Compare. Load asks
 * TImageDiff for the differences and keeps them in Shown, whose order matches the table rows.
 * Prepare reads the language file that Texts uses for setting rows. Activating a channel row emits
 * ChannelChosen, and Take selected applies the chosen differences in one edit.
 */
#include "ui/compare/Differences.h"

#include "core/Channel.h"
#include "core/ChannelOps.h"
#include "core/ChannelRecord.h"
#include "core/Codecs.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "core/Messages.h"
#include "core/SettingsKeys.h"
#include "print/PrintedSettings.h"
#include "ui/functions/FieldPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// Hidden labels carry texts that the form's translation changes and the code reads later: the
// column headings, the radio's name and the count format.
QLabel* HiddenText(const char* name, const char* text, QWidget* parent) {
    auto* label = Named<QLabel>(name, parent);
    label->setText(QLatin1String(text));
    label->hide();
    return label;
}

} // namespace

TfDifferences::TfDifferences(TfMaindb& db, QWidget* parent)
    : TfEditorWindow(db, QStringLiteral("fDifferences"), parent) {
    setWindowTitle(QStringLiteral("Differences"));
    cxOther = Named<QLineEdit>("cxOther", this);
    SetShowOnly(cxOther, true);
    lOther = FieldLabel(QStringLiteral("lOther"), QStringLiteral("Compared with"), this, cxOther);
    gvDiff = Named<QTableWidget>("gvDiff", this);
    // Four columns, one for each text that Texts returns: place, field, this image and the other
    // image.
    gvDiff->setColumnCount(4);
    gvDiff->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvDiff->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvDiff->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvDiff->verticalHeader()->hide();
    gvDiff->horizontalHeader()->setStretchLastSection(true);
    lDifferences = Named<QLabel>("lDifferences", this);
    lDifferences->setText(QStringLiteral("&Differences"));
    lDifferences->setBuddy(gvDiff);
    lCount = Named<QLabel>("lCount", this);
    btnTake = Named<QPushButton>("btnTake", this);
    btnTake->setText(QStringLiteral("&Take selected"));
    btnCancel = Named<QPushButton>("btnCancel", this);
    btnCancel->setText(QStringLiteral("&Close"));
    lPlace = HiddenText("lPlace", "Place", this);
    lField = HiddenText("lField", "Field", this);
    lThis = HiddenText("lThis", "This image", this);
    lOtherImage = HiddenText("lOtherImage", "Other image", this);
    lRadio = HiddenText("lRadio", "the radio", this);
    lFound = HiddenText("lFound", "Differences: %1", this);

    auto* other = new QHBoxLayout;
    other->addWidget(lOther);
    other->addWidget(cxOther, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lCount, 1);
    buttons->addWidget(btnTake);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(other);
    layout->addWidget(lDifferences);
    layout->addWidget(gvDiff, 1);
    layout->addLayout(buttons);
    // Room for a setting's long caption and two values, and a dozen rows, in the font in use.
    const QFontMetrics metrics = gvDiff->fontMetrics();
    // With a 7-pixel average character and a 16-pixel line, this asks for at least 630 by 288
    // pixels.
    gvDiff->setMinimumSize(metrics.averageCharWidth() * 90, metrics.height() * 18);
    LayOutTabOrder(this);

    connect(btnCancel, &QPushButton::clicked, this, &TfEditorWindow::CloseWindow);
    connect(btnTake, &QPushButton::clicked, this, &TfDifferences::TakeSelected);
    connect(gvDiff, &QTableWidget::activated, this,
            [this](const QModelIndex& index) { RowActivated(index.row()); });
}

TfDifferences::~TfDifferences() = default;

void TfDifferences::Compare(const TALL& other, const QString& name, const TDiffOptions& options) {
    Other = other;
    OtherName = name;
    Options = options;
    Compared = true;
    TLoadingGuard loading(*this);
    Load();
}

void TfDifferences::Prepare() {
    // With LanguageIndex 0 no language file is read: Row and Words keep their texts, and Texts
    // passes a null file.
    if (Db.Settings.LanguageIndex != 0) {
        LanguageFile = std::make_unique<TIniFile>(LanguageFileName(Db.Settings));
        Row.Translate(*LanguageFile);
        Words.Translate(*LanguageFile);
    }
    gvDiff->setHorizontalHeaderLabels(
        {lPlace->text(), lField->text(), lThis->text(), lOtherImage->text()});
    // A table is not named by its label's buddy.
    gvDiff->setAccessibleName(lDifferences->text().remove(QLatin1Char('&')));
}

QString TfDifferences::OtherText() const {
    // An empty name means the other image is named with lRadio's text.
    return OtherName.isEmpty() ? lRadio->text() : OtherName;
}

void TfDifferences::Load() {
    if (!Compared) return;
    cxOther->setText(OtherText());
    Shown = TImageDiff(Row, Db.Language.Channel).Compare(Db.All, Other, Options);
    gvDiff->clearContents();
    gvDiff->setRowCount(int(Shown.size()));
    for (int row = 0; row < int(Shown.size()); ++row) {
        const QStringList texts = Texts(Shown[size_t(row)]);
        for (int column = 0; column < texts.size(); ++column)
            gvDiff->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    gvDiff->resizeColumnsToContents();
    // The count fills %1, so 3 differences show as "Differences: 3" in the untranslated text.
    lCount->setText(lFound->text().arg(Shown.size()));
}

QStringList TfDifferences::Texts(const TDifference& d) const {
    if (d.Kind != TDifference::TKind::Setting) return {d.Place, d.Field, d.Old, d.New};
    // Setting differences carry indices into SettingsKeys: Section picks the section and Key picks
    // the key within it. The heading, caption and both values are all turned into text through
    // TPrintedSettings.
    const TSettingsKeySection& section = SettingsKeys()[size_t(d.Section)];
    const TSettingsKey& key = section.Keys[size_t(d.Key)];
    const TIniFile* file = LanguageFile.get();
    return {TPrintedSettings::Heading(file, section), TPrintedSettings::Caption(file, section, key),
            TPrintedSettings::Value(file, section, key, Words, d.Old),
            TPrintedSettings::Value(file, section, key, Words, d.New)};
}

void TfDifferences::RowActivated(int row) {
    // Rows outside Shown are ignored, and only channel differences are passed on.
    if (row < 0 || row >= int(Shown.size())) return;
    const TDifference& d = Shown[size_t(row)];
    if (d.Kind == TDifference::TKind::Channel) emit ChannelChosen(d.Channel);
}

// One step for all the chosen rows, named after the button and the other image.
void TfDifferences::TakeSelected() {
    // The set holds each selected row once, in ascending order, so the differences are taken from
    // top to bottom.
    std::set<int> rows;
    for (const QModelIndex& index : gvDiff->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty()) return;
    std::vector<TDifference> chosen;
    for (int row : rows)
        chosen.push_back(Shown[size_t(row)]);
    // The step name joins the button text, without its ampersand, and the other image's name, for
    // example "Take selected the radio".
    const QString name = btnTake->text().remove(QLatin1Char('&')) + QLatin1Char(' ') + OtherText();
    Db.Document.Edit(
        TImageChange::WholeImage(),
        [&](TALL& all) {
            for (const TDifference& d : chosen)
                TImageDiff::Take(all, Other, d);
        },
        name);
}
