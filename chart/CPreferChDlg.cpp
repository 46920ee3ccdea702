/*
 * Lets the user edit one channel's curve preferences: axis range, markers, line and shading.
 * BuildControls creates the controls, OnInitDialog loads the stored preferences into them, and
 * OnOK reads them back, corrects them and stores the result. Checks, radio buttons and sizes pass
 * through members by way of DoDataExchange, while colours, styles and limits are moved directly
 * between the controls and the preference record.
 */
#include "chart/CPreferChDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "chart/CMarkCombo.h"
#include "chart/CPenCombo.h"
#include "chart/CXColourPicker.h"
#include "chart/CXCurvePreferManager.h"
#include "chart/PageControls.h"
#include "foundation/CSingletonPtr.h"
#include "foundation/TextUtils.h"

namespace {

// Template of each channel's page, channel 1 first.
const UINT kTemplates[8] = {138, 140, 142, 141, 234, 141, 141, 141};
constexpr int kAutoGroupFirst = 1108;
constexpr int kAutoGroupOthers = 1093;
constexpr int kLimitChars = 199;

// Pairs of control and text; several controls share one text, as 1025, 1026 and 1027 do with 591.
// The automatic group is absent because its id depends on the page, so SetTexts captions it
// separately.
const ControlText kTexts[] = {
    {1106, 581}, {1107, 582}, {1078, 583}, {1079, 584}, {1109, 584}, {1014, 585}, {1015, 586},
    {1110, 587}, {1143, 587}, {1111, 588}, {1144, 588}, {1022, 589}, {1112, 590}, {1025, 591},
    {1026, 591}, {1027, 591}, {1113, 592}, {1139, 592}, {1114, 593}, {1140, 593}, {1142, 593},
    {1115, 594}, {1141, 594}, {1116, 595}, {1117, 596},
};
constexpr UINT IDS_AUTOMATIC = 583;

QLineEdit* MakeEdit(QWidget* parent, int id)
{
    auto* e = MakeItem<QLineEdit>(parent, id);
    e->setMaxLength(kLimitChars);
    e->setMaximumWidth(90);
    return e;
}

}  // namespace

// The limits end up in float fields, so a value that float cannot hold, such as 1e39, counts as 0,
// as do infinity and NaN.
double ReadLimitText(const QString& text)
{
    const CString cut = CString::fromQString(text.left(kLimitChars));
    const double v = WideToDouble(cut);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return 0.0;
    return v;
}

// A channel outside 1 to 8 gets the first channel's template, which keeps the table index in
// range.
CPreferChannelPage::CPreferChannelPage(int channel, QWidget* parent)
    : CSAPrefsSubDlg(kTemplates[(channel >= 1 && channel <= 8 ? channel : 1) - 1], parent), m_channel(channel)
{
}

int CPreferChannelPage::AutoGroupId() const
{
    return GetTemplateId() == 138 ? kAutoGroupFirst : kAutoGroupOthers;
}

QWidget* CPreferChannelPage::BuildAxisGroup()
{
    auto* group = MakeItem<QGroupBox>(this, 1106);
    auto* grid = new QGridLayout(group);
    grid->addWidget(MakeItem<QLabel>(group, 1107), 0, 0);
    m_auto = MakeItem<QRadioButton>(group, 1078);
    m_manual = MakeItem<QRadioButton>(group, 1079);
    grid->addWidget(m_auto, 0, 1);
    grid->addWidget(m_manual, 0, 2);
    auto* autoGroup = MakeItem<QGroupBox>(group, AutoGroupId());
    auto* autoRow = new QHBoxLayout(autoGroup);
    m_range = MakeItem<QRadioButton>(autoGroup, 1014);
    m_data = MakeItem<QRadioButton>(autoGroup, 1015);
    autoRow->addWidget(m_range);
    autoRow->addWidget(m_data);
    autoRow->addStretch(1);
    auto* manualGroup = MakeItem<QGroupBox>(group, 1109);
    auto* manualGrid = new QGridLayout(manualGroup);
    manualGrid->addWidget(MakeItem<QLabel>(manualGroup, 1110), 0, 0);
    manualGrid->addWidget(MakeEdit(manualGroup, 1075), 0, 1);
    manualGrid->addWidget(MakeItem<QLabel>(manualGroup, 1111), 0, 2);
    manualGrid->addWidget(MakeEdit(manualGroup, 1076), 0, 3);
    grid->addWidget(autoGroup, 1, 0, 1, 3);
    grid->addWidget(manualGroup, 2, 0, 1, 3);
    m_statistics = MakeItem<QCheckBox>(group, 1022);
    grid->addWidget(m_statistics, 3, 0, 1, 3);
    // clicked comes from the user's action and not from setting a button in code, so OnInitDialog
    // has to call EnableYRange itself.
    connect(m_auto, &QRadioButton::clicked, this, [this] { EnableYRange(TRUE); });
    connect(m_manual, &QRadioButton::clicked, this, [this] { EnableYRange(FALSE); });
    return group;
}

