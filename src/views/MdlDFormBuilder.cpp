/*
 * Makes the 4x8 form's controls and places them by converting dialog units to pixels through
 * MdlDForm's dlu. build runs the steps in a fixed order: the link box must exist before the strips
 * that are handed it, and the strips must exist before the routing anchors read their button
 * geometry. Everything collects in m_ui, which build moves out at the end.
 */
#include "views/MdlDFormBuilder.h"

#include "controls/GradientProgressCtrl.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/SxGroupBox.h"
#include "controls/graph/FStatic.h"
#include "editors/OutSelLine.h"
#include "model/DataDefine.h"
#include "views/MdlDConnection.h"
#include "views/MdlDForm.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

using namespace MdlDForm;

namespace {

/// The device menu: caption and the layout it selects.
struct LayoutChoice {
    const char *caption;
    int layoutCode;
};
// Each caption becomes a device-menu action whose data is its layout code.
constexpr LayoutChoice kLayoutChoices[] = {
    {"Arden-A", DataDefine::kLayout24}, {"Arden-B", DataDefine::kLayout26}, {"Arden-D", DataDefine::kLayout48}};

/// The command bar's dialog buttons, left to right after "Data View"; their dialogs come
/// with later screens, so they start disabled.
constexpr const char *kBarCaptions[] = {"Program", "Ch Setup", "Copy", "System"};

} // namespace

CMdlDWidgets CMdlDFormBuilder::build()
{
    styleForm();
    buildCommandBar();
    m_ui.graph = new CFStatic(m_form);
    // Example: x 4 and width 574 dlu give px(4) = 7 and px(578) = lround(1011.5) = 1012, so the
    // graph spans pixels 7..1011, 1005 wide.
    m_ui.graph->setGeometry(dlu(kGraphX, kGraphY, kGraphWidth, kGraphHeight));
    m_ui.routing = new COutSelLine(m_form);
    m_ui.routing->setGeometry(dlu(kRoutingX, kRoutingY, kRoutingWidth, kRoutingHeight));
    // This is made before buildChannels, which hands m_ui.linkBox to every strip; built later, the
    // strips would receive nullptr.
    m_ui.linkBox = new CSxGroupBox(QStringLiteral("Link"), m_form);
    m_ui.linkBox->setGeometry(dlu(kLinkBoxX, kLinkBoxY, kLinkBoxWidth, kLinkBoxHeight));
    buildChannels();
    buildInputTypes();
    // This reads the strips' button geometry, so it must follow buildChannels, which fills inputs
    // and outputs.
    anchorRouting();
    // The strips' unique pointers move out with the result, leaving m_ui's arrays empty.
    return std::move(m_ui);
}

void CMdlDFormBuilder::styleForm()
{
    QFont font(QString::fromLatin1(kFontFace));
    font.setPointSize(kFontPt);
    m_form->setFont(font);
    QPalette pal = m_form->palette();
    pal.setColor(QPalette::Window, formBackground());
    pal.setColor(QPalette::WindowText, labelText());
    m_form->setPalette(pal);
    m_form->setAutoFillBackground(true);
    m_form->resize(formSize());
    m_form->setMinimumSize(formSize());
}

void CMdlDFormBuilder::buildCommandBar()
{
    // Every bar button starts disabled and is appended to commandButtons in creation order.
    auto add = [this](const QString &caption, int x, int width) {
        auto *button = new CSkinButton(caption, m_form);
        button->setGeometry(dlu(x, kBarY, width, kBarHeight));
        button->setEnabled(false);
        m_ui.commandButtons << button;
        return button;
    };
    add(QStringLiteral("Data View"), kDataViewX, kDataViewWidth);
    // The four captions land at x 63, 122, 181 and 240 dlu, so the loop leaves x at 299 for
    // "Device".
    int x = kBarFirstX;
    for (const char *caption : kBarCaptions) {
        add(QString::fromLatin1(caption), x, kBarWidth);
        x += kBarStep;
    }
    m_ui.deviceButton = add(QStringLiteral("Device"), x, kBarWidth);
    // "Device" is the only bar button enabled here, since its menu of layouts is built right
    // below.
    m_ui.deviceButton->setEnabled(true);
    m_ui.deviceMenu = new QMenu(m_form);
    for (const LayoutChoice &choice : kLayoutChoices)
        m_ui.deviceMenu->addAction(QString::fromLatin1(choice.caption))->setData(choice.layoutCode);

    m_ui.progress = new CGradientProgressCtrl(m_form);
    m_ui.progress->setGeometry(dlu(kProgressX, kProgressY, kProgressWidth, kProgressHeight));

    // The connection wires it once the link exists.
    m_ui.connectButton = new CSkinButton(QString::fromLatin1(CMdlDConnection::kConnectCaption), m_form);
    // Checkable, so the button can show a held-down state.
    m_ui.connectButton->setCheckable(true);
    m_ui.connectButton->setGeometry(dlu(kConnectX, kBarY, kConnectWidth, kBarHeight));
}

void CMdlDFormBuilder::buildChannels()
{
    // The index n is 0-based: inputs 0..3 and outputs 0..7, each strip given the form and the link
    // box.
    for (int n = 0; n < CMdlDWidgets::kInputs; ++n)
        m_ui.inputs[n] = std::make_unique<CChannelStrip>(true, n, m_form, m_ui.linkBox);
    for (int n = 0; n < CMdlDWidgets::kOutputs; ++n)
        m_ui.outputs[n] = std::make_unique<CChannelStrip>(false, n, m_form, m_ui.linkBox);
}

void CMdlDFormBuilder::buildInputTypes()
{
    auto make = [this](const QString &caption, int labelX, int listX, QLabel *&label, QComboBox *&list) {
        label = new QLabel(caption, m_form);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(dlu(labelX, kModeY, kModeLabelWidth, kModeHeight));
        list = new CSkinComboBox(m_form);
        // Index 0 is "Analog" and index 1 is "Digital" in both lists.
        list->addItems({QStringLiteral("Analog"), QStringLiteral("Digital")});
        list->setGeometry(dlu(listX, kModeY, kModeListWidth, kModeHeight));
    };
    // The form's captions double the ampersand so that it shows as one.
    make(QStringLiteral("CHA&B Mode_Sel"), kModeAbLabelX, kModeAbListX, m_ui.modeAbLabel, m_ui.modeAb);
    // The C/D pair sits on the same row at y 284, its label at 113 and its list at 179 dlu.
    make(QStringLiteral("CHC&D Mode_Sel"), kModeCdLabelX, kModeCdListX, m_ui.modeCdLabel, m_ui.modeCd);
}

void CMdlDFormBuilder::anchorRouting()
{
    // The routing lines meet input i at its "EQ" button and output i at its "Source" button.
    for (int n = 0; n < CMdlDWidgets::kInputs; ++n) {
        const QRect r = m_ui.inputs[n]->button(CChannelStrip::Eq)->geometry();
        // bottom() + 1 hands the routing an exclusive end: a button spanning y 159..169 dlu is
        // pixels 289..306, so the end passed is 307.
        m_ui.routing->setInputAnchor(r.top(), r.bottom() + 1, n);
    }
    for (int n = 0; n < CMdlDWidgets::kOutputs; ++n) {
        const QRect r = m_ui.outputs[n]->button(CChannelStrip::Source)->geometry();
        // Outputs anchor at their "Source" button rather than "EQ", with the same exclusive end.
        m_ui.routing->setOutputAnchor(r.top(), r.bottom() + 1, n);
    }
}
