/*
 * Shows live meter values as a curve and, with autosave on, stores them in the history database.
 * The view registers its window handle for broadcasts, then start and stop messages switch the run
 * on and off, and each data message passes an interval check before it reaches the curve and the
 * database. Shutdown undoes the run and the registration, and may be called more than once.
 */
#include "shell/CInstantView.h"

#include <QResizeEvent>

#include <algorithm>

#include "chart/CXCurve.h"
#include "device/DialogMessages.h"
#include "device/FirewareDefs.h"
#include "device/FirewareManager.h"
#include "device/Fireware20.h"
#include "foundation/AppConfigManager.h"
#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/LanguageDll.h"
#include "platform/Clock.h"
#include "platform/FrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/InstantRecord.h"

namespace {

constexpr UINT IDS_ONLINE_TITLE = 476;

DWORD IntervalMs(int seconds)
{
    // Multiplies in 64 bits and caps the result: 5 seconds give 5000, a negative setting gives 0,
    // and 4294968 seconds stop at 4294967295 instead of wrapping round.
    const long long ms = static_cast<long long>(std::max(seconds, 0)) * 1000;
    return static_cast<DWORD>(std::min<long long>(ms, 0xFFFFFFFFll));
}

} // namespace

CInstantView::CInstantView()
{
    setObjectName(QStringLiteral("CInstantView"));
    OnMessage(WM_INSTANT_START, &CInstantView::OnInstantStart);
    OnMessage(WM_INSTANT_STOP, &CInstantView::OnInstantStop);
    OnMessage(WM_METER_INSTANT_DATA, &CInstantView::OnMeterInstantData);
    OnMessage(WM_LANGUAGE_CHANGED, &CInstantView::OnLanguageChanged);
}

CInstantView::~CInstantView()
{
    Shutdown();
}

void CInstantView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The handle is kept so that Shutdown unregisters exactly the one registered here.
    m_hRegistered = GetSafeHwnd();
    CSingletonPtr<CMsgBroadcast> broadcast;
    broadcast->Register(m_hRegistered);
    SetDocumentTitle(LoadLangString(IDS_ONLINE_TITLE));
    m_wndCurve.Create(WS_CHILD | WS_VISIBLE, this, RECT{0, 0, 0, 0}, IDC_INSTANT_CURVE);
    m_wndCurve.setGeometry(rect());
}

void CInstantView::OnDraw(CDC*) {}

void CInstantView::SetDocumentTitle(const CString& title)
{
    // The document takes the title first, so the frame's refresh can pick it up; either may be
    // missing.
    if (CDocument* document = GetDocument())
        document->SetTitle(title);
    if (CFrameWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CInstantView::resizeEvent(QResizeEvent* event)
{
    m_wndCurve.setGeometry(0, 0, event->size().width(), event->size().height());
}

LRESULT CInstantView::OnInstantStart(WPARAM, LPARAM)
{
    CSingletonPtr<CAppConfigManager> config;
    // Settings are copied at the start, so a change in the options takes effect at the next start.
    m_dwInterval = IntervalMs(config->InstantSmpFrq);
    m_bAutoSave = config->InstantAutoSave;
    config->GetDir(m_strOnlineFolder, DIR_ONLINE, FALSE);
    m_bRunning = TRUE;
    // The first sample is measured against this moment.
    m_dwLastTick = GetTickCount();
    m_wndCurve.Start();
    return 0;
}

LRESULT CInstantView::OnInstantStop(WPARAM, LPARAM)
{
    m_bRunning = FALSE;
    m_wndCurve.Stop();
    return 0;
}

// The low word is the number of values (the high word of a broadcast copy is the poll's
// result); a failed poll has no values.
LRESULT CInstantView::OnMeterInstantData(WPARAM wParam, LPARAM lParam)
{
    const DWORD now = GetTickCount();
    if (!KeepInstantSample(now, m_dwLastTick, m_dwInterval))
        return 0;
    // Moves on only for a kept sample, so dropped ones do not delay the next.
    m_dwLastTick = now;
    m_LastSampleTime = COleDateTime::GetCurrentTime();
    const bool failed = ((wParam >> 16) & 0xFFFF) != 0;
    // The count is limited to MAX_CHANNELS before it is narrowed to a byte. A wParam of 0x00010004
    // is a failed poll and gives 0, while 4 gives four values.
    const BYTE count = failed ? 0 : static_cast<BYTE>(std::min<WPARAM>(wParam & 0xFFFF, MAX_CHANNELS));
    const float* values = reinterpret_cast<const float*>(lParam);
    // A failed poll still adds a sample, with no values; a null pointer also forces the count to
    // 0.
    m_wndCurve.AddSample(values ? count : 0, values);
    if (m_bAutoSave)
        InsertInstantRecord(values ? count : 0, values);
    return 0;
}

void CInstantView::InsertInstantRecord(BYTE count, const float* values)
{
    CSingletonPtr<CFirewareManager> manager;
    const CDeviceInfo* info = manager->GetDeviceInfo();
    if (!info)
        return; // the logger went while the sample was queued
    // The row carries the time OnMeterInstantData took for this sample, so that must be set before
    // the call.
    InsertInstantRow(CFireware20::HistoryDatabasePath(), m_LastSampleTime, *info, count, values);
}

LRESULT CInstantView::OnLanguageChanged(WPARAM, LPARAM)
{
    SetDocumentTitle(LoadLangString(IDS_ONLINE_TITLE));
    m_wndCurve.ReloadTitle(TRUE);
    return 0;
}

// Closing while the online job runs ends that job, and no other: the main frame's Online
// stop does nothing unless the online job is the current one.
void CInstantView::OnDestroy()
{
    Shutdown();
    CView::OnDestroy();
}

// Runs from both OnDestroy and the destructor; clearing the flag and the handle makes the second
// call do nothing.
void CInstantView::Shutdown()
{
    if (m_bRunning) {
        // Without a separate top-level window there is nobody to tell, and only the curve is
        // stopped.
        if (QWidget* main = window(); main && main != this)
            ::PostMessageW(HwndOf(main), WM_COMMAND, ID_INSTANT_STOP, 0);
        m_wndCurve.Stop();
        m_bRunning = FALSE;
    }
    if (m_hRegistered) {
        CSingletonPtr<CMsgBroadcast> broadcast;
        broadcast->Unregister(m_hRegistered);
        m_hRegistered = nullptr;
    }
}
