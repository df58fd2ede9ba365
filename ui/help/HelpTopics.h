#pragma once

#include "widgets/EditorWindow.h"

class QLabel;
class QListWidget;
class QTextBrowser;
class TALL;

// The user guide inside the program: docs/UserGuide.md, or the guide of the active language
// beside it, compiled into the program's resources and rendered as Markdown, so the guide on
// screen is the one kept with the sources. A contents list of its headings leads to each part.
class TfHelpTopics : public TfEditorWindow {
    Q_OBJECT
public:
    explicit TfHelpTopics(TfMaindb& db, QWidget* parent = nullptr);

    // The guide's Markdown text in the language: the language's own guide when there is one
    // (UserGuide.<language>.md), else the English one.
    static QString GuideText(const QString& languageName = QString());

protected:
    void Prepare() override;
    void Load() override;
    // The guide does not depend on the image.
    bool Shows(const TImageChange& change) const override;

private:
    QLabel* lContents = nullptr;
    QListWidget* lbContents = nullptr;
    QTextBrowser* HelpText = nullptr;

    void ShowHeading(int item);
};
