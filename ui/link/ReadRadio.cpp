/*
 * Read dialog: a radio dialog whose exchange is a TReadExchange, whose result replaces the
 * document's image when the exchange finishes a completed read.
 */
#include "ui/link/ReadRadio.h"

#include "core/Maindb.h"
#include "link/ReadExchange.h"

TfReadRadio::TfReadRadio(TfMaindb& db, QWidget* parent, TRadioLink link)
    : TfRadioDialog(db, QStringLiteral("fReadRadio"), QStringLiteral("Read data From radio"), link,
                    parent),
      Reader(Attach(std::make_unique<TReadExchange>(db, Port(), Clock()))) {
    connect(&Reader, &TLinkExchange::Finished, this, [this, &db](bool completed) {
        if (completed) db.Document.Replace(Reader.Result(), false);
    });
}

bool TfReadRadio::Done() const {
    return Reader.Done();
}
