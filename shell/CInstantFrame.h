#pragma once
// The online window's frame: holds the online view and nothing of its own.

#include "platform/CWndT.h"

class CInstantView;

class CInstantFrame : public CWnd {
public:
    explicit CInstantFrame(QWidget* parent = nullptr);
    ~CInstantFrame() override;

    CInstantView* GetActiveView() const { return m_pView; }

private:
    CInstantView* m_pView;
};
