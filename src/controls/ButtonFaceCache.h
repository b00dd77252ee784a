#pragma once

#include <QPixmap>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

class QPainter;

/// The painted faces of one button, kept as pixmaps so that a repaint blits the face instead
/// of drawing its rounded outline, fill and caption again. A face is drawn once for each
/// key (size, pixel ratio, state, colours, caption); what a key cannot see - the skin, the
/// font, the palette - drops every face through `dropsFaces` events.
class CButtonFaceCache {
public:
    /// What one face of a button depends on besides the skin, font and palette.
    struct Key {
        QSize size;
        qreal pixelRatio = 1.0;
        quint64 state = 0;   // the owner's state bits (pressed, hovered, checked, enabled...)
        qint64 palette = 0;  // the palette's cache key
        QRgb fill = 0;       // colours the owner paints with beyond its palette
        QRgb text = 0;
        QString caption;
        bool operator==(const Key &other) const;
        bool operator!=(const Key &other) const { return !(*this == other); }
    };
    /// Faces kept per button: a button shows a handful of states; older faces make room.
    static constexpr int kMaxFaces = 8;

    /// Draws the face for `key` with its top-left corner at the painter's origin: a face
    /// held for the key is blitted, otherwise `paintFace` draws it into a new transparent
    /// pixmap first (which is then kept). With the cache switched off, `paintFace` draws
    /// straight onto `painter`.
    void paint(QPainter &painter, const Key &key, const std::function<void(QPainter &)> &paintFace);

    /// Forgets every face; the next paint draws afresh.
    void clear() { m_faces.clear(); }
    int faceCount() const { return static_cast<int>(m_faces.size()); }
    /// How many faces were drawn into a pixmap so far (each miss of the cache counts one).
    int facesDrawn() const { return m_drawn; }

    /// Off: every paint draws the face afresh, as a button without the cache does (the
    /// benchmark's reference). Switching drops the faces held.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    /// True for the events after which no face held can be trusted: a new style sheet or
    /// style, font, palette, layout direction, a resize, or a dynamic property that a sheet
    /// may select on.
    static bool dropsFaces(int eventType);

private:
    struct Face {
        Key key;
        QPixmap pixmap;
    };
    std::vector<Face> m_faces;
    bool m_enabled = true;
    int m_drawn = 0;
};
