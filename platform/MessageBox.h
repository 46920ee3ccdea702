#pragma once
// Message boxes are asked for by string id and format arguments; the text comes from the
// resolver that the string loader installs. Every box passes through one hook (tests).

#include "platform/wintypes.h"

#include <QString>
#include <QVariantList>

#include <functional>

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
    UINT id = 0;  // string id; 0 for a ready text
    UINT type = MB_OK;
    QVariantList args;
    QString text;  // resolved
    QString caption;
};

using MessageTextResolver = std::function<QString(UINT id, const QVariantList& args)>;
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Both return the one they replace; an empty function restores the default.
MessageTextResolver SetMessageTextResolver(MessageTextResolver resolver);
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBoxCaption(const QString& caption);

int AfxMessageBox(UINT id, UINT type = MB_OK, const QVariantList& args = {});
int MessageBoxText(const QString& text, UINT type = MB_OK);

// The buttons of a box type, in order, and the one that Enter would press.
QList<int> MessageBoxButtons(UINT type);
int DefaultMessageBoxAnswer(UINT type);
