#pragma once

class QLineEdit;
class QString;
class QWidget;

// How the windows lay their forms out for the keyboard and the font in use.

// The width a text field needs to show text whole in its font and style.
int TextFieldWidth(const QLineEdit* box, const QString& text);
// Widens the box, when needed, to show its whole text.
void FitToText(QLineEdit* box);

// Tab goes through the window's controls in the order its layout reads: boxes in their order, a
// grid row by row, groups and tab pages through their own layouts.
void LayOutTabOrder(QWidget* window);
