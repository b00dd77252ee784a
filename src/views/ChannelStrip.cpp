/*
 * Builds the widgets of one input or output strip at dialog-unit positions taken from a
 * CScreenRow, then updates their captions, tips and lamp from channel records. Most controls are
 * children of the form; the link label and drop-down go into the link box and are shifted by its
 * position. Controls the row does not ask for stay null, and the methods that touch an optional
 * control check for that.
 */
#include "views/ChannelStrip.h"

#include "controls/ControlColours.h"
#include "controls/SLamp.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "model/Audio_InData.h"
#include "model/Audio_OutData.h"
#include "scales/DataDefine.h"
#include "model/LinkTable.h"
#include "views/CaptionColour.h"
#include "views/ProcessorForm.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

using namespace ProcessorForm;

namespace {

QColor colourOf(uint32_t bgr)
{
    // The stored value holds red in its low byte and blue in bits 16 to 23: 0x0000FF gives pure
    // red.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

CChannelStrip::CChannelStrip(const CScreenRow &row, bool isInput, int index, QWidget *form, QWidget *linkBox)
    : m_isInput(isInput), m_index(index), m_linkBox(linkBox)
{
    const QString text = caption();
    QFont buttonFont(QString::fromLatin1(kFontFace));
    buttonFont.setPixelSize(kButtonFontPx);

    // Rows from the row's first y at its step (the first strip's buttons may sit off it).
    const CStripPlace &at = isInput ? row.inputPlace : row.outputPlace;
    // With rowY 40, rowStep 14 and index 2 the strip's row is at 68.
    const int rowY = at.rowY + at.rowStep * index;
    const int buttonY = index == 0 ? at.firstRowButtonY : rowY;

    // A screen whose selector row names the channels has no strip labels (x below 0).
    if (at.labelX >= 0) {
        m_label = new QLabel(text, form);
        place(m_label, at.labelX, rowY, kStripLabelWidth, kStripLabelHeight, form);
    }

    m_name = new CSkinButton(form);
    m_name->setToolTip(QStringLiteral("The name of %1").arg(channelText()));
    m_name->setFlat(true);
    m_name->setEnabled(false);
    m_name->setFont(buttonFont);
    m_name->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(128,128,128); background: %1; color: %2; }")
                              .arg(nameButtonFace().name(), nameButtonText().name()));
    place(m_name, at.nameX, rowY, kNameWidth, kNameHeight, form);

    m_meter = new CSLamp(form);
    m_meter->setToolTip(QStringLiteral("The level of %1 as the unit measures it").arg(channelText()));
    place(m_meter, at.meterX, rowY, kMeterWidth, kMeterHeight, form);

    // The buttons the row lists for this side; one below the row (the noise gate) sits
    // under the strip's own row, not under the first strip's raised buttons.
    for (const CStripButton &b : isInput ? row.inputButtons : row.outputButtons) {
        // A nonzero dy is measured from this strip's row; zero puts the button on buttonY, and a
        // zero width takes kButtonWidth.
        const int y = b.dy ? rowY + b.dy : buttonY;
        const int width = b.width ? b.width : kButtonWidth;
        // Buttons are indexed by kind, so kinds the row does not list stay null in m_buttons.
        m_buttons[b.kind] = makeButton(QString::fromLatin1(b.caption), b.x, y, width, form);
        m_buttons[b.kind]->setFont(buttonFont);
        // The tip text carries a %1 that arg fills with channelText, such as "input A".
        if (b.tip)
            m_buttons[b.kind]->setToolTip(QString::fromLatin1(b.tip).arg(channelText()));
    }

    m_selector = new CXPStyleButton(text, form);
    const CSelectorRow &sel = row.selectors;
    // Inputs take their x from a per-index list (0 past its end); outputs are evenly spaced, so
    // outputX 100 and step 30 put index 2 at 160.
    const int selectorX = isInput ? (index < int(sel.inputX.size()) ? sel.inputX[index] : 0)
                                  : sel.outputX + sel.outputStep * index;
    // A zero width or height in the row falls back to 27 by 11.
    place(m_selector, selectorX, sel.y, sel.width ? sel.width : 27, sel.height ? sel.height : 11, form);
    m_selector->setFillColour(colourOf(isInput ? DataDefine::kInputColours[index] : DataDefine::kOutputColours[index]));
    // Sets the starting caption colour and tip; the curve starts shown.
    showCurve(true);

    // Without a link box the link label and list stay null.
    if (!linkBox)
        return;
    const CDluRect &box = row.linkBox;
    // Inputs and outputs each have their own start offset in the box, then one kLinkStep per
    // channel.
    const int linkX = box.x + (isInput ? kLinkInputDx : kLinkOutputDx) + kLinkStep * index;
    m_linkLabel = new QLabel(text, linkBox);
    m_linkLabel->setAlignment(Qt::AlignCenter);
    place(m_linkLabel, linkX, box.y + kLinkLabelDy, kLinkListWidth, kStripLabelHeight, linkBox);
    m_linkList = new CSkinComboBox(linkBox);
    m_linkList->setFont(buttonFont);
    m_linkList->setToolTip(QStringLiteral("The link group of %1: linked channels follow each other's edits")
                               .arg(channelText()));
    place(m_linkList, linkX, box.y + kLinkListDy, kLinkListWidth, kLinkListHeight, linkBox);
}

