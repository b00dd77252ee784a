#pragma once

#include <QLineEdit>

/// The name box: takes every character that fits in one byte of the unit's character set and
/// drops the rest, typed or pasted.
class CCharEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CCharEdit(QWidget *parent = nullptr);

    /// True for a character the name box takes.
    static bool isAccepted(QChar c);
};
