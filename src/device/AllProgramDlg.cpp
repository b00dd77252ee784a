/*
 * Builds the fixed-size "AllProgram" dialog: two group boxes, each holding one button, placed in
 * dialog units through the processor form's conversions. Both buttons hand the transfer to the
 * view's program operations object, looked up once at construction and held by reference. The
 * dialog closes with accept only when that call returns true; otherwise it stays open.
 */
#include "device/AllProgramDlg.h"

#include "device/ProgramOps.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

using ProcessorForm::dlu;
using ProcessorForm::px;
using ProcessorForm::py;

constexpr int kFormWidth = 155, kFormHeight = 77; // dialog units

} // namespace

// With no parent given, the view itself becomes the dialog's parent.
CAllProgramDlg::CAllProgramDlg(CProcessorView &view, QWidget *parent)
    : QDialog(parent ? parent : &view), m_ops(CProgramOps::of(view))
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("AllProgram"));
    setModal(true);
    QFont font(QString::fromLatin1(ProcessorForm::kFontFace));
    font.setPointSize(ProcessorForm::kFontPt);
    setFont(font);
    setFixedSize(px(kFormWidth), py(kFormHeight));

    auto *down = new QGroupBox(QStringLiteral("Down PC program files to Device "), this);
    down->setGeometry(dlu(7, 4, 141, 32));
    m_download = new QPushButton(QStringLiteral("Download"), this);
    m_download->setGeometry(dlu(50, 16, 55, 14));
    m_download->setToolTip(QStringLiteral("Read a program collection file and store its 30 programs in the unit"));

    auto *up = new QGroupBox(QStringLiteral("Upload Device program to PC "), this);
    up->setGeometry(dlu(7, 40, 141, 32));
    m_upload = new QPushButton(QStringLiteral("Upload"), this);
    m_upload->setGeometry(dlu(50, 52, 55, 14));
    m_upload->setToolTip(QStringLiteral("Read the unit's 30 programs into a program collection file"));

    // Neither button becomes the default for Enter, so a key press alone can't start a transfer.
    for (QPushButton *button : {m_download, m_upload})
        button->setAutoDefault(false);
    connect(m_download, &QPushButton::clicked, this, [this] {
        if (m_ops.downloadAll())
            accept();
    });
    connect(m_upload, &QPushButton::clicked, this, [this] {
        if (m_ops.uploadAll())
            accept();
    });
}
