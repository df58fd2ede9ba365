#pragma once

#include "core/All.h"
#include "core/ImageDiff.h"
#include "print/PrintTexts.h"
#include "widgets/EditorWindow.h"

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TIniFile;

// The differences between the open image and another one (a data file, or what the radio
// holds): place, field, this image's value and the other's, one row each, following every edit
// of the open image. "Take selected" copies the chosen values (a whole channel for a channel
// that one image lacks) from the other image as one step; activating a channel's row asks for
// that channel in the grid.
class TfDifferences : public TfEditorWindow {
    Q_OBJECT
public:
    explicit TfDifferences(TfMaindb& db, QWidget* parent = nullptr);
    ~TfDifferences() override;

    // Compares the open image with other, named name (the radio when empty), leaving out what
    // the options say.
    void Compare(const TALL& other, const QString& name, const TDiffOptions& options);

signals:
    void ChannelChosen(int k);

protected:
    void Prepare() override;
    void Load() override;

private:
    TALL Other;
    QString OtherName;
    TDiffOptions Options;
    bool Compared = false;
    std::vector<TDifference> Shown; // by row
    // The texts of the window's language: the grid's captions, the settings as printed (check
    // boxes "On" and "Off", list items as the windows show them).
    TChannelRow Row;
    std::unique_ptr<TIniFile> LanguageFile; // none for the first language
    TPrintTexts Words;

    QLabel* lOther = nullptr;
    QLineEdit* cxOther = nullptr;
    QLabel* lDifferences = nullptr;
    QTableWidget* gvDiff = nullptr;
    QLabel* lCount = nullptr;
    QPushButton* btnTake = nullptr;
    QPushButton* btnCancel = nullptr;
    // Texts of the language file: the column captions, the radio's name, the count.
    QLabel* lPlace = nullptr;
    QLabel* lField = nullptr;
    QLabel* lThis = nullptr;
    QLabel* lOtherImage = nullptr;
    QLabel* lRadio = nullptr;
    QLabel* lFound = nullptr;

    QString OtherText() const;
    // The texts of a row: place, field, this image's value, the other's.
    QStringList Texts(const TDifference& difference) const;
    void TakeSelected();
    void RowActivated(int row);
};
