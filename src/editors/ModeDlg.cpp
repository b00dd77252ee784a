/*
 * Shows the signal generator dialog: three radio buttons for normal, pink noise and tone, and a
 * frequency entry that counts only for the tone. It opens on the mode and frequency the program
 * holds. "Go" and "OK" both call go, which writes the choice into the program and sends the
 * generator block over the view's link; if sending fails, go puts the old values back. Geometry is
 * given in dialog units through ProcessorForm, and placeButtons widens the buttons and the dialog
 * when their text needs more room.
 */
#include "editors/ModeDlg.h"

#include "controls/NumEdit.h"
#include "link/LinkSession.h"
#include "model/Audio_Data.h"
#include "scales/ValueScale.h"
#include "views/CorvaneDoc.h"
#include "views/ProcessorForm.h"
#include "views/ProcessorView.h"

#include "controls/DialogKeys.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using ProcessorForm::dlu;

namespace {

// The dialog in dialog units.
constexpr int kWidth = 127, kHeight = 84;
constexpr int kRadioX = 8, kRadioWidth = 58, kRadioHeight = 12;
// Indexed by mode; the entry and its unit use the Tone row, so they sit beside the third radio
// button.
constexpr int kRadioY[3] = {8, 22, 36};
constexpr int kEntryX = 66, kEntryWidth = 34, kUnitX = 102;
constexpr int kButtonY = 62, kButtonWidth = 34, kButtonHeight = 14;
constexpr int kButtonX = 6, kButtonGap = 6; // "Go", "OK", "Cancel" from the left

constexpr int kMinHz = 20, kMaxHz = 20000;

} // namespace

