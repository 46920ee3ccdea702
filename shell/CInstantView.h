#pragma once
// The online window's view: hosts the live chart, keeps the samples that come at least one
// interval apart, draws them and, with autosave, stores each as a row of the history database.

#include "chart/CInstantCurve.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/View.h"

constexpr UINT WM_INSTANT_START = 0x25FF;
constexpr UINT WM_INSTANT_STOP = 0x2601;
constexpr UINT IDC_INSTANT_CURVE = 33;

class CInstantView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE CInstantView();
    ~CInstantView() override;

    // Registers with the broadcast list, titles the document and creates the chart.
    void OnInitialUpdate() override;
    // Draws nothing: the chart covers the view.
    void OnDraw(CDC* dc) override;

    CInstantCurve* Chart() { return &m_wndCurve; }
    BOOL IsRunning() const { return m_bRunning; }
    DWORD GetInterval() const { return m_dwInterval; }
    BOOL IsAutoSave() const { return m_bAutoSave; }
    const CString& GetOnlineFolder() const { return m_strOnlineFolder; }
    const COleDateTime& GetLastSampleTime() const { return m_LastSampleTime; }

    // Stores one kept sample as a row; nothing without a connected logger.
    void InsertInstantRecord(BYTE count, const float* values);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnDestroy() override;

private:
    LRESULT OnInstantStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnInstantStop(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeterInstantData(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    void SetDocumentTitle(const CString& title);
    // The closing steps, once: whether destroyed or deleted.
    void Shutdown();

    CInstantCurve m_wndCurve;
    DWORD m_dwInterval = 0;
    CString m_strOnlineFolder;
    BOOL m_bAutoSave = FALSE;
    BOOL m_bRunning = FALSE;
    DWORD m_dwLastTick = 0;
    COleDateTime m_LastSampleTime;
    HWND m_hRegistered = nullptr;
};
