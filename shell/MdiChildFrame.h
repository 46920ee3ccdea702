#pragma once
// A document window in the main window's tabbed area. Until the document's own views
// exist it shows the document's file name. Closing the window closes the document.

#include <QPointer>
#include <QWidget>

#include "platform/CWndT.h"

class CDocTemplate;
class CDocument;
class QLabel;

class CMdiChildFrame : public CWndT<QWidget> {
public:
    CMdiChildFrame(CDocTemplate* docTemplate, CDocument* document, QWidget* parent = nullptr);
    ~CMdiChildFrame() override;

    CDocument* GetActiveDocument() const { return m_pDocument; }
    // The document's path is known once it is set; the title follows it.
    void UpdateTitle();

private:
    CDocTemplate* m_pTemplate;
    QPointer<CDocument> m_pDocument;
    QLabel* m_pName = nullptr;
};
