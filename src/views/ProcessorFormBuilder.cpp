/*
 * Builds a processor screen's widgets on the form in a fixed order from the row, turning each
 * dialog-unit rectangle into pixels with the ProcessorForm helpers, and gathers them into a
 * CProcessorWidgets that build() moves out. Optional parts (link box, progress bar, status line,
 * input-type lists) are made only where the row gives them. The link box is made before the
 * channel strips, which receive it. anchorRouting runs last because it reads the strip buttons'
 * geometry.
 */
#include "views/ProcessorFormBuilder.h"

#include "controls/GradientProgressCtrl.h"
#include "controls/SkinButton.h"
#include "controls/SkinComboBox.h"
#include "controls/SxGroupBox.h"
#include "controls/graph/FStatic.h"
#include "controls/OutSelLine.h"
#include "views/LinkStatus.h"
#include "views/ProcessorForm.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

using namespace ProcessorForm;

CProcessorWidgets CProcessorFormBuilder::build()
{
    // Styled first so the form has its font, palette and size before any child is made.
    styleForm();
    buildCommandBar();
    m_ui.graph = new CFStatic(m_form);
    m_ui.graph->setGeometry(dlu(m_row.graph));
    m_ui.routing = new COutSelLine(m_form);
    m_ui.routing->setGeometry(dlu(m_row.routing));
    // Without a known box none is made, and the strips later receive m_ui.linkBox as it stands.
    if (m_row.linkBox.known()) {
        m_ui.linkBox = new CSxGroupBox(QStringLiteral("Link"), m_form);
        m_ui.linkBox->setGeometry(dlu(m_row.linkBox));
    }
    // After the link box, which each strip is handed.
    buildChannels();
    buildInputTypes();
    if (m_row.status.known()) {
        m_ui.status = new CLinkStatus(m_form);
        QFont font(QString::fromLatin1(kFontFace));
        // A pixel size rather than points, so the two lines fit the row's fixed rectangle.
        font.setPixelSize(kStatusFontPx); // two lines between the input types and the link box
        m_ui.status->setFont(font);
        m_ui.status->setContentsMargins(0, 0, 0, 0);
        m_ui.status->setGeometry(dlu(m_row.status));
    }
    anchorRouting();
    // Moves the widgets out, leaving m_ui moved-from, so a second build would have nothing to hand
    // back.
    return std::move(m_ui);
}

void CProcessorFormBuilder::styleForm()
{
    QFont font(QString::fromLatin1(kFontFace));
    font.setPointSize(kFontPt);
    m_form->setFont(font);
    QPalette pal = m_form->palette();
    pal.setColor(QPalette::Window, formBackground());
    pal.setColor(QPalette::WindowText, labelText());
    m_form->setPalette(pal);
    m_form->setAutoFillBackground(true);
    // For the 4x8 row, 581 x 352 units give lround(581*1.75)=1017 by lround(352*1.818)=640 pixels,
    // used as both size and minimum.
    m_form->resize(formSize(m_row));
    m_form->setMinimumSize(formSize(m_row));
}

