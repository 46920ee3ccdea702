#pragma once
// The general page of the chart-options dialog: single or multiple panes, synchronised
// mouse, mouse sensitivity and data tips.

#include "platform/PrefsSubDlg.h"

class QRadioButton;
class QCheckBox;

class CGraphPrefer : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    static constexpr UINT kTemplateId = 139;

    explicit CGraphPrefer(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void SetTexts();

    int m_nDisplayMode = 0;         // 0 single, 1 multiple
    BOOL m_bSyncMouse = FALSE;
    int m_nMouseSensitivity = -1;   // 0 low, 1 medium, 2 high
    BOOL m_bDataTips = FALSE;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QRadioButton* m_single = nullptr;
    QRadioButton* m_multiple = nullptr;
    QRadioButton* m_sense[3] = {};
    QCheckBox* m_sync = nullptr;
    QCheckBox* m_tips = nullptr;
};
