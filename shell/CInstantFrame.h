#pragma once
// The online window's frame: a child frame of the main window with the online view; no
// data and no behaviour of its own.

#include "platform/MDIChildWnd.h"

struct CFrameTemplate;

class CInstantFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE CInstantFrame();

    // The online kind of the multi-view template: this frame with the online view.
    static CFrameTemplate* NewFrameKind();
};
