#pragma once
// Controls of the option pages, named by their control ids, and their captions.

#include <QString>
#include <QWidget>

#include "foundation/LanguageDll.h"
#include "platform/wintypes.h"

template <class W>
W* MakeItem(QWidget* parent, int id)
{
    auto* w = new W(parent);
    w->setObjectName(QString::number(id));
    return w;
}

struct ControlText {
    int control;
    UINT string;
};

// Captions each control of the table that the page has from the string table.
template <class Page, class Setter>
void SetControlTexts(Page* page, const ControlText* table, int count, Setter set)
{
    for (int i = 0; i < count; ++i)
        if (QWidget* w = page->Item(table[i].control))
            set(w, LoadLangString(table[i].string).toQString());
}

// Sets the text of a label, button or group box.
void SetControlCaption(QWidget* control, const QString& text);
