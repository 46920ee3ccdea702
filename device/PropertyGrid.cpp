/*
 * Keeps titled sections of rows in a vector and paints them as a flat list of equally high lines.
 * VisibleLines flattens the sections, leaving out the rows of collapsed ones; painting, clicks,
 * GetValueRect and the scroll range all work from that list, so they agree on which line sits
 * where. Handles are plain vector indexes, valid until ResetContents. A change to the contents or
 * to an expand state recomputes the scroll range and then schedules a repaint.
 */
#include "device/PropertyGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include "foundation/ScriptText.h"
#include "platform/CDC.h"

namespace {

// COLORREF keeps red in its low byte while QRgb keeps blue there, so the conversion goes channel
// by channel.
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

CPropertyGrid::CPropertyGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    const QPalette pal = palette();
    // The palette colours are copied as plain values, so a later palette change does not reach
    // them; only the setters do.
    m_back = FromQColor(pal.color(QPalette::Base));
    m_shade = FromQColor(pal.color(QPalette::Button));
    m_text = FromQColor(pal.color(QPalette::Text));
    m_title = m_text;
    m_editable = m_text;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void CPropertyGrid::SetBackColor(COLORREF color)
{
    m_back = color;
    viewport()->update();
}

void CPropertyGrid::SetShadeColor(COLORREF color)
{
    m_shade = color;
    viewport()->update();
}

void CPropertyGrid::SetTextColor(COLORREF color)
{
    m_text = color;
    viewport()->update();
}

void CPropertyGrid::SetTitleColor(COLORREF color)
{
    m_title = color;
    viewport()->update();
}

void CPropertyGrid::ResetContents()
{
    m_sections.clear();
    UpdateScrollBar();
    viewport()->update();
}

CPropertyGrid::HSECTION CPropertyGrid::AddSection(const CString& title)
{
    m_sections.push_back(Section{title, true, {}});
    UpdateScrollBar();
    viewport()->update();
    return static_cast<HSECTION>(m_sections.size()) - 1;
}

CPropertyGrid::HITEM CPropertyGrid::AddTextItem(HSECTION section, const CString& name, const CString& value,
                                                bool editable)
{
    if (section < 0 || section >= GetSectionCount())
        return -1;
    auto& items = m_sections[section].items;
    items.push_back(Item{name, value, editable});
    UpdateScrollBar();
    viewport()->update();
    // The index counts within its section, so it means nothing without the section handle.
    return static_cast<HITEM>(items.size()) - 1;
}

int CPropertyGrid::GetItemCount(HSECTION section) const
{
    // An unknown section counts as having no rows. GetItemName and GetItemValue rely on this:
    // their row test then fails before m_sections is indexed.
    return section >= 0 && section < GetSectionCount() ? static_cast<int>(m_sections[section].items.size()) : 0;
}

CString CPropertyGrid::GetSectionTitle(HSECTION section) const
{
    return section >= 0 && section < GetSectionCount() ? m_sections[section].title : CString();
}

CString CPropertyGrid::GetItemName(HSECTION section, int row) const
{
    return row >= 0 && row < GetItemCount(section) ? m_sections[section].items[row].name : CString();
}

CString CPropertyGrid::GetItemValue(HSECTION section, int row) const
{
    return row >= 0 && row < GetItemCount(section) ? m_sections[section].items[row].value : CString();
}

void CPropertyGrid::ExpandSection(HSECTION section, bool expand)
{
    if (section < 0 || section >= GetSectionCount())
        return;
    m_sections[section].expanded = expand;
    UpdateScrollBar();
    viewport()->update();
}

bool CPropertyGrid::IsSectionExpanded(HSECTION section) const
{
    return section >= 0 && section < GetSectionCount() && m_sections[section].expanded;
}

int CPropertyGrid::RowHeight() const
{
    // One height for bands and items alike is what lets mousePressEvent turn a y position into a
    // line index by division.
    return fontMetrics().height() + 6;
}

int CPropertyGrid::NameWidth() const
{
    // Nine twentieths of the width right of the gutter, but at least 40 pixels: a viewport 214
    // wide gives (214 - 14) * 9 / 20 = 90.
    return std::max(40, (viewport()->width() - GutterWidth()) * 9 / 20);
}

std::vector<CPropertyGrid::Line> CPropertyGrid::VisibleLines() const
{
    std::vector<Line> lines;
    for (int s = 0; s < GetSectionCount(); ++s) {
        // The band is listed even for a collapsed section, since a click on it is how the user
        // opens the section again.
        lines.push_back({s, -1});
        if (!m_sections[s].expanded)
            continue;
        for (int r = 0; r < GetItemCount(s); ++r)
            lines.push_back({s, r});
    }
    return lines;
}

QRect CPropertyGrid::GetValueRect(HSECTION section, int row) const
{
    // A row of a collapsed section is not in the list and ends in the empty rectangle. A row that
    // is merely scrolled away is found, and its coordinates then lie outside the viewport.
    const std::vector<Line> lines = VisibleLines();
    const int h = RowHeight();
    const int top = -verticalScrollBar()->value();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].section == section && lines[i].row == row) {
            const int left = GutterWidth() + NameWidth() + 1;
            // The left edge is 4 pixels right of the split line, as in PaintItem; change both
            // together. With lines of 20 pixels and no scrolling, the line at index 2 gets y = 41
            // and height 19.
            return QRect(left + 3, top + static_cast<int>(i) * h + 1, viewport()->width() - left - 4, h - 1);
        }
    }
    return QRect();
}

