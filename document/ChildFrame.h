#pragma once
// The window of one logger document: the chart view and the records list on two tabs, the
// dialog bar at the bottom, the date-range search, the chart snapshot, and the document
// menu's and tabs' captions. Always maximised in the MDI area.

#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "platform/COleDateTime.h"
#include "platform/MDIChildWnd.h"

class CCorvaneDoc;
class CCustomTabCtrl;
class CDockDlgBar;
class CRecordsView;

class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE CChildFrame();
    ~CChildFrame() override;

    // Always shows the frame maximised, whatever show command is asked; Restore gives the
    // normal size of its first show, two thirds of the area (CMDIChildWnd).
    void ActivateFrame(int nCmdShow = -1) override;

    // Shows the view of the tab: FALSE for an index outside the tabs, TRUE otherwise.
    BOOL SelectTab(int index);
    // Posts or sends a message to every view of the document.
    void PostToViews(UINT message, WPARAM wParam, LPARAM lParam);
    void SendToViews(UINT message, WPARAM wParam, LPARAM lParam);
    // Captions the shared document menu and the tabs from the string table.
    void RetranslateMenus();
    // The date-range dialog; on OK the range goes to every view.
    void OnFindByTime();

    CView* GetChartView() const { return m_pChartView; }
    CRecordsView* GetRecordsView() const { return m_pRecordsView; }
    CDockDlgBar* GetDialogBar() const { return m_pDlgBar; }
    CCustomTabCtrl* GetTabCtrl() const { return m_pTabs; }
    const COleDateTime& GetFirstRecordTime() const { return m_cFirst; }
    const COleDateTime& GetLastRecordTime() const { return m_cLast; }
    const COleDateTime& GetSearchBegin() const { return m_cSearchBegin; }
    const COleDateTime& GetSearchEnd() const { return m_cSearchEnd; }

protected:
    int OnCreate(CCreateContext* context) override;
    BOOL OnCreateClient(CCreateContext* context) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    BOOL AddTab(CView* view, UINT label);
    void ShowView(CView* view, UINT id);
    void OnBarPrint();
    void OnBarOptions();
    void OnBarClose();
    LRESULT OnModeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFindMessage(WPARAM, LPARAM);
    LRESULT OnDocTimeSpan(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    LRESULT OnSaveChartImage(WPARAM, LPARAM);

    CDockDlgBar* m_pDlgBar = nullptr;
    CCorvaneDoc* m_pDocument = nullptr;
    CCustomTabCtrl* m_pTabs = nullptr;
    CView* m_pChartView = nullptr;
    CRecordsView* m_pRecordsView = nullptr;
    COleDateTime m_cFirst;
    COleDateTime m_cLast;
    COleDateTime m_cSearchBegin;
    COleDateTime m_cSearchEnd;
    CSingletonPtr<CMsgBroadcast> m_pBroadcast;
    HWND m_hRegistered = nullptr;
};
