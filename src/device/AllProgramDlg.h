#pragma once

#include <QDialog>

class CProcessorView;
class CProgramOps;
class QPushButton;

/// The "AllProgram" dialog of the smaller screens: "Download" sends a data file's 30
/// programs to the unit, "Upload" fetches the unit's 30 programs into a data file, with the
/// screen's own channel counts and file kind. It closes once the transfer has started.
///
/// The view must outlive the dialog.
class CAllProgramDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAllProgramDlg(CProcessorView &view, QWidget *parent = nullptr);

    QPushButton *downloadButton() const { return m_download; }
    QPushButton *uploadButton() const { return m_upload; }

private:
    CProgramOps &m_ops;
    QPushButton *m_download = nullptr;
    QPushButton *m_upload = nullptr;
};
