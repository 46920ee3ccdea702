#pragma once
// The chart-options dialog: a tree of pages on the left, the current page in a frame on
// the right under a caption bar. A page is built the first time it is shown; a change of
// page is refused while the current page does not validate; OK validates and applies
// every page that was shown.

#include <QDialog>
#include <QPointer>

#include <vector>

#include "platform/CString.h"
#include "platform/CWndT.h"
#include "platform/PrefsSubDlg.h"

class CSAPrefsStatic;
class QFrame;
class QGridLayout;
class QTreeWidget;
class QTreeWidgetItem;

constexpr UINT WM_PREFER_SHOW_PAGE = 0x8064;
constexpr UINT WM_PREFER_SET_FOCUS = 0x8065;

constexpr int IDD_PREFER_DIALOG = 137;
constexpr int IDC_PREFER_TREE = 1011;
constexpr int IDC_PREFER_FRAME = 1012;
constexpr int IDC_PREFER_CAPTION = 1013;

class CPreferDialog : public CWndT<QDialog> {
    Q_OBJECT
public:
    explicit CPreferDialog(QWidget* parent = nullptr);
    ~CPreferDialog() override;

    // FALSE, with nothing added, once the dialog has been initialised.
    BOOL AddPage(CSAPrefsSubDlg* page, LPCWSTR caption, CSAPrefsSubDlg* parent = nullptr);
    void SetDialogTitle(const CString& title) { m_title = title; }
    void SetCaptionBarText(const CString& text) { m_constantText = text; }
    void SetStartPage(CSAPrefsSubDlg* page) { m_startPage = page; }

    BOOL ShowPageAt(int index);
    BOOL ShowPageOf(CSAPrefsSubDlg* page);
    QTreeWidgetItem* FindTreeItem(CSAPrefsSubDlg* page) const;
    BOOL ValidateAndApplyPages();

    int DoModal();
    BOOL OnInitDialog();
    void OnOK();
    void OnCancel();
    void SetTexts();

    int CurrentPage() const { return m_nCurPage; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    QTreeWidget* Tree() const { return m_tree; }
    CSAPrefsStatic* CaptionBar() const { return m_caption; }

    BOOL m_bValidateOnPageChange = FALSE;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct PageRecord {
        QPointer<CSAPrefsSubDlg> page;  // not owned
        UINT templateId = 0;
        CSAPrefsSubDlg* parent = nullptr;
        CString caption;
    };

    void BuildControls();
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    int RecordOf(const QTreeWidgetItem* item) const;
    int RecordOf(const CSAPrefsSubDlg* page) const;
    LRESULT OnShowPage(WPARAM index, LPARAM);
    LRESULT OnSetFocusTo(WPARAM, LPARAM);

    QTreeWidget* m_tree = nullptr;
    QFrame* m_frame = nullptr;
    QGridLayout* m_frameLayout = nullptr;
    CSAPrefsStatic* m_caption = nullptr;
    std::vector<PageRecord> m_pages;
    std::vector<QTreeWidgetItem*> m_items;  // one per record
    int m_nCurPage = -1;
    CString m_title;
    CString m_constantText;
    CSAPrefsSubDlg* m_startPage = nullptr;
    bool m_initialised = false;
    bool m_cancelled = false;
    QPointer<QWidget> m_focusTarget;
};
