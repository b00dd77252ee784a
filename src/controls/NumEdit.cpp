#include "controls/NumEdit.h"

#include "controls/ControlColours.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kWheelNotch = 120;
}

CNumEdit::CNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(ControlColours::kNumEditMaxChars);
    connect(this, &QLineEdit::textEdited, this, [this] { m_textChanged = true; });
    rebuildText();
}

void CNumEdit::setScale(const CValueScale &scale)
{
    m_scale = scale.withRange(scale.minimum(), std::max(scale.minimum(), scale.maximum()));
    storeValue(m_scale.minimum());
}

void CNumEdit::setRange(int minimum, int maximum)
{
    m_scale = m_scale.withRange(minimum, std::max(minimum, maximum));
    storeValue(minimum);
}

bool CNumEdit::setValue(int code)
{
    if (!m_scale.contains(code))
        return false;
    storeValue(code);
    return true;
}

void CNumEdit::storeValue(int code)
{
    const bool changed = code != m_value;
    m_value = code;
    rebuildText();
    if (changed)
        emit valueChanged(m_value);
}

int CNumEdit::value() const
{
    if (!m_textChanged || text() == textOf(m_value))
        return m_value;
    return m_scale.codeOfText(text().toStdString()).value_or(m_value);
}

void CNumEdit::setKind(int kind)
{
    m_scale = CValueScale(kind)
                  .withRange(m_scale.minimum(), m_scale.maximum())
                  .withStep(m_scale.step())
                  .withOffset(m_scale.offset())
                  .withTemperature(m_scale.temperature());
    setMaxLength(ControlColours::kNumEditMaxChars);
    rebuildText();
}

void CNumEdit::setStep(double step)
{
    m_scale = m_scale.withStep(step);
    rebuildText();
}

void CNumEdit::setOffset(double offset)
{
    m_scale = m_scale.withOffset(offset);
    rebuildText();
}

void CNumEdit::setTemperature(int tempC)
{
    m_scale = m_scale.withTemperature(tempC);
    rebuildText();
}

void CNumEdit::rebuildText()
{
    m_textChanged = false;
    if (!m_scale.readsText())
        return; // this kind's text belongs to whoever set it
    setText(textOf(m_value));
    setCursorPosition(0);
}

bool CNumEdit::commitText()
{
    if (!m_textChanged)
        return false;
    const int before = m_value;
    // the text of the current code stands for that code, even where reading it back would
    // land on a neighbour (the ms texts are rounded to four places, the typed rule truncates)
    const int code = value();
    m_value = code;
    rebuildText();
    if (m_value != before)
        emit valueChanged(m_value);
    return m_value != before;
}

bool CNumEdit::stepBy(int delta)
{
    commitText();
    const long long target = static_cast<long long>(m_value) + delta;
    if (target < m_scale.minimum() || target > m_scale.maximum())
        return false;
    storeValue(static_cast<int>(target));
    return true;
}

void CNumEdit::notifyIfChangedFrom(int before)
{
    if (m_value != before)
        emit valueEdited(m_value);
}

bool CNumEdit::isAcceptedChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
}

void CNumEdit::keyPressEvent(QKeyEvent *event)
{
    const int before = m_value;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter applies what was typed and leaves the caret at the start, focus kept
        commitText();
        setFocus(Qt::OtherFocusReason);
        deselect();
        setCursorPosition(0);
        notifyIfChangedFrom(before);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (isReadOnly())
            break; // a read-only box shows its value; nothing changes it
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        notifyIfChangedFrom(before);
        event->accept();
        return;
    default:
        break;
    }

    // shortcuts (copy, paste, select all) and keys without a character pass untouched;
    // a pasted text is read by the string-to-number rule when the box is left
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const bool editingKey = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (shortcut || editingKey || typed.isEmpty() || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (std::all_of(typed.begin(), typed.end(), isAcceptedChar))
        QLineEdit::keyPressEvent(event);
    else
        event->accept(); // dropped
}

void CNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // a context menu takes the focus only for a moment (its Paste must not commit half a text)
    if (event->reason() == Qt::PopupFocusReason)
        return;
    const int before = m_value;
    commitText();
    notifyIfChangedFrom(before);
}

void CNumEdit::wheelEvent(QWheelEvent *event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const int before = m_value;
    m_wheelDelta = std::clamp(m_wheelDelta + event->angleDelta().y(), -kWheelNotch, kWheelNotch);
    if (m_wheelDelta >= kWheelNotch) {
        m_wheelDelta = 0;
        stepBy(1);
    } else if (m_wheelDelta <= -kWheelNotch) {
        m_wheelDelta = 0;
        stepBy(-1);
    }
    notifyIfChangedFrom(before);
    event->accept();
}
