/*
 * Builds a fixed-size About dialog with a 48-pixel application icon beside the version text and an
 * OK button that closes it by accepting.
 */
#include "app/AboutDlg.h"

#include "app/AppIcon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    // Removes the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *icon = new QLabel(this);
    icon->setPixmap(CAppIcon::pixmap(48));
    auto *text = new QLabel(QString::fromLatin1(kVersionText), this);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    // A stretch factor of 1 gives any spare width to the text rather than the icon.
    row->addWidget(text, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // SetFixedSize locks the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
