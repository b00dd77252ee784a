#pragma once

#include <QLineEdit>

/// The password box: masked, eight characters at most, only 0-9, A-Z and a-z.
class CPWEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CPWEdit(QWidget *parent = nullptr);

    static constexpr int kMaxChars = 8;
    /// True for a character a password may hold.
    static bool isAccepted(QChar c);
};
