/*
 * Keeps the full path apart from the label's text, so each resize shortens the original again and
 * not a text already shortened.
 */
#include "shell/CStaticFilespec.h"

#include <QFontMetrics>
#include <QResizeEvent>

CStaticFilespec::CStaticFilespec(QWidget* parent) : QLabel(parent)
{
    // Keeps Qt from taking a path with markup characters for rich text.
    setTextFormat(Qt::PlainText);
}

void CStaticFilespec::SetPath(const QString& path)
{
    m_path = path;
    setToolTip(path);
    UpdateShown();
}

QString CStaticFilespec::ShownText() const
{
    const int room = contentsRect().width();
    return fontMetrics().elidedText(m_path, Qt::ElideMiddle, room > 0 ? room : 0);
}

void CStaticFilespec::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    UpdateShown();
}

void CStaticFilespec::UpdateShown()
{
    setText(ShownText());
}
