#pragma once
// Dialogs laid out by fixed positions, as their templates give them, grown where a text of
// the current language needs more room than the template's width: each label and button
// widens to its text's size hint, controls to its right (on the same rows) move right by as
// much, a group box widens around its controls, and so does the dialog. Controls that reach
// the right margin keep reaching it. Positions, heights and names stay; nothing shrinks.

class QWidget;

void FitToTexts(QWidget* dialog);
