/*
 * Confirms a CSV import with the user and stores its rows into the channel image as one edit step.
 * Take shows the import summary and stops when no row came through, asks before overwriting
 * channels that already hold data, stores the rows, and shows the summary again when asked to or
 * when there are notes.
 */
#include "ui/channels/ChannelImport.h"

#include "core/Maindb.h"
#include "core/MessageKind.h"
#include "widgets/MessageBox.h"

#include <algorithm>

namespace {

// Channel numbers joined for the message, e.g. {3, 7, 12} gives "3, 7, 12".
QString ChannelList(const std::vector<int>& channels) {
    QStringList numbers;
    for (int k : channels)
        numbers << QString::number(k);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

bool TChannelImport::Take(TfMaindb& db, const TChirpCsv::TImport& import, const QString& stepName,
                          bool byChannel, bool reportAlways) {
    const TLanguage& texts = db.Language;
    const QString summary = TChirpCsv::Summary(texts, import, byChannel);
    const bool refused = std::any_of(import.Notes.begin(), import.Notes.end(),
                                     [](const TChirpCsv::TNote& note) { return note.Refused; });
    // Caution whenever any note was refused or no row came through; Confirmation otherwise.
    const QString caption = refused || import.Rows.empty() ? texts.Caution : texts.Confirmation;
    if (import.Rows.empty()) {
        ShowMessageBox(caption, summary, MessageKind::Information);
        return false;
    }
    // Any answer but Yes cancels with nothing stored.
    const std::vector<int> overwritten = TChirpCsv::Overwritten(db.All, import);
    if (!overwritten.empty() &&
        ShowMessageBox(texts.Confirmation, texts.CsvOverwrite.arg(ChannelList(overwritten)),
                       MessageKind::YesNo) != MessageResult::Yes)
        return false;
    // Rows are non-empty here, so both iterators are valid; rows at locations 5, 2 and 9 mark
    // channels 2 to 9 as changed.
    const auto [first, last] = std::minmax_element(
        import.Rows.begin(), import.Rows.end(),
        [](const TChirpCsv::TRow& a, const TChirpCsv::TRow& b) { return a.Location < b.Location; });
    db.Document.Edit(
        TImageChange::Channels(first->Location, last->Location),
        [&](TALL& all) { TChirpCsv::Store(all, import.Rows); }, stepName);
    // True below means the rows were stored.
    if (reportAlways || !import.Notes.empty())
        ShowMessageBox(caption, summary, MessageKind::Information);
    return true;
}
