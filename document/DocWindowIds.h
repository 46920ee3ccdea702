#pragma once
// Commands and messages of the document window: its dialog bar, its views and the menu
// commands that reach them.

#include "platform/wintypes.h"

constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_CHART_OPTIONS = 32783;

// Dialog bar (template 135) and its buttons.
constexpr UINT IDD_DOCK_DLG_BAR = 135;
constexpr UINT ID_BAR_PRINT = 1001;
constexpr UINT ID_BAR_OPTIONS = 1002;
constexpr UINT ID_BAR_CLOSE = 1003;
constexpr UINT ID_BAR_FIND = 1005;
constexpr UINT ID_BAR_ZOOM = 1074;
constexpr UINT ID_BAR_DRAG = 1075;

// The frame's tab strip.
constexpr UINT IDC_DOC_TABS = 104;

constexpr UINT WM_SET_ZOOM_MODE = 0x3500;
constexpr UINT WM_SET_DRAG_MODE = 0x3501;
constexpr UINT WM_FIND_BY_TIME = 0x3502;
constexpr UINT WM_SET_TIME_RANGE = 0x1600;
