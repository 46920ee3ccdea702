#pragma once
// Chart preferences: the global display settings and one record per logger channel,
// loaded from the registry when the store is created and written back when it goes.

#include <vector>

#include "chart/XCurvePrefer.h"
#include "foundation/CSingleton.h"
#include "platform/wintypes.h"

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
