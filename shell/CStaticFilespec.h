#pragma once
// A static text that shows a path, shortened in its middle ("/home/.../Download") when it
// is wider than the control; the whole path is its tooltip.

#include <QLabel>

class CStaticFilespec : public QLabel {
public:
    explicit CStaticFilespec(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    const QString& GetPath() const { return m_path; }
    // The text as shown at the current width.
    QString ShownText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateShown();

    QString m_path;
};
