#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>

/// The routing display between the input and the output strips: one coloured line from
/// every input to every output that takes it as a source.
class COutSelLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInputs = 4;
    static constexpr int kOutputs = 8;

    explicit COutSelLine(QWidget *parent = nullptr);

    /// Anchors from a strip's top and bottom in the parent's coordinates: the line meets
    /// the strip at its vertical middle, inputs at the left edge, outputs at the right.
    void setInputAnchor(int top, int bottom, int index);
    void setOutputAnchor(int top, int bottom, int index);
    /// Channel counts of a layout code: 2/4 for 0x24, 2/6 for 0x26, 4/8 otherwise.
    void setCounts(int layoutCode);
    /// The inputs and outputs shown, from the first ones.
    void setChannelCounts(int inputs, int outputs);
    /// Bits 0..3 of the output's source mask select inputs A..D.
    void setMask(int mask, int output);
    void setFlag(bool value, int input, int output);

    QPoint inputAnchor(int index) const { return m_inputAnchors.at(index); }
    /// On the right edge, wherever that is now.
    QPoint outputAnchor(int index) const { return QPoint(width(), m_outputY.at(index)); }
    bool flag(int input, int output) const { return m_matrix.at(output).at(input); }
    int inputCount() const { return m_inputCount; }
    int outputCount() const { return m_outputCount; }

    static QColor background();
    static QColor inputColour(int input);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int anchorY(int top, int bottom) const;

    std::array<QPoint, kInputs> m_inputAnchors{};
    std::array<int, kOutputs> m_outputY{};
    std::array<std::array<bool, kInputs>, kOutputs> m_matrix{};
    int m_inputCount = kInputs;
    int m_outputCount = kOutputs;
};
