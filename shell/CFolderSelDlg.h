#pragma once
// The download folder: shows the folder in use and lets the user choose another one.

#include <QDialog>

#include "platform/CString.h"
#include "platform/CWndT.h"
#include "platform/wintypes.h"

class CStaticFilespec;

class CFolderSelDlg : public CWndT<QDialog> {
public:
    static constexpr UINT IDD = 711;

    explicit CFolderSelDlg(QWidget* parent = nullptr);

    CStaticFilespec* PathDisplay() const { return m_pPath; }
    const CString& GetChosenFolder() const { return m_strFolder; }

protected:
    void accept() override { OnOK(); }

private:
    void Build();
    void OnInitDialog();
    void OnBrowse();
    void OnOK();

    CStaticFilespec* m_pPath = nullptr;
    CString m_strCurrent; // the download folder as shown at the opening
    CString m_strFolder;  // the chosen folder, empty until one is chosen
};
