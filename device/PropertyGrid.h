#pragma once
// A read-only property grid: titled sections of (name, value) rows, a gutter, section bands
// with expand boxes and grid lines. Values are painted with raised ("^") and lowered ("_")
// characters.

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CPropertyGrid : public QAbstractScrollArea {
public:
    using HSECTION = int;
    using HITEM = int;

    explicit CPropertyGrid(QWidget* parent = nullptr);

    void SetBackColor(COLORREF color);
    void SetShadeColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetTitleColor(COLORREF color);
    void SetEditableColor(COLORREF color) { m_editable = color; }
    COLORREF GetBackColor() const { return m_back; }
    COLORREF GetShadeColor() const { return m_shade; }
    COLORREF GetTextColor() const { return m_text; }
    COLORREF GetTitleColor() const { return m_title; }
    COLORREF GetEditableColor() const { return m_editable; }

    void ResetContents();
    HSECTION AddSection(const CString& title);
    // -1 for an unknown section.
    HITEM AddTextItem(HSECTION section, const CString& name, const CString& value, bool editable = false);

    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }
    int GetItemCount(HSECTION section) const;
    CString GetSectionTitle(HSECTION section) const;
    CString GetItemName(HSECTION section, int row) const;
    CString GetItemValue(HSECTION section, int row) const;
    void ExpandSection(HSECTION section, bool expand);
    bool IsSectionExpanded(HSECTION section) const;
    // Where a row's value is painted, in viewport coordinates; empty when not shown.
    QRect GetValueRect(HSECTION section, int row) const;

    int RowHeight() const;
    int GutterWidth() const { return 14; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Item {
        CString name;
        CString value;
        bool editable;
    };
    struct Section {
        CString title;
        bool expanded = true;
        std::vector<Item> items;
    };
    // One visible line: a section band (row -1) or an item.
    struct Line {
        int section;
        int row;
    };

    std::vector<Line> VisibleLines() const;
    int NameWidth() const;
    void UpdateScrollBar();
    void PaintBand(QPainter& painter, const Section& section, const QRect& line);
    void PaintItem(QPainter& painter, const Item& item, const QRect& line);

    std::vector<Section> m_sections;
    COLORREF m_back;
    COLORREF m_shade;
    COLORREF m_text;
    COLORREF m_title;
    COLORREF m_editable;
};