void CProcessorFormBuilder::buildCommandBar()
{
    for (const CBarButton &b : m_row.bar) {
        const QString caption = QString::fromLatin1(b.caption);
        // The progress bar is made just before the connect button so it precedes it in creation
        // order.
        if (b.action == CBarButton::Connection) {
            // The connection wires it once the link exists; the progress bar sits before it.
            if (m_row.progress.known()) {
                m_ui.progress = new CGradientProgressCtrl(m_form);
                m_ui.progress->setGeometry(dlu(m_row.progress));
                m_ui.progress->setToolTip(QStringLiteral("How far the transfer with the unit has come"));
            }
            m_ui.connectButton = new CSkinButton(caption, m_form);
            if (b.tip)
                m_ui.connectButton->setToolTip(QString::fromLatin1(b.tip));
            m_ui.connectButton->setCheckable(true);
            m_ui.connectButton->setGeometry(dlu(b.place));
            m_ui.connectButton->setEnabled(b.enabled);
            // The connect button stays out of commandButtons and commandDialogs, so those two
            // lists stay index-matched over the other buttons only.
            continue;
        }
        auto *button = new CSkinButton(caption, m_form);
        button->setGeometry(dlu(b.place));
        if (b.tip)
            button->setToolTip(QString::fromLatin1(b.tip));
        button->setEnabled(b.enabled);
        m_ui.commandButtons << button;
        // Kept parallel to commandButtons: entry i is button i's dialog.
        m_ui.commandDialogs << b.dialog;
        if (b.action == CBarButton::ModelMenu) {
            m_ui.deviceButton = button;
            m_ui.deviceMenu = new QMenu(m_form);
            // Layouts without menu text get no entry; each action carries its layout code as data.
            for (const CScreenLayout &layout : m_row.layouts)
                if (layout.menuText)
                    m_ui.deviceMenu->addAction(QString::fromLatin1(layout.menuText))->setData(layout.layoutCode);
        }
    }
    // A bar with no Connection entry still gets the progress bar, made after all its buttons.
    if (!m_ui.progress && m_row.progress.known()) {
        m_ui.progress = new CGradientProgressCtrl(m_form);
        m_ui.progress->setGeometry(dlu(m_row.progress));
        m_ui.progress->setToolTip(QStringLiteral("How far the transfer with the unit has come"));
    }
}

void CProcessorFormBuilder::buildChannels()
{
    // Strips are numbered from 0 on each side, inputs before outputs.
    for (int n = 0; n < m_row.inputs; ++n)
        m_ui.inputs.push_back(std::make_unique<CChannelStrip>(m_row, true, n, m_form, m_ui.linkBox));
    for (int n = 0; n < m_row.outputs; ++n)
        m_ui.outputs.push_back(std::make_unique<CChannelStrip>(m_row, false, n, m_form, m_ui.linkBox));
}

void CProcessorFormBuilder::buildInputTypes()
{
    // A y of 0 means the row has no input-type lists; all four label and list fields are left as
    // they were.
    if (m_row.inputTypeY == 0)
        return;
    auto make = [this](const QString &caption, const QString &tip, int labelX, int listX, QLabel *&label,
                       QComboBox *&list) {
        label = new QLabel(caption, m_form);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(dlu(labelX, m_row.inputTypeY, kModeLabelWidth, kModeHeight));
        list = new CSkinComboBox(m_form);
        // Index 0 is Analog and 1 is Digital.
        list->addItems({QStringLiteral("Analog"), QStringLiteral("Digital")});
        list->setGeometry(dlu(listX, m_row.inputTypeY, kModeListWidth, kModeHeight));
        list->setToolTip(tip);
    };
    // The form's captions double the ampersand so that it shows as one.
    make(QStringLiteral("CHA&B Mode_Sel"), QStringLiteral("Whether inputs A and B take an analog or a digital signal"),
         kModeAbLabelX, kModeAbListX, m_ui.modeAbLabel, m_ui.modeAb);
    // Same shape as the A/B pair, at the C/D x positions.
    make(QStringLiteral("CHC&D Mode_Sel"), QStringLiteral("Whether inputs C and D take an analog or a digital signal"),
         kModeCdLabelX, kModeCdListX, m_ui.modeCdLabel, m_ui.modeCd);
}

void CProcessorFormBuilder::anchorRouting()
{
    // The routing lines meet input i at its "EQ" button and output i at its "Source" button.
    for (int n = 0; n < int(m_ui.inputs.size()); ++n)
        if (QPushButton *eq = m_ui.inputs[n]->button(CChannelStrip::Eq)) {
            // Strips without an Eq button are passed by.
            const QRect r = eq->geometry();
            // QRect's bottom is top+height-1, so +1 gives the end one past the button: a 100 top
            // with 18 height gives 100 to 118.
            m_ui.routing->setInputAnchor(r.top(), r.bottom() + 1, n);
        }
    for (int n = 0; n < int(m_ui.outputs.size()); ++n)
        if (QPushButton *source = m_ui.outputs[n]->button(CChannelStrip::Source)) {
            const QRect r = source->geometry();
            // Outputs anchor on their Source button the same way.
            m_ui.routing->setOutputAnchor(r.top(), r.bottom() + 1, n);
        }
}
