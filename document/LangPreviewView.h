#pragma once
// The print preview whose toolbar captions come from the string table, so that it follows
// the interface language.

#include "platform/PreviewView.h"

class CLangPreviewView : public CPreviewView {
    Q_OBJECT
public:
    explicit CLangPreviewView(QWidget* parent);

    // Makes a preview of this kind (for DoPrintPreview).
    static CPreviewView* Create(QWidget* parent);

protected:
    void OnActivateView(BOOL activate) override;
    void OnUpdateNumPageChange(QAction* button) override;
};
