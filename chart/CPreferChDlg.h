#pragma once
// The per-channel pages of the chart-options dialog: Y axis mode and source, manual bounds,
// statistics, markers, line and shading of one channel's curve. CPreferCh1Dlg ..
// CPreferCh8Dlg differ only in the channel and the template.

#include "chart/XCurvePrefer.h"
#include "platform/PrefsSubDlg.h"

class CMarkCombo;
class CPenCombo;
class CXColourPicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Reads a limit typed in an edit: a text that is no number, is not finite or lies beyond
// the float range gives 0.
double ReadLimitText(const QString& text);

class CPreferChannelPage : public CSAPrefsSubDlg {
    Q_OBJECT
public:
    // channel 1..8
    CPreferChannelPage(int channel, QWidget* parent);

    int Channel() const { return m_channel; }
    int AutoGroupId() const;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void SetTexts();
    void EnableYRange(BOOL automatic);

    int m_nRangeSource = -1;  // 0 measuring range, 1 data
    BOOL m_bStatistics = FALSE;
    BOOL m_bMarkers = FALSE;
    BOOL m_bLine = FALSE;
    int m_nMarkerSize = 0;
    int m_nLineWidth = 0;
    int m_nYAxisMode = -1;    // 0 automatic, 1 manual
    BOOL m_bShading = FALSE;

    CPenCombo* m_pLineStyle = nullptr;
    CMarkCombo* m_pMarkerStyle = nullptr;
    CXColourPicker* m_pMarkerColour = nullptr;
    CXColourPicker* m_pLineColour = nullptr;
    CXColourPicker* m_pShadingColour = nullptr;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    struct StyleGroupIds {
        int group, check, colour, size;
        int labels[3];
    };
    QWidget* BuildStyleGroup(const StyleGroupIds& ids, QCheckBox** shown, QComboBox* style,
                             CXColourPicker** colour, QLineEdit** size);
    QWidget* BuildAxisGroup();
    QWidget* BuildMarkerGroup();
    QWidget* BuildLineGroup();
    QWidget* BuildShadingGroup();
    void SetLimitText(int id, float value);
    double LimitOf(int id) const;

    int m_channel;
    QRadioButton* m_auto = nullptr;
    QRadioButton* m_manual = nullptr;
    QRadioButton* m_range = nullptr;
    QRadioButton* m_data = nullptr;
    QCheckBox* m_statistics = nullptr;
    QCheckBox* m_markers = nullptr;
    QCheckBox* m_line = nullptr;
    QCheckBox* m_shading = nullptr;
    QLineEdit* m_markerSize = nullptr;
    QLineEdit* m_lineWidth = nullptr;
};

#define QVARE_PREFER_CHANNEL_PAGE(N)                                                   \
    class CPreferCh##N##Dlg : public CPreferChannelPage {                              \
    public:                                                                            \
        explicit CPreferCh##N##Dlg(QWidget* parent = nullptr) : CPreferChannelPage(N, parent) {} \
    };
QVARE_PREFER_CHANNEL_PAGE(1)
QVARE_PREFER_CHANNEL_PAGE(2)
QVARE_PREFER_CHANNEL_PAGE(3)
QVARE_PREFER_CHANNEL_PAGE(4)
QVARE_PREFER_CHANNEL_PAGE(5)
QVARE_PREFER_CHANNEL_PAGE(6)
QVARE_PREFER_CHANNEL_PAGE(7)
QVARE_PREFER_CHANNEL_PAGE(8)
#undef QVARE_PREFER_CHANNEL_PAGE
