#pragma once
// A page of a preferences dialog: built the first time it is shown, validated and applied
// by the dialog. Escape never closes anything from inside a page.

#include <QWidget>

#include "platform/DataExchange.h"
#include "platform/wintypes.h"

class CSAPrefsSubDlg : public QWidget {
    Q_OBJECT
public:
    CSAPrefsSubDlg(UINT templateId, QWidget* parent);
    ~CSAPrefsSubDlg() override;

    UINT GetTemplateId() const { return m_templateId; }
    // Whether the page's window exists (it was shown once).
    bool HasWindow() const { return m_created; }
    // Builds the controls as a child of parent, then OnInitDialog.
    BOOL Create(QWidget* parent);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // A control by its id, null when the page has none.
    QWidget* Item(int id) const;
    template <class W>
    W* ItemAs(int id) const { return qobject_cast<W*>(Item(id)); }

    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    virtual void BuildControls() = 0;
    virtual void DoDataExchange(CDataExchange*) {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    UINT m_templateId;
    bool m_created = false;
};
