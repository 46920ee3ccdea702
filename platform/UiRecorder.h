#pragma once
// Test helper: answers every message box, modal dialog and help request while it lives,
// and records each one (string id, format arguments, text).

#include "platform/HelpOpener.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"

#include <deque>
#include <vector>

class UiRecorder {
public:
    enum class Kind { MessageBox, Dialog, Help };
    struct Call {
        Kind kind;
        UINT id;
        UINT type;
        QVariantList args;
        QString text;       // message text, help path, or folder picker start folder
        QString className;  // dialogs
    };

    UiRecorder();
    ~UiRecorder();
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    // Answers taken in order by the next boxes and dialogs; without one, a box gets its
    // default button and a dialog is rejected.
    void queueAnswer(int answer);
    // A dialog handler replaces the queue for dialogs (it may fill the dialog in).
    void setDialogHandler(ModalHook handler) { m_dialogHandler = std::move(handler); }
    void setHelpResult(bool opened) { m_helpResult = opened; }

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<UINT> messageIds() const;
    void clear() { m_calls.clear(); }

private:
    int nextAnswer(int fallback);

    std::vector<Call> m_calls;
    std::deque<int> m_answers;
    ModalHook m_dialogHandler;
    bool m_helpResult = true;
    MessageBoxHook m_previousBox;
    ModalHook m_previousModal;
    HelpHook m_previousHelp;
};