CModeDlg::CModeDlg(CProcessorView &view, QWidget *parent)
    : QDialog(parent ? parent : &view), m_view(view)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Signal Gen"));

    const QString captions[3] = {QStringLiteral("Normal"), QStringLiteral("Pink Noise"),
                                 QStringLiteral("Tones") + QChar(0xFF1A)};
    const char *tips[3] = {"The unit plays its inputs", "The unit plays pink noise instead of its inputs",
                           "The unit plays a tone of the frequency beside instead of its inputs"};
    for (int mode = 0; mode < 3; ++mode) {
        m_modes[mode] = new QRadioButton(captions[mode], this);
        m_modes[mode]->setGeometry(dlu(kRadioX, kRadioY[mode], kRadioWidth, kRadioHeight));
        m_modes[mode]->setToolTip(QString::fromLatin1(tips[mode]));
        connect(m_modes[mode], &QRadioButton::clicked, this, [this, mode] { onModeChosen(mode); });
    }
    m_freq = new CNumEdit(this);
    m_freq->setKind(CValueScale::Hertz);
    m_freq->setRange(kMinHz, kMaxHz);
    m_freq->setGeometry(dlu(kEntryX, kRadioY[Tone], kEntryWidth, kRadioHeight));
    m_freq->setToolTip(QStringLiteral("The tone's frequency, 20 to 20000 Hz"));
    auto *unit = new QLabel(QStringLiteral("Hz"), this);
    unit->setGeometry(dlu(kUnitX, kRadioY[Tone], 16, kRadioHeight));

    m_go = new QPushButton(QStringLiteral("Go"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Focus never makes one of these the default button that Enter would press.
    for (QPushButton *b : {m_go, m_ok, m_cancel})
        b->setAutoDefault(false);
    placeButtons();
    m_go->setToolTip(QStringLiteral("Send the setting to the unit and keep the dialog"));
    m_ok->setToolTip(QStringLiteral("Send the setting to the unit and close"));
    m_cancel->setToolTip(QStringLiteral("Close without sending"));
    connect(m_go, &QPushButton::clicked, this, [this] { go(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        go();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    m_message = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };

    // Opens on what the program holds.
    const CAudio_Data &program = m_view.document()->program();
    // A stored mode outside Normal..Tone opens as Normal, and the frequency is clamped to
    // 20..20000.
    const int mode = program.generatorMode >= Normal && program.generatorMode <= Tone ? program.generatorMode : Normal;
    m_freq->setValue(std::clamp(program.generatorFreq, kMinHz, kMaxHz));
    m_modes[mode]->setChecked(true);
    // Called directly because setChecked does not emit clicked, so the entry's read-only state
    // would otherwise not be set.
    onModeChosen(mode);
}

void CModeDlg::placeButtons()
{
    int x = ProcessorForm::px(kButtonX);
    for (QPushButton *b : {m_go, m_ok, m_cancel}) {
        b->ensurePolished();
        const int w = std::max(ProcessorForm::px(kButtonWidth), b->sizeHint().width());
        b->setGeometry(x, ProcessorForm::py(kButtonY), w, ProcessorForm::py(kButtonHeight));
        x += w + ProcessorForm::px(kButtonGap);
    }
    // The loop added one gap too many; it is taken off, and the left margin is repeated on the
    // right. Example: with a 10 px margin, a 10 px gap and three 60 px buttons, x ends at 220, so
    // needed is 220 - 10 + 10 = 220.
    const int needed = x - ProcessorForm::px(kButtonGap) + ProcessorForm::px(kButtonX);
    setFixedSize(std::max(ProcessorForm::px(kWidth), needed), ProcessorForm::py(kHeight));
}

void CModeDlg::showEvent(QShowEvent *event)
{
    // Run again here because button sizes can change with the style and font the dialog has once
    // it is shown.
    placeButtons();
    QDialog::showEvent(event);
}

int CModeDlg::chosenMode() const
{
    for (int mode = 0; mode < 3; ++mode)
        if (m_modes[mode]->isChecked())
            return mode;
    return Normal;
}

void CModeDlg::onModeChosen(int mode)
{
    const bool tone = mode == Tone;
    m_freq->setReadOnly(!tone);
    // Outside tone mode the entry takes no focus, so tabbing skips it.
    m_freq->setFocusPolicy(tone ? Qt::StrongFocus : Qt::NoFocus);
    if (tone)
        m_freq->setFocus(Qt::OtherFocusReason);
}

bool CModeDlg::go()
{
    // Text typed but not yet committed counts, clamped to 20..20000 with the text corrected.
    m_freq->commitText();
    const int mode = chosenMode();
    const int hz = m_freq->storedValue();
    CAudio_Data &program = m_view.document()->program();
    // Nothing is sent when both the mode and the entry match the program.
    if (mode == program.generatorMode && hz == program.generatorFreq)
        return false;
    if (!m_view.isLinkOpen()) {
        // Nothing is stored either: once linked, "Go" sends the same choice.
        m_message(notLinkedMessage());
        return false;
    }
    const int oldMode = program.generatorMode;
    const int oldHz = program.generatorFreq;
    // The frequency is written only for a tone, so the program keeps its stored frequency for the
    // other modes.
    if (mode == Tone)
        program.setGeneratorFreq(hz);
    program.generatorMode = mode;
    // A true result keeps the new values as the ones the unit now holds.
    if (m_view.sendBlock(CProcessorView::BlockSignalGenerator))
        return true;
    // The link closed under us (or a transfer holds it): the program keeps what the unit has.
    program.generatorMode = oldMode;
    program.generatorFreq = oldHz;
    m_message(notLinkedMessage());
    return false;
}

QString CModeDlg::notLinkedMessage()
{
    return QString::fromLatin1(CLinkSession::kPleaseLink)
           + QStringLiteral("\nThe signal generator was not set: this screen has no link to a unit. "
                            "Connect with \"Connection\" first, then press \"Go\" again.");
}

void CModeDlg::keyPressEvent(QKeyEvent *event)
{
    // keepOpen gets the key first; keys it does not take go to QDialog's own handling.
    if (!CDialogKeys::keepOpen(this, event, CDialogKeys::KeepFocus))
        QDialog::keyPressEvent(event);
}
