#pragma once
// The Wizard97 sheet of every wizard: header picture, localized buttons, pages in order.

#include <QWizard>

#include "platform/CString.h"
#include "platform/CWndT.h"
#include "platform/wintypes.h"

class CWizardPage;

constexpr UINT ID_WIZBACK = 12323;
constexpr UINT ID_WIZNEXT = 12324;
constexpr UINT ID_WIZFINISH = 12325;
// The set-wizard-buttons message; lParam holds the button flags.
constexpr UINT PSM_SETWIZBUTTONS = 0x470;

// The pictures of the sheet and its pages.
void InitWizardResources();

class CWiz97 : public CWndT<QWizard> {
    Q_OBJECT

public:
    explicit CWiz97(const CString& caption, QWidget* parent = nullptr);

    void AddPage(CWizardPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CWizardPage* Page(int index) const;
    CWizardPage* CurrentPage() const;
    // ID_WIZFINISH when the user finished the wizard, IDCANCEL otherwise.
    int DoModal();
    void LocalizeButtons();
    // Posts the flags to the sheet; Back, Next and Finish follow them once it is received.
    void SetWizardButtons(DWORD flags);

private:
    void SetupWizard97();
    void OnCurrentIdChanged(int id);
    LRESULT OnSetWizButtons(WPARAM, LPARAM flags);
    // The flags last received, over QWizard's own states of the three buttons.
    void ApplyWizardButtons();

    std::vector<CWizardPage*> m_pages;
    int m_nWizButtons = -1; // none received yet
};
