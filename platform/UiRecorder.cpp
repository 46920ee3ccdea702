#include "platform/UiRecorder.h"

#include <QDialog>

UiRecorder::UiRecorder()
{
    m_previousBox = SetMessageBoxHook([this](const MessageBoxRequest& r) {
        m_calls.push_back({Kind::MessageBox, r.id, r.type, r.args, r.text, QString()});
        return nextAnswer(DefaultMessageBoxAnswer(r.type));
    });
    m_previousModal = SetModalHook([this](QDialog& dialog, ModalRequest& r) {
        m_calls.push_back({Kind::Dialog, r.id, 0, {}, r.text, r.className});
        if (m_dialogHandler)
            return m_dialogHandler(dialog, r);
        return nextAnswer(QDialog::Rejected);
    });
    m_previousHelp = SetHelpHook([this](const QString& path) {
        m_calls.push_back({Kind::Help, 0, 0, {}, path, QString()});
        return m_helpResult;
    });
}

UiRecorder::~UiRecorder()
{
    SetMessageBoxHook(std::move(m_previousBox));
    SetModalHook(std::move(m_previousModal));
    SetHelpHook(std::move(m_previousHelp));
}

void UiRecorder::queueAnswer(int answer)
{
    m_answers.push_back(answer);
}

std::vector<UINT> UiRecorder::messageIds() const
{
    std::vector<UINT> ids;
    for (const Call& call : m_calls) {
        if (call.kind == Kind::MessageBox)
            ids.push_back(call.id);
    }
    return ids;
}

int UiRecorder::nextAnswer(int fallback)
{
    if (m_answers.empty())
        return fallback;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
