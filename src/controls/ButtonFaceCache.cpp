/*
 * Keeps up to kMaxFaces painted faces of one button as pixmaps. A face whose key matches is
 * blitted; otherwise the caller's drawing runs once into a new pixmap, which is kept and then
 * blitted. Owners pass their events to dropsFaces and clear the cache on a true result.
 */
#include "controls/ButtonFaceCache.h"

#include <QEvent>
#include <QPainter>

bool CButtonFaceCache::Key::operator==(const Key &other) const
{
    // All seven fields must match. The caption compares as text, so renaming the button draws a
    // new face.
    return size == other.size && pixelRatio == other.pixelRatio && state == other.state && palette == other.palette
           && fill == other.fill && text == other.text && caption == other.caption;
}

void CButtonFaceCache::paint(QPainter &painter, const Key &key, const std::function<void(QPainter &)> &paintFace)
{
    if (!m_enabled) {
        paintFace(painter);
        return;
    }
    // A linear search over at most kMaxFaces entries. A hit does not move the face within the
    // vector.
    for (const Face &face : m_faces) {
        if (face.key == key) {
            painter.drawPixmap(0, 0, face.pixmap);
            return;
        }
    }
    // With an empty size nothing is drawn and nothing is kept.
    if (key.size.isEmpty())
        return;
    // The pixmap is sized in device pixels, so 80x24 at ratio 1.5 gives a 120x36 pixmap that is
    // drawn back over 80x24 logical pixels.
    QPixmap pixmap(key.size * key.pixelRatio);
    pixmap.setDevicePixelRatio(key.pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is stored and blitted.
        QPainter facePainter(&pixmap);
        paintFace(facePainter);
    }
    ++m_drawn;
    // The oldest face drawn sits first and makes room, whatever was hit since.
    if (static_cast<int>(m_faces.size()) >= kMaxFaces)
        m_faces.erase(m_faces.begin());
    m_faces.push_back({key, pixmap});
    painter.drawPixmap(0, 0, pixmap);
}

void CButtonFaceCache::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_faces.clear();
}

bool CButtonFaceCache::dropsFaces(int eventType)
{
    switch (eventType) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::Resize:
    case QEvent::DynamicPropertyChange:
        return true;
    default:
        return false;
    }
}
