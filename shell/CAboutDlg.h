#pragma once
// The About box: the product name with its version and an OK button.

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 100;

    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    QLabel* AddLabel(int id);
    void OnInitDialog();
};
