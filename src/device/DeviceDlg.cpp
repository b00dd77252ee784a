/*
 * Builds the "Device" dialog: an LED list and four interface lines of up to 20 characters, loaded
 * from the program held by the edit service. Choosing another LED entry writes the backlight into
 * the program through editSettings and sends the backlight block. OK writes the four lines into
 * text slots 4..7, sends the interface-text block and shows under the button whether they were
 * sent. When editSettings refuses, load puts the program's values back into the controls.
 */
#include "device/DeviceDlg.h"

#include "controls/CharEdit.h"
#include "model/Audio_Data.h"
#include "views/ProcessorView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int kFirstLineSlot = 4; // the program's text slots 4..7 hold the interface lines
} // namespace

CDeviceDlg::CDeviceDlg(CProcessorView &view, QWidget *parent) : CUnitDlg(view, QStringLiteral("Device"), parent)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("LED"), this), 0, 0);
    m_led = new QComboBox(this);
    m_led->addItems({QStringLiteral("Light On"), QStringLiteral("20ms")});
    m_led->setToolTip(QStringLiteral("The unit's display light; sent when another entry is chosen"));
    grid->addWidget(m_led, 0, 1);
    auto *box = new QGroupBox(QStringLiteral("Interface"), this);
    auto *lines = new QGridLayout(box);
    for (int n = 0; n < 4; ++n) {
        lines->addWidget(new QLabel(QStringLiteral("Interface%1").arg(n + 1), box), n, 0);
        m_lines[n] = new CCharEdit(box);
        m_lines[n]->setMaxLength(kLineChars);
        m_lines[n]->setMinimumWidth(170);
        lines->addWidget(m_lines[n], n, 1);
    }
    grid->addWidget(box, 1, 0, 1, 3);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setAutoDefault(false);
    m_ok->setToolTip(QStringLiteral("Send the four lines to the unit's display"));
    grid->addWidget(m_ok, 2, 2);
    m_result = new QLabel(this);
    grid->addWidget(m_result, 2, 0, 1, 2);

    load();
    connect(m_led, &QComboBox::activated, this, &CDeviceDlg::onLed);
    connect(m_ok, &QPushButton::clicked, this, &CDeviceDlg::onOk);
}

void CDeviceDlg::load()
{
    const CAudio_Data &program = edits().program();
    // The list's signals are blocked while it is set, so loading never counts as a choice.
    const QSignalBlocker blocker(m_led);
    // A stored value outside the list is clamped onto it: with two entries, 5 shows as index 1.
    m_led->setCurrentIndex(std::clamp(program.backlight, 0, m_led->count() - 1));
    for (int n = 0; n < 4; ++n)
        m_lines[n]->setText(QString::fromLatin1(program.textSlot[kFirstLineSlot + n].c_str()).left(kLineChars));
}

void CDeviceDlg::onLed(int index)
{
    // The entry already in force is not sent again.
    if (index < 0 || index == edits().program().backlight)
        return;
    if (!edits().editSettings([&] { edits().program().backlight = index; })) {
        load();
        return;
    }
    // The block goes out only after editSettings accepted the new value; the send result is not
    // checked here.
    view().sendBlock(CProcessorView::BlockBacklight);
}

void CDeviceDlg::onOk()
{
    if (!edits().editSettings([&] {
            for (int n = 0; n < 4; ++n)
                edits().program().textSlot[kFirstLineSlot + n] = m_lines[n]->text().toLatin1().toStdString();
        })) {
        load();
        return;
    }
    // sendBlock's result picks the message: false means the lines stay in the program only.
    const bool sent = view().sendBlock(CProcessorView::BlockInterfaceText);
    m_result->setText(QString::fromLatin1(sent ? kSent : kNotLinked));
}

void CDeviceDlg::run(CProcessorView &view)
{
    if (refusedByLock(view))
        return;
    CDeviceDlg dialog(view);
    dialog.exec();
}
