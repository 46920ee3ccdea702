/*
 * Keeps the chart settings in memory between one registry read and one registry write. The
 * constructor runs Load, which fills the two global values and a vector with one record per
 * channel; the getters and setters then work on that copy alone, and the destructor runs Save. A
 * changed setting therefore reaches the registry only when the object is destroyed. The helpers
 * above the class build the key of a channel and move one record in or out of a key that Load or
 * Save has already opened.
 */
#include "chart/CXCurvePreferManager.h"

#include "foundation/RegistryHelper.h"
#include "platform/CString.h"

namespace {

const char16_t* const kPreferKey = u"Software\\TARVO\\Q-VARE\\CurvePrefer";
constexpr int kChannelCount = 8;

// The record used when a channel's key cannot be opened.
_XCurvePrefer_ KeyMissingPrefer()
{
    // These values differ from the defaults in ReadChannel, so a missing key and an empty key give
    // different records: LineSize is 2 here but 1 there, and CoordinateAuto is 1 here but 0 there.
    // The visible field is left for Load to set.
    _XCurvePrefer_ p;
    p.CurveStyle = CURVE_STYLE_LINE | CURVE_STYLE_MARKER;
    p.CoordinateCriterion = 1;
    p.CoordinateAuto = 1;
    p.YAxisUp = 100.0f;
    p.YAxisLow = -40.0f;
    p.Statistics = TRUE;
    p.LineStyle = 0;
    p.LineColor = 0xFF0000;
    p.LineSize = 2;
    p.MarkerStyle = 0;
    p.MarkerSize = 2;
    p.MarkerColor = 0x8000;
    p.ExceptionColor = 0xFF;
    p.ExceptionH = 100.0f;
    p.ExceptionL = 0.0f;
    return p;
}

CString ChannelKey(int channel)
{
    CString key;
    // Channel numbers in key names start at 1, so the record at vector index 0 belongs to the
    // subkey Curve1.
    key.Format(u"%s\\Curve%d", kPreferKey, channel);
    return key;
}

// Reads the fifteen values of an opened channel key, each with its own default.
_XCurvePrefer_ ReadChannel(CRegistryHelper& reg)
{
    _XCurvePrefer_ p;
    // Only the low byte is kept: a stored 0x101 is read as 1.
    p.CurveStyle = static_cast<BYTE>(reg.ReadDword(u"CurveStyle", 1) & 0xFF);
    p.CoordinateCriterion = static_cast<int>(reg.ReadDword(u"CoordinateCriterion", 1));
    p.CoordinateAuto = static_cast<int>(reg.ReadDword(u"CoordinateAuto", 0));
    p.YAxisUp = static_cast<float>(reg.ReadDouble(u"YAxisUp", 100.0));
    p.YAxisLow = static_cast<float>(reg.ReadDouble(u"YAxisLow", -40.0));
    p.Statistics = reg.ReadBool(u"Statistics", TRUE);
    p.LineStyle = reg.ReadInt(u"LineStyle", 0);
    p.LineColor = reg.ReadColor(u"LineColor", 0xFF0000);
    p.LineSize = static_cast<int>(reg.ReadDword(u"LineSize", 1));
    p.MarkerStyle = static_cast<int>(reg.ReadDword(u"MarkerStyle", 0));
    p.MarkerSize = static_cast<int>(reg.ReadDword(u"MarkerSize", 1));
    p.MarkerColor = reg.ReadColor(u"MarkerColor", 0x8000);
    p.ExceptionColor = reg.ReadColor(u"ExceptionColor", 0xFF);
    p.ExceptionH = static_cast<float>(reg.ReadDouble(u"ExceptionH", 100.0));
    p.ExceptionL = static_cast<float>(reg.ReadDouble(u"ExceptionL", 0.0));
    return p;
}

// Value names and types must match those in ReadChannel, or a saved setting comes back as its
// default. The visible field is not written, because Load derives it from CurveStyle.
void WriteChannel(CRegistryHelper& reg, const _XCurvePrefer_& p)
{
    reg.WriteDword(u"CurveStyle", p.CurveStyle);
    reg.WriteDword(u"CoordinateCriterion", static_cast<DWORD>(p.CoordinateCriterion));
    reg.WriteDword(u"CoordinateAuto", static_cast<DWORD>(p.CoordinateAuto));
    // Widening a float to double is exact, so the limits survive a save and a load unchanged.
    reg.WriteDouble(u"YAxisUp", static_cast<double>(p.YAxisUp));
    reg.WriteDouble(u"YAxisLow", static_cast<double>(p.YAxisLow));
    reg.WriteBool(u"Statistics", p.Statistics);
    reg.WriteInt(u"LineStyle", p.LineStyle);
    reg.WriteColor(u"LineColor", p.LineColor);
    reg.WriteDword(u"LineSize", static_cast<DWORD>(p.LineSize));
    reg.WriteDword(u"MarkerStyle", static_cast<DWORD>(p.MarkerStyle));
    reg.WriteDword(u"MarkerSize", static_cast<DWORD>(p.MarkerSize));
    reg.WriteColor(u"MarkerColor", p.MarkerColor);
    reg.WriteColor(u"ExceptionColor", p.ExceptionColor);
    reg.WriteDouble(u"ExceptionH", static_cast<double>(p.ExceptionH));
    reg.WriteDouble(u"ExceptionL", static_cast<double>(p.ExceptionL));
}

} // namespace

