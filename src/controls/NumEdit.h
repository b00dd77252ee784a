#pragma once

#include "scales/ValueScale.h"

#include <QLineEdit>

/// The numeric entry box: holds one parameter code and the scale it is read on, shows the
/// code in the scale's units, and turns typed text, the wheel and the arrow keys back into
/// codes.
class CNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CNumEdit(QWidget *parent = nullptr);

    /// Takes the scale with its range and moves the value to its minimum.
    void setScale(const CValueScale &scale);
    const CValueScale &scale() const { return m_scale; }
    /// What the shown value is measured in ("ms", "m", "ft", "dB", ...), from the scale.
    QString unit() const { return QString::fromStdString(m_scale.unit()); }

    /// Stores the range and moves the value to its minimum.
    void setRange(int minimum, int maximum);
    int minimum() const { return m_scale.minimum(); }
    int maximum() const { return m_scale.maximum(); }

    /// Takes the code only inside the range, then rebuilds the text; false when refused.
    bool setValue(int code);
    /// The code, counting text the user typed but has not yet committed.
    int value() const;
    /// The code last stored, ignoring any typed text.
    int storedValue() const { return m_value; }

    /// Picks the scale of a display kind (CValueScale::Kind), keeping range, step, offset
    /// and temperature.
    void setKind(int kind);
    int kind() const { return m_scale.kind(); }
    /// Scale factor of kinds 3 and 10.
    void setStep(double step);
    double step() const { return m_scale.step(); }
    /// Subtracted in kind 10.
    void setOffset(double offset);
    double offset() const { return m_scale.offset(); }
    /// Air temperature of the distance kinds.
    void setTemperature(int tempC);
    int temperature() const { return m_scale.temperature(); }

    /// Set whenever the user modifies the text; typed text is read only while it is set.
    bool isTextChanged() const { return m_textChanged; }
    void setTextChanged(bool changed) { m_textChanged = changed; }

    /// Reads typed text into the code (when the flag is set) and rebuilds the text; true when
    /// the code changed. Does not tell the parent.
    bool commitText();
    /// Moves the code by delta when the result stays in range; true when it moved. Does not
    /// tell the parent.
    bool stepBy(int delta);

signals:
    /// The stored code changed, by the program or by the user.
    void valueChanged(int code);
    /// The user changed the code (typing committed, wheel, arrow keys): the parent writes it
    /// into the parameter record.
    void valueEdited(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void rebuildText();
    QString textOf(int code) const { return QString::fromStdString(m_scale.text(code)); }
    void storeValue(int code);
    void notifyIfChangedFrom(int before);
    static bool isAcceptedChar(QChar c);

    CValueScale m_scale;
    int m_value = 0;
    bool m_textChanged = false;
    int m_wheelDelta = 0; // collected wheel delta, held within one notch either way
};
