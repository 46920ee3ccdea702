#pragma once
// Small helpers of the dialogs built in code: a control placed with its resource id as its
// object name, and a string-table text as a Qt string.

#include <QString>
#include <QWidget>

#include "foundation/LanguageDll.h"

template <class W>
W* PlaceControl(W* widget, int id, int x, int y, int w, int h)
{
    widget->setObjectName(QString::number(id));
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QString LangText(UINT id)
{
    return LoadLangString(id).toQString();
}