CXCurvePreferManager::CXCurvePreferManager()
{
    Load();
}

CXCurvePreferManager::~CXCurvePreferManager()
{
    Save();
}

int CXCurvePreferManager::GetDisplayOption() const
{
    return m_DisplayOption;
}

void CXCurvePreferManager::SetDisplayOption(int bits)
{
    m_DisplayOption = bits;
}

BYTE CXCurvePreferManager::GetMouseSensitivity() const
{
    return m_MouseSensitivity;
}

BOOL CXCurvePreferManager::SetMouseSensitivity(BYTE level)
{
    // BYTE is unsigned, so the upper bound is the only check needed; levels 0 to 2 are accepted
    // and a refused level leaves the old one in place.
    if (level > 2)
        return FALSE;
    m_MouseSensitivity = level;
    return TRUE;
}

BOOL CXCurvePreferManager::GetCurvePrefer(int index, _XCurvePrefer_* out) const
{
    // The size is cast to int so that the comparison stays signed. On FALSE the caller's record is
    // left untouched.
    if (index < 0 || index >= static_cast<int>(m_Prefers.size()) || !out)
        return FALSE;
    *out = m_Prefers[static_cast<size_t>(index)];
    return TRUE;
}

// The record is stored as given, visible included; it is not recomputed from CurveStyle here.
BOOL CXCurvePreferManager::SetCurvePrefer(int index, const _XCurvePrefer_* in)
{
    if (index < 0 || !in)
        return FALSE;
    if (index >= static_cast<int>(m_Prefers.size()))
        m_Prefers.push_back(*in);
    else
        m_Prefers[static_cast<size_t>(index)] = *in;
    return TRUE;
}

void CXCurvePreferManager::Load()
{
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.SetKey(kPreferKey, FALSE)) {
        m_DisplayOption = reg.ReadInt(u"DisplayOption", 4);
        m_MouseSensitivity = static_cast<BYTE>(reg.ReadDword(u"MouseSensitivity", 0) & 0xFF);
    } else {
        // Without the key the display option is 5, while an existing key that lacks the value
        // gives 4.
        m_DisplayOption = 5;
        m_MouseSensitivity = 0;
    }
    m_Prefers.clear();
    for (int n = 1; n <= kChannelCount; ++n) {
        _XCurvePrefer_ p = reg.SetKey(ChannelKey(n), FALSE) ? ReadChannel(reg) : KeyMissingPrefer();
        // Either style bit makes the curve visible; a CurveStyle with neither bit, such as 0,
        // hides it.
        p.visible = (p.CurveStyle & (CURVE_STYLE_LINE | CURVE_STYLE_MARKER)) ? TRUE : FALSE;
        m_Prefers.push_back(p);
    }
}

void CXCurvePreferManager::Save()
{
    CRegistryHelper reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    reg.HoldRoot(); // the root is written once, at the release
    if (reg.SetKey(kPreferKey, TRUE)) {
        reg.WriteInt(u"DisplayOption", m_DisplayOption);
        reg.WriteDword(u"MouseSensitivity", m_MouseSensitivity);
    }
    const int count = static_cast<int>(m_Prefers.size());
    for (int n = 1; n <= kChannelCount && n <= count; ++n) {
        // A channel whose key cannot be opened is skipped and the rest are still written. Leaving
        // the function here instead would miss the ReleaseRoot call that ends the hold.
        if (!reg.SetKey(ChannelKey(n), TRUE))
            continue;
        WriteChannel(reg, m_Prefers[static_cast<size_t>(n - 1)]);
    }
    reg.ReleaseRoot();
}
