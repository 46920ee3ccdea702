#include "platform/ModalDialog.h"

#include "platform/AutoAnswer.h"
#include "platform/FileDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

namespace {

ModalHook& modalHook()
{
    static ModalHook hook;
    return hook;
}

QAbstractButton* defaultButton(QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault())
            return button;
    }
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
                return button;
        }
    }
    return nullptr;
}

int autoAnswer(QDialog& dialog, const ModalRequest& request)
{
    dialog.setResult(QDialog::Rejected);
    QAbstractButton* button = defaultButton(dialog);
    if (button && button->isEnabled())
        button->click();
    const int result = dialog.result();
    ReportAutoAnswer(QStringLiteral("dialog %1 %2 -> %3").arg(request.id).arg(request.className).arg(result));
    return result;
}

int runModal(QDialog& dialog, ModalRequest& request)
{
    if (modalHook()) {
        ModalHook hook = modalHook();
        return hook(dialog, request);
    }
    if (AutoAnswerEnabled())
        return autoAnswer(dialog, request);
    return dialog.exec();
}

}  // namespace

ModalHook SetModalHook(ModalHook hook)
{
    std::swap(modalHook(), hook);
    return hook;
}

int RunModal(QDialog& dialog, UINT templateId)
{
    ModalRequest request;
    request.id = templateId;
    request.className = QString::fromLatin1(dialog.metaObject()->className());
    return runModal(dialog, request);
}

BOOL BrowseForFolder(QWidget* parent, const QString& title, QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    PrepareFileDialog(dialog);
    ModalRequest request;
    request.className = QStringLiteral("FolderPicker");
    request.text = folder;
    int result;
    if (modalHook()) {
        ModalHook hook = modalHook();
        result = hook(dialog, request);
    } else if (AutoAnswerEnabled()) {
        ReportAutoAnswer(QStringLiteral("dialog 0 FolderPicker -> 1"));
        result = QDialog::Accepted;  // the picker's default button takes the start folder
    } else {
        result = dialog.exec();
        if (result == QDialog::Accepted)
            request.text = dialog.selectedFiles().value(0);
    }
    if (result != QDialog::Accepted || request.text.isEmpty())
        return FALSE;
    folder = request.text;
    return TRUE;
}
