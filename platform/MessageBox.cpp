#include "platform/MessageBox.h"

#include "platform/AutoAnswer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct MessageBoxState {
    MessageTextResolver resolver;
    MessageBoxHook hook;
    QString caption;
};

MessageBoxState& state()
{
    static MessageBoxState s;
    return s;
}

QString defaultText(UINT id, const QVariantList& args)
{
    QStringList parts{QStringLiteral("#%1").arg(id)};
    for (const QVariant& arg : args)
        parts << arg.toString();
    return parts.join(QLatin1Char(' '));
}

QMessageBox::StandardButton qtButton(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

QMessageBox::Icon qtIcon(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int escapeAnswer(UINT type)
{
    const QList<int> buttons = MessageBoxButtons(type);
    if (buttons.contains(IDCANCEL))
        return IDCANCEL;
    return buttons.size() == 1 ? buttons.front() : DefaultMessageBoxAnswer(type);
}

int showBox(const MessageBoxRequest& request)
{
    QMessageBox box(qtIcon(request.type), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QMap<QAbstractButton*, int> answers;
    const int defaultAnswer = DefaultMessageBoxAnswer(request.type);
    for (int answer : MessageBoxButtons(request.type)) {
        QPushButton* button = box.addButton(qtButton(answer));
        answers.insert(button, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(button);
    }
    box.exec();
    return answers.value(box.clickedButton(), escapeAnswer(request.type));
}

int run(MessageBoxRequest request)
{
    MessageBoxState& s = state();
    if (request.caption.isEmpty())
        request.caption = s.caption.isEmpty() ? QCoreApplication::applicationName() : s.caption;
    if (s.hook) {
        MessageBoxHook hook = s.hook;  // the hook may replace itself
        return hook(request);
    }
    if (AutoAnswerEnabled()) {
        const int answer = DefaultMessageBoxAnswer(request.type);
        ReportAutoAnswer(QStringLiteral("message %1 -> %2").arg(request.id).arg(answer));
        return answer;
    }
    return showBox(request);
}

}  // namespace

MessageTextResolver SetMessageTextResolver(MessageTextResolver resolver)
{
    std::swap(state().resolver, resolver);
    return resolver;
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    std::swap(state().hook, hook);
    return hook;
}

void SetMessageBoxCaption(const QString& caption)
{
    state().caption = caption;
}

int AfxMessageBox(UINT id, UINT type, const QVariantList& args)
{
    MessageBoxRequest request;
    request.id = id;
    request.type = type;
    request.args = args;
    const MessageTextResolver& resolver = state().resolver;
    request.text = resolver ? resolver(id, args) : defaultText(id, args);
    return run(std::move(request));
}

int MessageBoxText(const QString& text, UINT type)
{
    MessageBoxRequest request;
    request.type = type;
    request.text = text;
    return run(std::move(request));
}

QList<int> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultMessageBoxAnswer(UINT type)
{
    const QList<int> buttons = MessageBoxButtons(type);
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}
