/*
 * Drives the write exchange through its replies. IdentReply compares the radio's model code with
 * the image's. Proceed stamps a copy of the image and asks for the first acknowledge. Each
 * acknowledge in BlockReply sends the next 16-byte block until all 295 have gone, and Finish then
 * sends the closing 'E' frame. Block counts from -1, so the acknowledge that answers Proceed's
 * frame sends block 0.
 */
#include "link/WriteExchange.h"

#include "core/Codecs.h"
#include "core/Maindb.h"

TWriteExchange::TWriteExchange(const TfMaindb& db, TLinkPort& port, TLinkClock& clock,
                               QObject* parent)
    : TLinkExchange(db, port, clock,
                    TExchangeRules{5000, BlockCount - 1, /*FreshOpen*/ false,
                                   /*OkAfterTryTimeout*/ true},
                    parent) {}

void TWriteExchange::IdentReply() {
    HeadTime.Stop();
    // The four bytes after the reply's first byte hold the model code, read as Latin-1 and looked
    // up in the program's model list.
    const QString code = QString::fromLatin1(reinterpret_cast<const char*>(&RxBuf[1]), 4);
    const TMacType* model = Db.MacList.FindByCode(code);
    // The image's own model goes straight on. A known but different model falls to the
    // channel-count check, and an unknown code (null) falls to the refusal below.
    if (model && model->Code == Db.All.ModelCode) {
        Proceed();
        return;
    }
    // A different model with as many channels is written only after a Yes; a No returns to Idle
    // and ends the attempt as failed.
    if (model && model->ChannelCount == Db.All.ChannelCount) {
        Ask(&TLanguage::Modforce, Db.Language.ModError + Db.Language.Modforce, [this](bool yes) {
            if (yes) {
                Proceed();
                return;
            }
            State = TState::Idle;
            CloseTime.Start();
            EndAttempt(false);
        });
        return;
    }
    // Any other radio gets the 'E' frame first; the error is shown and the attempt fails only in
    // the frame's callback.
    State = TState::Idle;
    SendFrame(Frame('E'), 0, false, [this] {
        CloseTime.Start();
        ShowError(&TLanguage::ModError);
        EndAttempt(false);
    });
}

// The date stamp lies in block 294, so the radio receives it with this write.
void TWriteExchange::Proceed() {
    // Out is a copy, so the stamp written at Addr::DateStamp leaves the program's image as it is.
    Out = Db.All.Image;
    EncodeDateStamp(&Out[Addr::DateStamp],
                    Db.Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    emit Writing();
    // Starting at -1 lets the acknowledge to this frame raise Block to 0 and send the first block.
    State = TState::Blocks;
    Block = -1;
    SendFrame(Frame(0x06), 1, true, [this] { TryTime.Start(); });
}

void TWriteExchange::BlockReply() {
    if (RxBuf[0] != 0x06) return; // the running TryTime decides
    TryTime.Stop();
    // Block n is bytes n*16 to n*16+15 of Out, so block 294 starts at byte 4704; its acknowledge
    // raises Block to 295 and ends the write.
    if (++Block == BlockCount) {
        Finish();
        return;
    }
    const auto data = reinterpret_cast<const char*>(&Out[Block * 16]);
    SendFrame(BlockFrame('W', Block) + QByteArray(data, 16), 1, false, [this] {
        TryTime.Start();
        SetProgress(Progress() + 1);
    });
}

void TWriteExchange::Finish() {
    State = TState::Idle;
    // State goes Idle before the closing frame; the progress is shown full for the message, then
    // reset to 0.
    SendFrame(Frame('E'), 0, false, [this] {
        SetProgress(ProgressMaximum());
        ShowMessage(&TLanguage::WriteOk);
        SetProgress(0);
        SetOkEnabled(true);
        EndAttempt(true);
    });
}