// A group of a check, a style picker, a colour button and a size edit, with their labels.
QWidget* CPreferChannelPage::BuildStyleGroup(const StyleGroupIds& ids, QCheckBox** shown, QComboBox* style,
                                             CXColourPicker** colour, QLineEdit** size)
{
    auto* group = MakeItem<QGroupBox>(this, ids.group);
    auto* grid = new QGridLayout(group);
    *shown = MakeItem<QCheckBox>(group, ids.check);
    grid->addWidget(*shown, 0, 0, 1, 2);
    // The caller creates the picker, because its class differs between markers and line, with the
    // page as parent; here it moves into the group.
    style->setParent(group);
    *colour = MakeItem<CXColourPicker>(group, ids.colour);
    *size = MakeEdit(group, ids.size);
    // The order must match ids.labels: style, colour, size.
    QWidget* fields[] = {style, *colour, *size};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(MakeItem<QLabel>(group, ids.labels[row]), row + 1, 0);
        grid->addWidget(fields[row], row + 1, 1);
    }
    return group;
}

QWidget* CPreferChannelPage::BuildMarkerGroup()
{
    m_pMarkerStyle = MakeItem<CMarkCombo>(this, 1018);
    return BuildStyleGroup({1112, 1025, 1000, 1001, {1113, 1114, 1115}}, &m_markers, m_pMarkerStyle, &m_pMarkerColour,
                           &m_markerSize);
}

QWidget* CPreferChannelPage::BuildLineGroup()
{
    m_pLineStyle = MakeItem<CPenCombo>(this, 1020);
    return BuildStyleGroup({1116, 1026, 1003, 1002, {1139, 1140, 1141}}, &m_line, m_pLineStyle, &m_pLineColour,
                           &m_lineWidth);
}

QWidget* CPreferChannelPage::BuildShadingGroup()
{
    auto* group = MakeItem<QGroupBox>(this, 1117);
    auto* grid = new QGridLayout(group);
    m_shading = MakeItem<QCheckBox>(group, 1027);
    grid->addWidget(m_shading, 0, 0, 1, 2);
    m_pShadingColour = MakeItem<CXColourPicker>(group, 1005);
    grid->addWidget(MakeItem<QLabel>(group, 1142), 1, 0);
    grid->addWidget(m_pShadingColour, 1, 1);
    grid->addWidget(MakeItem<QLabel>(group, 1143), 2, 0);
    grid->addWidget(MakeEdit(group, 1077), 2, 1);
    grid->addWidget(MakeItem<QLabel>(group, 1144), 3, 0);
    grid->addWidget(MakeEdit(group, 1080), 3, 1);
    return group;
}

void CPreferChannelPage::BuildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(BuildAxisGroup(), 0, 0, 1, 3);
    grid->addWidget(BuildMarkerGroup(), 1, 0);
    grid->addWidget(BuildLineGroup(), 1, 1);
    grid->addWidget(BuildShadingGroup(), 1, 2);
    grid->setRowStretch(2, 1);
}

// UpdateData(FALSE) copies the members to the controls and UpdateData(TRUE) copies them back. A
// radio member holds the button's position in its list, so 0 means range for m_nRangeSource and
// automatic for m_nYAxisMode.
void CPreferChannelPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, {m_range, m_data}, m_nRangeSource);
    DDX_Check(dx, m_statistics, m_bStatistics);
    DDX_Check(dx, m_markers, m_bMarkers);
    DDX_Check(dx, m_line, m_bLine);
    DDX_Text(dx, m_markerSize, m_nMarkerSize);
    DDX_Text(dx, m_lineWidth, m_nLineWidth);
    DDX_Radio(dx, {m_auto, m_manual}, m_nYAxisMode);
    DDX_Check(dx, m_shading, m_bShading);
}

// The edit shows one decimal, and OnOK reads the edit again: a stored 1.26 appears as 1.3 and is
// saved as 1.3.
void CPreferChannelPage::SetLimitText(int id, float value)
{
    if (auto* edit = ItemAs<QLineEdit>(id)) {
        CString text;
        text.Format(u"%.1f", static_cast<double>(value));
        edit->setText(text.toQString());
    }
}

double CPreferChannelPage::LimitOf(int id) const
{
    const auto* edit = ItemAs<QLineEdit>(id);
    return edit ? ReadLimitText(edit->text()) : 0.0;
}

