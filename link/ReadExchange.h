#pragma once

#include "core/All.h"
#include "link/LinkExchange.h"

// Reading the radio's memory into an image of the exchange's own: identification and model check,
// then blocks 0 to 296 with an 'R' frame each, acknowledged one by one. A completed read runs the
// derivations of a radio image on it and sets Done; its owner then hands Result to the document.
// The exchange only reads the program's state, so a failed or cancelled read leaves everything
// as it was. The first line error in the exchange's life restarts the read by itself after
// 500 ms.
class TReadExchange : public TLinkExchange {
    Q_OBJECT
public:
    static constexpr int BlockCount = 297;

    TReadExchange(const TfMaindb& db, TLinkPort& port, TLinkClock& clock,
                  QObject* parent = nullptr);

    // A read has completed; Result holds what it read.
    bool Done() const { return IsDone; }
    // The state the completed read made: the radio's image with the facts of its model, the rest
    // as the program's state was when the read began to take it.
    const TALL& Result() const { return Read; }

protected:
    void BeginAttempt() override { IsDone = false; }
    void IdentReply() override;
    void BlockReply() override;
    void LineError() override;

private:
    TLinkTimer& ReTime;
    std::array<uint8_t, BlockCount * 16> ReadBuf{};
    QString ReplyCode;
    uint8_t IdentByte = 0xFF;
    bool FirstTry = true;
    bool IsDone = false;
    TALL Read;

    void Finish();
    void AcceptImage();
};
