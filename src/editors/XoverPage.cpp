/*
 * Shows the crossover of the one output the tabbed editor is on: for the high-pass and the
 * low-pass a shade button, a frequency entry with its spin, a slope list and three characteristic
 * radio buttons. load fills the controls from the program's output for channel(). Each edit
 * handler sends one part through setCrossover, passing false where the crossover window passes
 * true, along with the page's token, then repaints the graph. Every handler and load return at
 * once while the editor is on an input channel.
 */
#include "editors/XoverPage.h"

#include "controls/ButtonRadio.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SkinComboBox.h"
#include "controls/graph/FStatic.h"
#include "editors/XoverRule.h"
#include "model/Audio_Data.h"
#include "scales/UnitRanges.h"
#include "scales/ValueScale.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include <QLabel>

using ProcessorForm::dlu;
using Part = CEditService::CrossoverPart;

namespace {

// The page in dialog units: a row for the high-pass, one for the low-pass, a message line.
constexpr int kWidth = 528, kHeight = 94;
constexpr int kHighY = 12, kLowY = 40, kRowHeight = 14;
constexpr int kButtonX = 8, kButtonWidth = 36;
constexpr int kEntryX = 52, kEntryWidth = 44, kSpinWidth = 10;
constexpr int kSlopeX = 130, kSlopeWidth = 50;
// The radio buttons sit at 200, 262 and 324 units; their group is 2 * 62 + 56 = 180 units wide.
constexpr int kRadioX = 200, kRadioWidth = 56, kRadioStep = 62;
constexpr int kMessageY = 68;

// The radio buttons in the order they stand, and the characteristic each sets.
struct RadioEntry {
    const char *caption;
    int family;
};
constexpr RadioEntry kRadios[] = {{"L_R", CFilter::LinkwitzRiley}, {"BTWorth", CFilter::Butterworth},
                                  {"Bessel", CFilter::Bessel}};

} // namespace

CXoverPage::CXoverPage(CProcessorView &view, QWidget *parent) : CEditorPage(view, parent)
{
    resize(ProcessorForm::px(kWidth), ProcessorForm::py(kHeight));
    build(true, kHighY);
    build(false, kLowY);
    m_message = new QLabel(this);
    // The message line spans the page less a margin of kButtonX on each side: 528 - 16 = 512
    // units.
    m_message->setGeometry(dlu(kButtonX, kMessageY, kWidth - 2 * kButtonX, 20));
    m_message->setWordWrap(true);
}

