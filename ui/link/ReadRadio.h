#pragma once

#include "ui/link/RadioDialog.h"

class TReadExchange;

// The read dialog: OK reads the radio's memory (TReadExchange); a completed read replaces the
// document's image with it, closes the dialog by itself and leaves Done set for the main window.
class TfReadRadio : public TfRadioDialog {
    Q_OBJECT
public:
    explicit TfReadRadio(TfMaindb& db, QWidget* parent = nullptr, TRadioLink link = {});

    // A read has completed and replaced the image.
    bool Done() const;

private:
    TReadExchange& Reader;
};
