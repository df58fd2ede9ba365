/*
 * Builds the channel pages that are printed, previewed or saved as PDF, and runs those three
 * outputs. Pages() translates the row, texts and settings when a language other than the first is
 * active, then asks whether the settings go with the pages. Each of Print, Preview and ExportPdf
 * calls it anew, so the question comes once per action. Print and Preview start from a
 * high-resolution landscape printer, and ExportPdf settles the file and any overwrite before it
 * builds pages.
 */
#include "ui/print/Printout.h"

#include "core/ChannelModel.h"
#include "core/ChannelRow.h"
#include "core/IniFile.h"
#include "core/Maindb.h"
#include "core/Messages.h"
#include "print/ChannelPages.h"
#include "print/PrintedSettings.h"
#include "widgets/FileDialog.h"
#include "widgets/MessageBox.h"
#include "widgets/ModalDialog.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

const QString PdfFilter = QStringLiteral("PDF File(*.pdf) (*.pdf)");
const QString PdfSuffix = QStringLiteral("pdf");

} // namespace

TPrintout::TPrintout(TfMaindb& db, QWidget* owner) : Db(db), Owner(owner) {}

std::unique_ptr<TChannelPages> TPrintout::Pages() {
    TChannelRow row;
    TPrintTexts texts;
    TChannel channel; // the grid's current channel stays as it is
    TPrintedSettings settings(Db.All, channel);
    // The first language keeps the built-in texts, as the windows do.
    if (Db.Settings.LanguageIndex != 0) {
        const TIniFile languageFile(LanguageFileName(Db.Settings));
        row.Translate(languageFile);
        texts.Translate(languageFile);
        settings.Translate(languageFile);
    }
    // Asked after the translation, so AskSettings is in the active language; Yes hands the pages
    // the settings, any other answer a null pointer.
    const bool withSettings = ShowMessageBox(Db.Language.Confirmation, texts.AskSettings,
                                             MessageKind::YesNo) == MessageResult::Yes;
    const TChannelModel channels(Db, row);
    return std::make_unique<TChannelPages>(Db.All, channels, texts, Db.Document.FileName(),
                                           Db.Now(), withSettings ? &settings : nullptr);
}

void TPrintout::Landscape(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
}

void TPrintout::Print() {
    const std::unique_ptr<TChannelPages> pages = Pages();
    QPrinter printer(QPrinter::HighResolution);
    Landscape(printer);
    QPrintDialog dialog(&printer, Owner);
    // Only an accepted dialog paints; Cancel prints nothing.
    if (TModalDialog::Exec(dialog) == QDialog::Accepted) pages->Paint(printer);
}

void TPrintout::Preview() {
    const std::unique_ptr<TChannelPages> pages = Pages();
    QPrinter printer(QPrinter::HighResolution);
    Landscape(printer);
    QPrintPreviewDialog dialog(&printer, Owner);
    // The dialog is declared after pages, so it is destroyed first and the captured reference
    // stays valid for every repaint it asks for.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&pages](QPrinter* target) { pages->Paint(*target); });
    TModalDialog::Exec(dialog);
}

void TPrintout::ExportPdf() {
    const QString name = TFileDialog::GetSaveFileName(Owner, PdfFilter, PdfSuffix);
    if (name.isEmpty()) return;
    // The save dialog does not ask about overwriting, so the question is asked here; any answer
    // but Yes stops before the pages are built.
    if (QFileInfo::exists(name) && ShowMessageBox(Db.Language.Confirmation, Db.Language.FileExists,
                                                  MessageKind::YesNo) != MessageResult::Yes)
        return;
    QString error;
    if (!Pages()->SavePdf(name, &error))
        ShowMessageBox(Db.Language.Confirmation, error, MessageKind::Information);
}