BOOL CPreferChannelPage::OnInitDialog()
{
    CSingletonPtr<CXCurvePreferManager> store;
    _XCurvePrefer_ p;
    store->GetCurvePrefer(m_channel - 1, &p);
    // Both lists must be filled before a style is selected, as an empty list accepts no position.
    m_pMarkerStyle->Init();
    m_pLineStyle->Init();
    m_nYAxisMode = p.CoordinateAuto == 0 ? 1 : 0;
    m_nRangeSource = p.CoordinateCriterion != 0 ? 0 : 1;
    m_bStatistics = p.Statistics != 0;
    m_pMarkerStyle->SetCurSel(p.MarkerStyle);
    m_nMarkerSize = p.MarkerSize;
    m_pMarkerColour->SetColour(p.MarkerColor);
    m_bMarkers = (p.CurveStyle & CURVE_STYLE_MARKER) ? TRUE : FALSE;
    m_pLineStyle->SelectStyle(p.LineStyle);
    m_nLineWidth = p.LineSize;
    m_pLineColour->SetColour(p.LineColor);
    m_bLine = (p.CurveStyle & CURVE_STYLE_LINE) ? TRUE : FALSE;
    SetLimitText(1075, p.YAxisUp);
    SetLimitText(1076, p.YAxisLow);
    m_pShadingColour->SetColour(p.ExceptionColor);
    m_bShading = (p.CurveStyle & CURVE_STYLE_EXCEPTION) ? TRUE : FALSE;
    SetLimitText(1077, p.ExceptionH);
    SetLimitText(1080, p.ExceptionL);
    EnableYRange(p.CoordinateAuto);
    // Must follow the assignments above, or the controls would show the members' former values.
    UpdateData(FALSE);
    SetTexts();
    return TRUE;
}

void CPreferChannelPage::OnOK()
{
    CSingletonPtr<CXCurvePreferManager> store;
    // Brings the user's input into the members, which the lines below rely on.
    UpdateData(TRUE);
    _XCurvePrefer_ p;
    p.CoordinateAuto = m_nYAxisMode == 0 ? 1 : 0;
    p.CoordinateCriterion = m_nRangeSource == 0 ? 1 : 0;
    double up = LimitOf(1075);
    double low = LimitOf(1076);
    // Keeps the upper limit above the lower: 10 and 50 entered the wrong way round are swapped,
    // while two equal limits of 20 become 25 and 20, so that the axis has a span.
    if (low > up)
        std::swap(up, low);
    else if (low > up - 0.0001 && low < up + 0.0001)
        up = low + 5;
    p.YAxisUp = static_cast<float>(up);
    p.YAxisLow = static_cast<float>(low);
    p.Statistics = m_bStatistics;
    p.MarkerStyle = m_pMarkerStyle->GetCurSel();
    // Sizes out of range are corrected silently: 0 becomes 1 and 25 becomes 10.
    m_nMarkerSize = std::clamp(m_nMarkerSize, 1, 10);
    p.MarkerSize = m_nMarkerSize;
    p.MarkerColor = m_pMarkerColour->GetColour();
    BYTE style = 0;
    if (m_bMarkers && m_nMarkerSize > 0)
        style |= CURVE_STYLE_MARKER;
    p.LineStyle = m_pLineStyle->GetStyle();
    m_nLineWidth = std::clamp(m_nLineWidth, 1, 5);
    p.LineSize = m_nLineWidth;
    p.LineColor = m_pLineColour->GetColour();
    if (m_bLine && m_nLineWidth > 0)
        style |= CURVE_STYLE_LINE;
    // Shading alone does not make a curve visible, and an invisible curve loses its statistics
    // too.
    p.visible = (style & (CURVE_STYLE_LINE | CURVE_STYLE_MARKER)) ? TRUE : FALSE;
    if (!p.visible)
        p.Statistics = FALSE;
    p.ExceptionColor = m_pShadingColour->GetColour();
    if (m_bShading)
        style |= CURVE_STYLE_EXCEPTION;
    p.CurveStyle = style;
    const double bandLow = LimitOf(1080);
    double bandHigh = LimitOf(1077);
    // The band is kept at least 1 high by raising its upper limit, with no swap as for the axis:
    // low 10 and high 5 give 10 to 11.
    if (bandHigh < bandLow + 1)
        bandHigh = bandLow + 1;
    p.ExceptionH = static_cast<float>(bandHigh);
    p.ExceptionL = static_cast<float>(bandLow);
    store->SetCurvePrefer(m_channel - 1, &p);
}

// Enables either the automatic group or the manual limits and disables the other. The two mode
// buttons are in neither list, so the user can always switch back; an id without a control is
// passed over.
void CPreferChannelPage::EnableYRange(BOOL automatic)
{
    const bool on = automatic != 0;
    for (int id : {AutoGroupId(), 1014, 1015})
        if (QWidget* w = Item(id))
            w->setEnabled(on);
    for (int id : {1109, 1110, 1111, 1075, 1076})
        if (QWidget* w = Item(id))
            w->setEnabled(!on);
}

void CPreferChannelPage::SetTexts()
{
    SetControlTexts(this, kTexts, static_cast<int>(std::size(kTexts)), SetControlCaption);
    if (QWidget* w = Item(AutoGroupId()))
        SetControlCaption(w, LoadLangString(IDS_AUTOMATIC).toQString());
}
