#include "views/ChannelStrip.h"

#include "controls/SLamp.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/XPStyleButton.h"
#include "model/Audio_InData.h"
#include "model/Audio_OutData.h"
#include "model/DataDefine.h"
#include "model/LinkTable.h"
#include "views/MdlDForm.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

using namespace MdlDForm;

namespace {

/// One per-channel button of a side: which, caption, x in dialog units and width.
struct ButtonPlace {
    CChannelStrip::Button which;
    const char *caption;
    int x;
    int width;
};

constexpr ButtonPlace kInputButtons[] = {
    {CChannelStrip::Mute, "Mute", 116, kButtonWidth}, {CChannelStrip::Gain, "Gain", 141, kButtonWidth},
    {CChannelStrip::Pol, "POL", 167, kButtonWidth},   {CChannelStrip::Delay, "Delay", 192, kButtonWidth},
    {CChannelStrip::Eq, "EQ", 217, kButtonWidth},
};
constexpr ButtonPlace kOutputButtons[] = {
    {CChannelStrip::Source, "Source", 266, kButtonWidth}, {CChannelStrip::Gain, "Gain", 292, kButtonWidth},
    {CChannelStrip::Pol, "POL", 317, kButtonWidth},       {CChannelStrip::Delay, "Delay", 342, kButtonWidth},
    {CChannelStrip::Eq, "EQ", 367, kButtonWidth},         {CChannelStrip::Xover, "Xover", 392, kButtonWidth},
    {CChannelStrip::Limit, "Limit", 417, kButtonWidth},   {CChannelStrip::Mute, "Mute", 442, kButtonWidth},
};

QColor colourOf(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

CChannelStrip::CChannelStrip(bool isInput, int index, QWidget *form, QWidget *linkBox)
    : m_isInput(isInput), m_index(index), m_linkBox(linkBox)
{
    const QString text = caption();
    QFont buttonFont(QString::fromLatin1(kFontFace));
    buttonFont.setPixelSize(kButtonFontPx);

    // Rows: inputs every 32 units from 160 (buttons of input A one unit higher), outputs
    // every 20 units from 159.
    const int rowY = isInput ? kInputRowY + kInputRowStep * index : kOutputRowY + kOutputRowStep * index;
    const int buttonY = isInput && index == 0 ? kInputFirstButtonY : rowY;

    m_label = new QLabel(text, form);
    place(m_label, isInput ? kInputLabelX : kOutputLabelX, rowY, kStripLabelWidth, kStripLabelHeight, form);

    m_name = new CSkinButton(form);
    m_name->setFlat(true);
    m_name->setEnabled(false);
    m_name->setFont(buttonFont);
    m_name->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(128,128,128); background: %1; color: %2; }")
                              .arg(nameButtonFace().name(), nameButtonText().name()));
    place(m_name, isInput ? kInputNameX : kOutputNameX, rowY, kNameWidth, kNameHeight, form);

    m_meter = new CSLamp(form);
    place(m_meter, isInput ? kInputMeterX : kOutputMeterX, rowY, kMeterWidth, kMeterHeight, form);

    const ButtonPlace *first = isInput ? std::begin(kInputButtons) : std::begin(kOutputButtons);
    const ButtonPlace *last = isInput ? std::end(kInputButtons) : std::end(kOutputButtons);
    for (const ButtonPlace *b = first; b != last; ++b)
        m_buttons[b->which] = makeButton(b->which, QString::fromLatin1(b->caption), b->x, buttonY, b->width, form);
    if (isInput)
        m_buttons[Noisegate] = makeButton(Noisegate, QStringLiteral("Noisegate"), kNoisegateX, rowY + kNoisegateDy,
                                          kNoisegateWidth, form);
    for (QPushButton *b : m_buttons)
        if (b)
            b->setFont(buttonFont);

    m_selector = new CXPStyleButton(text, form);
    const int selectorX = isInput ? kInputSelectorX[index] : kOutputSelectorX + kOutputSelectorStep * index;
    place(m_selector, selectorX, kSelectorY, kSelectorWidth, kSelectorHeight, form);
    m_selector->setFillColour(colourOf(isInput ? DataDefine::kInputColours[index] : DataDefine::kOutputColours[index]));

    const int linkX = (isInput ? kLinkInputX : kLinkOutputX) + kLinkStep * index;
    m_linkLabel = new QLabel(text, linkBox);
    m_linkLabel->setAlignment(Qt::AlignCenter);
    place(m_linkLabel, linkX, kLinkLabelY, kLinkListWidth, kStripLabelHeight, linkBox);
    m_linkList = new CSkinComboBox(linkBox);
    m_linkList->setFont(buttonFont);
    place(m_linkList, linkX, kLinkListY, kLinkListWidth, kLinkListHeight, linkBox);
}

QString CChannelStrip::caption() const
{
    return QStringLiteral("CH") + QString::fromStdString(m_isInput ? DataDefine::inputLetter(m_index)
                                                                   : DataDefine::outputDigit(m_index));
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

QPushButton *CChannelStrip::makeButton(Button, const QString &caption, int x, int y, int width, QWidget *form)
{
    auto *button = new CSkinButton(caption, form);
    place(button, x, y, width, kButtonHeight, form);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void CChannelStrip::setShown(bool shown)
{
    m_shown = shown;
    for (QWidget *w : std::initializer_list<QWidget *>{m_label, m_name, m_meter, m_selector, m_linkLabel, m_linkList})
        w->setVisible(shown);
    for (QPushButton *b : m_buttons)
        if (b)
            b->setVisible(shown);
}

QString CChannelStrip::muteCaption(int onFlag) { return onFlag ? QStringLiteral("On") : QStringLiteral("Mute"); }

QString CChannelStrip::polarityCaption(int polarity) { return polarity ? QStringLiteral("POL-") : QStringLiteral("POL+"); }

void CChannelStrip::showMute(int onFlag)
{
    m_buttons[Mute]->setText(muteCaption(onFlag));
    m_meter->setMute(onFlag == 0);
}

void CChannelStrip::showPolarity(int polarity) { m_buttons[Pol]->setText(polarityCaption(polarity)); }

void CChannelStrip::showRecord(const CAudio_InData &record)
{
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
    const QSignalBlocker blocker(m_linkList);
    m_linkList->clear();
    for (int g = 0; g < count; ++g)
        m_linkList->addItem(QString::fromStdString(m_isInput ? CLinkTable::inputGroupName(g)
                                                             : CLinkTable::outputGroupName(g)));
    m_linkList->setCurrentIndex(group < count ? group : -1);
}