QString CChannelStrip::caption() const
{
    return QStringLiteral("CH") + QString::fromStdString(m_isInput ? DataDefine::inputLetter(m_index)
                                                                   : DataDefine::outputDigit(m_index));
}

QString CChannelStrip::channelText() const
{
    return m_isInput ? QStringLiteral("input ") + QString::fromStdString(DataDefine::inputLetter(m_index))
                     : QStringLiteral("output ") + QString::fromStdString(DataDefine::outputDigit(m_index));
}

void CChannelStrip::showCurve(bool shown)
{
    // The channel colours stay; the caption takes black or white, whichever reads on the
    // face shown (the colour, or grey while the curve is hidden).
    m_selector->setSelected(shown);
    m_selector->setTextColour(CCaptionColour::on(shown ? m_selector->fillColour() : ControlColours::selectorGrey()));
    m_selector->setToolTip(shown ? QStringLiteral("Hide the curve of %1 on the graph").arg(channelText())
                                 : QStringLiteral("Show the curve of %1 on the graph").arg(channelText()));
}

void CChannelStrip::place(QWidget *w, int x, int y, int width, int height, const QWidget *parent)
{
    // Positions are the form's; a control inside the link box is moved into its frame
    // (the box is placed on the form before its strips are built).
    QRect r = dlu(x, y, width, height);
    if (parent == m_linkBox)
        r.translate(-parent->pos());
    w->setGeometry(r);
}

QPushButton *CChannelStrip::makeButton(const QString &caption, int x, int y, int width, QWidget *form)
{
    auto *button = new CSkinButton(caption, form);
    place(button, x, y, width, kButtonHeight, form);
    // NoFocus keeps a click from taking keyboard focus from other controls.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void CChannelStrip::setShown(bool shown)
{
    m_shown = shown;
    // Null entries, such as the label on a screen whose selector row names the channels, are
    // skipped.
    for (QWidget *w : std::initializer_list<QWidget *>{m_label, m_name, m_meter, m_selector, m_linkLabel, m_linkList})
        if (w)
            w->setVisible(shown);
    for (QPushButton *b : m_buttons)
        if (b)
            b->setVisible(shown);
}

// A nonzero flag means the channel is live and shows "On"; zero shows "Mute".
QString CChannelStrip::muteCaption(int onFlag) { return onFlag ? QStringLiteral("On") : QStringLiteral("Mute"); }

// Nonzero polarity shows as inverted, "POL-".
QString CChannelStrip::polarityCaption(int polarity) { return polarity ? QStringLiteral("POL-") : QStringLiteral("POL+"); }

void CChannelStrip::showMute(int onFlag)
{
    if (m_buttons[Mute]) {
        m_buttons[Mute]->setText(muteCaption(onFlag));
        // What a click will do.
        m_buttons[Mute]->setToolTip((onFlag ? QStringLiteral("Mute %1") : QStringLiteral("Unmute %1")).arg(channelText()));
    }
    // The lamp shows muted only when the flag is zero.
    m_meter->setMute(onFlag == 0);
}

void CChannelStrip::showPolarity(int polarity)
{
    if (m_buttons[Pol]) {
        m_buttons[Pol]->setText(polarityCaption(polarity));
        m_buttons[Pol]->setToolTip(polarity ? QStringLiteral("Set the polarity of %1 back to normal").arg(channelText())
                                            : QStringLiteral("Invert the polarity of %1").arg(channelText()));
    }
}

void CChannelStrip::showRecord(const CAudio_InData &record)
{
    // Both overloads read the same three fields, so input and output strips show records alike.
    m_name->setText(QString::fromStdString(record.name));
    showMute(record.onFlag);
    showPolarity(record.polarity);
}

void CChannelStrip::showRecord(const CAudio_OutData &record)
{
    m_name->setText(QString::fromStdString(record.name));
    showMute(record.onFlag);
    showPolarity(record.polarity);
}

void CChannelStrip::fillLinks(int count, int group)
{
    if (!m_linkList)
        return;
    // Blocks the drop-down's signals while it is refilled, so clearing and selecting do not reach
    // handlers as user choices.
    const QSignalBlocker blocker(m_linkList);
    m_linkList->clear();
    for (int g = 0; g < count; ++g)
        m_linkList->addItem(QString::fromStdString(m_isInput ? CLinkTable::inputGroupName(g)
                                                             : CLinkTable::outputGroupName(g)));
    // A group at or past count selects nothing: with count 4, group 5 leaves the list with no
    // current item.
    m_linkList->setCurrentIndex(group < count ? group : -1);
}
