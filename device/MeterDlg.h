#pragma once
// The content of the property panel: a property grid filled with the default rows or the
// rows of the connected logger, refilled on WM_METER_INFO_UPDATE and WM_LANGUAGE_CHANGED.

#include <QWidget>

#include "device/InfoPanelSink.h"
#include "platform/CWndT.h"

class CPropertyGrid;

class CMeterDlg : public CWndT<QWidget>, public CInfoPanelSink {
public:
    static constexpr int IDD = 133;

    explicit CMeterDlg(QWidget* parent = nullptr);
    ~CMeterDlg() override;

    CPropertyGrid* Grid() const { return m_pGrid; }

    Section AddSection(const CString& title) override;
    void AddTextItem(Section section, const CString& name, const CString& value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnDestroy() override { Unregister(); }

private:
    void OnInitDialog();
    void AddDefaultRows();
    void Unregister();
    LRESULT OnInfoUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);

    CPropertyGrid* m_pGrid = nullptr;
    HWND m_hRegistered = nullptr;
};
