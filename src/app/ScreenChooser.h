#pragma once

#include <QFrame>
#include <QList>

struct CScreenRow;
class QPushButton;

/// What the empty screen area offers once the last screen is closed: a short text and one
/// button per screen that can be built, so that a screen is one click away again.
class CScreenChooser : public QFrame {
    Q_OBJECT
public:
    explicit CScreenChooser(QWidget *parent = nullptr);

    /// The buttons, one per built screen, in the order of the screen table.
    const QList<QPushButton *> &buttons() const { return m_buttons; }

signals:
    /// The button of this screen row was clicked.
    void screenChosen(const CScreenRow *row);

private:
    QList<QPushButton *> m_buttons;
};
