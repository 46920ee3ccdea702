/*
 * Fixes the numbers by which menu entries, toolbar buttons and status-bar panes are known. Toolbar
 * commands are also stored by number in the saved layout, as 16-bit values, so an id must stay
 * below 65536, and renumbering one drops its button from layouts saved earlier.
 */
#pragma once
// Command ids of the main window's menus and toolbar.

#include "document/DocWindowIds.h"
#include "platform/wintypes.h"

constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE_AS = 57604;
// Sixteen consecutive ids, first and last included, one for each recent-file entry.
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
// Runs parallel to the recent-file ids: 57618 is the third entry, and its prompt is 269 + 2 = 271.
constexpr UINT IDS_RECENT_PROMPT_FIRST = 269; // the prompts of the recent-file entries, 269..284
constexpr UINT ID_APP_EXIT = 57665;
// ID_APP_ABOUT (57664) is in shell/CCorvaneApp.h; the print commands and chart options
// are in document/DocWindowIds.h.
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_VIEW_TOOLBAR = 59392;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;

constexpr UINT ID_DEVICE_BAR = 32772;
constexpr UINT ID_SWITCH_LINK = 32774;
constexpr UINT ID_CONNECT = 32775;
constexpr UINT ID_STOP_DEVICE = 32776;
constexpr UINT ID_CLEAR_DATA = 32777;
constexpr UINT ID_DOWNLOAD = 32778;
constexpr UINT ID_INSTANT_STOP = 32780;
constexpr UINT ID_INSTANT_START = 32781;
constexpr UINT ID_CUSTOMIZE = 32782;
constexpr UINT ID_HELP_CONTENTS = 32784;
// ID_CANCEL_OPERATION (32785) is in device/DialogMessages.h.
constexpr UINT ID_COMM_OPTIONS = 32786;
constexpr UINT ID_INSTANT_OPTIONS = 32787;
constexpr UINT ID_CONFIGURE_DEVICE = 32788;
constexpr UINT ID_SWITCH_LANGUAGE = 32790;
constexpr UINT ID_ALARM_FUNCTION = 32796;
constexpr UINT ID_USB_LINK = 32798;
constexpr UINT ID_RS232_LINK = 32799;
constexpr UINT ID_SEARCH_DEVICE = 32800;
constexpr UINT ID_FILE_PATHS = 32801;
constexpr UINT ID_HISTORY_DATA = 32802;
constexpr UINT ID_HISTORY_CURVE = 32813;
// Stands out of numeric order: it fills the place between 32788 and 32790.
constexpr UINT ID_UPDATE_SOFTWARE = 32789;

// Status-bar panes.
constexpr UINT ID_INDICATOR_ERROR = 32791;
// The pane ids 32791 to 32793 lie inside the range of the commands, so a new command must not take
// them.
constexpr UINT ID_INDICATOR_PROGRESS = 32792;
constexpr UINT ID_INDICATOR_CMD = 32793;
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
