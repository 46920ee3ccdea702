#pragma once
// The caption bar of a preferences dialog: the page's caption on the left and a constant
// text on the right, over a gradient.

#include <QWidget>

#include "platform/wintypes.h"

class CSAPrefsStatic : public QWidget {
    Q_OBJECT
public:
    explicit CSAPrefsStatic(QWidget* parent = nullptr);

    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_text; }
    void SetConstantText(const QString& text);
    QString GetConstantText() const { return m_constant; }
    void SetTextColor(COLORREF colour);
    // Height in pixels, weight 100..900, face name.
    void SetFont(int height, int weight, const QString& face);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_constant;
    QColor m_textColour;
    QFont m_font;
};
