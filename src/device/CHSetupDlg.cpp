/*
 * Builds the channel-name dialog from the program held by the edit service and writes each changed
 * box back through that service. The constructor lays twelve boxes into a grid and hides those
 * past the shown layout's input or output count. When editing finishes on a box, onEdited gets its
 * index, sends the name through setName and, if the service is locked, refills the box from the
 * program.
 */
#include "device/CHSetupDlg.h"

#include "controls/CharEdit.h"
#include "model/Audio_Data.h"
#include "views/ProcessorView.h"

#include <QGridLayout>
#include <QLabel>

CCHSetupDlg::CCHSetupDlg(CProcessorView &view, QWidget *parent) : CUnitDlg(view, QStringLiteral("Ch Setup"), parent)
{
    // layout() returns null for a layout code the row doesn't hold; the row's start layout is used
    // then.
    const CScreenLayout *shown = view.row().layout(view.layoutCode());
    const CScreenLayout &layout = shown ? *shown : view.row().startLayout();
    const CAudio_Data &program = edits().program();
    auto *grid = new QGridLayout(this);
    for (int b = 0; b < 12; ++b) {
        const bool input = b < 4;
        // Box index b maps to channel n: b 0..3 are inputs A..D, b 4..11 are outputs 1..8; e.g. b
        // = 9 gives output n = 5, labelled CH6, in column 2, row 1.
        const int n = input ? b : b - 4;
        // three columns of four: inputs, outputs 1-4, outputs 5-8
        const int column = input ? 0 : (n < 4 ? 1 : 2);
        const int row = input ? n : n % 4;
        m_labels[b] = new QLabel(input ? QStringLiteral("CH%1").arg(QChar('A' + n)) : QStringLiteral("CH%1").arg(n + 1),
                                 this);
        m_boxes[b] = new CCharEdit(this);
        m_boxes[b]->setMaxLength(kNameChars);
        m_boxes[b]->setText(QString::fromLatin1(
            (input ? program.input(n).name : program.output(n).name).c_str()).left(kNameChars));
        m_boxes[b]->setToolTip(QStringLiteral("The name of %1 %2 (8 characters)")
                                   .arg(input ? QStringLiteral("input") : QStringLiteral("output"),
                                        input ? QString(QChar('A' + n)) : QString::number(n + 1)));
        grid->addWidget(m_labels[b], row, column * 2);
        grid->addWidget(m_boxes[b], row, column * 2 + 1);
        // A channel past the layout's count still gets its box, only hidden, so the twelve indices
        // stay fixed.
        const bool present = n < (input ? layout.inputs : layout.outputs);
        m_labels[b]->setVisible(present);
        m_boxes[b]->setVisible(present);
        connect(m_boxes[b], &QLineEdit::editingFinished, this, [this, b] { onEdited(b); });
    }
}

void CCHSetupDlg::onEdited(int b)
{
    CCharEdit *box = m_boxes[b];
    // A box left as it was names nothing and sends nothing.
    if (!box->isModified())
        return;
    // Cleared first, so a later editingFinished without new typing doesn't send the same name
    // again.
    box->setModified(false);
    const bool input = b < 4;
    const int n = input ? b : b - 4;
    CEditService &service = edits();
    service.setName(input ? CEdit::Side::Input : CEdit::Side::Output, n, box->text().toLatin1().toStdString());
    if (service.isLocked()) // refused: the box shows the name the channel keeps
        box->setText(QString::fromLatin1(
            (input ? service.program().input(n).name : service.program().output(n).name).c_str()));
}

// Refused up front when the lock holds, so no dialog opens at all.
void CCHSetupDlg::run(CProcessorView &view)
{
    if (refusedByLock(view))
        return;
    CCHSetupDlg dialog(view);
    dialog.exec();
}