void CPropertyGrid::UpdateScrollBar()
{
    const int total = static_cast<int>(VisibleLines().size()) * RowHeight();
    // Scrolling is in pixels: 10 lines of 20 in a viewport of 150 give the range 0 to 50, and
    // contents that fit give 0 to 0. setRange also pulls the current value back into the new
    // range, so collapsing a section cannot leave the view beyond the end.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowHeight());
}

void CPropertyGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void CPropertyGrid::mousePressEvent(QMouseEvent* event)
{
    // Adding the scroll value gives the position in the whole list: y = 30 scrolled by 50 is 80,
    // which is index 4 with lines of 20. The full width of a band toggles its section, not just
    // the expand box; clicks on items or below the last line do nothing.
    const int index = (event->position().toPoint().y() + verticalScrollBar()->value()) / RowHeight();
    const std::vector<Line> lines = VisibleLines();
    if (index >= 0 && index < static_cast<int>(lines.size()) && lines[index].row < 0)
        ExpandSection(lines[index].section, !m_sections[lines[index].section].expanded);
}

void CPropertyGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ToQColor(m_back));
    const std::vector<Line> lines = VisibleLines();
    const int h = RowHeight();
    int y = -verticalScrollBar()->value();
    for (const Line& line : lines) {
        const QRect rect(0, y, viewport()->width(), h);
        if (rect.bottom() >= 0 && rect.top() < viewport()->height()) {
            if (line.row < 0)
                PaintBand(painter, m_sections[line.section], rect);
            else
                PaintItem(painter, m_sections[line.section].items[line.row], rect);
        }
        // Lines outside the viewport are not painted but still move y on, so the later ones keep
        // their places.
        y += h;
    }
    // Here y is the end of the last line; the gutter shade is carried on from there to the bottom,
    // with no height left when the lines reach further.
    painter.fillRect(QRect(0, y, GutterWidth(), std::max(0, viewport()->height() - y)), ToQColor(m_shade));
}

void CPropertyGrid::PaintBand(QPainter& painter, const Section& section, const QRect& line)
{
    painter.fillRect(line, ToQColor(m_shade));
    // The expand box in the gutter.
    const QRect box(3, line.top() + (line.height() - 9) / 2, 8, 8);
    painter.setPen(ToQColor(m_title));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    // The horizontal stroke alone reads as a minus for an open section; a collapsed one gets the
    // vertical stroke too, making a plus.
    painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    if (!section.expanded)
        painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(line.adjusted(GutterWidth() + 3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     section.title.toQString());
    // The same painter goes on to the items, and PaintItem measures and draws names with its
    // current font, so bold must not remain set.
    painter.setFont(font());
}

void CPropertyGrid::PaintItem(QPainter& painter, const Item& item, const QRect& line)
{
    const QColor shade = ToQColor(m_shade);
    painter.fillRect(QRect(line.left(), line.top(), GutterWidth(), line.height()), shade);
    const int split = GutterWidth() + NameWidth();
    painter.setPen(shade);
    painter.drawLine(GutterWidth(), line.bottom(), line.right(), line.bottom());
    painter.drawLine(split, line.top(), split, line.bottom());
    painter.setPen(ToQColor(m_text));
    const QRect name(GutterWidth() + 3, line.top(), NameWidth() - 5, line.height() - 1);
    const QString elided = painter.fontMetrics().elidedText(item.name.toQString(), Qt::ElideRight, name.width());
    painter.drawText(name, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, elided);
    // The value, through the device context, so "^" and "_" raise and lower.
    RECT value{split + 4, line.top() + 1, line.right(), line.bottom()};
    CDC dc(&painter, font());
    dc.SetBkMode(TRANSPARENT);
    // The editable flag changes nothing but this colour, and the two colours are equal until a
    // setter makes them differ.
    dc.SetTextColor(item.editable ? m_editable : m_text);
    DrawScriptText(&dc, item.value, &value, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}
