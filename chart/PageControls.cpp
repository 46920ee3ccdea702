/*
 * Puts text on a widget through the first of three casts that succeeds; a null pointer or another
 * widget type is left alone.
 */
#include "chart/PageControls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

void SetControlCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}
