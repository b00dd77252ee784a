/*
 * Builds the "System" dialog: backlight and temperature lists plus four interface lines, all
 * loaded from the program held by the edit service. Each list change goes through editSettings
 * into the program and then sends its own block. Update writes the four lines into text slots 4..7
 * and sends the interface-text block; it closes the dialog on success, or reports that no link is
 * open and stays. Any edit that editSettings refuses is undone by reloading the controls from the
 * program.
 */
#include "device/InterfaceDlg.h"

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
/// The program's text slots 4..7 hold the interface lines.
constexpr int kFirstLineSlot = 4;
} // namespace

CInterfaceDlg::CInterfaceDlg(CProcessorView &view, QWidget *parent) : CUnitDlg(view, QStringLiteral("System"), parent)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Version:1.02"), this), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("BackLight"), this), 1, 0);
    m_backlight = new QComboBox(this);
    m_backlight->addItems({QStringLiteral("Keep On"), QStringLiteral("25s")});
    m_backlight->setToolTip(QStringLiteral("How long the unit's display stays lit; sent at once while linked"));
    grid->addWidget(m_backlight, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Temperature"), this), 2, 0);
    m_temperature = new QComboBox(this);
    // Entries run from 0C to 50C, so a list index equals the temperature in degrees.
    for (int t = 0; t <= kMaxTemperature; ++t)
        m_temperature->addItem(QStringLiteral("%1C").arg(t));
    m_temperature->setToolTip(
        QStringLiteral("The air temperature, for delays shown as distances; sent at once while linked"));
    grid->addWidget(m_temperature, 2, 1);

    auto *box = new QGroupBox(QStringLiteral("Interface Information"), this);
    auto *lines = new QGridLayout(box);
    for (int n = 0; n < 4; ++n) {
        lines->addWidget(new QLabel(QStringLiteral("Interface%1 :").arg(n + 1), box), n, 0);
        m_lines[n] = new CCharEdit(box);
        m_lines[n]->setMaxLength(kLineChars);
        m_lines[n]->setMinimumWidth(170);
        lines->addWidget(m_lines[n], n, 1);
    }
    grid->addWidget(box, 0, 2, 4, 1);
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setAutoDefault(false);
    m_update->setToolTip(QStringLiteral("Send the four lines to the unit's display"));
    grid->addWidget(m_update, 4, 2, Qt::AlignRight);

    load();
    connect(m_backlight, &QComboBox::currentIndexChanged, this, &CInterfaceDlg::onBacklight);
    connect(m_temperature, &QComboBox::currentIndexChanged, this, &CInterfaceDlg::onTemperature);
    connect(m_update, &QPushButton::clicked, this, &CInterfaceDlg::onUpdate);
}

void CInterfaceDlg::load()
{
    const CAudio_Data &program = edits().program();
    // Both lists are blocked while loading; otherwise setCurrentIndex would emit
    // currentIndexChanged and re-enter the handlers, which also call load.
    const QSignalBlocker b(m_backlight);
    const QSignalBlocker t(m_temperature);
    m_backlight->setCurrentIndex(std::clamp(program.backlight, 0, m_backlight->count() - 1));
    // A stored temperature outside 0..50 shows at the nearer end: 63 shows as 50C.
    m_temperature->setCurrentIndex(std::clamp(program.airTemp, 0, kMaxTemperature));
    for (int n = 0; n < 4; ++n)
        m_lines[n]->setText(QString::fromLatin1(program.textSlot[kFirstLineSlot + n].c_str()).left(kLineChars));
}

void CInterfaceDlg::onBacklight(int index)
{
    // An index of -1 (no entry) is not stored; the controls are reloaded instead.
    if (index < 0 || !edits().editSettings([&] { edits().program().backlight = index; })) {
        load(); // refused while locked: show what the program holds
        return;
    }
    view().sendBlock(CProcessorView::BlockBacklight); // only while linked
}

void CInterfaceDlg::onTemperature(int index)
{
    if (index < 0 || !edits().editSettings([&] { edits().program().airTemp = index; })) {
        load();
        return;
    }
    view().sendBlock(CProcessorView::BlockTemperature);
}

void CInterfaceDlg::onUpdate()
{
    if (!edits().editSettings([&] {
            for (int n = 0; n < 4; ++n)
                edits().program().textSlot[kFirstLineSlot + n] = m_lines[n]->text().toLatin1().toStdString();
        })) {
        load();
        return;
    }
    // On success the dialog closes; without a link the lines stay in the program and the dialog
    // stays open for another try.
    if (view().sendBlock(CProcessorView::BlockInterfaceText)) {
        say(QString::fromLatin1(kUpdated));
        accept();
    } else {
        say(QString::fromLatin1(kPleaseLink));
    }
}

void CInterfaceDlg::run(CProcessorView &view)
{
    if (refusedByLock(view))
        return;
    CInterfaceDlg dialog(view);
    dialog.exec();
}
