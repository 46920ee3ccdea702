#pragma once
// Chart preferences: the global display settings and one record per logger channel,
// loaded from the registry when the store is created and written back when it goes.

#include <vector>

#include "foundation/CSingleton.h"
#include "platform/wintypes.h"

// DisplayOption bits.
constexpr int CURVE_DISPLAY_MULTIPLE = 1;
constexpr int CURVE_DISPLAY_SYNC_MOUSE = 2;
constexpr int CURVE_DISPLAY_DATA_TIPS = 4;

// CurveStyle bits.
constexpr BYTE CURVE_STYLE_LINE = 1;
constexpr BYTE CURVE_STYLE_MARKER = 2;
constexpr BYTE CURVE_STYLE_EXCEPTION = 4;

// Preferences of one channel; copied whole between the store and its users.
struct _XCurvePrefer_ {
    BYTE CurveStyle = 0;
    BOOL visible = FALSE;
    int CoordinateCriterion = 0;
    int CoordinateAuto = 0;
    float YAxisUp = 0.0f;
    float YAxisLow = 0.0f;
    BOOL Statistics = FALSE;
    int LineStyle = 0;
    int LineSize = 0;
    COLORREF LineColor = 0;
    int MarkerStyle = 0;
    int MarkerSize = 0;
    COLORREF MarkerColor = 0;
    COLORREF ExceptionColor = 0;
    float ExceptionH = 0.0f;
    float ExceptionL = 0.0f;
};

class CXCurvePreferManager : public CSingleton<CXCurvePreferManager> {
public:
    CXCurvePreferManager();
    ~CXCurvePreferManager() override;

    int GetDisplayOption() const;
    void SetDisplayOption(int bits);
    BYTE GetMouseSensitivity() const;
    BOOL SetMouseSensitivity(BYTE level);
    BOOL GetCurvePrefer(int index, _XCurvePrefer_* out) const;
    BOOL SetCurvePrefer(int index, const _XCurvePrefer_* in);

private:
    void Load();
    void Save();

    std::vector<_XCurvePrefer_> m_Prefers;
    int m_DisplayOption = 5;
    BYTE m_MouseSensitivity = 0;
};
