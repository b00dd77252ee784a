/*
 * Builds a panel with a prompt and one button for each screen row CScreenViews can make, in
 * CScreenRow::all() order. Each button emits screenChosen with a pointer to its row.
 */
#include "app/ScreenChooser.h"

#include "link/ScreenRow.h"
#include "views/ScreenViews.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CScreenChooser::CScreenChooser(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ScreenChooser"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    auto *text = new QLabel(QStringLiteral("No screen is open. Open one:"), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    for (const CScreenRow &row : CScreenRow::all()) {
        // Rows the views cannot build get no button.
        if (!CScreenViews::canMake(row))
            continue;
        const CScreenLayout &shown = row.startLayout();
        // Example: a start layout of 2 inputs and 4 outputs gives "2x4 screen", followed by the
        // row's device menu text in parentheses when it has one.
        QString caption = QStringLiteral("%1x%2 screen").arg(shown.inputs).arg(shown.outputs);
        if (row.deviceMenuText)
            caption += QStringLiteral(" (%1)").arg(QString::fromLatin1(row.deviceMenuText));
        auto *button = new QPushButton(caption, this);
        button->setToolTip(QStringLiteral("Open a fresh %1 with a new program").arg(caption));
        // The address of the table's own row is captured, so those rows must stay in place while
        // the chooser lives.
        const CScreenRow *target = &row;
        connect(button, &QPushButton::clicked, this, [this, target] { emit screenChosen(target); });
        layout->addWidget(button);
        m_buttons << button;
    }
    // Gives the panel its natural size at once; updateChooser resizes it again before placing it.
    adjustSize();
}
