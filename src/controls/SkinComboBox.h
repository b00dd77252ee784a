#pragma once

#include "controls/ButtonFaceCache.h"

#include <QComboBox>

class QStyleOptionComboBox;

/// A drop-down list drawn by the skin exactly as a plain one is, but once per face: the
/// closed box (frame, arrow and current item) is kept for each state, size and item and
/// blitted on later repaints. A new sheet, font, palette or size drops the faces.
class CSkinComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CSkinComboBox(QWidget *parent = nullptr);

    CButtonFaceCache &faceCache() { return m_faces; }
    const CButtonFaceCache &faceCache() const { return m_faces; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFace(QPainter &painter, QStyleOptionComboBox &option) const;

    CButtonFaceCache m_faces;
};
