// Feeds arbitrary text to the CHIRP CSV import (as a file and as pasted rows) and checks what it
// stored: the summary stays short, and the taken channels exported and imported onto a new image
// come back as they were, without a note.

#include "fuzz/FuzzBase.h"

#include "core/Channel.h"
#include "core/ChirpCsv.h"

#include <cstdlib>

namespace {

// Prints which rule failed and aborts, so the fuzzer keeps the input as a crash; a passing check
// does nothing.
void Check(bool condition, const char* what) {
    if (condition) return;
    fprintf(stderr, "check failed: %s\n", what);
    abort();
}

// The channel numbers of the taken rows, in row order; the export writes just these channels.
std::vector<int> Locations(const TChirpCsv::TImport& import) {
    std::vector<int> locations;
    for (const TChirpCsv::TRow& row : import.Rows)
        locations.push_back(row.Location);
    return locations;
}

// Exports the channels the import stored, reads that text onto a fresh copy of the start image,
// stores it and exports again; both texts must be equal.
void CheckRoundTrip(const TFuzzBase& base, TALL& all, const TChirpCsv::TImport& import) {
    TChannel channel;
    const QString exported = TChirpCsv::Export(all, channel, Locations(import), QLatin1Char(','));
    // A fresh copy, so the read-back starts from the built-in image and not from what the first
    // import left.
    TALL fresh = base.All;
    const TChirpCsv::TImport back = TChirpCsv::Read(fresh, base.Language, exported);
    Check(back.Failure.isEmpty() && back.Notes.empty(), "an exported channel imports unchanged");
    Check(back.Rows.size() == import.Rows.size(), "every exported channel is taken");
    TChirpCsv::Store(fresh, back.Rows);
    Check(TChirpCsv::Export(fresh, channel, Locations(import), QLatin1Char(',')) == exported,
          "the imported channels export as before");
}

// Checks both layouts of the summary: at most ListedNotes + 2 lines, and on average under 200
// characters a line.
void CheckSummary(const TFuzzBase& base, const TChirpCsv::TImport& import) {
    for (bool byChannel : {false, true}) {
        const QString summary = TChirpCsv::Summary(base.Language, import, byChannel);
        Check(summary.count(QLatin1Char('\n')) <= TChirpCsv::ListedNotes + 1,
              "the summary lists a bounded number of notes");
        Check(summary.size() < 200 * (TChirpCsv::ListedNotes + 2), "the summary stays short");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TFuzzBase& base = TFuzzBase::Get();
    // Invalid UTF-8 becomes replacement characters, so every input yields some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    TALL all = base.All;
    const TChirpCsv::TImport import = TChirpCsv::Read(all, base.Language, text);
    CheckSummary(base, import);
    TChirpCsv::Store(all, import.Rows);
    CheckRoundTrip(base, all, import);

    TALL pasted = base.All;
    // The first byte picks the channel the pasted rows start at, 1 to ChannelCount; a first byte
    // of 0, or an empty input, starts at channel 1.
    const int first = size ? 1 + data[0] % pasted.ChannelCount : 1;
    const TChirpCsv::TImport rows = TChirpCsv::ReadRows(pasted, base.Language, text, first);
    CheckSummary(base, rows);
    TChirpCsv::Store(pasted, rows.Rows);
    CheckRoundTrip(base, pasted, rows);
    return 0;
}
