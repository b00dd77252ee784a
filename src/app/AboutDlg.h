#pragma once

#include <QDialog>

/// The About box: the application icon, the version text and "OK".
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "About Arden-D Ver3.6";
    static constexpr const char *kVersionText = "Arden-H 1.0";

    explicit CAboutDlg(QWidget *parent = nullptr);
};
