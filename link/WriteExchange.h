#pragma once

#include "core/All.h"
#include "link/LinkExchange.h"

// Writing the image to the radio: identification and model classification (the same model goes
// on, a compatible one after a Yes to the force-write question, any other ends with ModError),
// then blocks 0 to 294 with a 'W' frame each, every one answered by an acknowledge. What goes out
// is a copy of the program's image taken when the radio is accepted, with the date stamp; the
// exchange only reads the program's state, and its owner puts the stamp into the document. A
// finished write leaves the exchange ready for another one.
class TWriteExchange : public TLinkExchange {
    Q_OBJECT
public:
    static constexpr int BlockCount = 295;

    TWriteExchange(const TfMaindb& db, TLinkPort& port, TLinkClock& clock,
                   QObject* parent = nullptr);

    // The image that goes out, date stamp included; set when Writing is emitted.
    const TImage& Outgoing() const { return Out; }

signals:
    // The radio has been accepted and the stamped image (Outgoing) is about to go out.
    void Writing();

protected:
    void IdentReply() override;
    void BlockReply() override;

private:
    TImage Out{};

    void Proceed();
    void Finish();
};
