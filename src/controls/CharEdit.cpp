#include "controls/CharEdit.h"

#include <QRegularExpressionValidator>

namespace {
// printable characters of one byte: ASCII and the Latin-1 upper half
const char *const kNameCharacters = "[\\x{20}-\\x{7E}\\x{A0}-\\x{FF}]*";
} // namespace

CCharEdit::CCharEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kNameCharacters)), this));
}

bool CCharEdit::isAccepted(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
}
