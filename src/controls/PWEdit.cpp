/*
 * A masked entry box of at most kMaxChars characters; the validator and isAccepted both allow only
 * ASCII digits and letters.
 */
#include "controls/PWEdit.h"

#include <QRegularExpressionValidator>

CPWEdit::CPWEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(kMaxChars);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), this));
}

bool CPWEdit::isAccepted(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
