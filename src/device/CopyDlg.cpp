/*
 * Builds the "Copy" dialog from two side-by-side groups, one for inputs and one for outputs, each
 * with a source list, a target list and an OK button. The lists hold the shown layout's channel
 * names. Each OK calls copy, which rechecks the lock, reads both selections and hands the indices
 * to the view's channel copy, then reports success. run hides the screen's editors before opening
 * the dialog modally.
 */
#include "device/CopyDlg.h"

#include "views/ProcessorView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Starts on `selected` when the list has more entries than that index, else on the first; with a
// single channel the target list therefore starts on the same channel as the source.
QComboBox *channelList(const QStringList &names, int selected, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->addItems(names);
    list->setCurrentIndex(selected < names.size() ? selected : 0);
    return list;
}

/// One side's pair of lists with the arrow between them and its "OK".
QGroupBox *sidePair(const QString &title, QComboBox *from, QComboBox *to, QPushButton *ok, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("from"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("to"), box), 0, 2);
    grid->addWidget(from, 1, 0);
    auto *arrow = new QLabel(QStringLiteral("\u2192"), box);
    arrow->setAlignment(Qt::AlignCenter);
    grid->addWidget(arrow, 1, 1);
    grid->addWidget(to, 1, 2);
    grid->addWidget(ok, 2, 0, 1, 3, Qt::AlignHCenter);
    return box;
}

} // namespace

// Inputs are lettered from A: 3 inputs give CHA, CHB, CHC.
QStringList CCopyDlg::inputNames(int inputs)
{
    QStringList names;
    for (int n = 0; n < inputs; ++n)
        names << QStringLiteral("CH%1").arg(QChar('A' + n));
    return names;
}

// Outputs are numbered from 1: 3 outputs give CH1, CH2, CH3.
QStringList CCopyDlg::outputNames(int outputs)
{
    QStringList names;
    for (int n = 0; n < outputs; ++n)
        names << QStringLiteral("CH%1").arg(n + 1);
    return names;
}

CCopyDlg::CCopyDlg(CProcessorView &view, QWidget *parent) : CUnitDlg(view, QStringLiteral("Copy"), parent)
{
    // The channels of the layout shown (the 3x6 screen has no layout code: its own strips).
    const CScreenLayout *shown = view.row().layout(view.layoutCode());
    const CScreenLayout &layout = shown ? *shown : view.row().startLayout();
    m_inFrom = channelList(inputNames(layout.inputs), 0, this);
    m_inTo = channelList(inputNames(layout.inputs), 1, this);
    m_outFrom = channelList(outputNames(layout.outputs), 0, this);
    m_outTo = channelList(outputNames(layout.outputs), 1, this);
    m_inOk = new QPushButton(QStringLiteral("OK"), this);
    m_outOk = new QPushButton(QStringLiteral("OK"), this);
    for (QPushButton *ok : {m_inOk, m_outOk})
        ok->setAutoDefault(false); // Enter does not copy
    m_inOk->setToolTip(QStringLiteral("Copy the first input's settings onto the second (not its name or mute)"));
    m_outOk->setToolTip(
        QStringLiteral("Copy the first output's settings onto the second (not its name, mute or sources)"));

    auto *row = new QHBoxLayout(this);
    row->addWidget(sidePair(QStringLiteral("Input"), m_inFrom, m_inTo, m_inOk, this));
    row->addWidget(sidePair(QStringLiteral("Output"), m_outFrom, m_outTo, m_outOk, this));

    connect(m_inOk, &QPushButton::clicked, this, [this] { copy(false); });
    connect(m_outOk, &QPushButton::clicked, this, [this] { copy(true); });
}

void CCopyDlg::copy(bool isOutput)
{
    // The lock is checked on every copy, not only when the dialog opened.
    if (refusedByLock(view()))
        return;
    QComboBox *from = isOutput ? m_outFrom : m_inFrom;
    QComboBox *to = isOutput ? m_outTo : m_inTo;
    // A list with no selection reports -1; nothing is copied then.
    if (from->currentIndex() < 0 || to->currentIndex() < 0)
        return;
    view().copyChannel(from->currentIndex(), to->currentIndex(), isOutput);
    say(QString::fromLatin1(kCopied));
}

void CCopyDlg::run(CProcessorView &view)
{
    if (refusedByLock(view))
        return;
    view.hideAllEditors();
    CCopyDlg dialog(view);
    dialog.exec();
}