void CXoverPage::build(bool highPass, int y)
{
    Side &s = highPass ? m_high : m_low;
    const QString which = highPass ? QStringLiteral("high-pass") : QStringLiteral("low-pass");
    s.button = new QPushButton(highPass ? QStringLiteral("Hpf") : QStringLiteral("Lpf"), this);
    s.button->setGeometry(dlu(kButtonX, y, kButtonWidth, kRowHeight));
    s.button->setToolTip(QStringLiteral("Shade the %1 on the graph").arg(which));
    // The button only repaints the graph; it changes no setting.
    connect(s.button, &QPushButton::clicked, this, [this, highPass] { repaintGraph(highPass); });

    s.freq = new CNumEdit(this);
    s.freq->setGeometry(dlu(kEntryX, y, kEntryWidth, kRowHeight));
    s.freq->setKind(highPass ? CValueScale::HighPassHz : CValueScale::LowPassHz);
    s.freq->setToolTip(QStringLiteral("The %1 frequency, 20 to 20000 Hz").arg(which));
    s.spin = new CNumSpin(this);
    s.spin->setGeometry(dlu(kEntryX + kEntryWidth, y, kSpinWidth, kRowHeight));
    s.spin->setBuddy(s.freq);
    const CUnitRanges::Range hz = CUnitRanges::anyModel(CUnitRanges::CrossoverFreq);
    s.spin->setRange(hz.min, hz.max);
    auto *unit = new QLabel(QStringLiteral("Hz"), this);
    unit->setGeometry(dlu(kEntryX + kEntryWidth + kSpinWidth + 3, y, 14, kRowHeight));
    connect(s.freq, &CNumEdit::valueEdited, this, [this, highPass](int v) { onFrequency(highPass, v); });
    connect(s.spin, &CNumSpin::valueEdited, this, [this, highPass](int v) { onFrequency(highPass, v); });

    s.slope = new CSkinComboBox(this);
    s.slope->addItems({QStringLiteral("12dB"), QStringLiteral("18dB"), QStringLiteral("24dB"), QStringLiteral("48dB")});
    s.slope->setGeometry(dlu(kSlopeX, y, kSlopeWidth, kRowHeight));
    s.slope->setToolTip(QStringLiteral("The %1 slope").arg(which));
    connect(s.slope, &QComboBox::activated, this, [this, highPass](int index) { onSlope(highPass, index); });

    // Each filter's three buttons exclude each other, so each set has a parent of its own.
    auto *group = new QWidget(this);
    group->setGeometry(dlu(kRadioX, y, 2 * kRadioStep + kRadioWidth, kRowHeight));
    for (int i = 0; i < 3; ++i) {
        auto *b = new CButtonRadio(QString::fromLatin1(kRadios[i].caption), group);
        b->setGeometry(dlu(kRadioStep * i, 0, kRadioWidth, kRowHeight));
        b->setToolTip(QStringLiteral("Make the %1 a %2 filter").arg(which, b->text()));
        const int family = kRadios[i].family;
        // Indexed by family code, so familyButton(highPass, code) finds a code's button wherever
        // it stands; the codes must fall in 0..2 to fit the array of three.
        s.family[family] = b;
        connect(b, &QPushButton::clicked, this, [this, highPass, family] { onFamily(highPass, family); });
    }
}

QString CXoverPage::message() const { return m_message->text(); }

void CXoverPage::load()
{
    // No output is read for an input channel, so the controls keep whatever they last showed.
    if (isInputChannel())
        return; // the page edits outputs only
    const CAudio_OutData &out = program().output(channel());
    for (const bool highPass : {true, false}) {
        const Side &s = side(highPass);
        const CFilter &f = highPass ? out.eq.highPass() : out.eq.lowPass();
        s.spin->setPosition(f.freq);
        s.slope->setCurrentIndex(f.slope);
        for (int family = 0; family < 3; ++family)
            s.family[family]->setChecked(family == f.family);
    }
    // A refusal left from an earlier edit is dropped when the page loads again.
    m_message->clear();
}

void CXoverPage::onFrequency(bool highPass, int hz)
{
    if (isInputChannel())
        return;
    const CAudio_OutData &out = program().output(channel());
    // The same rule as the crossover window: a refused value is not sent, its reason shows and the
    // spin returns to the stored frequency.
    if (!CXoverRule::allows(out, highPass, hz)) {
        m_message->setText(QString::fromStdString(CXoverRule::refusal(out, highPass, hz)));
        side(highPass).spin->setPosition((highPass ? out.eq.highPass() : out.eq.lowPass()).freq);
        return;
    }
    m_message->clear();
    edits().setCrossover(channel(), highPass, Part::Frequency, hz, false, token());
    repaintGraph(highPass);
}

void CXoverPage::onSlope(bool highPass, int index)
{
    if (isInputChannel())
        return;
    // Slope and family choices carry no crossover rule and are always sent.
    edits().setCrossover(channel(), highPass, Part::Slope, index, false, token());
    repaintGraph(highPass);
}

void CXoverPage::onFamily(bool highPass, int family)
{
    if (isInputChannel())
        return;
    edits().setCrossover(channel(), highPass, Part::Family, family, false, token());
    repaintGraph(highPass);
}

void CXoverPage::repaintGraph(bool highPass)
{
    CFStatic *graph = view().graph();
    if (!graph)
        return;
    // Only when the graph is drawing this output's crossover is the edited filter shaded; in any
    // other mode or on another output it is simply redrawn.
    if (graph->mode() == CFStatic::Crossover && graph->output() == channel())
        graph->repaint(CXoverRule::filterIndex(highPass));
    else
        graph->update();
}
